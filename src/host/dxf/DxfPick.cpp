/*
 * Picks model-space shapes by window, by crossing and by point, and cuts lines and polylines where
 * a window's edges cross them. The helpers in the unnamed namespace do the geometry: insideStretch
 * clips a segment to a box, touches decides whether any path, text outline or marker meets a
 * window, and distance finds how far a point is from a shape's nearest part. The public functions
 * walk shapes made by dxfShapes, skip those not pickable and return ids in shape order.
 * shapesCutByWindow also adds the clipped stretches of the segments that ruleSegments reads from
 * the drawing, and the pick* functions build the shapes and the window box before handing on.
 */
#include "DxfPick.h"

#include "DxfPlacements.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>
#include <utility>

namespace qorvel {

namespace {

// Liang-Barsky: the stretch t0 .. t1 of the segment a-b inside the box, if it enters it.
std::optional<std::pair<double, double>> insideStretch(DxfPoint2 a, DxfPoint2 b, const DxfBox& box)
{
    // t0 and t1 start as the whole segment; each box side can only raise t0, where the segment
    // enters, or lower t1, where it leaves.
    double t0 = 0, t1 = 1;
    double dx = b.x - a.x, dy = b.y - a.y;
    // For side i the segment is inside where p[i]*t <= q[i]. Example: box 0..10, a=(-5,5),
    // b=(5,5): the left side gives t=-5/-10=0.5 and raises t0 to 0.5, the right gives t=1.5 and
    // leaves t1 at 1, and dy=0 leaves the y sides out, so the stretch is 0.5..1.
    const double p[4] = {-dx, dx, -dy, dy};
    const double q[4] = {a.x - box.minX, box.maxX - a.x, a.y - box.minY, box.maxY - a.y};
    for (int i = 0; i < 4; ++i) {
        // A segment parallel to this side is wholly outside when q is negative; otherwise this
        // side limits nothing.
        if (p[i] == 0) {
            if (q[i] < 0) return std::nullopt;
            continue;
        }
        double t = q[i] / p[i];
        if (p[i] < 0) t0 = std::max(t0, t);
        else t1 = std::min(t1, t);
        // Equal t0 and t1, a segment meeting the box at one point, still returns a stretch.
        if (t0 > t1) return std::nullopt;
    }
    return std::pair{t0, t1};
}

// Because a zero-length stretch has a value, a segment that only grazes the window's edge counts
// as touching.
bool segmentTouches(DxfPoint2 a, DxfPoint2 b, const DxfBox& box) { return insideStretch(a, b, box).has_value(); }

// Interpolates all three coordinates, so a cut piece keeps the z of its segment at that point; t=0
// gives a and t=1 gives b.
HostPoint along(const HostPoint& a, const HostPoint& b, double t)
{
    return {a[0] + t * (b[0] - a[0]), a[1] + t * (b[1] - a[1]), a[2] + t * (b[2] - a[2])};
}

double segmentDistance(DxfPoint2 p, DxfPoint2 a, DxfPoint2 b)
{
    double dx = b.x - a.x, dy = b.y - a.y;
    double length2 = dx * dx + dy * dy;
    // t projects p onto the line and is clamped to the segment, so beyond an end the distance is
    // to that endpoint. Example: a=(0,0), b=(10,0), p=(15,3) gives t=1.5, clamped to 1, distance
    // hypot(5,3). A zero-length segment gives t=0, the distance to a.
    double t = length2 > 0 ? std::clamp(((p.x - a.x) * dx + (p.y - a.y) * dy) / length2, 0.0, 1.0) : 0.0;
    return std::hypot(p.x - (a.x + t * dx), p.y - (a.y + t * dy));
}

bool insideQuad(DxfPoint2 p, const DxfPoint2 (&corners)[4])
{
    bool inside = false;
    // Even-odd test: the state flips for each edge crossed by a ray from p towards +x. Edges whose
    // ends share a y fail the first test, so the division never has a zero denominator.
    for (int i = 0, j = 3; i < 4; j = i++) {
        const DxfPoint2 &a = corners[i], &b = corners[j];
        if ((a.y > p.y) != (b.y > p.y) && p.x < (b.x - a.x) * (p.y - a.y) / (b.y - a.y) + a.x) inside = !inside;
    }
    return inside;
}

bool touches(const DxfShape& shape, const DxfBox& window)
{
    // The bounding boxes decide first: no overlap means no touch, and a shape whose box lies in
    // the window touches it.
    if (!window.intersects(shape.box)) return false;
    if (window.contains(shape.box)) return true;
    for (const auto& path : shape.paths) {
        // A path of one point is a point and is tested by containment.
        if (path.size() == 1 && window.contains(path.front())) return true;
        for (std::size_t i = 1; i < path.size(); ++i)
            if (segmentTouches(path[i - 1], path[i], window)) return true;
    }
    if (shape.text) {
        const auto& corners = shape.text->corners;
        for (int i = 0; i < 4; ++i)
            if (segmentTouches(corners[i], corners[(i + 1) % 4], window)) return true;
        // A window lying wholly inside a text's outline crosses none of its edges; one window
        // corner inside the quad catches that case.
        if (insideQuad({window.minX, window.minY}, corners)) return true;
    }
    return shape.marker && window.contains(*shape.marker);
}

double distance(const DxfShape& shape, DxfPoint2 p)
{
    // A shape with no paths, text or marker stays at infinity, so shapeAt never picks it.
    double best = std::numeric_limits<double>::infinity();
    for (const auto& path : shape.paths) {
        if (path.size() == 1) best = std::min(best, std::hypot(p.x - path[0].x, p.y - path[0].y));
        for (std::size_t i = 1; i < path.size(); ++i) best = std::min(best, segmentDistance(p, path[i - 1], path[i]));
    }
    if (shape.text) {
        // A point inside the text's outline is at distance zero and ends the search.
        if (insideQuad(p, shape.text->corners)) return 0;
        const auto& corners = shape.text->corners;
        for (int i = 0; i < 4; ++i) best = std::min(best, segmentDistance(p, corners[i], corners[(i + 1) % 4]));
    }
    if (shape.marker) best = std::min(best, std::hypot(p.x - shape.marker->x, p.y - shape.marker->y));
    return best;
}

}  // namespace

std::vector<std::int32_t> shapesInside(const std::vector<DxfShape>& shapes, const DxfBox& window)
{
    std::vector<std::int32_t> ids;
    for (const DxfShape& shape : shapes)
        if (shape.pickable && window.contains(shape.box)) ids.push_back(shape.id);
    return ids;
}

std::vector<std::int32_t> shapesCrossing(const std::vector<DxfShape>& shapes, const DxfBox& window)
{
    std::vector<std::int32_t> ids;
    for (const DxfShape& shape : shapes)
        if (shape.pickable && touches(shape, window)) ids.push_back(shape.id);
    return ids;
}

std::int32_t shapeAt(const std::vector<DxfShape>& shapes, DxfPoint2 p, double tolerance)
{
    // 0 stands for no shape. best starts at the tolerance, so only shapes within it are taken, and
    // <= lets a later shape at the same distance replace an earlier one.
    std::int32_t found = 0;
    double best = tolerance;
    for (const DxfShape& shape : shapes) {
        if (!shape.pickable) continue;
        double d = distance(shape, p);
        if (d <= best) {
            best = d;
            found = shape.id;
        }
    }
    return found;
}

std::vector<DxfPiece> ruleSegments(const DxfDrawing& drawing, std::int32_t id)
{
    std::vector<DxfPiece> segments;
    // The world id may be a placed entity; its type and group codes are read from the source
    // entity in its block.
    const std::int32_t source = worldSource(drawing, id);
    const std::string_view type = drawing.typeName(source);
    if (type == "LINE") {
        // The drawing's own entities get the identity transform; a missing endpoint reads as the
        // origin.
        const DxfTransform world = drawing.placements().transform(id);
        segments.push_back(DxfPiece{id, world.apply(drawing.point(source, 10).value_or(HostPoint{})),
                                    world.apply(drawing.point(source, 11).value_or(HostPoint{}))});
    } else if (type == "LWPOLYLINE" || drawing.className(source) == u"AcDb2dPolyline") {
        // worldVertices already returns world coordinates as flat x, y pairs.
        HostCoordinates xy = worldVertices(drawing, id);
        // Bit 1 of group 70 closes the polyline: repeating the first vertex at the end adds the
        // closing edge. Example: three vertices give six values, eight after closing, and k=0, 2,
        // 4 yield three pieces.
        if ((drawing.integer(source, 70).value_or(0) & 1) != 0 && xy.size() >= 2) {
            xy.push_back(xy[0]);
            xy.push_back(xy[1]);
        }
        // k + 3 < size needs two whole vertices, so a polyline of one vertex gives no piece;
        // pieces lie at z 0.
        for (std::size_t k = 0; k + 3 < xy.size(); k += 2)
            segments.push_back(DxfPiece{id, {xy[k], xy[k + 1], 0}, {xy[k + 2], xy[k + 3], 0}});
    }
    return segments;
}

DxfPicked shapesCutByWindow(const DxfDrawing& drawing, const std::vector<DxfShape>& shapes, const DxfBox& window)
{
    DxfPicked picked;
    for (const DxfShape& shape : shapes) {
        // Shapes that are not pickable or whose box misses the window give nothing.
        if (!shape.pickable || !window.intersects(shape.box)) continue;
        // A shape whose box lies wholly inside is taken whole and not cut.
        if (window.contains(shape.box)) {
            picked.ids.push_back(shape.id);
            continue;
        }
        // Only lines and polylines give segments, so a text or other shape only partly inside adds
        // nothing.
        for (const DxfPiece& segment : ruleSegments(drawing, shape.id)) {
            const auto stretch = insideStretch({segment.st[0], segment.st[1]}, {segment.ed[0], segment.ed[1]}, window);
            // Skips segments that miss the window and those that only touch it at one point.
            if (!stretch || stretch->first >= stretch->second) continue;
            // The clip is done in x, y; the piece's ends are found by the same t along the full 3D
            // segment.
            picked.pieces.push_back(DxfPiece{shape.id, along(segment.st, segment.ed, stretch->first),
                                             along(segment.st, segment.ed, stretch->second)});
        }
    }
    return picked;
}

DxfPicked pickCutByWindow(const DxfDrawing& drawing, const EntityFilter& filter, double x1, double y1, double x2,
                          double y2)
{
    return shapesCutByWindow(drawing, dxfShapes(drawing, filter), DxfBox::spanning({x1, y1}, {x2, y2}));
}

DxfBox extents(const std::vector<DxfShape>& shapes)
{
    DxfBox box;
    // Unites the boxes of every shape, pickable or not.
    for (const DxfShape& shape : shapes) box.add(shape.box);
    return box;
}

std::vector<std::int32_t> pickAll(const DxfDrawing& drawing, const EntityFilter& filter)
{
    std::vector<std::int32_t> ids;
    for (std::int32_t id : drawing.placements().world(drawing))
        if (filter.matches(drawing.typeName(worldSource(drawing, id)))) ids.push_back(id);
    return ids;
}

std::vector<std::int32_t> pickInsideWindow(const DxfDrawing& drawing, const EntityFilter& filter, double x1, double y1,
                                           double x2, double y2)
{
    return shapesInside(dxfShapes(drawing, filter), DxfBox::spanning({x1, y1}, {x2, y2}));
}

}  // namespace qorvel
