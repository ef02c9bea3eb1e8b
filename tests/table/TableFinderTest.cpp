#include "table/Bounds.h"
#include "table/Capture.h"
#include "table/RegionMap.h"
#include "table/RuleGroups.h"
#include "table/TableFinder.h"

#include <gtest/gtest.h>

#include <limits>

using namespace qorvel;

namespace {

TQorvelLine line(double x1, double y1, double x2, double y2) { return TQorvelLine{{x1, y1, 0}, {x2, y2, 0}}; }

TQorvelText text(std::u16string s, double x, double y)
{
    TQorvelText t;
    t.base = {x, y, 0};
    t.sText = std::move(s);
    return t;
}

// A grid of rules all spanning it: vertical rules at xs from ys.back() to
// ys.front(), horizontal ones at ys from xs.front() to xs.back().
void addGrid(std::vector<TQorvelLine>& lines, const TDblAry& xs, const TDblAry& ys)
{
    for (double x : xs) lines.push_back(line(x, ys.front(), x, ys.back()));
    for (double y : ys) lines.push_back(line(xs.front(), y, xs.back(), y));
}

// The outline as left, bottom, right, top.
std::vector<double> outline(const FoundTable& t) { return {t.left(), t.bottom(), t.right(), t.top()}; }

}  // namespace

TEST(GroupRules, TouchingOrCrossingWithinTheToleranceJoins)
{
    struct Case {
        const char* what;
        std::vector<TQorvelLine> lines;
        std::size_t groups;
    };
    const Case cases[] = {
        {"crossing", {line(0, 0, 10, 0), line(5, -5, 5, 5)}, 1},
        {"end on the other rule", {line(0, 0, 10, 0), line(10, 0, 10, 5)}, 1},
        {"end short by less than the tolerance", {line(0, 0, 10, 0), line(10.05, 0.05, 10.05, 5)}, 1},
        {"end short by more than the tolerance", {line(0, 0, 10, 0), line(10.2, 0.2, 10.2, 5)}, 2},
        {"collinear, meeting", {line(0, 0, 10, 0), line(10.05, 0, 20, 0)}, 1},
        {"collinear, apart", {line(0, 0, 10, 0), line(10.5, 0, 20, 0)}, 2},
        {"parallel", {line(0, 0, 10, 0), line(0, 1, 10, 1)}, 2},
        {"transitively, through a third", {line(0, 0, 10, 0), line(0, 5, 10, 5), line(3, -1, 3, 6)}, 1},
        {"oblique lines are no rules", {line(0, 0, 10, 10), line(0, 10, 10, 0)}, 0},
    };
    for (const Case& c : cases) {
        const std::vector<Rule> rules = rulesOf(c.lines, 0.1);
        EXPECT_EQ(groupRules(rules, 0.1).size(), c.groups) << c.what;
    }
}

TEST(FindTables, ASimpleTableHasTheBoundsOfClassifyLinesAndNoRegions)
{
    TableData data;
    addGrid(data.lineList, {0, 30, 60.04, 100}, {0, -10, -20});
    data.textList = {text(u"a", 2, -7), text(u"b", 62, -17)};
    const std::vector<FoundTable> tables = findTables(data.lineList, data.textList, 0.1);
    ASSERT_EQ(tables.size(), 1u);
    classifyLines(data, 0.1);
    sortAndMergeBounds(data, 0.1);
    EXPECT_EQ(tables[0].colPos, data.colPos);
    EXPECT_EQ(tables[0].rowPos, data.rowPos);
    EXPECT_TRUE(tables[0].regions.empty());
    EXPECT_EQ(tables[0].texts, (std::vector<int>{0, 1}));
    EXPECT_EQ(tables[0].lines.size(), data.lineList.size());
}

TEST(FindTables, GroupsWithoutTextOrWithOneCellAreNoTables)
{
    std::vector<TQorvelLine> lines;
    addGrid(lines, {0, 10}, {0, -10});          // a box around a note
    addGrid(lines, {100, 110, 120}, {0, -10});  // a symbol without text
    lines.push_back(line(200, 0, 210, 0));      // a stray line
    const std::vector<TQorvelText> texts{text(u"note", 2, -5), text(u"beside", 150, -5)};
    EXPECT_TRUE(findTables(lines, texts, 0.1).empty());
}

TEST(FindTables, AFrameAroundATitleBlockIsTrimmedOff)
{
    std::vector<TQorvelLine> lines;
    addGrid(lines, {0, 420}, {297, 0});  // the sheet frame
    // The title block in the bottom-right corner: its rules end on the frame.
    lines.push_back(line(240, 56, 420, 56));
    lines.push_back(line(240, 0, 240, 56));
    lines.push_back(line(240, 28, 420, 28));
    lines.push_back(line(300, 0, 300, 56));
    // A zone mark on the frame's top edge.
    lines.push_back(line(100, 297, 100, 290));
    const std::vector<TQorvelText> texts{text(u"a", 250, 40), text(u"b", 310, 10)};
    const std::vector<FoundTable> tables = findTables(lines, texts, 0.1);
    ASSERT_EQ(tables.size(), 1u);
    EXPECT_EQ(tables[0].colPos, (TDblAry{240, 300, 420}));
    EXPECT_EQ(tables[0].rowPos, (TDblAry{56, 28, 0}));
    EXPECT_EQ(tables[0].lines.size(), lines.size());
}

