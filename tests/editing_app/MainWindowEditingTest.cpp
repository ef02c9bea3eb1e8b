/*
 * Runs the real MainWindow on screen with Qt Test. It sends keys and mouse events where a user's
 * would go and checks cells, the clipboard, the log, the status panels and painted pixels. Each
 * test gets a fresh window whose ini file lives in a temporary directory. The fixture collects
 * reported errors in a list so tests can require none. Several tests copy the grid into
 * snapshotGrid first, so undo has an earlier state to restore.
 */
#include "app/ErrorReport.h"
#include "app/PanelStatusBar.h"
#include "app/StringGridWidget.h"
#include "app/MainWindow.h"
#include "grid/GridOps.h"

#include <QAction>
#include <QCheckBox>
#include <QClipboard>
#include <QGuiApplication>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <utility>

using qorvel::GridRect;

namespace {

class FormEditing : public ::testing::Test {
protected:
    void SetUp() override
    {
        previousSink_ = qorvel::setErrorSink([this](const QString& text) { errors.push_back(text); });
        // Each window uses its own ini file in a fresh temporary directory, so option states do
        // not carry over between tests.
        form = std::make_unique<MainWindow>(dir_.filePath(QStringLiteral("qorvel.ini")));
        form->show();
        // The window must be exposed before the cell rectangles, focus and grabs used below are
        // valid.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
        form->grid->setFocus();
    }
    void TearDown() override
    {
        // The form is destroyed before the previous sink comes back, so errors reported during
        // destruction still land in errors.
        form.reset();
        qorvel::setErrorSink(previousSink_);
    }

    qorvel::StringGrid& grid() { return form->grid->grid(); }
    QWidget* view() { return form->grid->viewport(); }
    QPoint centre(int col, int row) { return form->grid->cellRect(col, row).center(); }
    // Keys go where the user's keys go: to the cell editor while it is open.
    QWidget* keyTarget()
    {
        return form->grid->editorOpen() ? static_cast<QWidget*>(form->grid->editor())
                                               : static_cast<QWidget*>(form->grid);
    }
    void key(Qt::Key k, Qt::KeyboardModifiers mods = Qt::NoModifier) { QTest::keyClick(keyTarget(), k, mods); }
    void type(const QString& text) { QTest::keyClicks(keyTarget(), text); }

