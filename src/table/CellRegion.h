#pragma once

#include <vector>

namespace qorvel {

// A rectangle of table cells, counted in column and row intervals from the
// table's top-left cell: columns col .. col + cols - 1, rows row .. row + rows - 1.
// A merged region is one with more than one cell.
struct CellRegion {
    int col = 0;
    int row = 0;
    int cols = 1;
    int rows = 1;

    bool operator==(const CellRegion&) const = default;
};

using CellRegions = std::vector<CellRegion>;

}  // namespace qorvel
