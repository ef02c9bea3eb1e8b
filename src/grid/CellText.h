#pragma once

#include <string>
#include <string_view>

namespace qorvel {

// A cell's string on one line of a report: its lines joined by " ⏎ ", so
// that a cell of several lines shows it has more than one.
std::u16string shownCellText(std::u16string_view cell);

}  // namespace qorvel
