/*
 * Tests StringGrid resizing, its limit on fixed rows, and which events moves and selections raise.
 * It also tests the copyGrid, undoGrid, resetGrid and walkSelection helpers. Most cases start from
 * numbered(), whose cells name their own column and row, so any cell that survives a resize, copy
 * or undo shows where it came from.
 */
#include "grid/GridOps.h"
#include "grid/GridError.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace qorvel;

namespace {

// Cell (c, r) gets the letter 'a' + c followed by the digit '0' + r, and object slot r * 100 + c.
// For example, (3, 5) holds "d5" and 503. This only stays readable while rows stay below 10, which
// holds for every grid built here.
StringGrid numbered(int cols, int rows)
{
    StringGrid g(cols, rows);
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < cols; ++c) {
            g.setCell(c, r, std::u16string(1, char16_t(u'a' + c)) + std::u16string(1, char16_t(u'0' + r)));
            g.setObject(c, r, r * 100 + c);
        }
    return g;
}

}  // namespace

// Shrinking to 2 rows keeps row 1, so (1, 1) is still "b1" and (2, 1) is still 102. Column 4 is
// new, so it is empty and has the default width, while column 1 keeps its width of 77.
TEST(StringGrid, ResizeKeepsSurvivingCellsAndSizes)
{
    StringGrid g = numbered(3, 3);
    g.setColWidth(1, 77);
    g.setColCount(5);
    g.setRowCount(2);
    EXPECT_EQ(g.cell(1, 1), u"b1");
    EXPECT_EQ(g.object(2, 1), 102);
    EXPECT_EQ(g.cell(4, 1), u"");
    EXPECT_EQ(g.colWidth(1), 77);
    EXPECT_EQ(g.colWidth(4), StringGrid::kDefaultColWidth);
}

// A 2-row grid allows only 1 fixed row, so asking for 2 throws and leaves the count at 1.
// Shrinking rows below the fixed count instead lowers the fixed count without throwing.
TEST(StringGrid, FixedRowsMustStayBelowRowCount)
{
    StringGrid g(5, 2);
    EXPECT_THROW(g.setFixedRows(2), GridError);
    EXPECT_EQ(g.fixedRows(), 1);
    StringGrid h(5, 5);
    h.setFixedRows(2);
    h.setRowCount(2);  // a capture that leaves no more rows than fixed ones
    EXPECT_EQ(h.fixedRows(), 1);
}

TEST(StringGrid, MovesRaiseSelectCellThenClickAndSelectionRaisesNothing)
{
    StringGrid g(5, 5);
    std::vector<std::string> seen;
    // Returning true lets each move go ahead.
    g.events.selectCell = [&](int c, int r) { seen.push_back("select " + std::to_string(c) + "," + std::to_string(r)); return true; };
    g.events.click = [&] { seen.push_back("click"); };
    g.setCol(3);
    g.setCol(3);
    g.setSelection({1, 1, 2, 2});
    // The grid starts on row 1. The first setCol(3) raises selectCell and then click, and the
    // repeat to the same column raises nothing. setSelection changes the range without raising
    // either event.
    EXPECT_EQ(seen, (std::vector<std::string>{"select 3,1", "click"}));
    EXPECT_EQ(g.selection(), (GridRect{1, 1, 2, 2}));
}

TEST(GridOps, CopyGridCopiesShapeTextsAndSlots)
{
    StringGrid source = numbered(4, 6);
    StringGrid target(2, 2);
    // The 2 x 2 target takes the source's 6 rows and 4 columns along with its texts and object
    // slots.
    copyGrid(source, target);
    EXPECT_EQ(target.rowCount(), 6);
    EXPECT_EQ(target.colCount(), 4);
    EXPECT_EQ(target.cell(3, 5), u"d5");
    EXPECT_EQ(target.object(0, 0), 0);
    EXPECT_EQ(target.object(3, 5), 503);
}

// undoRect is the area handed to undoGrid, and expectedCurrent is the single cell that should be
// selected afterwards.
struct UndoCase {
    GridRect undoRect;
    GridCoord expectedCurrent;
};

class UndoSelection : public testing::TestWithParam<UndoCase> {};

