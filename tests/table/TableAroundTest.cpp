/*
 * Checks TableLocator, which takes a drawing's lines and texts with a tolerance and returns the
 * table around a picked point: its outline box, the indices of the texts inside it and the pieces
 * it hands on for capture. Each test builds a sheet with the SheetDrawing helpers and asks
 * around() at one or more points. Where a table is expected, its pieces and texts are passed to
 * findTables, which must return exactly one table with the drawn columns and rows. Points in the
 * drawing area, in a lone box or off the sheet must give no table.
 */
#include "SheetDrawing.h"
#include "table/TableAround.h"
#include "table/TableFinder.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>

using namespace qorvel;
using namespace qorvel::sheet;

namespace {

// What the capture makes of the picked pieces and texts: the tables found among them.
std::vector<FoundTable> captured(const Sheet& s, const TableAround& around)
{
    // Texts are carried over by the indices around() chose, so findTables sees only what the
    // locator kept, with the same 0.1 tolerance.
    std::vector<TQorvelText> texts;
    for (int k : around.texts) texts.push_back(s.texts[static_cast<std::size_t>(k)]);
    return findTables(around.pieces, texts, 0.1);
}

std::vector<std::u16string> textsOf(const Sheet& s, const TableAround& around)
{
    std::vector<std::u16string> strings;
    for (int k : around.texts) strings.push_back(s.texts[static_cast<std::size_t>(k)].sText);
    return strings;
}

// These are in the order addTitleBlock adds them. textsOf compares in index order, so the locator
// must keep the sheet's text order.
const std::vector<std::u16string> titleTexts{u"記事", u"工事名", u"○○橋梁工事", u"図面名", u"一般図",
                                             u"縮尺", u"1:50", u"図面番号", u"S-1"};

// The table around each point: the box its outline, the texts inside it, its columns and rows as drawn.
void expectTableAround(const Sheet& s, const std::vector<std::pair<double, double>>& points, const Box& box,
                       const std::vector<std::u16string>& texts, const TDblAry& cols, const TDblAry& rows,
                       const std::string& what)
{
    // The locator is built once per sheet and queried at every point, and each point must yield
    // the same box, texts and grid.
    const TableLocator locator(s.lines, s.texts, 0.1);
    for (const auto& [x, y] : points) {
        const std::optional<TableAround> around = locator.around(x, y);
        ASSERT_TRUE(around) << what;
        EXPECT_EQ((std::vector<double>{around->left, around->bottom, around->right, around->top}),
                  (std::vector<double>{box.left, box.bottom, box.right, box.top}))
            << what;
        EXPECT_EQ(textsOf(s, *around), texts) << what;
        // Exactly one table with the drawn grid is required, so nothing nearby may add a column or
        // row, such as the line addDrawing ends on the block's side.
        const std::vector<FoundTable> tables = captured(s, *around);
        ASSERT_EQ(tables.size(), 1u) << what;
        EXPECT_EQ(tables[0].colPos, cols) << what;
        EXPECT_EQ(tables[0].rowPos, rows) << what;
    }
}

// Take a bottom-right block without zone marks, whose box starts at 33000, 0. The points are then
// (38000, 500), in the 図面番号 cell between 4500 and 6500, and (33700, 1500), below 記事 and above the
// logo strokes.
void expectTitleBlock(const Sheet& s, const Box& title, const std::string& what)
{
    // A click in the 図面番号 cell, and one in the empty middle of the 記事 column.
    expectTableAround(s, {{title.left + 5000, title.bottom + 500}, {title.left + 700, title.bottom + 1500}}, title,
                      titleTexts, titleCols(title.left), titleRows(title.bottom), what);
}

}  // namespace

