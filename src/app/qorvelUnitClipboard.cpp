// The clipboard commands of the grid's popup menu and keys, and undo.
#include "qorvelUnit.h"

#include "GridEditing.h"
#include "StringGridWidget.h"
#include "grid/GridOps.h"

#include <QAction>

void TQorvelForm::N1Click()
{
    // Each clipboard command and undo does nothing while a command holds the guard.
    if (commandGuard.busy()) return;
    gridEditing->commands.copySelection(StringGrid1->grid());
    // Cut is a copy of the selection followed by cutSelection, which is also given the hidden
    // StringGrid2.
    gridEditing->commands.cutSelection(StringGrid1->grid(), StringGrid2->grid());
}

void TQorvelForm::N2Click()
{
    if (commandGuard.busy()) return;
    gridEditing->commands.copySelection(StringGrid1->grid());
}

void TQorvelForm::N3Click()
{
    if (commandGuard.busy()) return;
    gridEditing->commands.pasteClipboard(StringGrid1->grid(), StringGrid2->grid());
}

void TQorvelForm::UNDO1Click()
{
    if (commandGuard.busy()) return;
    UNDO1->setEnabled(true);
    // The undo works from the hidden StringGrid2 and the area kept in undoRect.
    qorvel::undoGrid(StringGrid1->grid(), StringGrid2->grid(), undoRect);
}

void TQorvelForm::StringGrid1KeyUp(std::uint16_t key, Qt::KeyboardModifiers shift)
{
    if (commandGuard.busy()) return;
    // The Qt modifier flags are split into separate shift, ctrl and alt booleans for gridKeyUp.
    gridEditing->commands.gridKeyUp(StringGrid1->grid(), StringGrid2->grid(), key,
                                    {.shift = shift.testFlag(Qt::ShiftModifier),
                                     .ctrl = shift.testFlag(Qt::ControlModifier),
                                     .alt = shift.testFlag(Qt::AltModifier)});
}
