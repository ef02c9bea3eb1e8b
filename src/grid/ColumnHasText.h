#pragma once

#include "StringGrid.h"

namespace qorvel {

// True when a cell of the column in grid rows 2 and below holds a captured
// text (a non-zero object slot). Row 1 is never looked at: rows 2 and below
// are where the write-back finds a column's reference text.
bool columnHasText(const StringGrid& grid, int col);

}  // namespace qorvel