TEST(FindTables, AnOuterRowStaysWhenItHoldsTextOrARuleCrossesIt)
{
    std::vector<TQorvelLine> lines;
    addGrid(lines, {0, 100}, {30, 0});
    lines.push_back(line(0, 20, 100, 20));
    lines.push_back(line(0, 10, 100, 10));
    lines.push_back(line(50, 10, 50, 20));  // splits the middle row only
    // The top row holds a heading; the bottom row is empty but not split.
    const std::vector<TQorvelText> heading{text(u"title", 50, 25), text(u"x", 10, 15)};
    std::vector<FoundTable> tables = findTables(lines, heading, 0.1);
    ASSERT_EQ(tables.size(), 1u);
    EXPECT_EQ(tables[0].rowPos, (TDblAry{30, 20, 10}));  // the empty bottom row went
    EXPECT_EQ(tables[0].colPos, (TDblAry{0, 50, 100}));

    lines.push_back(line(50, 0, 50, 10));  // now a rule crosses the bottom row
    tables = findTables(lines, heading, 0.1);
    ASSERT_EQ(tables.size(), 1u);
    EXPECT_EQ(tables[0].rowPos, (TDblAry{30, 20, 10, 0}));
}

TEST(FindTables, MergedRegionsAreRectanglesTheLargerFirst)
{
    // 3 x 3 cells; no rule between (0,0)-(1,0), (0,0)-(0,1) and (0,1)-(0,2):
    // an L of four cells, split into the column of three and the one cell left.
    const TDblAry xs{0, 10, 20, 30};
    const TDblAry ys{30, 20, 10, 0};
    std::vector<TQorvelLine> lines;
    for (double x : {0.0, 30.0}) lines.push_back(line(x, 0, x, 30));
    for (double y : {0.0, 30.0}) lines.push_back(line(0, y, 30, y));
    lines.push_back(line(10, 0, 10, 20));   // x = 10 stops below row 0
    lines.push_back(line(20, 0, 20, 30));
    lines.push_back(line(10, 20, 30, 20));  // y = 20 misses column 0
    lines.push_back(line(10, 10, 30, 10));  // y = 10 misses column 0
    const std::vector<TQorvelText> texts{text(u"a", 5, 25)};
    const std::vector<FoundTable> tables = findTables(lines, texts, 0.1);
    ASSERT_EQ(tables.size(), 1u);
    EXPECT_EQ(tables[0].colPos, xs);
    EXPECT_EQ(tables[0].rowPos, ys);
    EXPECT_EQ(tables[0].regions, (CellRegions{{0, 0, 1, 3}}));
}

TEST(FindTables, AJoinThatARuleStubCutsIsSplitAlongIt)
{
    // Columns 0 and 1 over two rows are joined around a stub between them in
    // the top row; the rule at y = 10 runs over column 2 only.
    std::vector<TQorvelLine> lines;
    addGrid(lines, {0, 30}, {20, 0});
    lines.push_back(line(10, 20, 10, 10));
    lines.push_back(line(20, 0, 20, 20));
    lines.push_back(line(20, 10, 30, 10));
    const std::vector<TQorvelText> texts{text(u"a", 5, 15), text(u"b", 25, 15), text(u"c", 25, 5)};
    const std::vector<FoundTable> tables = findTables(lines, texts, 0.1);
    ASSERT_EQ(tables.size(), 1u);
    EXPECT_EQ(tables[0].regions, (CellRegions{{0, 0, 1, 2}, {1, 0, 1, 2}}));
}

TEST(FindTables, TextsGoToTheInnermostOutlineAndTablesAreNumberedTopThenLeft)
{
    std::vector<TQorvelLine> lines;
    addGrid(lines, {0, 100, 200}, {100, 50, 0});    // outer, top 100
    addGrid(lines, {20, 40, 60}, {90, 80, 70});     // inside its top-left cell
    addGrid(lines, {300, 320, 340}, {100, 90, 80});  // same top, further right
    addGrid(lines, {-50, -40, -30}, {200, 190});     // highest
    const std::vector<TQorvelText> texts{text(u"outer", 150, 25), text(u"inner", 30, 85), text(u"right", 310, 95),
                                         text(u"high", -45, 195), text(u"high 2", -35, 195)};
    const std::vector<FoundTable> tables = findTables(lines, texts, 0.1);
    ASSERT_EQ(tables.size(), 4u);
    EXPECT_EQ(outline(tables[0]), (std::vector<double>{-50, 190, -30, 200}));
    EXPECT_EQ(outline(tables[1]), (std::vector<double>{0, 0, 200, 100}));
    EXPECT_EQ(outline(tables[2]), (std::vector<double>{300, 80, 340, 100}));
    EXPECT_EQ(outline(tables[3]), (std::vector<double>{20, 70, 60, 90}));
    EXPECT_EQ(tables[1].texts, (std::vector<int>{0}));
    EXPECT_EQ(tables[3].texts, (std::vector<int>{1}));
}

