#pragma once

// The shapes of model space by where they lie, so that a view zoomed in on a
// corner of a large drawing meets only what it shows.

#include "host/dxf/DxfShapes.h"

#include <cstdint>
#include <vector>

namespace qorvel {

class ShapeIndex {
public:
    struct Box {
        double minX, minY, maxX, maxY;
        bool meets(const DxfBox& area) const
        {
            return minX <= area.maxX && maxX >= area.minX && minY <= area.maxY && maxY >= area.minY;
        }
    };

    explicit ShapeIndex(const std::vector<DxfShape>& shapes);

    // Indices of the shapes whose boxes meet area, in drawing order.
    std::vector<std::uint32_t> meeting(const DxfBox& area) const;
    // Shape i's box, kept close together with the others' for quick walks.
    const Box& box(std::uint32_t i) const { return boxes_[i]; }

private:
    int column(double x) const;
    int row(double y) const;

    std::vector<Box> boxes_;
    std::vector<bool> shown_;  // has a box at all
    DxfBox extent_;
    double cellSize_ = 1;
    int columns_ = 1;
    int rows_ = 1;
    // Shapes no larger than a cell, by the cell of their lower left corner:
    // those of cell k are cellShapes_[cellStart_[k] .. cellStart_[k + 1]).
    std::vector<std::uint32_t> cellStart_;
    std::vector<std::uint32_t> cellShapes_;
    std::vector<std::uint32_t> large_;
};

}  // namespace qorvel