TEST(TableAround, TheTitleBlockInEachCornerOfTheFrameIsATableOfItsOwn)
{
    // These are all eight frame and corner combinations. With zone marks the frame is the inner
    // one, 1000 in from the sheet edge.
    for (bool zoneMarks : {false, true})
        for (bool right : {false, true})
            for (bool top : {false, true}) {
                Sheet s = framedSheet(zoneMarks);
                const Box title = addTitleBlock(s, right, top);
                addDrawing(s, title);
                const std::string what = std::string(zoneMarks ? "zone marks, " : "") + (top ? "top " : "bottom ") +
                                         (right ? "right" : "left");
                expectTitleBlock(s, title, what);
            }
}

TEST(TableAround, ATitleStripAlongAWholeSideOfTheFrameIsOneTable)
{
    for (bool zoneMarks : {false, true})
        for (bool alongRight : {false, true})
            for (bool heavyTop : {false, true}) {
                Sheet s = framedSheet(zoneMarks);
                const Strip strip = addTitleStrip(s, alongRight, heavyTop);
                addDrawing(s, strip.box);
                const std::string what = std::string(zoneMarks ? "zone marks, " : "") + (heavyTop ? "heavy top, " : "") +
                                         (alongRight ? "right" : "bottom");
                // In each row's first cell, and in the empty cell at the band's far end.
                std::vector<std::pair<double, double>> points;
                // Points are given in band terms and mapped as addTitleStrip maps them: x = left +
                // u, y = bottom + v along the bottom, and x = right - v, y = top - u along the
                // right. The third point, u 26000 and v 1500, lies in the middle row past the
                // 20000 cut, in a cell holding no text.
                for (const auto& [u, v] : {std::pair{500.0, 500.0}, std::pair{500.0, 2500.0}, std::pair{26000.0, 1500.0}})
                    points.emplace_back(alongRight ? s.frame.right - v : s.frame.left + u,
                                        alongRight ? s.frame.top - u : s.frame.bottom + v);
                expectTableAround(s, points, strip.box, stripTexts, strip.cols, strip.rows, what);
            }
}

TEST(TableAround, ATopRuleThatMeetsTheFrameOrStopsShortGivesTheSameTable)
{
    // Gaps of 8 and 32 are far beyond the 0.1 tolerance, yet the block must come out the same as
    // when its top rule meets the frame.
    for (double gap : {0.0, 8.0, 32.0}) {
        Sheet s = framedSheet(false);
        const Box title = addTitleBlock(s, true, false, gap);
        addDrawing(s, title);
        expectTitleBlock(s, title, "gap " + std::to_string(gap));
    }
}

TEST(TableAround, APointInTheDrawingAreaOrInALoneBoxHasNoTable)
{
    Sheet s = framedSheet(true);
    const Box title = addTitleBlock(s, true, false);
    addDrawing(s, title);
    const TableLocator locator(s.lines, s.texts, 0.1);
    // (10000, 20000) lies among the notes. The plan's boxes centre on (21000, 14850), so the next
    // point is the middle of its lower left box, which spans 15000 to 17000 by 8850 to 10850.
    EXPECT_FALSE(locator.around(10000, 20000)) << "drawing area";
    EXPECT_FALSE(locator.around(21000 - 5000, 14850 - 5000)) << "inside a box of the plan";
    // This point lies just outside the sheet's outer edge, where no line encloses it.
    EXPECT_FALSE(locator.around(-5, 5)) << "outside the frame";
}

TEST(TableAround, ARevisionTableSharingOnlyTheFrameLineStaysApart)
{
    Sheet s = framedSheet(false);
    const Box title = addTitleBlock(s, true, false);
    // A revision table of 3 x 2 cells further left on the frame's bottom line.
    const double x0 = title.left - 10000;
    // With the frame's right edge at 42000, x0 is 23000. The frame's bottom line at y 0 closes
    // this table's floor, which it shares with the title block.
    for (double x : {x0, x0 + 1000, x0 + 4000, x0 + 6000}) s.lines.push_back(line(x, 0, x, 1600));
    for (double y : {800.0, 1600.0}) s.lines.push_back(line(x0, y, x0 + 6000, y));
    s.texts.push_back(text(u"改訂", x0 + 100, 1000));
    const TableLocator locator(s.lines, s.texts, 0.1);
    const std::optional<TableAround> revision = locator.around(x0 + 500, 400);
    ASSERT_TRUE(revision);
    EXPECT_EQ((std::vector<double>{revision->left, revision->bottom, revision->right, revision->top}),
              (std::vector<double>{x0, 0, x0 + 6000, 1600}));
    EXPECT_EQ(textsOf(s, *revision), std::vector<std::u16string>{u"改訂"});
    // The title block must not grow towards the revision table along the shared frame line.
    expectTitleBlock(s, title, "beside a revision table");
}

