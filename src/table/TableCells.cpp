/*
 * Builds each row's cell strings straight from the captured lists. The region map tells which
 * merged region covers a cell, and only that region's top-left cell receives the string built from
 * the region's texts.
 */
#include "TableCells.h"

#include "CellTexts.h"

#include <algorithm>

namespace qorvel {

// With fewer than two bounds the count clamps to zero, not minus one.
TableCells::TableCells(const TableData& data)
    : data_(data),
      rows_(std::max(0, static_cast<int>(data.rowPos.size()) - 1)),
      cols_(std::max(0, static_cast<int>(data.colPos.size()) - 1)),
      regions_(data.colPos, data.rowPos, data.regions),
      texts_(regions_, data.textList)
{
}

void TableCells::row(int r, std::vector<std::u16string>& out) const
{
    out.resize(static_cast<std::size_t>(cols_));
    for (int c = 0; c < cols_; ++c) {
        std::u16string& cell = out[static_cast<std::size_t>(c)];
        const int k = regions_.regionOfCell(c, r);
        const CellRegion region = regions_.region(k);
        // For example, a region at column 1, row 0 spanning two columns fills out[1] and clears
        // out[2].
        if (region.col == c && region.row == r) regionString(texts_.textsOf(k), data_.textList, cell);
        else cell.clear();
    }
}

}  // namespace qorvel
