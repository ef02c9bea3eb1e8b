/*
 * Drives GridHandlers through FakeWindow without widgets. It covers Enter movement and wrapping,
 * key mapping, header clicks, mouse drags, grey painting and panel hints for columns without
 * captured texts, and folding edits into the snapshot that undo uses. Most groups are
 * parameterised with named cases, and each case builds a fresh window so no state carries over.
 * Cell moves go through grid1.moveTo, which the fake connects to the handlers' selectCell and
 * click, so every move also runs the fold and the panel updates.
 */
#include "FakeWindow.h"

#include "grid/ColumnHasText.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace qorvel;
using qorvel::testing_support::FakeWindow;

namespace {

enum class Direction { Right, Down };

// fixedRows sets the first non-fixed row, which is where a wrap lands. from and to are (column,
// row).
struct EnterCase {
    const char* name;
    Direction direction;
    int fixedRows;
    GridCoord from;
    GridCoord to;
};

void PrintTo(const EnterCase& c, std::ostream* os) { *os << c.name; }

class EnterMovement : public testing::TestWithParam<EnterCase> {};

// A grid of 4 columns by 5 rows: last column 3, last row 4.
TEST_P(EnterMovement, MovesAndWraps)
{
    const EnterCase& c = GetParam();
    FakeWindow w(4, 5);
    w.grid1.setFixedRows(c.fixedRows);
    w.grid1.moveTo(c.from.col, c.from.row, false);
    (c.direction == Direction::Right ? w.enterRight : w.enterDown) = true;
    EXPECT_EQ(w.press(u'\r'), u'\r');
    EXPECT_EQ((GridCoord{w.grid1.col(), w.grid1.row()}), c.to);
    // The move leaves a one-cell selection at the new cell rather than extending the old one.
    EXPECT_EQ(w.grid1.selection(), (GridRect{c.to.col, c.to.row, c.to.col, c.to.row}));
}

// In the 4 x 5 grid, Right from (3, 4), the last cell, goes to column 1 of the first non-fixed
// row: row 1 with one fixed row, row 2 with two. Down from row 4 goes to the next column at that
// same first row.
INSTANTIATE_TEST_SUITE_P(
    Cases, EnterMovement,
    testing::Values(EnterCase{"right within the row", Direction::Right, 1, {1, 2}, {2, 2}},
                    EnterCase{"right at the last column goes to the next row", Direction::Right, 1, {3, 2}, {1, 3}},
                    EnterCase{"right at the last cell wraps to row 1", Direction::Right, 1, {3, 4}, {1, 1}},
                    EnterCase{"right at the last cell wraps to row 2 with two fixed rows", Direction::Right, 2,
                              {3, 4}, {1, 2}},
                    EnterCase{"right from column 2 of the last row", Direction::Right, 2, {2, 4}, {3, 4}},
                    EnterCase{"down within the column", Direction::Down, 1, {2, 1}, {2, 2}},
                    EnterCase{"down at the last row goes to the next column", Direction::Down, 1, {2, 4}, {3, 1}},
                    EnterCase{"down at the last row with two fixed rows", Direction::Down, 2, {1, 4}, {2, 2}},
                    EnterCase{"down at the last cell wraps to column 1", Direction::Down, 1, {3, 4}, {1, 1}},
                    EnterCase{"down at the last cell with two fixed rows", Direction::Down, 2, {3, 4}, {1, 2}}),
    [](const auto& info) { return "case" + std::to_string(info.index); });

// In the 4 x 5 grid, cells (2..3, 1..2) are one merged area, and so are (1, 3..4).
TEST(Enter, AMergedAreaCountsAsReachingItsLastColumnAndRow)
{
    struct Case {
        const char* name;
        Direction direction;
        GridCoord from;
        GridCoord to;
    } const cases[] = {
        {"right onto the area", Direction::Right, {1, 1}, {2, 1}},
        {"right from the area, which reaches the last column", Direction::Right, {2, 1}, {1, 3}},
        {"down from the area goes past it", Direction::Down, {2, 1}, {2, 3}},
        {"down from the area reaching the last row", Direction::Down, {1, 3}, {2, 1}},
    };
    for (const Case& c : cases) {
        FakeWindow w(4, 5);
        // The area (2..3, 1..2) reaches column 3, the last, so Right from its anchor (2, 1) wraps
        // to (1, 3), skipping the area (1, 3..4). Down from (2, 1) lands below the area at row 3.
        // The area (1, 3..4) reaches row 4, so Down from it goes to (2, 1).
        w.grid1.setSpans({GridRect{2, 1, 3, 2}, GridRect{1, 3, 1, 4}});
        w.grid1.moveTo(c.from.col, c.from.row, false);
        (c.direction == Direction::Right ? w.enterRight : w.enterDown) = true;
        w.press(u'\r');
        EXPECT_EQ((GridCoord{w.grid1.col(), w.grid1.row()}), c.to) << c.name;
    }
}

TEST(Enter, WithNeitherBoxChecksStaysAndRaisesNoClick)
{
    FakeWindow w;
    w.grid1.moveTo(2, 2, false);
    // An unchanged write count for panel 0 is taken as the sign that no click handling ran.
    const int writes = w.panelWrites[0];
    w.press(u'\r');
    EXPECT_EQ((GridCoord{w.grid1.col(), w.grid1.row()}), (GridCoord{2, 2}));
    EXPECT_EQ(w.panelWrites[0], writes);
}

// Right from (2, 1) in a 3-column grid wraps to (1, 2), which is two cell changes. That is enough
// for the typed text to be folded into grid2 at once.
TEST(Enter, AWrapIsTwoMovesSoTheEditIsFoldedAtOnce)
{
    FakeWindow w(3, 3);
    w.enterRight = true;
    w.grid1.moveTo(2, 1, false);
    w.takeSnapshot();
    w.typeIntoCurrent(u"new");
    w.press(u'\r');
    EXPECT_EQ((GridCoord{w.grid1.col(), w.grid1.row()}), (GridCoord{1, 2}));
    EXPECT_EQ(w.grid2.cell(2, 1), u"new");
}

TEST(KeyPress, UpperCaseOnlyForAsciiLetters)
{
    FakeWindow w;
    w.upperCase = true;
    EXPECT_EQ(w.press(u'a'), u'A');
    EXPECT_EQ(w.press(u'z'), u'Z');
    EXPECT_EQ(w.press(u'A'), u'A');
    // The full-width letter and the letter with an umlaut lie outside ASCII, so they stay as they
    // are; digits and Esc pass through unchanged too.
    EXPECT_EQ(w.press(u'ａ'), u'ａ');
    EXPECT_EQ(w.press(u'ä'), u'ä');
    EXPECT_EQ(w.press(u'1'), u'1');
    EXPECT_EQ(w.press(u'\x1b'), u'\x1b');
    w.upperCase = false;
    EXPECT_EQ(w.press(u'a'), u'a');
}

TEST(KeyPress, EscUndoesInTheEditorAndLogsWhenItCannot)
{
    FakeWindow w;
    // Esc calls the editor's undo. Only when that reports failure is the failure line logged, and
    // Esc is still returned.
    w.press(u'\x1b');
    EXPECT_EQ(w.editorUndos, 1);
    EXPECT_TRUE(w.log.empty());
    w.editorCanUndo = false;
    EXPECT_EQ(w.press(u'\x1b'), u'\x1b');
    EXPECT_EQ(w.log, std::vector<std::u16string>{u"UNDO 失敗"});
}

// clicked is the fixed cell that is pressed. When selects is false, the selection must stay on the
// current cell (2, 3).
struct HeaderCase {
    const char* name;
    int fixedRows;
    GridCoord clicked;
    bool selects;
    GridRect selection;
};

void PrintTo(const HeaderCase& c, std::ostream* os) { *os << c.name; }

class HeaderClick : public testing::TestWithParam<HeaderCase> {};

// A grid of 5 columns by 6 rows; before the click cell (2, 3) is current.
TEST_P(HeaderClick, SelectsDirectly)
{
    const HeaderCase& c = GetParam();
    FakeWindow w(5, 6);
    w.grid1.setFixedRows(c.fixedRows);
    w.grid1.moveTo(2, 3, false);
    w.panels[0] = u"kept";
    w.handlers.fixedCellClick(c.clicked.col, c.clicked.row);
    // After a header click, the current cell is the bottom-right corner of the new selection.
    const GridRect expected = c.selects ? c.selection : GridRect{2, 3, 2, 3};
    EXPECT_EQ(w.grid1.selection(), expected);
    EXPECT_EQ(w.grid1.col(), expected.right);
    EXPECT_EQ(w.grid1.row(), expected.bottom);
    // A header click must not rewrite panel 0, and it repaints once only when it selects.
    EXPECT_EQ(w.panels[0], u"kept");
    EXPECT_EQ(w.repaints, c.selects ? 1 : 0);
}

// With two fixed rows, clicking row 1's header (0, 1) still selects that row across columns 1..4,
// while its cell (2, 1) selects nothing. The corner selects columns 1..4 from the first non-fixed
// row down to row 5.
INSTANTIATE_TEST_SUITE_P(
    Cases, HeaderClick,
    testing::Values(HeaderCase{"corner", 1, {0, 0}, true, {1, 1, 4, 5}},
                    HeaderCase{"corner with two fixed rows", 2, {0, 0}, true, {1, 2, 4, 5}},
                    HeaderCase{"row header", 1, {0, 4}, true, {1, 4, 4, 4}},
                    HeaderCase{"column header", 1, {3, 0}, true, {3, 1, 3, 5}},
                    HeaderCase{"column header with two fixed rows", 2, {3, 0}, true, {3, 2, 3, 5}},
                    HeaderCase{"header of grid row 1 with two fixed rows", 2, {0, 1}, true, {1, 1, 4, 1}},
                    HeaderCase{"a cell of grid row 1 with two fixed rows", 2, {2, 1}, false, {}}),
    [](const auto& info) { return "case" + std::to_string(info.index); });

// press is where the left button goes down, moves are the cells the mouse passes over, and
// selection is what is expected after release.
struct DragCase {
    const char* name;
    int fixedRows;
    GridCoord press;
    std::vector<GridCoord> moves;
    GridRect selection;
};

void PrintTo(const DragCase& c, std::ostream* os) { *os << c.name; }

class Drag : public testing::TestWithParam<DragCase> {};

// A grid of 6 columns by 7 rows; the press moves the current cell first, as the grid does.
TEST_P(Drag, SelectsFromTheAnchorRaisedToTheNonFixedArea)
{
    const DragCase& c = GetParam();
    FakeWindow w(6, 7);
    w.grid1.setFixedRows(c.fixedRows);
    w.grid1.moveTo(c.press.col, c.press.row, false);
    // moveTo runs first because the grid moves its current cell on the press before mouseDown sees
    // it.
    w.handlers.mouseDown(true, c.press.col, c.press.row);
    for (GridCoord m : c.moves) w.handlers.mouseMove(m.col, m.row);
    w.handlers.mouseUp();
    EXPECT_EQ(w.grid1.selection(), c.selection);
    EXPECT_EQ(w.startCol, -1);
    EXPECT_EQ(w.startRow, -1);
}

// A move onto the fixed column counts as column 1, and a move onto the fixed rows counts as the
// first non-fixed row. So (0, 3) with anchor (3, 3) gives columns 1..3. Coordinates of -1 lie
// outside all cells and leave the last selection in place.
INSTANTIATE_TEST_SUITE_P(
    Cases, Drag,
    testing::Values(
        DragCase{"down and right", 1, {2, 2}, {{3, 2}, {4, 4}}, {2, 2, 4, 4}},
        DragCase{"left over the row headers counts as column 1", 1, {3, 3}, {{2, 3}, {0, 3}}, {1, 3, 3, 3}},
        DragCase{"up over the column headers counts as row 1", 1, {3, 4}, {{3, 2}, {3, 0}}, {3, 1, 3, 4}},
        DragCase{"up over both fixed rows counts as row 2", 2, {3, 4}, {{3, 1}, {3, 0}}, {3, 2, 3, 4}},
        DragCase{"back onto the anchor keeps the last selection", 1, {2, 2}, {{4, 3}, {2, 2}}, {2, 2, 4, 3}},
        DragCase{"outside all cells changes nothing", 1, {2, 2}, {{3, 3}, {-1, 4}, {3, -1}}, {2, 2, 3, 3}}),
    [](const auto& info) { return "case" + std::to_string(info.index); });

TEST(Drag, PressOnAFixedCellOrWithTheRightButtonStartsNone)
{
    FakeWindow w(6, 7);
    // Pressing on the fixed cells (0, 3) and (3, 0), with the right button, or outside all cells
    // each starts no drag. So the later move selects nothing and nothing is repainted.
    w.handlers.mouseDown(true, 0, 3);
    w.handlers.mouseDown(true, 3, 0);
    w.handlers.mouseDown(false, 3, 3);
    w.handlers.mouseDown(true, -1, -1);
    w.handlers.mouseMove(4, 4);
    EXPECT_EQ(w.grid1.selection(), (GridRect{1, 1, 1, 1}));
    EXPECT_EQ(w.repaints, 0);
}

TEST(Drag, AnyButtonReleaseEndsTheDrag)
{
    FakeWindow w(6, 7);
    w.handlers.mouseDown(true, 2, 2);
    w.handlers.mouseUp();
    // Once mouseUp has ended the drag, a move no longer changes the selection.
    w.handlers.mouseMove(4, 4);
    EXPECT_EQ(w.grid1.selection(), (GridRect{1, 1, 1, 1}));
}

TEST(Drag, ANewDragIgnoresTheCellWhereThePreviousOneLastSelected)
{
    FakeWindow w(6, 7);
    w.handlers.mouseDown(true, 2, 2);
    // moveCol and moveRow keep (4, 4) after release. So the new drag's first move to (4, 4) counts
    // as no change, and only a move away and back extends the selection.
    w.handlers.mouseMove(4, 4);
    w.handlers.mouseUp();
    w.grid1.moveTo(3, 3, false);
    w.handlers.mouseDown(true, 3, 3);
    w.handlers.mouseMove(4, 4);
    EXPECT_EQ(w.grid1.selection(), (GridRect{3, 3, 3, 3}));
    w.handlers.mouseMove(4, 5);
    w.handlers.mouseMove(4, 4);
    EXPECT_EQ(w.grid1.selection(), (GridRect{3, 3, 4, 4}));
}

// Columns 1 and 2 hold captured texts in row 2 and below; column 3 only in
// grid row 1; column 4 none.
void putCapturedTexts(FakeWindow& w)
{
    // Setting an object gives a cell a captured text. Column 1's row 3 and column 2's row 2 count;
    // column 3's row 1 does not.
    w.grid1.setObject(1, 3, 11);
    w.grid1.setObject(2, 2, 1234);
    w.grid1.setObject(3, 1, 33);
}

TEST(ColumnHasText, LooksAtRowsTwoAndBelowOnly)
{
    FakeWindow w;
    putCapturedTexts(w);
    EXPECT_TRUE(columnHasText(w.grid1, 1));
    EXPECT_TRUE(columnHasText(w.grid1, 2));
    EXPECT_FALSE(columnHasText(w.grid1, 3));
    EXPECT_FALSE(columnHasText(w.grid1, 4));
    // A grid with two rows has no row 2, so an object in row 1 still gives false.
    StringGrid twoRows(3, 2);
    twoRows.setObject(1, 1, 5);
    EXPECT_FALSE(columnHasText(twoRows, 1));
}

TEST(GreyPainting, NonFixedCellsOfColumnsWithoutTexts)
{
    FakeWindow w;
    putCapturedTexts(w);
    // The second argument marks a fixed cell, which is never grey. A fresh window has no objects,
    // so every non-fixed column in it is grey.
    EXPECT_FALSE(w.handlers.paintsGrey(1, false));
    EXPECT_TRUE(w.handlers.paintsGrey(3, false));
    EXPECT_TRUE(w.handlers.paintsGrey(4, false));
    EXPECT_FALSE(w.handlers.paintsGrey(4, true));
    FakeWindow fresh;
    for (int c = 1; c < 5; ++c) EXPECT_TRUE(fresh.handlers.paintsGrey(c, false));
}

TEST(ColumnHint, ShownForColumnsWithoutTextsAndWrittenOnlyWhenItChanges)
{
    FakeWindow w;
    putCapturedTexts(w);
    // Panel 1 is written only when its text changes. Moves within the grey columns 3 and 4 keep a
    // single write; moving to column 2 clears the panel with a second write; column 1 needs no
    // write.
    w.grid1.moveTo(3, 2, false);
    EXPECT_EQ(w.panels[1], u"新規作成不可");
    EXPECT_EQ(w.panelWrites[1], 1);
    w.grid1.moveTo(3, 4, false);
    w.grid1.moveTo(4, 4, false);
    EXPECT_EQ(w.panelWrites[1], 1);
    w.grid1.moveTo(2, 4, false);
    EXPECT_EQ(w.panels[1], u"");
    EXPECT_EQ(w.panelWrites[1], 2);
    w.grid1.moveTo(1, 4, false);
    EXPECT_EQ(w.panelWrites[1], 2);
    // clickCol follows the column of the last cell moved to.
    EXPECT_EQ(w.clickCol, 1);
}

TEST(ColumnHint, ABlockTextCellSaysWhyAndTheColumnHintComesBackAfterIt)
{
    FakeWindow w;
    putCapturedTexts(w);
    // A cell listed in blockCells shows a message with the block name in panel 1 instead of the
    // column hint. Leaving it shows the hint of the new cell: empty in column 2, the grey-column
    // hint in column 3.
    w.blockCells[{2, 3}] = u"TITLE";
    w.grid1.moveTo(2, 2, false);
    EXPECT_EQ(w.panels[1], u"");
    w.grid1.moveTo(2, 3, false);
    EXPECT_EQ(w.panels[1], u"ブロック内の文字は変更できません（ブロック名: TITLE）");
    w.grid1.moveTo(2, 4, false);
    EXPECT_EQ(w.panels[1], u"");
    w.grid1.moveTo(2, 3, false);
    w.grid1.moveTo(3, 3, false);
    EXPECT_EQ(w.panels[1], u"新規作成不可");
}

TEST(ObjectIdPanel, EightUpperCaseHexDigits)
{
    FakeWindow w;
    putCapturedTexts(w);
    w.grid1.setObject(4, 4, -1);
    w.grid1.moveTo(2, 2, false);
    // Panel 0 shows the cell's object as eight upper-case hex digits. 1234 gives 000004D2, a cell
    // without an object gives zeros, and -1 gives its 32-bit two's complement, FFFFFFFF.
    EXPECT_EQ(w.panels[0], u"000004D2");
    w.grid1.moveTo(2, 3, false);
    EXPECT_EQ(w.panels[0], u"00000000");
    w.grid1.moveTo(4, 4, false);
    EXPECT_EQ(w.panels[0], u"FFFFFFFF");
}

TEST(EditTracking, RecordsTheCellAndTheSelection)
{
    FakeWindow w;
    w.grid1.moveTo(2, 3, false);
    w.grid1.setSelection({2, 3, 4, 4});
    // setEditText records the cell it is given rather than the current cell, and stores the grid's
    // selection at that moment as editRect.
    w.handlers.setEditText(4, 4);
    EXPECT_EQ(w.edtCol, 4);
    EXPECT_EQ(w.edtRow, 4);
    EXPECT_EQ(w.editRect, (GridRect{2, 3, 4, 4}));
}

struct FoldCase {
    const char* name;
    int movesAfterEdit;
    std::u16string afterUndo;
};

void PrintTo(const FoldCase& c, std::ostream* os) { *os << c.name; }

class FoldAndUndo : public testing::TestWithParam<FoldCase> {};

TEST_P(FoldAndUndo, TheSnapshotStaysOneEditBehind)
{
    FakeWindow w;
    w.setCells({{u"old"}}, 2, 2);
    w.takeSnapshot();
    w.grid1.moveTo(2, 2, false);
    // Two reports for the same cell make one pending edit; only the last text matters.
    w.typeIntoCurrent(u"ne");
    w.typeIntoCurrent(u"new");
    // The edit reaches grid2 only on the second cell change after it. After the move to (3, 2)
    // alone, grid2 still holds old and undo restores old. After the further move to (3, 3), new is
    // folded in and undo restores new. Either way undo selects the restored cell.
    w.grid1.moveTo(3, 2, false);
    if (GetParam().movesAfterEdit == 2) w.grid1.moveTo(3, 3, false);
    EXPECT_EQ(w.grid2.cell(2, 2), GetParam().movesAfterEdit == 2 ? u"new" : u"old");
    undoGrid(w.grid1, w.grid2, w.undoRect);
    EXPECT_EQ(w.grid1.cell(2, 2), GetParam().afterUndo);
    EXPECT_EQ(w.grid1.selection(), (GridRect{2, 2, 2, 2}));
}

INSTANTIATE_TEST_SUITE_P(Cases, FoldAndUndo,
                         testing::Values(FoldCase{"one move: undo restores the old text", 1, u"old"},
                                         FoldCase{"two moves: the edit is in the snapshot", 2, u"new"}),
                         [](const auto& info) { return "case" + std::to_string(info.index); });

// "X" typed into A, then A..C taken by a command that snapshots the whole
// grid first: undo after one or two moves brings back all three as they were
// before that command, the typed "X" included.
TEST(FoldAndUndo, AFullSnapshotClearsThePendingEdit)
{
    struct Case {
        const char* name;
        std::uint16_t key;
        KeyModifiers modifiers;
        int movesAfter;
    } const cases[] = {
        {"Ctrl+X, one move", vk::X, {.ctrl = true}, 1},
        {"Ctrl+X, two moves", vk::X, {.ctrl = true}, 2},
        {"Delete, one move", vk::Delete, {}, 1},
        {"Ctrl+V, one move", vk::V, {.ctrl = true}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FakeWindow w;
        w.setCells({{u"a", u"b", u"c"}}, 1, 2);
        w.takeSnapshot();
        // Three tab-separated fields let Ctrl+V fill the whole selected row, (1..3, 2).
        w.clipboard.content = u"p\tq\tr";
        w.grid1.moveTo(1, 2, false);
        w.typeIntoCurrent(u"X");
        // This is the first cell change after typing X, so X is still pending when the command
        // runs on the selection set by hand.
        w.grid1.moveTo(1, 3, false);
        w.grid1.setSelection({1, 2, 3, 2});
        w.keyUp(c.key, c.modifiers);
        ASSERT_NE(w.grid1.cell(1, 2), u"X");
        w.grid1.moveTo(2, 4, false);
        if (c.movesAfter == 2) w.grid1.moveTo(3, 4, false);
        // Ctrl+Z through keyUp restores the command's area from the snapshot.
        w.keyUp(vk::Z, {.ctrl = true});
        EXPECT_EQ(w.grid1.cell(1, 2), u"X");
        EXPECT_EQ(w.grid1.cell(2, 2), u"b");
        EXPECT_EQ(w.grid1.cell(3, 2), u"c");
    }
}

TEST(Click, UndoRectFollowsEditRectOnlyOnNonFixedCells)
{
    FakeWindow w;
    w.grid1.setSelection({2, 2, 3, 3});
    w.handlers.setEditText(3, 3);
    w.handlers.click();
    EXPECT_EQ(w.undoRect, (GridRect{2, 2, 3, 3}));
    // undoRect is reset between the two clicks, so the second check sees only what that click
    // wrote.
    w.undoRect = {};
    w.grid1.setFixedCols(0);
    w.grid1.setSelection({0, 1, 0, 1});
    w.handlers.click();
    EXPECT_EQ(w.undoRect, (GridRect{}));
}

TEST(Click, ARecordedCellOutsideTheShrunkGridIsSkipped)
{
    // The recorded edit at (5, 5) lies outside the grid once it shrinks to 3 x 3. The fold on the
    // next move must therefore skip it, and afterwards the snapshot matches grid1 cell for cell.
    FakeWindow w(6, 6);
    w.grid1.moveTo(5, 5, false);
    w.typeIntoCurrent(u"gone");
    w.grid1.moveTo(1, 1, false);
    w.grid1.setColCount(3);
    w.grid1.setRowCount(3);
    w.takeSnapshot();
    EXPECT_NO_THROW(w.grid1.moveTo(2, 2, false));
    EXPECT_EQ(w.grid2.colCount(), 3);
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c) EXPECT_EQ(w.grid2.cell(c, r), w.grid1.cell(c, r));
}

TEST(Click, FoldCopiesTheTextOnlyNotTheObjectSlot)
{
    FakeWindow w;
    w.grid1.setObject(2, 2, 9);
    w.takeSnapshot();
    // The snapshot's object becomes 8 after the copy. Finding 8 still there after the fold shows
    // that only the text was copied.
    w.grid2.setObject(2, 2, 8);
    w.grid1.moveTo(2, 2, false);
    w.typeIntoCurrent(u"x");
    w.grid1.moveTo(3, 2, false);
    w.grid1.moveTo(3, 3, false);
    EXPECT_EQ(w.grid2.cell(2, 2), u"x");
    EXPECT_EQ(w.grid2.object(2, 2), 8);
}

}  // namespace
