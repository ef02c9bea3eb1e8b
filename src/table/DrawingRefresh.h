#pragma once

#include "TableCommand.h"

namespace qorvel {

// After a save that took in another program's change: the texts of the
// table's cells are read again by their ids. A cell whose texts changed
// shows them now, a cell whose texts are gone is emptied and loses its id;
// each is logged. A cell that still holds an unwritten edit keeps it and is
// logged as changed by the other program. The snapshot follows the grid.
void refreshCellsFromDrawing(const TableCommandContext& context, HostDocument& document);

}  // namespace qorvel