    std::unique_ptr<MainWindow> form;
    std::vector<QString> errors;

private:
    QTemporaryDir dir_;
    qorvel::ErrorSink previousSink_;
};

TEST_F(FormEditing, TypingThenEnterMovesRightAndWrapsToTheNextRow)
{
    // In the 5-column grid, Enter from column 3 moves to column 4, the last one, and leaves an
    // editor open there. The next Enter wraps to (1, 2).
    form->enterMovesRightBox->setChecked(true);
    grid().moveTo(3, 1, false);
    type(QStringLiteral("ab"));
    key(Qt::Key_Return);
    EXPECT_EQ(grid().cell(3, 1), u"ab");
    EXPECT_EQ(grid().col(), 4);
    EXPECT_TRUE(form->grid->editorOpen());
    type(QStringLiteral("c"));
    key(Qt::Key_Return);
    EXPECT_EQ(grid().cell(4, 1), u"c");
    EXPECT_EQ(grid().col(), 1);
    EXPECT_EQ(grid().row(), 2);
    EXPECT_TRUE(errors.empty());
}

TEST_F(FormEditing, UpperCaseOptionAndUndoOfAnEditAfterOneMove)
{
    form->enterMovesDownBox->setChecked(true);
    form->upperCaseBox->setChecked(true);
    grid().setCell(2, 2, u"old");
    qorvel::copyGrid(grid(), form->snapshotGrid->grid());  // as a capture leaves it
    grid().moveTo(2, 2, false);
    type(QStringLiteral("new"));
    key(Qt::Key_Return);
    // The typed text arrives upper-cased. One Enter is a single cell change, so the edit is not
    // yet folded, and onUndo restores old from the snapshot.
    EXPECT_EQ(grid().cell(2, 2), u"NEW");
    EXPECT_EQ(grid().row(), 3);
    form->onUndo();
    EXPECT_EQ(grid().cell(2, 2), u"old");
    EXPECT_EQ(grid().selection(), (GridRect{2, 2, 2, 2}));
    EXPECT_TRUE(form->undoAction->isEnabled());
}

TEST_F(FormEditing, EscBeforeAnyEditLogsUndoFailed)
{
    key(Qt::Key_Escape);
    EXPECT_EQ(form->logView->toPlainText(), QStringLiteral("UNDO 失敗"));
}

// An editor just opened has nothing to undo: Esc there succeeds quietly.
TEST_F(FormEditing, EscRightAfterOpeningTheEditorLogsNothing)
{
    // Each way of opening the editor is tried in turn. The Return and the move at the end of the
    // loop close the editor and make (1, 1) current, so every opening starts from the same state.
    const std::pair<const char*, std::function<void()>> openings[] = {
        {"Enter", [this] { key(Qt::Key_Return); }},
        {"F2", [this] { key(Qt::Key_F2); }},
        {"a click on the current cell", [this] { QTest::mouseClick(view(), Qt::LeftButton, {}, centre(2, 2)); }},
    };
    for (const auto& [name, open] : openings) {
        SCOPED_TRACE(name);
        grid().setCell(2, 2, u"keep");
        grid().moveTo(2, 2, false);
        form->logView->clear();
        open();
        ASSERT_TRUE(form->grid->editorOpen());
        key(Qt::Key_Escape);
        EXPECT_EQ(form->logView->toPlainText(), QString());
        EXPECT_EQ(grid().cell(2, 2), u"keep");
        key(Qt::Key_Return);
        ASSERT_FALSE(form->grid->editorOpen());
        grid().moveTo(1, 1, false);
    }
}

TEST_F(FormEditing, CtrlCAndCtrlVThroughTheKeyReleaseThenCtrlZ)
{
    grid().setCell(1, 1, u"日本");
    grid().setCell(2, 1, u"a\tb");
    grid().setSelection({1, 1, 2, 1});
    key(Qt::Key_C, Qt::ControlModifier);
    // Copy separates fields with a tab, quotes the field that holds a tab, and ends the record
    // with CR LF. The log gets the same text with LF only.
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("日本\t\"a\tb\"\r\n"));
    EXPECT_EQ(form->logView->toPlainText(), QStringLiteral("日本\t\"a\tb\"\n"));
    grid().setSelection({2, 3, 2, 4});
    key(Qt::Key_V, Qt::ControlModifier | Qt::ShiftModifier);
    // Pasting the one-record text into column 2, rows 3..4, writes the record on each selected row
    // and spreads it over two columns. Ctrl+Z then clears the pasted cells and makes (2, 3)
    // current.
    EXPECT_EQ(grid().cell(2, 3), u"日本");
    EXPECT_EQ(grid().cell(3, 3), u"a\tb");
    EXPECT_EQ(grid().cell(2, 4), u"日本");
    key(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(grid().cell(2, 3), u"");
    EXPECT_EQ(grid().cell(3, 3), u"");
    EXPECT_EQ(grid().col(), 2);
    EXPECT_EQ(grid().row(), 3);
}

// The typed "X" waits to be folded into the snapshot; the cut's full
// snapshot holds it already and must not be overwritten by the fold.
TEST_F(FormEditing, UndoOfACutAfterTypingBringsBackTheTypedText)
{
    grid().setCell(2, 2, u"b");
    grid().setCell(3, 2, u"c");
    qorvel::copyGrid(grid(), form->snapshotGrid->grid());
    grid().moveTo(1, 2, false);
    type(QStringLiteral("X"));
    // Down and Up leave the editor and return to (1, 2), so the two Shift+Right presses select
    // (1..3, 2) from there.
    key(Qt::Key_Down);
    key(Qt::Key_Up);
    key(Qt::Key_Right, Qt::ShiftModifier);
    key(Qt::Key_Right, Qt::ShiftModifier);
    ASSERT_EQ(grid().selection(), (GridRect{1, 2, 3, 2}));
    key(Qt::Key_X, Qt::ControlModifier);
    ASSERT_EQ(grid().cell(1, 2), u"");
    key(Qt::Key_Down);
    key(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(grid().cell(1, 2), u"X");
    EXPECT_EQ(grid().cell(2, 2), u"b");
    EXPECT_EQ(grid().cell(3, 2), u"c");
}

// The user lets go of Ctrl before the letter: the command runs all the same.
TEST_F(FormEditing, CtrlLetterCommandsWhenCtrlIsReleasedFirst)
{
    // Commands run on key release, so here the letter's release arrives with no modifiers at all.
    auto ctrlLetterCtrlUpFirst = [this](Qt::Key letter) {
        QTest::keyPress(keyTarget(), letter, Qt::ControlModifier);
        QTest::keyRelease(keyTarget(), Qt::Key_Control, Qt::NoModifier);
        QTest::keyRelease(keyTarget(), letter, Qt::NoModifier);
    };
    grid().setCell(1, 1, u"a");
    grid().setSelection({1, 1, 1, 1});
    ctrlLetterCtrlUpFirst(Qt::Key_C);
    // Copying a single cell still ends the record with CR LF.
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("a\r\n"));

    grid().setSelection({2, 2, 2, 2});
    ctrlLetterCtrlUpFirst(Qt::Key_V);
    EXPECT_EQ(grid().cell(2, 2), u"a");

    grid().setCell(3, 3, u"cut me");
    grid().setSelection({3, 3, 3, 3});
    ctrlLetterCtrlUpFirst(Qt::Key_X);
    EXPECT_EQ(grid().cell(3, 3), u"");
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("cut me\r\n"));

