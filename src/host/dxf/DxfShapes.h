#pragma once

// Model space reduced to what a drawing view shows and what picking tests:
// straight paths, text boxes and markers, in drawing units.

#include "DxfDrawing.h"
#include "EntityFilter.h"

#include <optional>
#include <string>
#include <vector>

namespace qorvel {

struct DxfPoint2 {
    double x = 0;
    double y = 0;
};

struct DxfBox {
    double minX = 0, minY = 0, maxX = 0, maxY = 0;
    bool empty = true;

    static DxfBox spanning(DxfPoint2 a, DxfPoint2 b);
    void add(DxfPoint2 p);
    void add(const DxfBox& other);
    bool contains(DxfPoint2 p) const;
    bool contains(const DxfBox& inner) const;
    bool intersects(const DxfBox& other) const;
};

struct DxfShapeText {
    std::u16string string;     // an MTEXT's lines joined by LF
    DxfPoint2 origin;          // left end of the (first line's) baseline
    double height = 0;
    double width = 0;          // estimated from the characters, of the longest line
    double angle = 0;          // radians, counter-clockwise
    double lineSpacing = 0;    // from one baseline to the next
    // Bottom left, bottom right, top right, top left of all its lines.
    DxfPoint2 corners[4];
};

struct DxfShape {
    std::int32_t id = 0;
    bool pickable = false;     // passes the filter
    std::vector<std::vector<DxfPoint2>> paths;
    std::optional<DxfShapeText> text;
    std::optional<DxfPoint2> marker;  // an entity drawn only as its location
    DxfBox box;
};

// Every model-space entity in drawing order, block references opened into
// what they place (DxfPlacements.h); pickable marks those the filter lets through.
std::vector<DxfShape> dxfShapes(const DxfDrawing& drawing, const EntityFilter& filter);

}  // namespace qorvel
