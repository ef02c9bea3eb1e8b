/*
 * Checks that ShapeIndex::meeting gives, for a range of query areas, exactly the shape indices
 * that a plain scan with DxfBox::intersects gives, in the same ascending order. Each case builds a
 * fresh index over its shapes and compares whole vectors, so a missing, extra, duplicated or
 * reordered index fails.
 */
#include "app/ShapeIndex.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <vector>

using namespace qorvel;

namespace {

// Only the box is set, and DxfBox::spanning takes the two corners, so equal corners give a point
// and equal y values give a flat line.
DxfShape shapeIn(double minX, double minY, double maxX, double maxY)
{
    DxfShape shape;
    shape.box = DxfBox::spanning({minX, minY}, {maxX, maxY});
    return shape;
}

// Reference answer: it scans every shape in drawing order, so its indices come out ascending, and
// the index must match that order.
std::vector<std::uint32_t> meetingByHand(const std::vector<DxfShape>& shapes, const DxfBox& area)
{
    std::vector<std::uint32_t> found;
    for (std::uint32_t i = 0; i < shapes.size(); ++i)
        if (shapes[i].box.intersects(area)) found.push_back(i);
    return found;
}

// A table's worth of small texts among long rules, a point, a shape with no
// box, one far off, and small shapes scattered at random.
std::vector<DxfShape> tableAndScatter()
{
    std::vector<DxfShape> shapes;
    // 41 flat horizontal rules, with row r at y = -8r running from x 0 to 300; for example r = 40
    // sits at y = -320.
    for (int r = 0; r <= 40; ++r) shapes.push_back(shapeIn(0, -r * 8.0, 300, -r * 8.0));
    // 11 vertical rules at x = 30c, each spanning the rows' y range from -320 to 0.
    for (int c = 0; c <= 10; ++c) shapes.push_back(shapeIn(c * 30.0, -320, c * 30.0, 0));
    for (int r = 0; r < 40; ++r)
        for (int c = 0; c < 10; ++c) shapes.push_back(shapeIn(c * 30 + 1.5, -(r + 1) * 8 + 2, c * 30 + 13.5, -(r + 1) * 8 + 4.5));
    shapes.push_back(shapeIn(150, -160, 150, -160));
    shapes.push_back(DxfShape{});
    shapes.push_back(shapeIn(5000, 5000, 5001, 5001));
    // A fixed seed keeps the 500 scattered shapes the same on every run.
    std::mt19937 random(7);
    std::uniform_real_distribution<double> where(-400, 400), size(0, 20);
    for (int k = 0; k < 500; ++k) {
        const double x = where(random), y = where(random);
        shapes.push_back(shapeIn(x, y, x + size(random), y + size(random)));
    }
    return shapes;
}

std::vector<DxfShape> pointsOnALine()
{
    std::vector<DxfShape> shapes;
    for (int k = 0; k < 300; ++k) shapes.push_back(shapeIn(k * 2.0, 10, k * 2.0, 10));
    return shapes;
}

TEST(ShapeIndex, FindsInDrawingOrderWhatEveryAreaMeets)
{
    struct Case {
        const char* what;
        std::vector<DxfShape> shapes;
        DxfBox area;
    };
    const std::vector<DxfShape> table = tableAndScatter();
    const std::vector<DxfShape> line = pointsOnALine();
    // In "touching a text's edge" the area's corner (13.5, -6) is the first text's corner, so the
    // index must treat a shared edge exactly as intersects does.
    const Case cases[] = {
        {"everything", table, DxfBox::spanning({-1e6, -1e6}, {1e6, 1e6})},
        {"one cell of the table", table, DxfBox::spanning({31, -15}, {59, -9})},
        {"a corner of the table", table, DxfBox::spanning({-5, -20}, {40, 5})},
        {"the middle of the rules only", table, DxfBox::spanning({14.9, -7.9}, {15.1, -7.8})},
        {"touching a text's edge", table, DxfBox::spanning({13.5, -6.5}, {20, -6})},
        {"a strip across everything", table, DxfBox::spanning({-1e6, -100}, {1e6, -99})},
        {"the one far off", table, DxfBox::spanning({4999, 4999}, {5000.5, 5000.5})},
        {"beside everything", table, DxfBox::spanning({2000, 2000}, {3000, 3000})},
        {"a run of points", line, DxfBox::spanning({99, 9}, {201, 11})},
        {"just off the points' line", line, DxfBox::spanning({0, 10.5}, {600, 11})},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ShapeIndex(c.shapes).meeting(c.area), meetingByHand(c.shapes, c.area)) << c.what;
}

TEST(ShapeIndex, AnEmptyDrawingMeetsNothing)
{
    // Neither an index over no shapes nor one over a single boxless shape yields any index.
    EXPECT_TRUE(ShapeIndex({}).meeting(DxfBox::spanning({0, 0}, {1, 1})).empty());
    EXPECT_TRUE(ShapeIndex({DxfShape{}}).meeting(DxfBox::spanning({0, 0}, {1, 1})).empty());
}

}  // namespace