    ctrlLetterCtrlUpFirst(Qt::Key_Z);
    EXPECT_EQ(grid().cell(3, 3), u"cut me");
}

// In the open editor Delete, Ctrl+X, Ctrl+V, Ctrl+C and Ctrl+Z work on its
// text as in a spreadsheet; the other selected cells, the log and the
// snapshot are left alone. Closed, the same keys work on the cells again.
TEST_F(FormEditing, EditingKeysInTheEditorWorkOnItsText)
{
    grid().setCell(1, 2, u"left");
    grid().setCell(2, 2, u"abcd");
    qorvel::copyGrid(grid(), form->snapshotGrid->grid());
    grid().moveTo(1, 2, false);
    // moveTo with true extends the selection from (1, 2), so both cells are selected while (2, 2)
    // is current.
    grid().moveTo(2, 2, true);
    ASSERT_EQ(grid().selection(), (GridRect{1, 2, 2, 2}));
    form->logView->setPlainText(QStringLiteral("log"));
    key(Qt::Key_F2);
    ASSERT_TRUE(form->grid->editorOpen());

    key(Qt::Key_Home);
    // With the editor open, Delete removes only the character at the cursor; the cells outside the
    // editor are not touched.
    key(Qt::Key_Delete);
    EXPECT_EQ(grid().cell(2, 2), u"bcd");
    key(Qt::Key_Right, Qt::ShiftModifier);
    key(Qt::Key_X, Qt::ControlModifier);
    EXPECT_EQ(grid().cell(2, 2), u"cd");
    // The clipboard gets only the selected character, without the CR LF that a cell copy adds.
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("b"));
    key(Qt::Key_End);
    key(Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(grid().cell(2, 2), u"cdb");
    key(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(grid().cell(2, 2), u"cd");
    key(Qt::Key_Home);
    key(Qt::Key_Right, Qt::ShiftModifier);
    key(Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("c"));
    key(Qt::Key_Return);
    EXPECT_FALSE(form->grid->editorOpen());

    EXPECT_EQ(grid().cell(2, 2), u"cd");
    EXPECT_EQ(grid().cell(1, 2), u"left");
    EXPECT_EQ(form->logView->toPlainText(), QStringLiteral("log"));
    key(Qt::Key_Delete);
    // Once the editor is closed, Delete clears both selected cells. Undo gives back cd rather than
    // the copied abcd, so a snapshot was taken when Delete ran.
    EXPECT_EQ(grid().cell(1, 2), u"");
    EXPECT_EQ(grid().cell(2, 2), u"");
    key(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(grid().cell(1, 2), u"left");
    EXPECT_EQ(grid().cell(2, 2), u"cd");
    EXPECT_TRUE(errors.empty());
}

// The popup menu's cut, copy, paste and undo while a cell is edited in place
// work on the editor's text, as their keys do; the editor stays open, and
// the other selected cells, the log and the snapshot are left alone.
TEST_F(FormEditing, MenuCommandsInTheEditorWorkOnItsText)
{
    grid().setCell(1, 2, u"left");
    grid().setCell(2, 2, u"abcd");
    qorvel::copyGrid(grid(), form->snapshotGrid->grid());
    grid().moveTo(1, 2, false);
    grid().moveTo(2, 2, true);
    form->logView->setPlainText(QStringLiteral("log"));
    // The menu as a right click shows it: undo is there for the editor alone.
    auto undoOffered = [this] {
        form->popupMenu->popup(form->grid->mapToGlobal(QPoint(10, 10)));
        const bool offered = form->undoAction->isEnabled();
        form->popupMenu->hide();
        return offered;
    };
    // Undo is offered only while the editor is open: not before F2, and not again after Return
    // closes it.
    EXPECT_FALSE(undoOffered());
    key(Qt::Key_F2);
    ASSERT_TRUE(form->grid->editorOpen());
    EXPECT_TRUE(undoOffered());

    key(Qt::Key_Home);
    key(Qt::Key_Right);
    key(Qt::Key_Right, Qt::ShiftModifier);
    form->cutAction->trigger();
    EXPECT_EQ(grid().cell(2, 2), u"acd");
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("b"));
    key(Qt::Key_End);
    form->pasteAction->trigger();
    EXPECT_EQ(grid().cell(2, 2), u"acdb");
    form->undoAction->trigger();
    EXPECT_EQ(grid().cell(2, 2), u"acd");
    key(Qt::Key_Home);
    key(Qt::Key_Right, Qt::ShiftModifier);
    form->copyAction->trigger();
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("a"));
    ASSERT_TRUE(form->grid->editorOpen());
    key(Qt::Key_Return);
    EXPECT_FALSE(undoOffered());

    EXPECT_EQ(grid().cell(2, 2), u"acd");
    EXPECT_EQ(grid().cell(1, 2), u"left");
    // The snapshot still holds abcd, so the menu commands in the editor left it alone.
    EXPECT_EQ(form->snapshotGrid->grid().cell(1, 2), u"left");
    EXPECT_EQ(form->snapshotGrid->grid().cell(2, 2), u"abcd");
    EXPECT_EQ(form->logView->toPlainText(), QStringLiteral("log"));
    EXPECT_TRUE(errors.empty());
}

