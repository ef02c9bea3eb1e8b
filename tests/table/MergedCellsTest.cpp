#include "FakeHost.h"
#include "RecordingWindow.h"
#include "table/Capture.h"
#include "table/GridFill.h"
#include "table/WriteBack.h"

#include <gtest/gtest.h>

using namespace qorvel;
using namespace qorvel::testing;

namespace {

int sixPerChar(const std::u16string& s) { return static_cast<int>(s.size()) * 6; }

}  // namespace

TEST(FillGridRegions, ARegionShowsItsTextInItsTopLeftCellAndWidensInTheDrawingsProportions)
{
    TableData data;
    data.colPos = {0, 10, 30, 40};
    data.rowPos = {20, 10, 0};
    data.regions = {{0, 0, 2, 1}};
    TQorvelText caption;
    caption.base = {10, 15, 0};  // on x = 10, which does not cut the region
    caption.sText = std::u16string(20, u'x');
    caption.objID = 5;
    data.textList = {caption};
    StringGrid grid;
    fillGrid(data, grid, sixPerChar);
    EXPECT_EQ(grid.cell(1, 1), caption.sText);
    EXPECT_EQ(grid.object(1, 1), 5);
    EXPECT_EQ(grid.cell(2, 1), u"");
    EXPECT_EQ(grid.spans(), (std::vector<GridRect>{{1, 1, 2, 1}}));
    // 130 pixels over drawn widths 10 and 20; then the scale 30 / 130 sizes the rest.
    EXPECT_EQ(grid.colWidth(1), 43);
    EXPECT_EQ(grid.colWidth(2), 87);
    EXPECT_EQ(grid.colWidth(3), 40);  // 10 / (30 / 130) + 2 = 45 is not below 22: kept
}

// Three columns and three rows; the first two cells of the top and of the
// bottom row are one cell each, the caption centred on the rule between the
// columns of the middle row.
struct MergedWriteBack : ::testing::Test {
    FakeDrawing drawing;
    FakeLink link{drawing};
    TableData data;
    StringGrid grid;
    StringGrid snapshot;
    RecordingWindow window;

    void SetUp() override
    {
        for (double y : {40.0, 30.0, 20.0, 0.0}) drawing.pick.push_back(drawing.addLine(0, y, 80, y));
        for (double x : {0.0, 60.0, 80.0}) drawing.pick.push_back(drawing.addLine(x, 40, x, 0));
        drawing.pick.push_back(drawing.addLine(20, 30, 20, 20));
        drawing.pick.push_back(drawing.addText(u"caption", 20, 35));
        drawing.pick.push_back(drawing.addText(u"a", 2, 22));
        drawing.pick.push_back(drawing.addText(u"b", 22, 22));
        drawing.pick.push_back(drawing.addText(u"d", 62, 2));
        CaptureEnvironment environment;
        environment.textWidth = sixPerChar;
        environment.tickCount = [] { return 0u; };
        ASSERT_EQ(captureTable(TableCommandContext{link, data, grid, snapshot, window}, environment),
                  CommandOutcome::Completed);
    }
};

TEST_F(MergedWriteBack, ANewTextInAMergedRegionKeepsTheOffsetThatLiesInsideIt)
{
    EXPECT_EQ(grid.spans(), (std::vector<GridRect>{{1, 1, 2, 1}, {1, 3, 2, 3}}));
    EXPECT_EQ(grid.cell(1, 1), u"caption");
    ASSERT_EQ(grid.cell(1, 3), u"");
    // Column 1's reference "a" sits 2 right of and 8 below the corner of its
    // cell, 20 wide and 10 high; the bottom row, 60 wide and 20 high, holds
    // that offset as it is.
    grid.setCell(1, 3, u"new");
    grid.setCell(2, 3, u"ignored");  // covered: never written
    ASSERT_EQ(writeBackTable(TableCommandContext{link, data, grid, snapshot, window}), CommandOutcome::Completed);
    int made = 0;
    for (const auto& [id, e] : drawing.entities) {
        if (e.name != u"AcDbText" || e.text == u"caption" || e.text.size() == 1) continue;
        ++made;
        EXPECT_EQ(e.text, u"new");
        EXPECT_DOUBLE_EQ(e.placement()[0], 2);
        EXPECT_DOUBLE_EQ(e.placement()[1], 20 - 8);
    }
    EXPECT_EQ(made, 1);
}
