/*
 * Builds the two layouts that PointIndex queries: points sorted along one axis, cut into runs of
 * runLength_, with each run re-sorted across.
 */
#include "PointIndex.h"

#include <algorithm>
#include <cmath>

namespace qorvel {

// The run length is the square root of the point count, at least 32: a million points give runs of
// 1000.
PointIndex::PointIndex(const std::vector<HostPoint>& points)
    : runLength_(std::max<std::size_t>(32, static_cast<std::size_t>(std::sqrt(static_cast<double>(points.size())))))
{
    byX_ = laidOut(points, 0);
    byY_ = laidOut(points, 1);
}

PointIndex::Layout PointIndex::laidOut(const std::vector<HostPoint>& points, int axis) const
{
    Layout layout;
    const auto along = static_cast<std::size_t>(axis), across = static_cast<std::size_t>(1 - axis);
    // Points with a NaN or infinite coordinate are left out, while the others keep their original
    // index.
    for (std::size_t k = 0; k < points.size(); ++k)
        if (std::isfinite(points[k][0]) && std::isfinite(points[k][1]))
            layout.entries.push_back(Entry{points[k][along], points[k][across], static_cast<int>(k)});
    std::sort(layout.entries.begin(), layout.entries.end(), [](const Entry& a, const Entry& b) { return a.along < b.along; });
    for (std::size_t first = 0; first < layout.entries.size(); first += runLength_) {
        const auto begin = layout.entries.begin() + static_cast<std::ptrdiff_t>(first);
        const auto end = layout.entries.begin() + static_cast<std::ptrdiff_t>(std::min(first + runLength_, layout.entries.size()));
        // Taken before the re-sort, while the run's first entry still holds its least along.
        layout.runStart.push_back(begin->along);
        std::sort(begin, end, [](const Entry& a, const Entry& b) { return a.across < b.across; });
    }
    return layout;
}

}  // namespace qorvel
