#include "PointIndex.h"

#include <algorithm>
#include <cmath>

namespace qorvel {

PointIndex::PointIndex(const std::vector<HostPoint>& points)
    : points_(points), runLength_(std::max<std::size_t>(32, static_cast<std::size_t>(std::sqrt(static_cast<double>(points.size())))))
{
    byX_ = laidOut(0);
    byY_ = laidOut(1);
}

PointIndex::Layout PointIndex::laidOut(int axis) const
{
    Layout layout;
    layout.axis = axis;
    const auto along = static_cast<std::size_t>(axis), across = static_cast<std::size_t>(1 - axis);
    for (std::size_t k = 0; k < points_.size(); ++k)
        if (std::isfinite(points_[k][0]) && std::isfinite(points_[k][1])) layout.order.push_back(static_cast<int>(k));
    auto by = [&](std::size_t a) {
        return [this, a](int p, int q) { return points_[static_cast<std::size_t>(p)][a] < points_[static_cast<std::size_t>(q)][a]; };
    };
    std::sort(layout.order.begin(), layout.order.end(), by(along));
    for (std::size_t first = 0; first < layout.order.size(); first += runLength_) {
        const auto begin = layout.order.begin() + static_cast<std::ptrdiff_t>(first);
        const auto end = layout.order.begin() + static_cast<std::ptrdiff_t>(std::min(first + runLength_, layout.order.size()));
        layout.runStart.push_back(points_[static_cast<std::size_t>(*begin)][along]);
        std::sort(begin, end, by(across));
    }
    return layout;
}

bool PointIndex::walk(const Layout& layout, double lowAlong, double highAlong, double lowAcross, double highAcross,
                      const std::function<bool(int)>& visit) const
{
    const auto along = static_cast<std::size_t>(layout.axis), across = static_cast<std::size_t>(1 - layout.axis);
    // The run before the first that starts past lowAlong may still hold points past it.
    auto run = std::upper_bound(layout.runStart.begin(), layout.runStart.end(), lowAlong);
    if (run != layout.runStart.begin()) --run;
    for (; run != layout.runStart.end() && *run < highAlong; ++run) {
        const std::size_t first = static_cast<std::size_t>(run - layout.runStart.begin()) * runLength_;
        const auto begin = layout.order.begin() + static_cast<std::ptrdiff_t>(first);
        const auto end = layout.order.begin() + static_cast<std::ptrdiff_t>(std::min(first + runLength_, layout.order.size()));
        auto k = std::upper_bound(begin, end, lowAcross,
                                  [&](double v, int p) { return v < points_[static_cast<std::size_t>(p)][across]; });
        for (; k != end && points_[static_cast<std::size_t>(*k)][across] < highAcross; ++k) {
            const double v = points_[static_cast<std::size_t>(*k)][along];
            if (lowAlong < v && v < highAlong && !visit(*k)) return false;
        }
    }
    return true;
}

bool PointIndex::forEachInside(double left, double bottom, double right, double top,
                               const std::function<bool(int)>& visit) const
{
    if (right - left < top - bottom) return walk(byX_, left, right, bottom, top, visit);
    return walk(byY_, bottom, top, left, right, visit);
}

}  // namespace qorvel
