#pragma once

#include "RegionMap.h"
#include "TableData.h"

#include <string>
#include <vector>

namespace qorvel {

// The strings of a captured table's cells, as fillGrid() puts them in the
// grid, read straight from the lists: a table that is only written out
// needs no grid beside them.
class TableCells {
public:
    // data must outlive the cells and stay as it is.
    explicit TableCells(const TableData& data);

    int rows() const { return rows_; }
    int cols() const { return cols_; }
    // Row r (from 0), left to right: a region's string in its top-left
    // cell, the other cells of a merged region empty.
    void row(int r, std::vector<std::u16string>& out) const;

private:
    const TableData& data_;
    int rows_;
    int cols_;
    RegionMap regions_;
    RegionTexts texts_;
};

}  // namespace qorvel
