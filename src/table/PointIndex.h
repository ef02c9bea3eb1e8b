#pragma once

#include "host/Host.h"

#include <algorithm>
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
    template <class Visit>
    bool forEachInside(double left, double bottom, double right, double top, Visit&& visit) const
    {
        if (right - left < top - bottom) return walk(byX_, left, right, bottom, top, visit);
        return walk(byY_, bottom, top, left, right, visit);
    }

private:
    // A point as one layout keeps it: its coordinates inline, so a search
    // reads one run of memory.
    struct Entry {
        double along;
        double across;
        int point;
    };
    struct Layout {
        std::vector<Entry> entries;    // run after run, each by across
        std::vector<double> runStart;  // the least along of each run
    };
    Layout laidOut(const std::vector<HostPoint>& points, int axis) const;

    template <class Visit>
    bool walk(const Layout& layout, double lowAlong, double highAlong, double lowAcross, double highAcross,
              Visit& visit) const
    {
        // The run before the first that starts past lowAlong may still hold points past it.
        auto run = std::upper_bound(layout.runStart.begin(), layout.runStart.end(), lowAlong);
        if (run != layout.runStart.begin()) --run;
        for (; run != layout.runStart.end() && *run < highAlong; ++run) {
            const auto first = static_cast<std::size_t>(run - layout.runStart.begin()) * runLength_;
            const auto begin = layout.entries.begin() + static_cast<std::ptrdiff_t>(first);
            const auto end = layout.entries.begin() + static_cast<std::ptrdiff_t>(std::min(first + runLength_, layout.entries.size()));
            auto k = std::upper_bound(begin, end, lowAcross, [](double v, const Entry& e) { return v < e.across; });
            for (; k != end && k->across < highAcross; ++k)
                if (lowAlong < k->along && k->along < highAlong && !visit(k->point)) return false;
        }
        return true;
    }

    std::size_t runLength_;
    Layout byX_;
    Layout byY_;
};

}  // namespace qorvel