TEST_F(FormEditing, MenuCutThenUndo)
{
    grid().setCell(1, 1, u"x");
    grid().setSelection({1, 1, 1, 1});
    form->cutAction->trigger();
    EXPECT_EQ(grid().cell(1, 1), u"");
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("x\r\n"));
    form->pasteAction->trigger();
    EXPECT_EQ(grid().cell(1, 1), u"x");
    // The action is enabled by hand because QAction::trigger does nothing on a disabled action.
    form->undoAction->setEnabled(true);
    form->undoAction->trigger();
    EXPECT_EQ(grid().cell(1, 1), u"");
}

TEST_F(FormEditing, KeysAndMenusWaitWhileACommandRuns)
{
    grid().setCell(1, 1, u"x");
    grid().setSelection({1, 1, 1, 1});
    // While this Scope lives, the guard counts a command as running. So Delete and the menu cut
    // are not carried out, and the cell keeps x.
    qorvel::CommandGuard::Scope running(form->commandGuard);
    key(Qt::Key_Delete);
    form->cutAction->trigger();
    EXPECT_EQ(grid().cell(1, 1), u"x");
}

TEST_F(FormEditing, CornerClickSelectsAllAndKeepsPanel0)
{
    grid().moveTo(2, 2, false);
    const QString panel0 = form->statusPanels->panelText(0);
    // The corner (0, 0) selects columns 1..4 and rows 1..4 of the 5 x 5 grid. Panel 0 keeps the
    // text written by the earlier move.
    QTest::mouseClick(view(), Qt::LeftButton, {}, centre(0, 0));
    EXPECT_EQ(grid().selection(), (GridRect{1, 1, 4, 4}));
    EXPECT_EQ(form->statusPanels->panelText(0), panel0);
    QTest::mouseClick(view(), Qt::LeftButton, {}, centre(3, 0));
    EXPECT_EQ(grid().selection(), (GridRect{3, 1, 3, 4}));
}

