#pragma once

#include "host/Host.h"

namespace qorvel {

// A region of a table in drawing units: its top-left corner and its size.
struct RegionBox {
    double left = 0;
    double top = 0;
    double width = 0;
    double height = 0;
};

// Where a text copied from a reference goes in a target region: at the
// reference's offset from the top-left corner of its own region (dx right,
// dy up) wherever that lies strictly inside the target, direction by
// direction. Where it would not, the offset in that direction is scaled by
// the target's size over the reference region's, which keeps it inside; a
// reference region of no size leaves it as it is.
HostPoint placeInRegion(double dx, double dy, const RegionBox& reference, const RegionBox& target);

}  // namespace qorvel
