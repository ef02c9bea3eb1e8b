/*
 * Files each shape's box into a grid of square cells over the drawing's extent, so that a query
 * tests only the shapes near its area. The constructor sizes the cells for about four shapes each
 * and keeps shapes larger than a cell in their own list. It files the rest by the cell of their
 * lower left corner with a counting sort. meeting tests that list and the cells the area covers,
 * and returns indices in ascending order.
 */
#include "ShapeIndex.h"

#include <algorithm>
#include <cmath>

namespace qorvel {

namespace {

constexpr double shapesPerCell = 4;
constexpr double mostCells = 1 << 22;

}  // namespace

ShapeIndex::ShapeIndex(const std::vector<DxfShape>& shapes) : shown_(shapes.size(), false)
{
    boxes_.reserve(shapes.size());
    for (std::size_t i = 0; i < shapes.size(); ++i) {
        const DxfBox& box = shapes[i].box;
        boxes_.push_back({box.minX, box.minY, box.maxX, box.maxY});
        shown_[i] = !box.empty;
        extent_.add(box);
    }
    if (extent_.empty) return;
    const double width = extent_.maxX - extent_.minX, height = extent_.maxY - extent_.minY;
    // Example: 1000 shapes over 100 by 25 gives 250 cells, a cell side of sqrt(10) ≈ 3.16, and 32
    // columns by 8 rows; with height 0 the side is 100/250 = 0.4, giving 251 columns and 1 row.
    const double cells = std::clamp(static_cast<double>(shapes.size()) / shapesPerCell, 1.0, mostCells);
    // Square cells; a drawing flat along one axis is cut along the other.
    cellSize_ = std::max({std::sqrt(width * height / cells), std::max(width, height) / cells, 1e-9});
    columns_ = static_cast<int>(std::min(width / cellSize_, mostCells)) + 1;
    // Rows are capped by what the columns leave, so columns times rows stays near mostCells.
    rows_ = static_cast<int>(std::min(height / cellSize_, mostCells / columns_)) + 1;

    std::vector<std::uint32_t> cellOf(shapes.size());
    cellStart_.assign(static_cast<std::size_t>(columns_) * rows_ + 1, 0);
    for (std::uint32_t i = 0; i < boxes_.size(); ++i) {
        const Box& box = boxes_[i];
        if (!shown_[i]) continue;
        // A shape reaches at most one cell beyond its corner's cell only while neither side
        // exceeds cellSize_, which the range in meeting relies on.
        if (box.maxX - box.minX > cellSize_ || box.maxY - box.minY > cellSize_) {
            large_.push_back(i);
            continue;
        }
        cellOf[i] = static_cast<std::uint32_t>(row(box.minY)) * columns_ + column(box.minX);
        ++cellStart_[cellOf[i] + 1];
    }
    // Each slot held the count of the cell before it, so the prefix sums turn them into start
    // offsets.
    for (std::size_t k = 1; k < cellStart_.size(); ++k) cellStart_[k] += cellStart_[k - 1];
    cellShapes_.resize(cellStart_.back());
    std::vector<std::uint32_t> next(cellStart_.begin(), cellStart_.end() - 1);
    std::size_t largeAt = 0;
    for (std::uint32_t i = 0; i < boxes_.size(); ++i) {
        if (!shown_[i]) continue;
        // large_ was filled in ascending order, so one cursor skips its members in step with i.
        if (largeAt < large_.size() && large_[largeAt] == i) {
            ++largeAt;
            continue;
        }
        cellShapes_[next[cellOf[i]]++] = i;
    }
}

int ShapeIndex::column(double x) const
{
    // Points outside the extent clamp to the edge cells.
    return static_cast<int>(std::clamp(std::floor((x - extent_.minX) / cellSize_), 0.0, columns_ - 1.0));
}

int ShapeIndex::row(double y) const
{
    return static_cast<int>(std::clamp(std::floor((y - extent_.minY) / cellSize_), 0.0, rows_ - 1.0));
}

std::vector<std::uint32_t> ShapeIndex::meeting(const DxfBox& area) const
{
    std::vector<std::uint32_t> found;
    if (!area.intersects(extent_)) return found;
    // A small shape reaching into area starts at most a cell before it.
    const int left = column(area.minX - cellSize_), right = column(area.maxX);
    const int bottom = row(area.minY - cellSize_), top = row(area.maxY);
    // Over much of the drawing a walk through every box costs less than sorting what the cells hold.
    if (static_cast<double>(right - left + 1) * (top - bottom + 1) * 4 > static_cast<double>(columns_) * rows_) {
        for (std::uint32_t i = 0; i < boxes_.size(); ++i)
            if (shown_[i] && boxes_[i].meets(area)) found.push_back(i);
        return found;
    }
    for (std::uint32_t i : large_)
        if (boxes_[i].meets(area)) found.push_back(i);
    for (int r = bottom; r <= top; ++r) {
        // Cells are stored row by row, so one row's columns left to right form one contiguous
        // range.
        const std::size_t from = cellStart_[static_cast<std::size_t>(r) * columns_ + left];
        const std::size_t to = cellStart_[static_cast<std::size_t>(r) * columns_ + right + 1];
        for (std::size_t k = from; k < to; ++k)
            if (boxes_[cellShapes_[k]].meets(area)) found.push_back(cellShapes_[k]);
    }
    // Each shape sits in one cell or in large_, so nothing repeats; the sort restores drawing
    // order across the lists.
    std::sort(found.begin(), found.end());
    return found;
}

}  // namespace qorvel
