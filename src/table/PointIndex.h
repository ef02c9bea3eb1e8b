#pragma once

#include "host/Host.h"

#include <functional>
#include <vector>

namespace qorvel {

// Points found by the rectangles that strictly hold them. The points are
// kept twice, in runs by x, each run by y, and in runs by y, each by x, a
// run as long as there are runs: a query walks the runs along its narrower
// side and searches within each, so a row of a table of a million texts
// costs a few searches, not a walk past the thousand texts of the row.
class PointIndex {
public:
    explicit PointIndex(const std::vector<HostPoint>& points);

    // Calls visit with the index of each point strictly inside, until it
    // returns false; false then, true when every point was visited.
    bool forEachInside(double left, double bottom, double right, double top,
                       const std::function<bool(int)>& visit) const;

private:
    struct Layout {
        int axis = 0;              // the runs follow this coordinate; within a run the other
        std::vector<int> order;    // point indexes, run after run
        std::vector<double> runStart;  // the smallest coordinate along axis in each run
    };
    Layout laidOut(int axis) const;
    bool walk(const Layout& layout, double lowAlong, double highAlong, double lowAcross, double highAcross,
              const std::function<bool(int)>& visit) const;

    std::vector<HostPoint> points_;
    std::size_t runLength_;
    Layout byX_;
    Layout byY_;
};

}  // namespace qorvel
