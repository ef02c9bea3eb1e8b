/*
 * Tests StringGridWidget by driving it with simulated keys and mouse events, then checking the
 * signals it raises, what its cells hold and how it paints. In SetUp, the GridEvents fixture
 * connects each input signal to a logger that appends one line per signal. A test acts, then calls
 * take() to compare and clear the lines in the order they came. Painting tests count drawCell
 * calls or look for ink in a grabbed image of the viewport. MergedGrid repeats the fixture with
 * one merged area to check selection, moves, editing and drawing across it.
 */
#include "app/StringGridWidget.h"

#include <QClipboard>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QScrollBar>
#include <QTest>

#include <gtest/gtest.h>

#include <string>
#include <vector>

using qorvel::StringGridWidget;

namespace {

// A grid whose events are written to a log, one line each.
class GridEvents : public ::testing::Test {
protected:
    void SetUp() override
    {
        w.resize(400, 300);
        w.show();
        auto* g = &w;
        // The edit report carries the cell's full current text, not just the typed character.
        QObject::connect(g, &StringGridWidget::setEditText, [this](int c, int r, const QString& t) {
            log.push_back("edit " + std::to_string(c) + "," + std::to_string(r) + " " + t.toStdString());
        });
        // The logger leaves selectCell's bool argument untouched, so no selection is refused here.
        QObject::connect(g, &StringGridWidget::selectCell, [this](int c, int r, bool&) {
            log.push_back("select " + std::to_string(c) + "," + std::to_string(r));
        });
        QObject::connect(g, &StringGridWidget::click, [this] { log.push_back("click"); });
        // keyPress hands the character over by reference. The logger records it first, then onKey
        // may change or clear it before the widget uses it.
        QObject::connect(g, &StringGridWidget::keyPress, [this](char16_t& k) {
            // Any other character is logged as a single char, which is enough for the ASCII keys
            // these tests type.
            log.push_back(k == u'\r' ? "key Enter" : k == 0x1b ? "key Esc" : "key " + std::string(1, char(k)));
            if (onKey) onKey(k);
        });
        QObject::connect(g, &StringGridWidget::fixedCellClick, [this](int c, int r) {
            log.push_back("fixed " + std::to_string(c) + "," + std::to_string(r));
        });
        QObject::connect(g, &StringGridWidget::keyUp, [this](std::uint16_t key, Qt::KeyboardModifiers m) {
            // The key-up line holds the numeric key code, with " ctrl" added only when Control is
            // among the reported modifiers.
            log.push_back("up " + std::to_string(key) + ((m & Qt::ControlModifier) ? " ctrl" : ""));
        });
        QObject::connect(g, &StringGridWidget::mouseDown, [this](Qt::MouseButton b, Qt::KeyboardModifiers, int, int) {
            log.push_back(b == Qt::LeftButton ? "down left" : "down other");
        });
        QObject::connect(g, &StringGridWidget::mouseUp, [this](Qt::MouseButton, Qt::KeyboardModifiers, int, int) {
            log.push_back("mouseup");
        });
    }

    // Keys go where the platform sends them: to the editor while it is open.
    QWidget* keyTarget() { return w.editorOpen() ? static_cast<QWidget*>(w.editor()) : &w; }
    void type(const char* keys)
    {
        // Each character of keys becomes one press and release, sent to whichever widget keyTarget
        // names at that moment. This means the first letter may open the editor and the rest go to
        // it.
        for (const char* k = keys; *k; ++k) QTest::keyClick(keyTarget(), *k);
    }
    void press(Qt::Key key, Qt::KeyboardModifiers mods = {}) { QTest::keyClick(keyTarget(), key, mods); }
    QPoint centre(int c, int r) { return w.cellRect(c, r).center(); }
    // The log is returned and emptied in one step, so each comparison sees only the events since
    // the previous take.
    std::vector<std::string> take() { return std::exchange(log, {}); }
    std::string cell(int c, int r) { return QString::fromStdU16String(w.grid().cell(c, r)).toStdString(); }

