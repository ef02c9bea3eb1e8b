#include "table/Bounds.h"
#include "table/GridFill.h"
#include "grid/GridOps.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>

using namespace qorvel;

namespace {

// Tests measure a string as 6 pixels a code unit.
int sixPerChar(const std::u16string& s) { return static_cast<int>(s.size()) * 6; }

TQorvelText text(std::u16string s, double x, double y, std::int32_t id)
{
    TQorvelText t;
    t.base = {x, y, 0};
    t.sText = std::move(s);
    t.objID = id;
    return t;
}

// 3 row rules and 4 column rules: 2 x 3 table cells.
TableData smallTable()
{
    TableData data;
    data.colPos = {0, 100, 200, 300};
    data.rowPos = {60, 40, 20};
    return data;
}

}  // namespace

TEST(FillGrid, SizesTheGridAndNumbersTheHeaders)
{
    TableData data = smallTable();
    data.textList = {text(u"a", 50, 50, 7)};
    StringGrid grid;
    grid.setCell(3, 3, u"stale");
    fillGrid(data, grid, sixPerChar);
    EXPECT_EQ(grid.rowCount(), 3);
    EXPECT_EQ(grid.colCount(), 4);
    EXPECT_EQ(grid.cell(0, 0), u"");
    EXPECT_EQ(grid.cell(0, 1), u"1");
    EXPECT_EQ(grid.cell(0, 2), u"2");
    EXPECT_EQ(grid.cell(1, 0), u"1");
    EXPECT_EQ(grid.cell(3, 0), u"3");
    EXPECT_EQ(grid.cell(1, 1), u"a");
    EXPECT_EQ(grid.object(1, 1), 7);
    EXPECT_EQ(grid.cell(3, 2), u"");
}

TEST(FillGrid, PlacesTextsStrictlyInsideTheirCellSeveralAsLines)
{
    TableData data = smallTable();
    data.textList = {text(u"first", 150, 30, 1),  text(u"second", 160, 25, 2), text(u"onRule", 100, 50, 3),
                     text(u"outside", 350, 50, 4), text(u"onTop", 50, 60, 5),   text(u"low", 250, 21, 6)};
    StringGrid grid;
    fillGrid(data, grid, sixPerChar);
    EXPECT_EQ(grid.cell(2, 2), u"first\nsecond");
    EXPECT_EQ(grid.object(2, 2), 1);
    EXPECT_EQ(grid.cell(3, 2), u"low");
    int shown = 0;
    for (int r = 1; r < grid.rowCount(); ++r)
        for (int c = 1; c < grid.colCount(); ++c) shown += grid.object(c, r) != 0;
    EXPECT_EQ(shown, 2);
}

TEST(FillGrid, DoesNothingWithoutTextsOrBounds)
{
    for (int missing = 0; missing < 3; ++missing) {
        TableData data = smallTable();
        data.textList = {text(u"a", 50, 50, 7)};
        if (missing == 0) data.textList.clear();
        if (missing == 1) data.rowPos.resize(1);
        if (missing == 2) data.colPos.resize(1);
        StringGrid grid;
        grid.setCell(2, 2, u"kept");
        grid.setObject(2, 2, 9);
        fillGrid(data, grid, sixPerChar);
        EXPECT_EQ(grid.rowCount(), 5);
        EXPECT_EQ(grid.colCount(), 5);
        EXPECT_EQ(grid.cell(2, 2), u"kept");
        EXPECT_EQ(grid.object(2, 2), 9);
    }
}

TEST(FillGrid, NoWideTextNoScaling)
{
    TableData data = smallTable();
    data.textList = {text(u"abcd", 50, 50, 1)};  // 24 + 10 < 40
    StringGrid grid;
    fillGrid(data, grid, sixPerChar);
    for (int c = 0; c < 4; ++c) EXPECT_EQ(grid.colWidth(c), 40);
    for (int r = 0; r < 3; ++r) EXPECT_EQ(grid.rowHeight(r), 22);
}

