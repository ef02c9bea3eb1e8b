#pragma once

#include "TableData.h"
#include "grid/StringGrid.h"

#include <functional>
#include <string>

namespace qorvel {

// Pixel width of a string as the grid draws it in its font.
using TextWidthFunction = std::function<int(const std::u16string&)>;

// Lines of one cell that its row is made tall enough for; the grid shows
// the rest of a longer cell as "…".
constexpr int readableCellLines = 6;

// Sizes the grid to rowPos x colPos, numbers the headers, shows the merged
// regions as grid spans, puts the texts of textList into the top-left cell
// of the region that holds their base points (several as lines, top to
// bottom, with the top one's object id), widens columns to their texts and
// scales narrow rows and columns to the drawing. No row or column is then
// smaller than its texts need, headers included: a column as wide as its
// widest line, a row as tall as the lines of its tallest cell (at most
// readableCellLines), lineHeight pixels a line; a merged region shares what
// it needs among its rows and columns in the drawing's proportions.
// lineHeight: from one line of the grid's font to the next; 0 where the grid
// is not shown. Does nothing without a text or without two bounds each way.
void fillGrid(const TableData& data, StringGrid& grid, const TextWidthFunction& textWidth, int lineHeight = 0);

}  // namespace qorvel
