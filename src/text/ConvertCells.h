#pragma once

#include "Conversion.h"
#include "PendingEvents.h"
#include "grid/StringGrid.h"

namespace qorvel {

// The width conversion command (onConvert for any of its ten menu items): the
// undo snapshot first, then every selected cell rewritten by the routine.
// undoRect is not touched. events, when given, is polled while the cells are
// converted; whatever the window does meanwhile, a cell is written only while
// it is still inside the grid.
void convertSelectedCells(StringGrid& grid, StringGrid& snapshot, Conversion conversion,
                          PendingEvents* events = nullptr);

}  // namespace qorvel