// The scale comes from the last text that widened its column; rows and
// columns are scaled with it, rounding a half to even, and set only below 22,
// never below what their headers and texts need.
TEST(FillGrid, ScalesNarrowRowsAndColumnsFromTheLastWideningText)
{
    TableData data;
    data.colPos = {0, 10, 19, 28, 144};
    data.rowPos = {100, 91, 80};
    // w = 5 * 6 + 10 = 40 meets the default width 40: widens (to 40) and sets the scale.
    // The second one, later in the list, sets the final scale: 116 / 58 = 2.
    data.textList = {text(u"12345", 5, 95, 1), text(u"123456ab", 50, 85, 2)};
    StringGrid grid;
    fillGrid(data, grid, sixPerChar);
    // Rows: 9 / 2 = 4.5 -> 4 (+2 = 6); 11 / 2 = 5.5 -> 6 (+2 = 8).
    EXPECT_EQ(grid.rowHeight(1), 6);
    EXPECT_EQ(grid.rowHeight(2), 8);
    EXPECT_EQ(grid.rowHeight(0), 22);
    // Columns: 10 / 2 = 5 -> 7, but its text needs 40; 9 / 2 = 4.5 -> 4 -> 6, and 9 -> 6, but
    // their headers "2" and "3" need 6 + 10; 116 / 2 = 58 -> 60 is not below 22.
    EXPECT_EQ(grid.colWidth(1), 40);
    EXPECT_EQ(grid.colWidth(2), 16);
    EXPECT_EQ(grid.colWidth(3), 16);
    EXPECT_EQ(grid.colWidth(4), 58);
}

TEST(FillGrid, TwentyTwoPixelsIsTheLimitForColumnsToo)
{
    TableData data;
    data.colPos = {0, 19, 20, 120};
    data.rowPos = {100, 0};
    // Scale 100 / 100 = 1: column 1 scales to 19 + 2 = 21 (set), column 2 to 1 + 2 = 3, which its header raises to 16.
    data.textList = {text(std::u16string(15, u'x'), 50, 50, 1)};
    StringGrid grid;
    fillGrid(data, grid, sixPerChar);
    EXPECT_EQ(grid.colWidth(1), 21);
    EXPECT_EQ(grid.colWidth(2), 16);
    EXPECT_EQ(grid.colWidth(3), 100);
    EXPECT_EQ(grid.rowHeight(1), 22);  // 100 + 2 is not below 22

    data.colPos = {0, 20, 120};
    StringGrid wider;
    data.textList[0].base = {50, 50, 0};
    fillGrid(data, wider, sixPerChar);
    EXPECT_EQ(wider.colWidth(1), 40);  // 20 + 2 = 22 keeps the default
}

// A title block's rows drawn low beside a wide column scale to a few pixels;
// each keeps a line of the grid's font (15 px here) and 4 px per row, one
// line more for each line of its tallest cell up to six, and a merged region
// shares its lines among its rows as they are drawn. Columns keep their
// widest line and their header.
TEST(FillGrid, RowsAndColumnsKeepWhatTheirTextsNeedAtTheGridsFont)
{
    TableData data;
    data.colPos = {0, 3, 1000};
    for (int r = 0; r <= 12; ++r) data.rowPos.push_back(120 - r * 10);
    // Rows 6 and 7 are one region of the second column, row 7 drawn three times as high.
    data.rowPos[6] = 65;
    data.regions = {CellRegion{1, 5, 1, 2}};
    data.textList = {text(u"ab\nabcdefgh", 1.5, 105, 2),                 // row 2: two lines, the second 8 wide
                     text(std::u16string(150, u'w'), 500, 115, 1),       // the scale: 997 / 910; rows 10 -> 11 px
                     text(u"1\n2\n3", 500, 95, 3),                      // row 3: three lines
                     text(u"1\n2\n3\n4\n5\n6\n7\n8", 500, 85, 4),  // row 4: eight lines, six shown
                     text(u"1\n2\n3\n4", 500, 60, 5)};                 // rows 6 and 7: four lines shared
    StringGrid grid;
    fillGrid(data, grid, sixPerChar, 15);
    const int line = 15 + 4;
    EXPECT_EQ(grid.rowHeight(0), 22);
    EXPECT_EQ(grid.rowHeight(1), line);
    EXPECT_EQ(grid.rowHeight(2), 2 * 15 + 4);
    EXPECT_EQ(grid.rowHeight(3), 3 * 15 + 4);
    EXPECT_EQ(grid.rowHeight(4), 6 * 15 + 4);
    EXPECT_EQ(grid.rowHeight(5), line);
    for (int r = 8; r <= 12; ++r) EXPECT_EQ(grid.rowHeight(r), line) << r;
    // 64 px for rows 6 and 7, a quarter and three quarters as drawn.
    EXPECT_EQ(grid.rowHeight(6), line);  // 16 is less than a line
    EXPECT_EQ(grid.rowHeight(7), 48);
    EXPECT_EQ(grid.colWidth(1), 8 * 6 + 10);  // "abcdefgh", though the drawing gives 5
    EXPECT_EQ(grid.colWidth(2), 910);
}