TEST(TableAround, APartsListOnTheTitleBlocksTopRuleIsPartOfItsTable)
{
    Sheet s = framedSheet(false);
    const Box title = addTitleBlock(s, true, false);
    // Four rows of 品名 | 数量 above the title block, as wide as it; its top
    // rule stops short of the frame line too.
    const double top = title.top + 3200;
    for (double y = title.top + 800; y < top; y += 800) s.lines.push_back(line(title.left, y, title.right, y));
    s.lines.push_back(line(title.left, top, title.right - 30, top));
    for (double x : {title.left, title.left + 6000}) s.lines.push_back(line(x, title.top, x, top));
    s.texts.push_back(text(u"品名", title.left + 100, top - 500));
    const TableLocator locator(s.lines, s.texts, 0.1);
    // One point is in the title block's 図面番号 cell and one is in the parts list's top row. Both
    // must give the joined box, 0 to 6200 high, with the nine title texts plus 品名.
    for (double y : {title.bottom + 500, top - 400}) {
        const std::optional<TableAround> around = locator.around(title.left + 5000, y);
        ASSERT_TRUE(around);
        EXPECT_EQ((std::vector<double>{around->left, around->bottom, around->right, around->top}),
                  (std::vector<double>{title.left, title.bottom, title.right, top}));
        EXPECT_EQ(around->texts.size(), titleTexts.size() + 1);
    }
}

TEST(TableAround, ASimpleTableIsFoundWholeFromAnyOfItsCells)
{
    Sheet s;
    for (double x : {0.0, 30.0, 60.0, 100.0}) s.lines.push_back(line(x, 0, x, 40));
    for (double y : {0.0, 10.0, 20.0, 30.0, 40.0}) s.lines.push_back(line(0, y, 100, y));
    s.texts = {text(u"a", 2, 35), text(u"b", 62, 5)};
    const TableLocator locator(s.lines, s.texts, 0.1);
    // (45, 15) is a cell with no text, and every drawn line must end up in the table.
    for (const auto& [x, y] : {std::pair{5.0, 35.0}, std::pair{80.0, 5.0}, std::pair{45.0, 15.0}}) {
        const std::optional<TableAround> around = locator.around(x, y);
        ASSERT_TRUE(around);
        const std::vector<FoundTable> tables = captured(s, *around);
        ASSERT_EQ(tables.size(), 1u);
        EXPECT_EQ(tables[0].colPos, (TDblAry{0, 30, 60, 100}));
        EXPECT_EQ(tables[0].rowPos, (TDblAry{40, 30, 20, 10, 0}));
        EXPECT_EQ(around->lines.size(), s.lines.size());
    }
}

TEST(TableAround, ATableWhoseMiddleCellIsLargeIsNoSheetFrame)
{
    // Two columns, 70 and 30 wide, under a heading over both: the middle is
    // the wide cell, more than half of the table, and its rules run its
    // whole length; from the narrow cell the table is still whole.
    Sheet s;
    for (double x : {0.0, 100.0}) s.lines.push_back(line(x, 0, x, 120));
    s.lines.push_back(line(70, 0, 70, 100));
    for (double y : {0.0, 100.0, 120.0}) s.lines.push_back(line(0, y, 100, y));
    s.texts = {text(u"見出し", 2, 110), text(u"a", 80, 50)};
    const TableLocator locator(s.lines, s.texts, 0.1);
    // (50, 110) is in the heading. The wide cell covers 7000 of 12000 square units, yet the whole
    // table with both texts comes back.
    for (const auto& [x, y] : {std::pair{85.0, 50.0}, std::pair{50.0, 110.0}}) {
        const std::optional<TableAround> around = locator.around(x, y);
        ASSERT_TRUE(around);
        EXPECT_EQ((std::vector<double>{around->left, around->bottom, around->right, around->top}),
                  (std::vector<double>{0, 0, 100, 120}));
        EXPECT_EQ(around->texts, (std::vector<int>{0, 1}));
    }
}

