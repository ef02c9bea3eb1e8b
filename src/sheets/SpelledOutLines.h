#pragma once

#include "table/TableData.h"

#include <span>
#include <string>
#include <vector>

namespace qorvel {

// Letters drawn apart by at most this many text heights belong to one word.
inline constexpr double kLetterGap = 1.5;

// A cell's string as a register reads it where the drawing spells words
// out one text per character ("縮", "尺", "1", "/", "1", "0", "0" on one
// baseline): texts on one visual line (ordered as cellTextOrder gives them)
// that follow each other closely, one of each two a single character, make
// one line; a wider gap starts another. Other cells read as their string.
std::u16string spelledOutCellString(std::span<const int> ordered, const std::vector<TQorvelText>& list);

}  // namespace qorvel
