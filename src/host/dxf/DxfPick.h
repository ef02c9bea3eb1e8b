#pragma once

// Picking in model space without a window: by filter, by window, by
// crossing and by point. The pick view and the command-line tool use these.

#include "DxfPicked.h"
#include "DxfShapes.h"

#include <cstdint>
#include <vector>

namespace qorvel {

// Every model-space entity that passes the filter, in drawing order, and
// what block references place.
std::vector<std::int32_t> pickAll(const DxfDrawing& drawing, const EntityFilter& filter);
// Those lying wholly inside the window with corners (x1, y1) and (x2, y2).
std::vector<std::int32_t> pickInsideWindow(const DxfDrawing& drawing, const EntityFilter& filter, double x1, double y1,
                                           double x2, double y2);

// The window drag: the entities wholly inside whole; the lines and polylines
// that cross its edges as the pieces of their segments inside it. Texts
// only partly inside stay out.
DxfPicked pickCutByWindow(const DxfDrawing& drawing, const EntityFilter& filter, double x1, double y1, double x2,
                          double y2);
DxfPicked shapesCutByWindow(const DxfDrawing& drawing, const std::vector<DxfShape>& shapes, const DxfBox& window);

// The straight segments a capture reads from a LINE or LWPOLYLINE (every
// edge, a closed one's closing edge too), as pieces; none for other types.
std::vector<DxfPiece> ruleSegments(const DxfDrawing& drawing, std::int32_t id);

// On shapes made once (dxfShapes); only pickable shapes are returned, in order.
std::vector<std::int32_t> shapesInside(const std::vector<DxfShape>& shapes, const DxfBox& window);
std::vector<std::int32_t> shapesCrossing(const std::vector<DxfShape>& shapes, const DxfBox& window);
// The pickable shape nearest to p within tolerance (the later one on a tie); 0 when none.
std::int32_t shapeAt(const std::vector<DxfShape>& shapes, DxfPoint2 p, double tolerance);
DxfBox extents(const std::vector<DxfShape>& shapes);

}  // namespace qorvel
