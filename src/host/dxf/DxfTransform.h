#pragma once

// Where a block's entities land: the affine map from a block definition's
// coordinates into the coordinates of what inserts it, and on to the world.

#include "host/Host.h"

#include <array>

namespace qorvel {

class DxfTransform {
public:
    DxfTransform() = default;  // identity

    // An INSERT: its base point moved to the insertion point, scaled (a
    // negative factor mirrors), shifted by offset (a MINSERT's copy, in the
    // rotated but unscaled axes), rotated by degrees, then taken from the
    // INSERT's object coordinate system (its extrusion) to the world's.
    static DxfTransform insert(const HostPoint& base, const HostPoint& scale, const HostPoint& offset,
                               double degrees, const HostPoint& insertion, const HostPoint& extrusion);

    HostPoint apply(const HostPoint& p) const;
    HostPoint applyToVector(const HostPoint& v) const;
    // This map after inner.
    DxfTransform after(const DxfTransform& inner) const;
    // Turns the drawing over: a text placed so reads from right to left.
    bool mirrors() const;

private:
    std::array<double, 12> m_{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0};  // rows of [linear | translation]
};

}  // namespace qorvel
