#pragma once

#include <string>
#include <string_view>

namespace qorvel {

// The text in Unicode normalisation form KC: full-width letters and digits
// half-width, half-width kana full-width, the ideographic space a space.
std::u16string nfkc(std::u16string_view text);

}  // namespace qorvel