TEST(TableAround, ALargeTableIsFoundWholeWithEveryText)
{
    // 150 x 140 cells (21 000), each with its text, drawn as one line per rule.
    constexpr int rows = 150, cols = 140;
    Sheet s;
    for (int c = 0; c <= cols; ++c) s.lines.push_back(line(c * 20.0, 0, c * 20.0, rows * 8.0));
    for (int r = 0; r <= rows; ++r) s.lines.push_back(line(0, r * 8.0, cols * 20.0, r * 8.0));
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < cols; ++c) s.texts.push_back(text(u"t", c * 20.0 + 1, r * 8.0 + 2));
    const TableLocator locator(s.lines, s.texts, 0.1);
    // These are the first and the last cell, and the full box with all 21000 texts must come back
    // from either one.
    for (const auto& [x, y] : {std::pair{10.0, 4.0}, std::pair{cols * 20.0 - 10, rows * 8.0 - 4}}) {
        const std::optional<TableAround> around = locator.around(x, y);
        ASSERT_TRUE(around);
        EXPECT_EQ((std::vector<double>{around->left, around->bottom, around->right, around->top}),
                  (std::vector<double>{0, 0, cols * 20.0, rows * 8.0}));
        EXPECT_EQ(around->texts.size(), s.texts.size());
    }
}

TEST(TableAround, WhatLiesFarFromTheSheetChangesNoTable)
{
    // A title block on a sheet with zone marks, whose top rule stops short of
    // the frame line: at the scale of the sheet it still meets it.
    auto titledSheet = [](Sheet& s, Box& title) {
        s = framedSheet(true);
        title = addTitleBlock(s, true, false, 100);
        addDrawing(s, title);
    };
    auto strayLine = [&](Sheet& s, Box& title) {
        titledSheet(s, title);
        s.lines.push_back(line(1e6, 0, 1e6 + 10, 0));
    };
    auto hugeLine = [&](Sheet& s, Box& title) {
        titledSheet(s, title);
        // This line spans nearly the whole double range and crosses the drawing at y 20000, above
        // the title block.
        s.lines.push_back(line(-1e308, 20000, 1e308, 20000));
    };
    auto sheetsSideBySide = [&](Sheet& s, Box& title) {
        Sheet one;
        Box itsTitle{};
        titledSheet(one, itsTitle);
        // The copies sit 3000 apart at a sheet width of 42000. Copy 12 is the middle one of the
        // 25, and its title block is the one checked.
        constexpr double pitch = 45000;
        for (int k = 0; k < 25; ++k) {
            for (TQorvelLine l : one.lines) {
                l.st[0] += k * pitch;
                l.ed[0] += k * pitch;
                s.lines.push_back(l);
            }
            for (TQorvelText t : one.texts) {
                t.base[0] += k * pitch;
                s.texts.push_back(t);
            }
        }
        title = Box{itsTitle.left + 12 * pitch, itsTitle.bottom, itsTitle.right + 12 * pitch, itsTitle.top};
    };
    using Make = std::function<void(Sheet&, Box&)>;
    for (const auto& [make, what] : {std::pair<Make, std::string>{strayLine, "a short line far away"},
                                     std::pair<Make, std::string>{hugeLine, "a line across all of model space"},
                                     std::pair<Make, std::string>{sheetsSideBySide, "25 sheets side by side"}}) {
        Sheet s;
        Box title{};
        make(s, title);
        expectTitleBlock(s, title, what);
    }
}
