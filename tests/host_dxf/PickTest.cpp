/*
 * Checks entity type filters and picking over the small drawing. `EntityFilter` matches
 * comma-separated, case-insensitive patterns in which `*` and `?` are wildcards and the whole type
 * name must match. `pickAll` lists passing model-space ids in drawing order. `pickInsideWindow`
 * keeps only entities wholly inside a window. On a list of shapes built once per test by the
 * fixture, `shapesCrossing` keeps whatever a box touches and `shapeAt` returns the nearest shape
 * within a tolerance.
 */
#include "SmallDrawing.h"
#include "TestFiles.h"
#include "host/dxf/DxfPick.h"
#include "host/dxf/EntityFilter.h"

#include <gtest/gtest.h>

using namespace qorvel;
using namespace qorvel::test;

namespace {

// Each case gives a filter pattern, an entity type name and whether that name should pass.
struct FilterCase {
    const char16_t* filter;
    const char16_t* type;
    bool passes;
};

class Filter : public ::testing::TestWithParam<FilterCase> {};

TEST_P(Filter, MatchesAsCadFiltersDo)
{
    const FilterCase& c = GetParam();
    // Worked matches: "*LINE" passes LINE, LWPOLYLINE and SPLINE but not LINEAR, so the pattern
    // must cover the whole name. "?" stands for exactly one character, so "?TEXT" rejects TEXT. An
    // empty filter passes everything.
    EXPECT_EQ(EntityFilter(c.filter).matches(std::u16string_view(c.type)), c.passes);
}

INSTANTIATE_TEST_SUITE_P(Cases, Filter,
                         ::testing::Values(FilterCase{u"TEXT,*LINE", u"TEXT", true},
                                           FilterCase{u"TEXT,*LINE", u"LINE", true},
                                           FilterCase{u"TEXT,*LINE", u"LWPOLYLINE", true},
                                           FilterCase{u"TEXT,*LINE", u"SPLINE", true},
                                           FilterCase{u"TEXT,*LINE", u"MTEXT", false},
                                           FilterCase{u"TEXT,*LINE", u"LINEAR", false},
                                           FilterCase{u"text, *line", u"Line", true},
                                           FilterCase{u"?TEXT", u"MTEXT", true},
                                           FilterCase{u"?TEXT", u"TEXT", false},
                                           FilterCase{u"C*C*E", u"CIRCLE", true},
                                           FilterCase{u"", u"CIRCLE", true},
                                           FilterCase{u"*", u"ANYTHING", true}));

// Four entities: a text box near (5, 47.5), a text near (40, 15), the line
// (0, 0)-(60, 0) in model space, and a polyline in paper space.
class Picking : public ::testing::Test {
protected:
    // A fresh copy of the drawing is written and opened for each test, so no test sees another's
    // state.
    void SetUp() override
    {
        writeBytes(folder / "small.dxf", smallDrawing());
        drawing = DxfDrawing::open((folder / "small.dxf").string());
        shapes = dxfShapes(*drawing, EntityFilter(u"TEXT,*LINE"));
    }
    ScratchFolder folder;
    std::unique_ptr<DxfDrawing> drawing;
    std::vector<DxfShape> shapes;
};

TEST_F(Picking, AllPassingEntitiesOfModelSpaceInDrawingOrder)
{
    // Only ids 1 to 3 come back; the fourth entity, the polyline in paper space, is never listed.
    EXPECT_EQ(pickAll(*drawing, EntityFilter(u"TEXT,*LINE")), (std::vector<std::int32_t>{1, 2, 3}));
    EXPECT_EQ(pickAll(*drawing, EntityFilter(u"LINE")), (std::vector<std::int32_t>{3}));
}

TEST_F(Picking, WindowTakesOnlyWhatLiesWhollyInside)
{
    EntityFilter filter(u"TEXT,*LINE");
    // Corners may come in either order. The window from (61, 60) to (−1, 20) leaves out the line
    // at y = 0 and the text near y = 15. The window ending at x = 30 cuts the line, which runs to
    // 60, and the text at 40.
    EXPECT_EQ(pickInsideWindow(*drawing, filter, -1, -1, 61, 60), (std::vector<std::int32_t>{1, 2, 3}));
    EXPECT_EQ(pickInsideWindow(*drawing, filter, 61, 60, -1, 20), (std::vector<std::int32_t>{1}));
    EXPECT_EQ(pickInsideWindow(*drawing, filter, -1, -1, 30, 60), (std::vector<std::int32_t>{1}));
    // No entity is a circle, so even a huge window picks nothing.
    EXPECT_TRUE(pickInsideWindow(*drawing, EntityFilter(u"CIRCLE"), -1e9, -1e9, 1e9, 1e9).empty());
}

TEST_F(Picking, CrossingTakesWhatTheWindowTouches)
{
    // The first box straddles y = 0 near x = 30, so it touches the line without containing it. The
    // third box lies just above the line and touches nothing.
    EXPECT_EQ(shapesCrossing(shapes, DxfBox::spanning({30, -1}, {31, 1})), (std::vector<std::int32_t>{3}));
    EXPECT_EQ(shapesCrossing(shapes, DxfBox::spanning({6, 48}, {6.5, 48.5})), (std::vector<std::int32_t>{1}));
    EXPECT_TRUE(shapesCrossing(shapes, DxfBox::spanning({30, 1}, {31, 2})).empty());
}

TEST_F(Picking, PointTakesTheNearestWithinTolerance)
{
    EXPECT_EQ(shapeAt(shapes, {30, 0.3}, 0.5), 3);
    EXPECT_EQ(shapeAt(shapes, {30, 0.8}, 0.5), 0);
    EXPECT_EQ(shapeAt(shapes, {6, 48}, 0.5), 1);
    EXPECT_EQ(shapeAt(shapes, {40, 15}, 0.5), 2);
}

TEST_F(Picking, TextBoxFollowsItsAlignment)
{
    // `shapes[1]` is the second text, whose alignment centres its box on (40, 15).
    const DxfShape& centred = shapes[1];
    ASSERT_TRUE(centred.text);
    EXPECT_DOUBLE_EQ((centred.box.minX + centred.box.maxX) / 2, 40.0);
    EXPECT_DOUBLE_EQ((centred.box.minY + centred.box.maxY) / 2, 15.0);
    EXPECT_EQ(centred.text->string, u"中央");
}

}  // namespace