TEST_F(FormEditing, DragOverTheRowHeadersSelectsFromColumnOne)
{
    // Pressing on (3, 2) and moving over the row header at (0, 3) extends the selection back to
    // column 1. moveCol and moveRow record the raw cell last moved over, including column 0.
    // Release sets startCol back to -1.
    QTest::mousePress(view(), Qt::LeftButton, {}, centre(3, 2));
    QTest::mouseMove(view(), centre(2, 3));
    QTest::mouseMove(view(), centre(0, 3));
    QTest::mouseRelease(view(), Qt::LeftButton, {}, centre(0, 3));
    EXPECT_EQ(grid().selection(), (GridRect{1, 2, 3, 3}));
    EXPECT_EQ(form->startCol, -1);
    EXPECT_EQ(form->moveCol, 0);
    EXPECT_EQ(form->moveRow, 3);
}

TEST_F(FormEditing, PanelsShowTheObjectIdAndTheHint)
{
    grid().setObject(2, 3, 1234);
    QTest::mouseClick(view(), Qt::LeftButton, {}, centre(2, 3));
    EXPECT_EQ(form->statusPanels->panelText(0), QStringLiteral("000004D2"));
    EXPECT_EQ(form->statusPanels->panelText(1), QString());
    // Column 3 has no object in rows 2 and below, so panel 1 shows the hint and panel 0 shows
    // zeros.
    QTest::mouseClick(view(), Qt::LeftButton, {}, centre(3, 3));
    EXPECT_EQ(form->statusPanels->panelText(0), QStringLiteral("00000000"));
    EXPECT_EQ(form->statusPanels->panelText(1), QStringLiteral("新規作成不可"));
}

TEST_F(FormEditing, ColumnsWithoutTextsArePaintedButtonFace)
{
    grid().setObject(2, 3, 7);
    // The selection is moved to (4, 4) so the sampled cells are not drawn as selected. Each sample
    // is taken two pixels in from a cell's bottom-right corner.
    grid().setSelection({4, 4, 4, 4});
    const QImage image = view()->grab().toImage();
    const QColor face(0xF0, 0xF0, 0xF0);
    const QPoint inGrey = form->grid->cellRect(1, 2).bottomRight() - QPoint(2, 2);
    const QPoint inTexts = form->grid->cellRect(2, 2).bottomRight() - QPoint(2, 2);
    const QPoint inFixed = form->grid->cellRect(0, 2).bottomRight() - QPoint(2, 2);
    EXPECT_EQ(image.pixelColor(inGrey), face);
    EXPECT_NE(image.pixelColor(inTexts), face);
    EXPECT_NE(image.pixelColor(inFixed), face);
}

TEST_F(FormEditing, SelectedTextInAGreyColumnStaysReadable)
{
    grid().setCell(1, 2, u"■■■");
    grid().setSelection({1, 1, 1, 3});
    const QImage image = view()->grab().toImage();
    const QRect cell = form->grid->cellRect(1, 2);
    int darkest = 255;
    // The cell of black squares is selected inside a grey column. At least one pixel darker than
    // mid grey shows that its text is still drawn dark enough to read.
    for (int y = cell.top(); y <= cell.bottom(); ++y)
        for (int x = cell.left(); x <= cell.right(); ++x) darkest = std::min(darkest, qGray(image.pixel(x, y)));
    EXPECT_LT(darkest, 128);
}

}  // namespace
