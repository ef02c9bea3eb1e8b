#include "RegionPlacement.h"

namespace qorvel {

namespace {

double scaled(double offset, double from, double to)
{
    if (from == to || !(from > 0)) return offset;
    return offset * (to / from);
}

}  // namespace

HostPoint placeInRegion(double dx, double dy, const RegionBox& reference, const RegionBox& target)
{
    return HostPoint{target.left + scaled(dx, reference.width, target.width),
                     target.top + scaled(dy, reference.height, target.height), 0};
}

}  // namespace qorvel
