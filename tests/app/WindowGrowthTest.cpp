/*
 * Checks grownFrame, which enlarges a window frame by an extra size inside the screen's room. A
 * frame that would stick out is moved back inside, and a frame is capped at the room. A frame is
 * never made smaller.
 */
#include "app/WindowGrowth.h"

#include <gtest/gtest.h>

namespace {

// The screen's room: 1600 x 960 below a 40 px panel.
const QRect room(0, 40, 1600, 960);

// Example, "would stick out": a width of 584 + 300 gives 884, and 1000 + 884 passes the right edge
// at 1600, so x becomes 1600 - 884 = 716. A height of 349 + 200 gives 549, and 700 + 549 passes
// the bottom at 40 + 960 = 1000, so y becomes 451. A side that does not grow keeps its place even
// outside the room, as y = 20 does in the fourth case.
TEST(WindowGrowth, GrowsWithinTheRoomAndMovesBackInsideNeverShrinking)
{
    // Each case gives the frame before, the extra size asked for, and the frame expected after.
    struct Case {
        const char* what;
        QRect frame;
        QSize extra;
        QRect grown;
    } const cases[] = {
        {"room enough: grows in place", {100, 100, 584, 349}, {300, 200}, {100, 100, 884, 549}},
        {"would stick out: moved back", {1000, 700, 584, 349}, {300, 200}, {716, 451, 884, 549}},
        {"larger than the room: the room", {100, 100, 584, 349}, {3000, 2000}, {0, 40, 1600, 960}},
        {"one way only: the other keeps its place", {1000, 20, 584, 349}, {300, 0}, {716, 20, 884, 349}},
        {"needs less: stays", {100, 100, 584, 349}, {-50, -10}, {100, 100, 584, 349}},
        {"already larger than the room: stays", {-10, 0, 1700, 1000}, {100, 100}, {-10, 0, 1700, 1000}},
    };
    for (const Case& c : cases) EXPECT_EQ(qorvel::grownFrame(c.frame, c.extra, room), c.grown) << c.what;
}

}  // namespace
