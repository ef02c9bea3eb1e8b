/*
 * Whole-grid operations built on StringGrid's setters, each batched in a GridUpdateScope so that
 * changed fires at most once at the end. copyGrid makes the snapshot that undoGrid restores, and
 * walkSelection is the iteration the clipboard commands use.
 */
#include "GridOps.h"

#include "GridUpdateScope.h"

#include <algorithm>

namespace qorvel {

void copyGrid(const StringGrid& source, StringGrid& target)
{
    {
        const GridUpdateScope update(target);
        // A resize drops every merged area, so the spans are set only after both counts.
        target.setRowCount(source.rowCount());
        target.setColCount(source.colCount());
        target.setSpans(source.spans());
        for (int r = 0; r < source.rowCount(); ++r) {
            for (int c = 0; c < source.colCount(); ++c) {
                target.setCell(c, r, source.cell(c, r));
                target.setObject(c, r, source.object(c, r));
            }
        }
    }
    // Raised after the inner scope has closed, so the batched changed event, if any, comes first.
    if (target.events.replaced) target.events.replaced();
}

void clearGrid(StringGrid& grid)
{
    const GridUpdateScope update(grid);
    for (int r = 0; r < grid.rowCount(); ++r)
        for (int c = 0; c < grid.colCount(); ++c) {
            grid.setCell(c, r, std::u16string());
            grid.setObject(c, r, 0);
        }
}

void resetGrid(StringGrid& grid)
{
    const StringGrid fresh;
    const GridUpdateScope update(grid);
    grid.setSpans({});
    grid.setRowCount(fresh.rowCount());
    grid.setColCount(fresh.colCount());
    for (int c = 0; c < grid.colCount(); ++c) grid.setColWidth(c, fresh.colWidth(c));
    for (int r = 0; r < grid.rowCount(); ++r) grid.setRowHeight(r, fresh.rowHeight(r));
    // The nested scope only deepens the update count, so the repaint still happens once.
    clearGrid(grid);
}

namespace {

GridRect clampToNonFixed(const StringGrid& grid, const GridRect& rect)
{
    const int minCol = grid.fixedCols();
    const int minRow = grid.fixedRows();
    const int maxCol = grid.colCount() - 1;
    const int maxRow = grid.rowCount() - 1;
    // std::max keeps clamp's upper bound from falling below its lower one.
    auto col = [&](int c) { return std::clamp(c, minCol, std::max(minCol, maxCol)); };
    auto row = [&](int r) { return std::clamp(r, minRow, std::max(minRow, maxRow)); };
    return GridRect{col(rect.left), row(rect.top), col(rect.right), row(rect.bottom)};
}

}  // namespace

void undoGrid(StringGrid& grid, const StringGrid& snapshot, const GridRect& undoRect)
{
    copyGrid(snapshot, grid);
    const GridRect rect = clampToNonFixed(grid, undoRect);
    grid.setSelection(rect);
    grid.setCol(rect.left);
    grid.setRow(grid.selection().top);
}

void walkSelection(StringGrid& grid, const std::function<void(int col, int row)>& visit)
{
    const GridRect start = grid.selection();
    for (int r = start.top; r <= start.bottom; ++r) {
        const GridRect now = grid.selection();
        for (int c = now.left; c <= now.right; ++c) {
            if (grid.contains(c, r)) visit(c, r);
        }
    }
}

}  // namespace qorvel
