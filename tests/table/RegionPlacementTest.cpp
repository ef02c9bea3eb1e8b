/*
 * Checks placeInRegion, which takes an offset measured from a reference region's corner and places
 * it in a target region. Each case gives the offset, both boxes and the expected point, and z must
 * come out 0 in every case.
 */
#include "table/RegionPlacement.h"

#include <gtest/gtest.h>

using namespace qorvel;

namespace {

struct PlacementCase {
    const char* name;
    double dx;
    double dy;
    RegionBox reference;
    RegionBox target;
    HostPoint expected;
};

}  // namespace

// The reference's offset is kept wherever it lands inside the target, and
// scaled, in that direction only, where it would not.
TEST(PlaceInRegion, KeepsTheOffsetInsideTheTargetAndScalesItOnlyWhereItWouldLeave)
{
    // In these cases a box reads as left, top, width, height. In the shorter-row case, dy -15
    // would leave a target 10 high, so it is scaled by 10 / 20 to -7.5, giving 20 - 7.5 = 12.5,
    // while dx 5 stays as it is.
    const PlacementCase cases[] = {
        {"cells of one size", 5, -2.5, {0, 0, 40, 20}, {140, 30, 40, 20}, {145, 27.5, 0}},
        {"a taller and wider target keeps the offset", 2, -8, {0, 0, 20, 10}, {0, 20, 60, 20}, {2, 12, 0}},
        {"a shorter row scales the height only", 5, -15, {0, 0, 40, 20}, {0, 20, 40, 10}, {5, 12.5, 0}},
        {"a narrower column scales the width only", 30, -2, {0, 0, 40, 10}, {100, 10, 20, 10}, {115, 8, 0}},
        {"a point on the target's far edge is scaled", 20, -2, {0, 0, 40, 10}, {0, 10, 20, 10}, {10, 8, 0}},
        {"a reference region of no size keeps the offset", 30, -2, {0, 0, 0, 0}, {0, 10, 20, 10}, {30, 8, 0}},
    };
    for (const PlacementCase& c : cases) {
        SCOPED_TRACE(c.name);
        const HostPoint p = placeInRegion(c.dx, c.dy, c.reference, c.target);
        EXPECT_DOUBLE_EQ(p[0], c.expected[0]);
        EXPECT_DOUBLE_EQ(p[1], c.expected[1]);
        EXPECT_EQ(p[2], 0.0);
    }
}
