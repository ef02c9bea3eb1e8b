#pragma once

#include "CellRegion.h"
#include "Rules.h"

#include <vector>

namespace qorvel {

// Which neighbouring cells of a table a rule separates: a boundary
// separates two cells when a rule along it covers the middle of their
// shared edge.
class CellSeparations {
public:
    // colPos ascending and rowPos descending, merged from the positions of
    // these rules (or of the runs they form).
    CellSeparations(const TDblAry& colPos, const TDblAry& rowPos, const std::vector<Rule>& rules);

    int cols() const { return cols_; }
    int rows() const { return rows_; }
    // Column bound k (0 .. cols) between cells (k - 1, row) and (k, row).
    bool acrossRow(int k, int row) const { return across_[static_cast<std::size_t>(k) * rows_ + row] > 0; }
    // Row bound k (0 .. rows) between cells (col, k - 1) and (col, k).
    bool acrossCol(int k, int col) const { return down_[static_cast<std::size_t>(k) * cols_ + col] > 0; }

private:
    int cols_;
    int rows_;
    std::vector<int> across_;  // per column bound, per row: rules covering that edge
    std::vector<int> down_;    // per row bound, per column
};

// The merged regions of the cells in the window (columns col .. col + cols - 1,
// rows likewise), counted from the window's corner: cells joined where no rule
// separates them; a join that is no rectangle is split into rectangles, the
// largest first, none of which a rule crosses. Top to bottom, left to right.
CellRegions mergedRegions(const CellSeparations& separations, const CellRegion& window);

}  // namespace qorvel
