#pragma once

namespace qorvel {

// A rectangle of grid cells, bounds included.
struct GridRect {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;

    bool operator==(const GridRect&) const = default;
};

struct GridCoord {
    int col = 0;
    int row = 0;

    bool operator==(const GridCoord&) const = default;
};

}  // namespace qorvel
