/*
 * Maps drawing coordinates to cells and regions, and groups texts by region. RegionMap finds
 * intervals with IntervalFinder and falls back to the bounds, so a point on an inner rule touches
 * the cells on both sides. RegionTexts buckets text indexes by region with a counting sort.
 */
#include "RegionMap.h"

#include "TextBox.h"

#include <algorithm>
#include <cmath>
#include <functional>

namespace qorvel {

RegionMap::RegionMap(const TDblAry& colPos, const TDblAry& rowPos, const CellRegions& merged)
    : colPos_(colPos), rowPos_(rowPos), colFinder_(colPos, IntervalFinder::Order::Ascending),
      rowFinder_(rowPos, IntervalFinder::Order::Descending),
      cols_(std::max(0, static_cast<int>(colPos.size()) - 1)), rows_(std::max(0, static_cast<int>(rowPos.size()) - 1)),
      merged_(merged)
{
    // Without merged regions owner_ stays empty, and every cell maps to its own single-cell index.
    if (merged_.empty()) return;
    owner_.assign(static_cast<std::size_t>(cols_) * rows_, -1);
    for (std::size_t k = 0; k < merged_.size(); ++k) {
        const CellRegion& region = merged_[k];
        // The loops are clipped to rows_ and cols_, so a region reaching past the table only marks
        // the cells inside it.
        for (int r = region.row; r < region.row + region.rows && r < rows_; ++r)
            for (int c = region.col; c < region.col + region.cols && c < cols_; ++c)
                owner_[static_cast<std::size_t>(r) * cols_ + c] = static_cast<int>(k);
    }
}

int RegionMap::regionOfCell(int col, int row) const
{
    if (col < 0 || row < 0 || col >= cols_ || row >= rows_) return -1;
    const std::size_t cell = static_cast<std::size_t>(row) * cols_ + col;
    if (!owner_.empty() && owner_[cell] >= 0) return owner_[cell];
    // Single cells are numbered after the merged regions, row by row: with 2 merged regions and 5
    // columns, cell (1, 3) is 2 + 3*5 + 1 = 18.
    return static_cast<int>(merged_.size() + cell);
}

RegionMap::Span RegionMap::columnsAt(double x) const
{
    const int i = colFinder_.find(x);
    // A coordinate inside an interval, or any miss when nothing is merged, returns as found.
    // Otherwise only an exact hit on an inner bound gives the two intervals beside it.
    if (i >= 0 || merged_.empty()) return Span{i, i};
    const auto on = std::lower_bound(colPos_.begin(), colPos_.end(), x);
    if (on == colPos_.begin() || on == colPos_.end() || *on != x || on + 1 == colPos_.end()) return {};
    const int k = static_cast<int>(on - colPos_.begin());
    return Span{k - 1, k};
}

RegionMap::Span RegionMap::rowsAt(double y) const
{
    const int j = rowFinder_.find(y);
    if (j >= 0 || merged_.empty()) return Span{j, j};
    // Row bounds run downwards, so the search orders by greater.
    const auto on = std::lower_bound(rowPos_.begin(), rowPos_.end(), y, std::greater<double>());
    if (on == rowPos_.begin() || on == rowPos_.end() || *on != y || on + 1 == rowPos_.end()) return {};
    const int k = static_cast<int>(on - rowPos_.begin());
    return Span{k - 1, k};
}

int RegionMap::locate(double x, double y) const
{
    const Span rows = rowsAt(y);
    if (rows.first < 0 || rows.first > rows.last) return -1;
    const Span cols = columnsAt(x);
    if (cols.first < 0 || cols.first > cols.last) return -1;
    // A point on a bound counts only when every cell touching it lies in one region, e.g. on a
    // rule inside a merged region.
    const int region = regionOfCell(cols.first, rows.first);
    for (int r = rows.first; r <= rows.last; ++r)
        for (int c = cols.first; c <= cols.last; ++c)
            if (regionOfCell(c, r) != region) return -1;
    return region;
}

std::optional<HostPoint> RegionMap::pullInside(int index, HostPoint point) const
{
    if (locate(point[0], point[1]) == index) return point;
    const CellRegion r = region(index);
    // One floating-point step inside an edge is inside for a strict comparison.
    auto inside = [](double v, double low, double high) {
        // Written as negations, so a NaN coordinate is also moved, to just inside the low edge.
        if (!(v > low)) v = std::nextafter(low, high);
        if (!(v < high)) v = std::nextafter(high, low);
        return v;
    };
    point[0] = inside(point[0], colPos_[static_cast<std::size_t>(r.col)], colPos_[static_cast<std::size_t>(r.col + r.cols)]);
    point[1] = inside(point[1], rowPos_[static_cast<std::size_t>(r.row + r.rows)], rowPos_[static_cast<std::size_t>(r.row)]);
    if (locate(point[0], point[1]) != index) return std::nullopt;
    return point;
}

double RegionMap::width(const CellRegion& region) const
{
    return colPos_[static_cast<std::size_t>(region.col + region.cols)] - colPos_[static_cast<std::size_t>(region.col)];
}

double RegionMap::height(const CellRegion& region) const
{
    return rowPos_[static_cast<std::size_t>(region.row)] - rowPos_[static_cast<std::size_t>(region.row + region.rows)];
}

int RegionMap::locateText(const TQorvelText& text) const
{
    if (!text.onRule) return locate(text.base[0], text.base[1]);
    // Halved towards the placement point, the middle comes into the first
    // region on the box's side of the rule.
    HostPoint at = textBoxMiddle(text);
    // Thirty-two halvings bring the point within 2^-32 of its first distance from the base point;
    // a text still in no region gets -1.
    for (int halving = 0; halving < 32; ++halving) {
        if (const int k = locate(at[0], at[1]); k >= 0) return k;
        for (int axis = 0; axis < 2; ++axis) at[axis] = (at[axis] + text.base[axis]) / 2;
    }
    return -1;
}

RegionTexts::RegionTexts(const RegionMap& regions, const std::vector<TQorvelText>& texts)
    : first_(static_cast<std::size_t>(regions.count()) + 1, 0)
{
    regionOfText_.reserve(texts.size());
    for (const TQorvelText& text : texts) {
        const int k = regions.locateText(text);
        regionOfText_.push_back(k);
        // Counts are kept one slot ahead, so the running sum below leaves first_[k] at the start
        // of region k's texts.
        if (k >= 0) ++first_[static_cast<std::size_t>(k) + 1];
    }
    for (std::size_t k = 1; k < first_.size(); ++k) first_[k] += first_[k - 1];
    byRegion_.resize(static_cast<std::size_t>(first_.back()));
    // next hands out positions within each region's block; filling in list order keeps each
    // region's texts in list order.
    std::vector<int> next(first_.begin(), first_.end() - 1);
    for (std::size_t t = 0; t < regionOfText_.size(); ++t)
        if (const int k = regionOfText_[t]; k >= 0) byRegion_[static_cast<std::size_t>(next[static_cast<std::size_t>(k)]++)] = static_cast<int>(t);
}

}  // namespace qorvel
