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
// dy up), scaled by how the target's size compares with that region's, so
// that it lands inside the target. Between two regions of the same size, and
// with a reference region of no size, the offset is kept as it is.
HostPoint placeInRegion(double dx, double dy, const RegionBox& reference, const RegionBox& target);

}  // namespace qorvel
