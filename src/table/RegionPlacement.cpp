#include "RegionPlacement.h"

namespace qorvel {

namespace {

// offset: from the region's near edge towards its far one, of size to.
double fitted(double offset, double from, double to)
{
    if (offset > 0 && offset < to) return offset;
    if (!(from > 0)) return offset;
    return offset * (to / from);
}

}  // namespace

HostPoint placeInRegion(double dx, double dy, const RegionBox& reference, const RegionBox& target)
{
    return HostPoint{target.left + fitted(dx, reference.width, target.width),
                     target.top - fitted(-dy, reference.height, target.height), 0};
}

}  // namespace qorvel
