#pragma once

#include "Bounds.h"
#include "CellRegion.h"
#include "TableData.h"

#include <optional>
#include <span>
#include <vector>

namespace qorvel {

// Every cell of a table in exactly one region: the merged regions given,
// and each other cell alone.
class RegionMap {
public:
    // merged: regions of more than one cell, none overlapping, inside the table.
    RegionMap(const TDblAry& colPos, const TDblAry& rowPos, const CellRegions& merged);

    // Region indexes run from 0 to count() - 1: the merged regions first,
    // then one a cell, row by row, so that a large table of single cells
    // needs no list of them. The index of a cell inside a merged region
    // names no region and holds no text.
    int count() const { return static_cast<int>(merged_.size()) + cols_ * rows_; }
    CellRegion region(int index) const
    {
        const auto m = static_cast<int>(merged_.size());
        if (index < m) return merged_[static_cast<std::size_t>(index)];
        return CellRegion{(index - m) % cols_, (index - m) / cols_, 1, 1};
    }
    int regionOfCell(int col, int row) const;
    // The region whose cell strictly holds the point, or, for a point on a
    // bound, whose cells lie on both sides of it; -1 when there is none.
    int locate(double x, double y) const;
    // The region a text is in: by its placement point, or, for a text on a
    // rule, by the middle of its box; where that middle lies beyond the
    // table, the region beside the rule on the box's side.
    int locateText(const TQorvelText& text) const;
    // The point where locate() finds it in the region: as it is, or moved
    // from on or beyond an edge to the nearest coordinate inside it; none
    // where there is no such place.
    std::optional<HostPoint> pullInside(int region, HostPoint point) const;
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
    int cols_;
    int rows_;
    CellRegions merged_;
    std::vector<int> owner_;  // per cell, row-major: its merged region, or -1; empty without merged regions
};

// Which region each text of a list falls into (RegionMap::locate of its base
// point, or of the middle of its box for a text on a rule), and each
// region's texts in list order.
class RegionTexts {
public:
    RegionTexts(const RegionMap& regions, const std::vector<TQorvelText>& texts);

    int regionOf(std::size_t text) const { return regionOfText_[text]; }  // -1: in no region
    // Indexes into the list.
    std::span<const int> textsOf(int region) const
    {
        const auto k = static_cast<std::size_t>(region);
        return std::span<const int>(byRegion_).subspan(static_cast<std::size_t>(first_[k]),
                                                       static_cast<std::size_t>(first_[k + 1] - first_[k]));
    }

private:
    std::vector<int> regionOfText_;
    std::vector<int> first_;     // per region, where its texts start in byRegion_; one more at the end
    std::vector<int> byRegion_;  // text indexes grouped by region
};

}  // namespace qorvel