TEST(ClearGrid, EmptiesEveryCellHeadersIncluded)
{
    StringGrid grid(3, 3);
    grid.setCell(0, 0, u"x");
    grid.setObject(0, 0, 4);
    grid.setCell(2, 2, u"y");
    grid.setObject(2, 2, 5);
    clearGrid(grid);
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c) {
            EXPECT_EQ(grid.cell(c, r), u"");
            EXPECT_EQ(grid.object(c, r), 0);
        }
}

// The placement searches; the cells it picks must be those of a scan over
// every cell, first match in row-major order, on rules and off the table too.
TEST(FillGrid, PlacementMatchesTheScanOfEveryCell)
{
    std::mt19937 random(3);
    TableData data;
    for (int c = 0; c <= 12; ++c) data.colPos.push_back(c * 10.0);
    for (int r = 0; r <= 30; ++r) data.rowPos.push_back(300.0 - r * 10.0);
    for (int k = 0; k < 2000; ++k) {
        const double x = static_cast<int>(random() % 280) * 0.5 - 10;
        const double y = static_cast<int>(random() % 640) * 0.5 - 10;
        data.textList.push_back(text(std::u16string{u't', char16_t(u'a' + k % 26)}, x, y, k + 1));
    }
    StringGrid grid;
    fillGrid(data, grid, sixPerChar);

    StringGrid expected(static_cast<int>(data.colPos.size()), static_cast<int>(data.rowPos.size()));
    for (const TQorvelText& t : data.textList) {
        bool placed = false;
        for (std::size_t j = 0; j + 1 < data.rowPos.size() && !placed; ++j)
            for (std::size_t i = 0; i + 1 < data.colPos.size() && !placed; ++i)
                if (data.rowPos[j] > t.base[1] && data.rowPos[j + 1] < t.base[1] && data.colPos[i] < t.base[0] &&
                    data.colPos[i + 1] > t.base[0]) {
                    // A cell of several texts shows them all, with the top one's id.
                    const int c = static_cast<int>(i + 1), r = static_cast<int>(j + 1);
                    const std::int32_t shown = expected.object(c, r);
                    const TQorvelText* top = shown ? &data.textList[static_cast<std::size_t>(shown - 1)] : nullptr;
                    if (!top || t.base[1] > top->base[1] || (t.base[1] == top->base[1] && t.base[0] < top->base[0]))
                        expected.setObject(c, r, t.objID);
                    expected.setCell(c, r, expected.cell(c, r) + u"+");
                    placed = true;
                }
    }
    for (int r = 1; r < grid.rowCount(); ++r)
        for (int c = 1; c < grid.colCount(); ++c) {
            ASSERT_EQ(grid.object(c, r), expected.object(c, r)) << c << "," << r;
            const std::u16string& lines = grid.cell(c, r);
            const auto count = lines.empty() ? 0 : std::count(lines.begin(), lines.end(), u'\n') + 1;
            ASSERT_EQ(count, static_cast<long>(expected.cell(c, r).size())) << c << "," << r;
        }
}
