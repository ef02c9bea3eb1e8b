// The clipboard commands of the grid's popup menu and keys, and undo.
#include "MainWindow.h"

#include "GridEditing.h"
#include "StringGridWidget.h"
#include "grid/GridOps.h"

#include <QAction>

void MainWindow::onCut()
{
    // Copying comes before the cut, so the clipboard holds the cells as they were before
    // cutSelection changes them.
    gridEditing->commands.copySelection(grid->grid());
    gridEditing->commands.cutSelection(grid->grid(), snapshotGrid->grid());
}

void MainWindow::onCopy()
{
    gridEditing->commands.copySelection(grid->grid());
}

void MainWindow::onPaste()
{
    // Like cut, paste is given the snapshot grid alongside the grid, the same pair onUndo passes
    // to undoGrid.
    gridEditing->commands.pasteClipboard(grid->grid(), snapshotGrid->grid());
}

void MainWindow::onUndo()
{
    setCellUndoEnabled(true);
    qorvel::undoGrid(grid->grid(), snapshotGrid->grid(), undoRect);
}

void MainWindow::onGridKeyUp(std::uint16_t key, Qt::KeyboardModifiers shift)
{
    // The Qt modifier flags become three plain booleans; any other modifier, such as Meta, is not
    // passed on.
    gridEditing->commands.gridKeyUp(grid->grid(), snapshotGrid->grid(), key,
                                    {.shift = shift.testFlag(Qt::ShiftModifier),
                                     .ctrl = shift.testFlag(Qt::ControlModifier),
                                     .alt = shift.testFlag(Qt::AltModifier)});
}