TEST(RegionMap, APointOnARuleBelongsToTheRegionOnBothSidesOfIt)
{
    const TDblAry colPos{0, 10, 20};
    const TDblAry rowPos{20, 10, 0};
    const RegionMap merged(colPos, rowPos, {{0, 0, 2, 1}});
    struct Case {
        double x, y;
        int col, row;  // the region's top-left cell; -1: none
    } const cases[] = {
        {5, 15, 0, 0}, {15, 15, 0, 0}, {10, 15, 0, 0},  // on x = 10, which the merged top row has not
        {10, 5, -1, -1},                                 // on x = 10 between two cells
        {5, 10, -1, -1},                                 // on y = 10
        {0, 15, -1, -1}, {25, 15, -1, -1},               // on and beyond the outline
        {15, 5, 1, 1},
    };
    for (const Case& c : cases) {
        const int k = merged.locate(c.x, c.y);
        if (c.col < 0) {
            EXPECT_EQ(k, -1) << c.x << ", " << c.y;
        } else {
            ASSERT_GE(k, 0) << c.x << ", " << c.y;
            EXPECT_EQ(merged.region(k).col, c.col);
            EXPECT_EQ(merged.region(k).row, c.row);
        }
    }
    const RegionMap single(colPos, rowPos, {});
    EXPECT_EQ(single.locate(10, 15), -1);
}

TEST(LayOutTable, TheOnlyTableOrEveryRuleAsOneGrid)
{
    TableData data;
    addGrid(data.lineList, {0, 10, 20}, {10, 0});
    data.lineList.push_back(line(100, 5, 120, 5));  // touches nothing
    data.textList = {text(u"a", 5, 5), text(u"out", 110, 0), text(u"b", 15, 5)};
    TableData whole = data;
    layOutTable(data, 0.1, theOnlyTable);
    EXPECT_EQ(data.colPos, (TDblAry{0, 10, 20}));
    EXPECT_EQ(data.rowPos, (TDblAry{10, 0}));
    EXPECT_EQ(data.lineList.size(), 5u);  // the table's rules and texts only
    EXPECT_EQ(data.textList.size(), 2u);

    layOutTable(whole, 0.1, nullptr);
    EXPECT_EQ(whole.rowPos, (TDblAry{10, 5, 0}));
    EXPECT_EQ(whole.textList.size(), 3u);

    // A second table: neither is chosen, so every rule is a bound again.
    TableData two = whole;
    addGrid(two.lineList, {0, 10, 20}, {50, 40});
    two.textList.push_back(text(u"c", 5, 45));
    two.textList.push_back(text(u"d", 15, 45));
    layOutTable(two, 0.1, theOnlyTable);
    EXPECT_EQ(two.rowPos, (TDblAry{50, 40, 10, 5, 0}));
}

TEST(RegionTexts, EachRegionKeepsItsTextsInListOrder)
{
    const TDblAry colPos{0, 10, 20};
    const TDblAry rowPos{20, 10, 0};
    const RegionMap regions(colPos, rowPos, {{0, 0, 2, 1}});
    const std::vector<TQorvelText> texts{text(u"a", 15, 15), text(u"out", 30, 5), text(u"b", 5, 12),
                                         text(u"c", 15, 5)};
    const RegionTexts assigned(regions, texts);
    const int top = assigned.regionOf(0);
    EXPECT_EQ(assigned.regionOf(1), -1);
    EXPECT_EQ(assigned.regionOf(2), top);
    EXPECT_EQ(std::vector<int>(assigned.textsOf(top).begin(), assigned.textsOf(top).end()), (std::vector<int>{0, 2}));
    const int corner = regions.regionOfCell(1, 1);
    EXPECT_EQ(std::vector<int>(assigned.textsOf(corner).begin(), assigned.textsOf(corner).end()), (std::vector<int>{3}));
    EXPECT_TRUE(assigned.textsOf(regions.regionOfCell(0, 1)).empty());
}

TEST(FindTables, SegmentsAndTextsWithoutANumberAreLeftOut)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    std::vector<TQorvelLine> lines;
    addGrid(lines, {0, 10, 20}, {10, 0});
    lines.push_back(line(nan, 0, nan, 10));
    lines.push_back(line(5, inf, 5, 0));
    const std::vector<TQorvelText> texts{text(u"a", 5, 5), text(u"b", 15, 5), text(u"n", nan, 5)};
    const std::vector<FoundTable> tables = findTables(lines, texts, 0.1);
    ASSERT_EQ(tables.size(), 1u);
    EXPECT_EQ(tables[0].colPos, (TDblAry{0, 10, 20}));
    EXPECT_EQ(tables[0].texts, (std::vector<int>{0, 1}));
    EXPECT_EQ(tables[0].lines.size(), 5u);
}
