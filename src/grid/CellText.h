#pragma once

#include <string>
#include <string_view>

namespace qorvel {

// A cell's string as the grid shows it on one line: its lines joined by
// " ⏎ ", so that a cell of several lines shows it has more than one.
std::u16string shownCellText(std::u16string_view cell);

}  // namespace qorvel
