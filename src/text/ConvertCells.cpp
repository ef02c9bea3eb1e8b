/*
 * Converts the selected cells for the width command: the grid is copied into snapshot first, then
 * each selected cell is rewritten through convertText.
 */
#include "ConvertCells.h"

#include "grid/GridOps.h"

namespace qorvel {

void convertSelectedCells(StringGrid& grid, StringGrid& snapshot, Conversion conversion, PendingEvents* events)
{
    copyGrid(grid, snapshot);
    walkSelection(grid, [&](int col, int row) {
        std::u16string text = grid.cell(col, row);
        convertText(conversion, text, events);
        if (grid.contains(col, row)) grid.setCell(col, row, std::move(text));
    });
}

}  // namespace qorvel