TEST_P(UndoSelection, EndsOnTheCellThePlatformGridWould)
{
    // The edit at (2, 3) is undone in every case, even when undoRect does not contain it, so the
    // rectangle only decides the resulting current cell.
    StringGrid snapshot = numbered(6, 6);
    StringGrid grid = numbered(6, 6);
    grid.setCell(2, 3, u"edited");
    undoGrid(grid, snapshot, GetParam().undoRect);
    EXPECT_EQ(grid.cell(2, 3), u"c3");
    const GridCoord c = GetParam().expectedCurrent;
    EXPECT_EQ(grid.selection(), (GridRect{c.col, c.row, c.col, c.row}));
}

// The cases cover: several columns, which give the left column's bottom row; a single column,
// which gives its top cell; {0, 0, 0, 0}, which is pushed to (1, 1) past the fixed row and column;
// and a rectangle beyond the 6 x 6 grid, which is clamped to (4, 5).
INSTANTIATE_TEST_SUITE_P(Cases, UndoSelection, testing::Values(
    UndoCase{{2, 3, 4, 4}, {2, 4}},   // several columns: left column, bottom row
    UndoCase{{3, 3, 3, 5}, {3, 3}},   // one column: its top cell
    UndoCase{{2, 2, 2, 2}, {2, 2}},
    UndoCase{{0, 0, 0, 0}, {1, 1}},   // never set: kept off the fixed cells
    UndoCase{{4, 4, 40, 90}, {4, 5}}  // from a larger grid: clamped inside
));

// A table's grid, wider and merged, back to a new grid's shape and sizes;
// fixed rows chosen by the user stay.
TEST(GridOps, ResetGridIsANewGridWithItsFixedRows)
{
    StringGrid g = numbered(8, 9);
    g.setFixedRows(2);
    g.setColWidth(3, 120);
    g.setRowHeight(4, 7);
    g.setSpans({GridRect{1, 2, 2, 3}});
    resetGrid(g);
    const StringGrid fresh;
    ASSERT_EQ(g.colCount(), fresh.colCount());
    ASSERT_EQ(g.rowCount(), fresh.rowCount());
    EXPECT_TRUE(g.spans().empty());
    EXPECT_EQ(g.fixedRows(), 2);
    for (int c = 0; c < g.colCount(); ++c) EXPECT_EQ(g.colWidth(c), fresh.colWidth(c));
    for (int r = 0; r < g.rowCount(); ++r) EXPECT_EQ(g.rowHeight(r), fresh.rowHeight(r));
    for (int r = 0; r < g.rowCount(); ++r)
        for (int c = 0; c < g.colCount(); ++c) {
            EXPECT_EQ(g.cell(c, r), u"");
            EXPECT_EQ(g.object(c, r), 0);
        }
}

// The first undo shrinks the 9 x 9 grid to the snapshot's 4 x 4. Undoing twice in a row must leave
// the same cells as undoing once.
TEST(GridOps, UndoTwiceGivesTheSameGrid)
{
    StringGrid snapshot = numbered(4, 4);
    StringGrid grid(9, 9);
    undoGrid(grid, snapshot, {1, 1, 1, 1});
    grid.setCell(1, 1, u"x");
    undoGrid(grid, snapshot, {1, 1, 1, 1});
    undoGrid(grid, snapshot, {1, 1, 1, 1});
    EXPECT_EQ(grid.rowCount(), 4);
    EXPECT_EQ(grid.cell(1, 1), u"b1");
}

TEST(GridOps, WalkVisitsRowsTopDownAndStaysInsideTheGrid)
{
    StringGrid grid = numbered(5, 5);
    // The anchor lies right of the current cell, so the walk covers columns 1 to 3 in rows 2 to 3.
    // Once the grid drops to 3 columns, column 3 no longer exists, which means the walk checks the
    // bounds again before each cell.
    grid.setSelection({3, 2, 1, 3});
    std::vector<GridCoord> visited;
    walkSelection(grid, [&](int c, int r) {
        visited.push_back({c, r});
        if (visited.size() == 1) grid.setColCount(3);  // the grid shrinks under the walk
    });
    EXPECT_EQ(visited, (std::vector<GridCoord>{{1, 2}, {2, 2}, {1, 3}, {2, 3}}));
}
