/*
 * Fills the GridForm and ClipboardWindow roles for the main window. It answers from the option
 * check boxes and drives the log, the status panels, the cell editor and the window's undo. The
 * constructor hands the handlers the visible grid, the snapshot grid and references to the form's
 * tracking fields. The form's controls and fields must therefore exist before this object is made.
 */
#include "GridEditing.h"

#include "PanelStatusBar.h"
#include "StringGridWidget.h"
#include "MainWindow.h"

#include <QCheckBox>
#include <QMessageBox>
#include <QPlainTextEdit>

namespace qorvel {

GridEditing::GridEditing(MainWindow& form)
    : QObject(&form), form_(form),
      handlers(form.grid->grid(), form.snapshotGrid->grid(),
               {form.startCol, form.startRow, form.moveCol, form.moveRow, form.clickCol, form.edtCol, form.edtRow,
                form.edtColOld, form.edtRowOld, form.editRect, form.undoRect},
               *this),
      commands(clipboard_, *this, form.undoRect)
{
}

bool GridEditing::enterMovesRight() const { return form_.enterMovesRightBox->isChecked(); }

bool GridEditing::enterMovesDown() const { return form_.enterMovesDownBox->isChecked(); }

bool GridEditing::upperCaseTyping() const { return form_.upperCaseBox->isChecked(); }

void GridEditing::appendLog(const std::u16string& line) { form_.logView->appendPlainText(QString::fromStdU16String(line)); }

std::u16string GridEditing::statusText(int panel) const { return form_.statusPanels->panelText(panel).toStdU16String(); }

void GridEditing::setStatusText(int panel, const std::u16string& text)
{
    form_.statusPanels->setPanelText(panel, QString::fromStdU16String(text));
}

bool GridEditing::undoCellEditor() { return form_.grid->undoEditor(); }

void GridEditing::repaintGrid() { form_.grid->viewport()->update(); }

std::u16string GridEditing::blockOfCell(int col, int row) const
{
    const StringGrid& grid = form_.grid->grid();
    // A position outside the grid gives an empty name, which the handlers read as "not in a
    // block".
    if (!grid.contains(col, row)) return {};
    // The cell's object id is looked up in the form's block texts.
    return form_.blockTexts.blockOf(grid.object(col, row));
}

// The log keeps lines, not line ends: CR LF shows as a line break.
void GridEditing::replaceLog(const std::u16string& text)
{
    QString lines = QString::fromStdU16String(text);
    lines.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    form_.logView->setPlainText(lines);
}

void GridEditing::showMessage(const std::u16string& text)
{
    // A box with no icon and the window's title; exec blocks until OK is pressed.
    QMessageBox box(QMessageBox::NoIcon, form_.windowTitle(), QString::fromStdU16String(text), QMessageBox::Ok, &form_);
    box.exec();
}

// The window's own undo command, not the cell editor's one-step undo.
void GridEditing::undo() { form_.onUndo(); }

}  // namespace qorvel
