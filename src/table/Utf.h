#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace qorvel {

// UTF-16 as UTF-8; a lone surrogate becomes U+FFFD.
std::string toUtf8(std::u16string_view text);

// UTF-8 as UTF-16; none when the bytes are not well-formed UTF-8.
std::optional<std::u16string> fromUtf8(std::string_view bytes);

// For texts known to be UTF-8 (error texts): bad bytes become U+FFFD.
std::u16string fromUtf8Lenient(std::string_view bytes);

}  // namespace qorvel
