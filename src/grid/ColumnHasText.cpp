/*
 * Scans one column from row 2 down for a non-zero object slot; a column outside the grid gives
 * false.
 */
#include "ColumnHasText.h"

namespace qorvel {

bool columnHasText(const StringGrid& grid, int col)
{
    if (col < 0 || col >= grid.colCount()) return false;
    for (int row = 2; row < grid.rowCount(); ++row)
        if (grid.object(col, row) != 0) return true;
    return false;
}

}  // namespace qorvel
