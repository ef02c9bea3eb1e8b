#pragma once

#include "GridRect.h"
#include "StringGrid.h"

#include <functional>

namespace qorvel {

// The snapshot copy: row and column counts and merged areas, then every
// cell's text and object slot, fixed cells included. Fixed counts stay each
// grid's own. Raises the target's replaced event at the end.
void copyGrid(const StringGrid& source, StringGrid& target);

// Every cell, headers included, empty with object value 0.
void clearGrid(StringGrid& grid);

// A new grid again: its counts and cell sizes, no merged areas, every cell
// empty. The fixed counts stay.
void resetGrid(StringGrid& grid);

// Restores the snapshot and selects undoRect, kept inside the non-fixed cells,
// then moves the current cell to the left column and then the top row, as
// the undo of a platform grid does (each move raises click).
void undoGrid(StringGrid& grid, const StringGrid& snapshot, const GridRect& undoRect);

// Visits every selected cell, rows top to bottom, columns left to right. The
// rows are fixed at the start; the columns are read again for every row. A
// cell that is no longer inside the grid is skipped.
void walkSelection(StringGrid& grid, const std::function<void(int col, int row)>& visit);

}  // namespace qorvel
