#pragma once

#include "Bounds.h"
#include "CellRegion.h"

#include <vector>

namespace qorvel {

// Every cell of a table in exactly one region: the merged regions given,
// and each other cell alone.
class RegionMap {
public:
    // merged: regions of more than one cell, none overlapping, inside the table.
    RegionMap(const TDblAry& colPos, const TDblAry& rowPos, const CellRegions& merged);

    int count() const { return static_cast<int>(regions_.size()); }
    const CellRegion& region(int index) const { return regions_[static_cast<std::size_t>(index)]; }
    int regionOfCell(int col, int row) const;
    // The region whose cell strictly holds the point, or, for a point on a
    // bound, whose cells lie on both sides of it; -1 when there is none.
    int locate(double x, double y) const;
    // Size of a region in drawing units: width and height.
    double width(const CellRegion& region) const;
    double height(const CellRegion& region) const;

private:
    // The intervals a coordinate falls into: one, or the two beside an
    // inner bound it lies on; first > last when none.
    struct Span {
        int first = 0;
        int last = -1;
    };
    Span columnsAt(double x) const;
    Span rowsAt(double y) const;

    const TDblAry& colPos_;
    const TDblAry& rowPos_;
    IntervalFinder colFinder_;
    IntervalFinder rowFinder_;
    bool hasMerged_;
    int cols_;
    int rows_;
    std::vector<CellRegion> regions_;
    std::vector<int> owner_;  // per cell, row-major
};

}  // namespace qorvel