    StringGridWidget w;
    std::vector<std::string> log;
    // An optional hook that runs inside the keyPress logger on the same reference, letting a test
    // rewrite the key.
    std::function<void(char16_t&)> onKey;
};

using Log = std::vector<std::string>;

TEST_F(GridEvents, TypingReportsAfterTheKeyPressAndEnterClosesWithAFinalReport)
{
    type("ab");
    // Typing opens the editor on 1,1, the current cell of a fresh grid. Each key gives its press,
    // then the edit report with the cell's new text, then the key-up; 'a' is released as 65, the
    // upper-case letter's code.
    EXPECT_EQ(take(), (Log{"key a", "edit 1,1 a", "up 65", "key b", "edit 1,1 ab", "up 66"}));
    EXPECT_EQ(cell(1, 1), "ab");
    press(Qt::Key_Return);
    // Enter reports the text once more before the editor closes. A second Enter reopens the editor
    // and raises no edit report.
    EXPECT_EQ(take(), (Log{"key Enter", "edit 1,1 ab", "up 13"}));
    EXPECT_FALSE(w.editorOpen());
    press(Qt::Key_Return);
    EXPECT_TRUE(w.editorOpen());
    EXPECT_EQ(take(), (Log{"key Enter", "up 13"}));
}

TEST_F(GridEvents, TypingOrBackspaceInTheGridReplacesTheCellText)
{
    w.grid().setCell(1, 1, u"old");
    w.grid().setCell(2, 1, u"old");
    // Typing on the grid replaces the old text rather than appending to it.
    type("x");
    EXPECT_EQ(cell(1, 1), "x");
    press(Qt::Key_Return);
    press(Qt::Key_Right);
    // After Enter and Right the current cell is 2,1. Backspace there empties that cell and leaves
    // an editor open on it.
    press(Qt::Key_Backspace);
    EXPECT_EQ(cell(2, 1), "");
    EXPECT_TRUE(w.editorOpen());
}

TEST_F(GridEvents, KeyPressHandlerReplacesTheCharacterInGridAndEditor)
{
    onKey = [](char16_t& k) {
        if (k >= u'a' && k <= u'z') k = char16_t(k - u'a' + u'A');
        if (k == u'q') k = 0;
    };
    type("ab");
    // The handler's change reaches the cell, so typing ab stores AB.
    EXPECT_EQ(cell(1, 1), "AB");
}

TEST_F(GridEvents, LeavingAnOpenEditorReportsBeforeSelectAndClick)
{
    type("x");
    take();
    QTest::mousePress(w.viewport(), Qt::LeftButton, {}, centre(3, 2));
    QTest::mouseRelease(w.viewport(), Qt::LeftButton, {}, centre(3, 2));
    // Clicking another cell while editing first reports the editor's text, then select and click,
    // and only then the raw mouse down and up.
    EXPECT_EQ(take(), (Log{"edit 1,1 x", "select 3,2", "click", "down left", "mouseup"}));
    EXPECT_EQ(w.grid().selection(), (qorvel::GridRect{3, 2, 3, 2}));

    // A press on the cell that is already current opens its editor, and no select is logged.
    QTest::mousePress(w.viewport(), Qt::LeftButton, {}, centre(3, 2));
    EXPECT_TRUE(w.editorOpen());
    EXPECT_EQ(take(), (Log{"click", "down left"}));
}

TEST_F(GridEvents, EnterThatMovedTheCellOpensTheEditorOnTheNewCell)
{
    onKey = [this](char16_t& k) {
        // Moving the row inside the Enter handler makes the grid report select 1,2 and click
        // before the key-up. The editor then reopens on 1,2, so the typed y lands there.
        if (k == u'\r') w.grid().setRow(w.grid().row() + 1);
    };
    type("z");
    take();
    press(Qt::Key_Return);
    EXPECT_EQ(take(), (Log{"key Enter", "edit 1,1 z", "select 1,2", "click", "up 13"}));
    EXPECT_TRUE(w.editorOpen());
    type("y");
    EXPECT_EQ(cell(1, 2), "y");
}

TEST_F(GridEvents, SettingTheSelectionRaisesNothingAndDoesNotScroll)
{
    w.grid().setRowCount(1000);
    // A selection set from code raises no signal and does not scroll, since topRow stays 1. Its
    // bottom-right corner, 3,600, becomes the current cell.
    w.grid().setSelection({1, 500, 3, 600});
    EXPECT_TRUE(take().empty());
    EXPECT_EQ(w.grid().topRow(), 1);
    EXPECT_EQ(w.grid().col(), 3);
    EXPECT_EQ(w.grid().row(), 600);
}

TEST_F(GridEvents, FixedCellClickOnlyOnReleaseOverTheSamePressedCell)
{
    // A press on fixed cell 0,2 logs only the mouse down. The fixed-cell report waits for the
    // release over that same cell.
    QTest::mousePress(w.viewport(), Qt::LeftButton, {}, centre(0, 2));
    EXPECT_EQ(take(), (Log{"down left"}));
    QTest::mouseRelease(w.viewport(), Qt::LeftButton, {}, centre(0, 2));
    EXPECT_EQ(take(), (Log{"fixed 0,2", "mouseup"}));

    // Releasing over a different fixed cell, or using the right button, gives no fixed report.
    // None of these clicks moves the current column off 1.
    QTest::mousePress(w.viewport(), Qt::LeftButton, {}, centre(2, 0));
    QTest::mouseRelease(w.viewport(), Qt::LeftButton, {}, centre(3, 0));
    QTest::mousePress(w.viewport(), Qt::RightButton, {}, centre(0, 1));
    QTest::mouseRelease(w.viewport(), Qt::RightButton, {}, centre(0, 1));
    EXPECT_EQ(take(), (Log{"down left", "mouseup", "down other", "mouseup"}));
    EXPECT_EQ(w.grid().col(), 1);
}

TEST_F(GridEvents, EditorUndoIsOneStepAndReportsWhileOpen)
{
    // With no editor open there is nothing to undo, so undoEditor reports false.
    EXPECT_FALSE(w.undoEditor());
    w.grid().setCell(1, 1, u"old");
    press(Qt::Key_F2);
    take();
    EXPECT_TRUE(w.undoEditor());  // nothing to undo yet: done, and nothing changes
    EXPECT_EQ(cell(1, 1), "old");
    EXPECT_TRUE(take().empty());
    type("ab");
    take();
    // The first undo restores the text the editor opened with and reports it. The second undo
    // swaps back to the typed text, so undo toggles between two states.
    EXPECT_TRUE(w.undoEditor());
    EXPECT_EQ(cell(1, 1), "old");
    EXPECT_EQ(take(), (Log{"edit 1,1 old"}));
    EXPECT_TRUE(w.undoEditor());
    EXPECT_EQ(cell(1, 1), "oldab");

    // With no keyPress handler, Esc neither closes the editor nor changes its text.
    press(Qt::Key_Escape);
    EXPECT_TRUE(w.editorOpen());
    EXPECT_EQ(cell(1, 1), "oldab");
}

// Ctrl let go before the letter: the letter's release still comes with Ctrl,
// from the grid and from its editor; a later plain press of it does not.
TEST_F(GridEvents, ALetterPressedWithCtrlIsReleasedWithCtrl)
{
    // The same sequence runs once on the grid and once in the editor, with F2 opening the editor
    // for the second round.
    for (const bool editing : {false, true}) {
        SCOPED_TRACE(editing ? "in the editor" : "in the grid");
        if (editing) press(Qt::Key_F2);
        take();
        // Ctrl is released before B, yet B's release is still expected to carry ctrl. The
        // following plain click of B must not carry it.
        QTest::keyPress(keyTarget(), Qt::Key_B, Qt::ControlModifier);
        QTest::keyRelease(keyTarget(), Qt::Key_Control, Qt::NoModifier);
        QTest::keyRelease(keyTarget(), Qt::Key_B, Qt::NoModifier);
        QTest::keyClick(keyTarget(), Qt::Key_B);
        std::vector<std::string> ups;
        // Only B's key-ups are kept, because the press lines and Ctrl's own release are logged
        // too.
        for (const std::string& line : take())
            if (line.rfind("up 66", 0) == 0) ups.push_back(line);
        EXPECT_EQ(ups, (Log{"up 66 ctrl", "up 66"}));
    }
}

TEST_F(GridEvents, EscRaisesKeyPressAndLeavesTheEditorOpen)
{
    onKey = [this](char16_t& k) {
        // The handler undoes on Esc, so after typing q the Esc reports an empty text while the
        // editor stays open.
        if (k == 0x1b) w.undoEditor();
    };
    type("q");
    take();
    press(Qt::Key_Escape);
    EXPECT_EQ(take(), (Log{"key Esc", "edit 1,1 ", "up 27"}));
    EXPECT_TRUE(w.editorOpen());
    // Esc on the grid, with the editor closed, calls undoEditor with nothing to undo: the cell
    // stays empty and no editor opens.
    press(Qt::Key_Return);
    press(Qt::Key_Escape);
    EXPECT_EQ(cell(1, 1), "");
    EXPECT_FALSE(w.editorOpen());
}

TEST_F(GridEvents, ProgramTextForTheEditedCellShowsInTheEditor)
{
    type("abc");
    // Setting the cell from code while its editor is open replaces the editor's text, so Enter
    // then commits the empty text, not abc.
    w.grid().setCell(1, 1, u"");
    EXPECT_EQ(w.editor()->text(), QString());
    press(Qt::Key_Return);
    EXPECT_EQ(cell(1, 1), "");
}

TEST_F(GridEvents, CtrlLettersPressAsControlCharactersAndReleaseAsVirtualKeys)
{
    press(Qt::Key_C, Qt::ControlModifier);
    press(Qt::Key_Delete);
    // Ctrl+C is pressed as control character 3, C being the third letter, and released as 67 with
    // ctrl and then 17 for Ctrl itself. Delete raises only its key-up, 46.
    EXPECT_EQ(take(), (Log{"key \x03", "up 67 ctrl", "up 17", "up 46"}));
    type("v");
    take();
    // In the editor, Ctrl+B is still pressed as control character 2 and released as a virtual key,
    // unlike the editing keys in the next test.
    press(Qt::Key_B, Qt::ControlModifier);
    EXPECT_EQ(take(), (Log{"key \x02", "up 66 ctrl", "up 17"}));
}

// Delete, Ctrl+X, Ctrl+V, Ctrl+C and Ctrl+Z pressed in the open editor edit
// its text as an edit control does, and their release is no cell command;
// pressed in the grid, they are released as ever.
TEST_F(GridEvents, EditingKeysInTheEditorWorkOnItsTextAndRaiseNoKeyUp)
{
    // Only key-up lines are kept, dropping the releases of Shift (16) and Ctrl (17).
    auto ups = [this] {
        Log kept;
        for (const std::string& line : take())
            if (line.rfind("up ", 0) == 0 && line != "up 16" && line != "up 17") kept.push_back(line);  // no Shift, Ctrl
        return kept;
    };
    w.grid().setCell(1, 1, u"abc");
    press(Qt::Key_F2);
    press(Qt::Key_Home);
    take();
    // With the caret at the start, Delete removes the character after it.
    press(Qt::Key_Delete);
    EXPECT_EQ(w.editor()->text(), QStringLiteral("bc"));
    // Shift+Right selects b, so Ctrl+C copies b and Ctrl+X then cuts it.
    press(Qt::Key_Right, Qt::ShiftModifier);
    press(Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("b"));
    press(Qt::Key_X, Qt::ControlModifier);
    EXPECT_EQ(w.editor()->text(), QStringLiteral("c"));
    // A copied cell's line end brings no empty line of its own.
    QGuiApplication::clipboard()->setText(QStringLiteral("x\r\n"));
    press(Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(w.editor()->text(), QStringLiteral("xc"));
    // Ctrl+Z undoes only the paste, leaving the text as it was after the cut.
    press(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(w.editor()->text(), QStringLiteral("c"));
    EXPECT_EQ(ups(), (Log{"up 39"}));  // Shift+Right only
    // The cell follows the editor's text while the editor is open.
    EXPECT_EQ(cell(1, 1), "c");

    press(Qt::Key_Return);
    ASSERT_FALSE(w.editorOpen());
    take();
    press(Qt::Key_Delete);
    press(Qt::Key_V, Qt::ControlModifier);
    press(Qt::Key_Z, Qt::ControlModifier);
    // On the grid, the same keys are released as ordinary key-ups and leave the cell unchanged.
    EXPECT_EQ(ups(), (Log{"up 46", "up 86 ctrl", "up 90 ctrl"}));
    EXPECT_EQ(cell(1, 1), "c");
}

TEST_F(GridEvents, ArrowsMoveShiftExtendsTabWraps)
{
    press(Qt::Key_Right);
    // Right moves from 1,1 to 2,1, reporting select and click before the key-up.
    EXPECT_EQ(take(), (Log{"select 2,1", "click", "up 39"}));
    press(Qt::Key_Down, Qt::ShiftModifier);
    EXPECT_EQ(w.grid().selection(), (qorvel::GridRect{2, 1, 2, 2}));
    w.grid().moveTo(4, 1, false);
    take();
    // Tab from column 4 wraps to column 1 of the next row, stepping past fixed column 0.
    press(Qt::Key_Tab);
    EXPECT_EQ(w.grid().col(), 1);
    EXPECT_EQ(w.grid().row(), 2);
}

TEST_F(GridEvents, CtrlZInTheEditorIsTheSameOneStepUndo)
{
    type("ab");
    // Ctrl+Z in the editor toggles just as undoEditor does: the first press empties the text and
    // the second brings ab back.
    press(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(w.editor()->text(), QString());
    press(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(w.editor()->text(), QStringLiteral("ab"));
}

TEST_F(GridEvents, EditorShowsEveryLineAndAltEnterStartsOne)
{
    type("ab");
    // Alt+Enter inserts a line break instead of closing the editor.
    press(Qt::Key_Return, Qt::AltModifier);
    type("c");
    EXPECT_TRUE(w.editorOpen());
    EXPECT_EQ(cell(1, 1), "ab\nc");
    EXPECT_EQ(w.editor()->lineCount(), 2);
    // With two lines, the editor grows taller than the cell's shown rectangle.
    EXPECT_GT(w.editor()->height(), w.shownRect(1, 1).height());
    press(Qt::Key_Return);
    EXPECT_FALSE(w.editorOpen());
    EXPECT_EQ(cell(1, 1), "ab\nc");
    press(Qt::Key_Return);
    EXPECT_EQ(w.editor()->text(), QStringLiteral("ab\nc"));
    // When reopened on a multi-line cell, the editor keeps its top on the cell's top.
    EXPECT_EQ(w.editor()->geometry().top(), w.shownRect(1, 1).top());
}

TEST_F(GridEvents, EditorGivesBackLinesAndNoBreakSpacesAsTheyWere)
{
    // A no-break space and an empty line must come back from the editor unchanged.
    const std::u16string text = u"a\u00A0b\n\nc";
    w.grid().setCell(1, 1, text);
    press(Qt::Key_Return);
    ASSERT_TRUE(w.editorOpen());
    EXPECT_EQ(w.editor()->text().toStdU16String(), text);
    press(Qt::Key_Return);
    EXPECT_EQ(w.grid().cell(1, 1), text);
}

TEST_F(GridEvents, DoubleClickOnACellOpensItsEditor)
{
    // A single click only makes 2,2 current. The double-click event, sent directly, opens the
    // editor.
    QTest::mouseClick(w.viewport(), Qt::LeftButton, {}, centre(2, 2));
    EXPECT_FALSE(w.editorOpen());
    QMouseEvent dclick(QEvent::MouseButtonDblClick, QPointF(centre(2, 2)), QPointF(), Qt::LeftButton, Qt::LeftButton, {});
    QCoreApplication::sendEvent(w.viewport(), &dclick);
    EXPECT_TRUE(w.editorOpen());
}

TEST_F(GridEvents, DraggingAColumnBorderInTheFixedRowSizesItWithoutCellEvents)
{
    const QRect header = w.cellRect(2, 0);
    // The press lands one pixel right of column 2's header, on the border line.
    const QPoint border(header.right() + 1, header.center().y());
    QTest::mousePress(w.viewport(), Qt::LeftButton, {}, border);
    QMouseEvent move(QEvent::MouseMove, QPointF(border + QPoint(25, 0)), QPointF(), Qt::NoButton, Qt::LeftButton, {});
    QCoreApplication::sendEvent(w.viewport(), &move);
    QTest::mouseRelease(w.viewport(), Qt::LeftButton, {}, border + QPoint(25, 0));
    // The expected 65 is the column's starting width plus the 25 px dragged. No select, click or
    // fixed report is raised for the border drag.
    EXPECT_EQ(w.grid().colWidth(2), 65);
    EXPECT_EQ(take(), (Log{"down left", "mouseup"}));
}

TEST_F(GridEvents, MouseToCellIsMinusOneOutsideTheCells)
{
    EXPECT_EQ(w.mouseToCell(centre(2, 3)), (qorvel::GridCoord{2, 3}));
    // A point right of the last column gives -1 for both coordinates, not only for the column.
    EXPECT_EQ(w.mouseToCell(QPoint(390, 10)), (qorvel::GridCoord{-1, -1}));
}

TEST(GridWidget, LargeGridPaintsOnlyVisibleCellsAndScrollsToTheCurrentCell)
{
    StringGridWidget w;
    w.resize(400, 300);
    w.grid().setColCount(50);
    w.grid().setRowCount(1000);
    int painted = 0;
    int fixed = 0;
    QObject::connect(&w, &StringGridWidget::drawCell,
                     [&](int, int, const QRect&, StringGridWidget::DrawState state, QPainter&) {
                         ++painted;
                         if (state & StringGridWidget::gdFixed) ++fixed;
                     });
    // The widget is never shown. Grabbing the viewport paints it anyway, so the drawCell count
    // measures one paint.
    w.viewport()->grab();
    EXPECT_GT(painted, 0);
    // Out of 50 × 1000 cells, fewer than 200 may be painted, fixed ones among them.
    EXPECT_LT(painted, 200);
    EXPECT_GT(fixed, 0);

    // Moving to the last cell must scroll it into view while the fixed cell 0,0 keeps a visible
    // rectangle.
    w.grid().moveTo(49, 999, false);
    EXPECT_FALSE(w.cellRect(49, 999).isEmpty());
    EXPECT_FALSE(w.cellRect(0, 0).isEmpty());
    EXPECT_EQ(w.verticalScrollBar()->value(), w.verticalScrollBar()->maximum());
}

// Where in rect the picture differs from the cell's background (its
// bottom-right pixel): the painted text's extent.
QRect inkIn(const QImage& picture, const QRect& rect)
{
    // The background is taken from the rectangle's bottom-right pixel, so text must not reach that
    // corner.
    const QRgb background = picture.pixel(rect.bottomRight());
    QRect ink;
    // Each differing pixel widens the united rectangle. An empty result means nothing was drawn.
    for (int y = rect.top(); y <= rect.bottom(); ++y)
        for (int x = rect.left(); x <= rect.right(); ++x)
            if (picture.pixel(x, y) != background) ink |= QRect(x, y, 1, 1);
    return ink;
}

// A cell of three lines in a row of three lines shows each on its own line;
// in a row of one line, its first line ending in "…".
TEST(GridWidget, ACellOfSeveralLinesDrawsThemOneUnderAnother)
{
    StringGridWidget w;
    w.resize(400, 300);
    const QFontMetrics metrics(w.font());
    const int step = metrics.lineSpacing();
    w.grid().setColWidth(1, 200);
    // The row is three line spacings high plus 4 px, enough for three lines below the 2 px top
    // margin.
    w.grid().setRowHeight(1, 3 * step + 4);
    w.grid().setCell(1, 1, u"one\ntwo\nthree");
    w.grid().setCell(1, 2, u"one\ntwo\nthree");
    // Moving the current cell to 3,3 means neither measured cell is drawn as current.
    w.grid().moveTo(3, 3, false);
    const QImage picture = w.viewport()->grab().toImage();

    const QRect tall = w.cellRect(1, 1);
    for (int k = 0; k < 3; ++k) {
        // Line k is looked for in the band that starts 2 px below the cell top plus k line
        // spacings.
        const QRect line(tall.left(), tall.top() + 2 + k * step, tall.width(), step);
        const QRect ink = inkIn(picture, line);
        ASSERT_FALSE(ink.isEmpty()) << k;
        // Every line must end before the widest line, three, would at the 2 px left margin,
        // allowing 2 px of slack.
        EXPECT_LT(ink.right(), tall.left() + 2 + metrics.horizontalAdvance(QStringLiteral("three")) + 2) << k;
    }

    const QRect low = w.cellRect(1, 2);
    // Dropping the bottom pixel row moves the background pixel that inkIn samples one row up.
    const QRect ink = inkIn(picture, low.adjusted(0, 0, 0, -1));
    // In a one-line row the ink runs past one but stops within one…, so only the first line is
    // shown, ending in an ellipsis.
    EXPECT_GT(ink.right(), low.left() + 2 + metrics.horizontalAdvance(QStringLiteral("one")));
    EXPECT_LT(ink.right(), low.left() + 2 + metrics.horizontalAdvance(QStringLiteral("one…")) + 2);
}

}  // namespace

// Cells (2..3, 1..2) are one merged area holding "m".
class MergedGrid : public GridEvents {
protected:
    void SetUp() override
    {
        GridEvents::SetUp();
        // The merged area spans columns 2–3 and rows 1–2. Its text lives in the top-left cell,
        // 2,1.
        w.grid().setSpans({qorvel::GridRect{2, 1, 3, 2}});
        w.grid().setCell(2, 1, u"m");
    }
};

TEST_F(MergedGrid, APressOnACoveredCellMakesTheAreaCurrentAndASecondOpensTheEditorOverIt)
{
    QTest::mousePress(w.viewport(), Qt::LeftButton, {}, centre(3, 2));
    QTest::mouseRelease(w.viewport(), Qt::LeftButton, {}, centre(3, 2));
    // A press on covered cell 3,2 selects the whole area and reports its top-left cell, 2,1.
    EXPECT_EQ(take(), (Log{"select 2,1", "click", "down left", "mouseup"}));
    EXPECT_EQ(w.grid().selection(), (qorvel::GridRect{2, 1, 3, 2}));
    // A second press, this time on another covered cell, opens the editor across the whole area.
    // The area's shown rectangle is the union of its corner cells.
    QTest::mousePress(w.viewport(), Qt::LeftButton, {}, centre(3, 1));
    ASSERT_TRUE(w.editorOpen());
    EXPECT_EQ(w.editor()->geometry(), w.shownRect(3, 2));
    EXPECT_EQ(w.shownRect(2, 1), w.cellRect(2, 1).united(w.cellRect(3, 2)));
    EXPECT_EQ(w.editor()->text(), QStringLiteral("m"));
    type("x");
    press(Qt::Key_Return);
    // An editor opened by the mouse keeps the old text, so x is appended to m. The covered cell
    // stays empty.
    EXPECT_EQ(cell(2, 1), "mx");
    EXPECT_EQ(cell(3, 2), "");
}

TEST_F(MergedGrid, ArrowsAndTabStepOverTheArea)
{
    w.grid().moveTo(1, 1, false);
    // Right from 1,1 enters the area at its top-left cell, and the next Right leaves it at column
    // 4.
    press(Qt::Key_Right);
    EXPECT_EQ((qorvel::GridCoord{w.grid().col(), w.grid().row()}), (qorvel::GridCoord{2, 1}));
    press(Qt::Key_Right);
    EXPECT_EQ((qorvel::GridCoord{w.grid().col(), w.grid().row()}), (qorvel::GridCoord{4, 1}));
    press(Qt::Key_Left);
    press(Qt::Key_Down);
    // Down from the area leaves through its bottom at row 3, keeping the area's left column, 2.
    EXPECT_EQ((qorvel::GridCoord{w.grid().col(), w.grid().row()}), (qorvel::GridCoord{2, 3}));
    // Typing on the area types into its top-left cell.
    press(Qt::Key_Up);
    type("y");
    press(Qt::Key_Return);
    EXPECT_EQ(cell(2, 1), "y");
}

TEST_F(MergedGrid, TheAreaIsDrawnOnceAcrossItsCells)
{
    std::vector<std::string> drawn;
    QObject::connect(&w, &StringGridWidget::drawCell,
                     [&](int c, int r, const QRect& rect, StringGridWidget::DrawState, QPainter&) {
                         if (c >= 2 && c <= 3 && r >= 1 && r <= 2)
                             drawn.push_back(std::to_string(c) + "," + std::to_string(r) + " " +
                                             std::to_string(rect.width()) + "x" + std::to_string(rect.height()));
                     });
    // A single grab paints the viewport once.
    w.viewport()->grab();
    const QRect area = w.shownRect(2, 1);
    // The area is drawn once, at its top-left cell, with the area's full rectangle. Its covered
    // cells are not drawn separately.
    EXPECT_EQ(drawn, (std::vector<std::string>{"2,1 " + std::to_string(area.width()) + "x" +
                                               std::to_string(area.height())}));
    EXPECT_GT(area.width(), w.cellRect(2, 1).width() * 2);
}
