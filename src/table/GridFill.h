#pragma once

#include "TableData.h"
#include "grid/StringGrid.h"

#include <functional>
#include <string>

namespace qorvel {

// Pixel width of a string as the grid draws it in its font.
using TextWidthFunction = std::function<int(const std::u16string&)>;

// Sizes the grid to rowPos x colPos, numbers the headers, shows the merged
// regions as grid spans, puts the texts of textList into the top-left cell
// of the region that holds their base points (several as lines, top to
// bottom, with the top one's object id), widens columns to their texts and scales narrow rows and columns
// to the drawing. Does nothing without a text or without two bounds each way.
void fillGrid(const TableData& data, StringGrid& grid, const TextWidthFunction& textWidth);

}  // namespace qorvel
