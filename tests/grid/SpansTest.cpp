#include "grid/ClipboardCommands.h"
#include "grid/GridOps.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace qorvel;

namespace {

// 5 x 5 cells with headers; the cells (2..3, 1) are one, and so are (1, 2..3).
StringGrid merged()
{
    StringGrid g(6, 6);
    g.setSpans({GridRect{2, 1, 3, 1}, GridRect{1, 2, 1, 3}});
    g.setCell(2, 1, u"wide");
    g.setCell(1, 2, u"tall");
    return g;
}

}  // namespace

TEST(Spans, TheTopLeftCellHoldsTheAreaAndTheOthersAreCovered)
{
    const StringGrid g = merged();
    EXPECT_EQ(g.spanAt(3, 1), (GridRect{2, 1, 3, 1}));
    EXPECT_EQ(g.spanAt(1, 3), (GridRect{1, 2, 1, 3}));
    EXPECT_EQ(g.spanAt(4, 4), (GridRect{4, 4, 4, 4}));
    EXPECT_FALSE(g.covered(2, 1));
    EXPECT_TRUE(g.covered(3, 1));
    EXPECT_TRUE(g.covered(1, 3));
    EXPECT_FALSE(g.covered(4, 4));
}

TEST(Spans, ASelectionGrowsOverEveryAreaItTouches)
{
    StringGrid g = merged();
    struct Case {
        GridRect set;
        GridRect read;
    } const cases[] = {
        {{3, 1, 3, 1}, {2, 1, 3, 1}},  // a covered cell selects its area
        {{1, 1, 2, 1}, {1, 1, 3, 1}},  // half of an area takes all of it
        {{4, 3, 1, 3}, {1, 2, 4, 3}},  // anchor right of the current cell
        {{1, 1, 1, 2}, {1, 1, 1, 3}},
        {{1, 1, 2, 2}, {1, 1, 3, 3}},  // both areas
        {{4, 4, 5, 5}, {4, 4, 5, 5}},
    };
    for (const Case& c : cases) {
        g.setSelection(c.set);
        EXPECT_EQ(g.selection(), c.read);
    }
}

TEST(Spans, MovesLandOnTheTopLeftCellAndLeaveAnAreaPastItsFarEdge)
{
    StringGrid g = merged();
    int clicks = 0;
    g.events.click = [&] { ++clicks; };
    g.moveTo(3, 1, false);  // into the wide area
    EXPECT_EQ((GridCoord{g.col(), g.row()}), (GridCoord{2, 1}));
    EXPECT_EQ(g.selection(), (GridRect{2, 1, 3, 1}));
    g.setCol(3);  // right, within it: on past it
    EXPECT_EQ((GridCoord{g.col(), g.row()}), (GridCoord{4, 1}));
    g.setCol(3);  // left into it: its top-left cell
    EXPECT_EQ((GridCoord{g.col(), g.row()}), (GridCoord{2, 1}));
    g.moveTo(1, 3, false);
    EXPECT_EQ((GridCoord{g.col(), g.row()}), (GridCoord{1, 2}));
    g.setRow(3);  // down within the tall area
    EXPECT_EQ((GridCoord{g.col(), g.row()}), (GridCoord{1, 4}));
    EXPECT_EQ(clicks, 5);
    g.setSpans({GridRect{4, 5, 5, 5}});
    g.moveTo(4, 5, false);
    g.setCol(5);  // past the last column there is nowhere to go
    EXPECT_EQ((GridCoord{g.col(), g.row()}), (GridCoord{4, 5}));
    EXPECT_EQ(clicks, 6);
}

TEST(Spans, PasteGivesAnAreaTheValueOfItsTopLeftCellAndCopyLeavesTheOthersEmpty)
{
    StringGrid g = merged();
    g.setSelection({1, 1, 3, 1});
    pasteRows(g, {{u"x", u"y", u"z"}});
    EXPECT_EQ(g.cell(1, 1), u"x");
    EXPECT_EQ(g.cell(2, 1), u"y");
    EXPECT_EQ(g.cell(3, 1), u"");
    EXPECT_EQ(selectionText(g), u"x\ty\t\r\n");
    g.setSelection({1, 2, 1, 3});
    pasteRows(g, {{u"p"}, {u"q"}});
    EXPECT_EQ(g.cell(1, 2), u"p");
    EXPECT_EQ(g.cell(1, 3), u"");
}

TEST(Spans, TheSnapshotCarriesTheAreasAndANewSizeDropsThem)
{
    const StringGrid g = merged();
    StringGrid snapshot(2, 2);
    copyGrid(g, snapshot);
    EXPECT_EQ(snapshot.spans(), g.spans());
    StringGrid plain;
    copyGrid(plain, snapshot);
    EXPECT_TRUE(snapshot.spans().empty());
    StringGrid resized = merged();
    resized.setRowCount(7);
    EXPECT_TRUE(resized.spans().empty());
    EXPECT_FALSE(resized.covered(3, 1));
}
