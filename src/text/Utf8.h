#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace qorvel {

// Strict UTF-8 to UTF-16: nothing when the bytes are not well-formed UTF-8
// (truncated or overlong sequences, encoded surrogates, beyond U+10FFFF).
std::optional<std::u16string> utf8ToUtf16(std::string_view bytes);

// UTF-16 to UTF-8; an unpaired surrogate becomes U+FFFD.
std::string utf16ToUtf8(std::u16string_view text);

}  // namespace qorvel
