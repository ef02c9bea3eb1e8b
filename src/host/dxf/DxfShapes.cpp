/*
 * Turns each model-space entity into a DxfShape for drawing and picking. Lines, polylines, circles
 * and arcs become point paths, TEXT, ATTRIB and MTEXT become rotated boxes with an estimated
 * width, and any other entity with a group 10 point becomes a marker. dxfShapes walks the ids from
 * placements.world in order. An entity placed through an INSERT is built by shapeOf from its
 * source entity and then moved by placedShape through the copy's transform. Each shape's box is
 * filled by addToBox from its paths, text corners and marker, and DxfBox skips non-finite points,
 * so a shape with none of these keeps an empty box.
 */
#include "DxfShapes.h"

#include "DxfPlacements.h"
#include "DxfText.h"

#include <algorithm>
#include <cmath>

namespace qorvel {

namespace {

constexpr double pi = 3.14159265358979323846;
// A full circle becomes 64 segments; arc gives a partial sweep its share of them, never fewer than
// two.
constexpr int circleSegments = 64;

DxfPoint2 flat(const HostPoint& p) { return {p[0], p[1]}; }

DxfPoint2 offset(DxfPoint2 origin, double dx, double dy, double angle)
{
    // Rotates (dx, dy) by angle radians counter-clockwise and adds the result to origin; with
    // angle 0 it is a plain shift.
    return {origin.x + dx * std::cos(angle) - dy * std::sin(angle), origin.y + dx * std::sin(angle) + dy * std::cos(angle)};
}

bool isWide(char16_t c)
{
    // A UTF-16 code unit from 0x1100 upward counts as a full character width, except units from
    // 0xFF61 to 0xFF9F; everything below 0x1100 counts as narrow.
    return c >= 0x1100 && !(c >= 0xFF61 && c <= 0xFF9F);
}

double estimatedWidth(const std::u16string& text, double height, double widthFactor)
{
    // Narrow units count 0.6 of the height and wide ones 1.0. Low surrogates are skipped, so a
    // pair counts once, through its high half, which is wide. Example: "AB" at height 2.5 and
    // factor 1 gives 1.2 × 2.5 = 3.
    double units = 0;
    for (char16_t c : text)
        if (!(c >= 0xDC00 && c <= 0xDFFF)) units += isWide(c) ? 1.0 : 0.6;
    return units * height * widthFactor;
}

std::vector<DxfPoint2> arc(DxfPoint2 centre, double radius, double startDegrees, double endDegrees)
{
    // The sweep is made positive by whole turns, so an arc from 350 to 10 degrees sweeps 20, and
    // equal start and end give a full circle. For 20 degrees, steps is max(2, int(64 × 20 / 360) =
    // 3) = 3, which gives four points including both ends.
    double sweep = endDegrees - startDegrees;
    while (sweep <= 0) sweep += 360;
    int steps = std::max(2, static_cast<int>(circleSegments * sweep / 360));
    std::vector<DxfPoint2> points;
    for (int i = 0; i <= steps; ++i) {
        double a = (startDegrees + sweep * i / steps) * pi / 180;
        points.push_back({centre.x + radius * std::cos(a), centre.y + radius * std::sin(a)});
    }
    return points;
}

std::vector<DxfPoint2> vertexPath(const HostCoordinates& coordinates, bool closed)
{
    std::vector<DxfPoint2> path;
    // Reads x, y pairs from the flat coordinate list; an odd last value is ignored.
    for (std::size_t i = 0; i + 1 < coordinates.size(); i += 2) path.push_back({coordinates[i], coordinates[i + 1]});
    // A closed path repeats its first point only when it has at least three points, so a closed
    // two-vertex polyline stays a single segment.
    if (closed && path.size() > 2) path.push_back(path.front());
    return path;
}

void setCorners(DxfShapeText& text, double depth = 0)
{
    // Corners go counter-clockwise from bottom left in the text's own frame. depth reaches below
    // the first baseline to cover later lines, height reaches above it, and both are turned by
    // angle around origin.
    text.corners[0] = offset(text.origin, 0, -depth, text.angle);
    text.corners[1] = offset(text.origin, text.width, -depth, text.angle);
    text.corners[2] = offset(text.origin, text.width, text.height, text.angle);
    text.corners[3] = offset(text.origin, 0, text.height, text.angle);
}

DxfShapeText textShape(const DxfDrawing& drawing, std::int32_t id)
{
    DxfShapeText text;
    text.string = textString(drawing, id);
    // A missing height or width factor falls back to 1, and a missing rotation to 0 degrees.
    text.height = drawing.real(id, 40).value_or(1.0);
    double widthFactor = drawing.real(id, 41).value_or(1.0);
    text.angle = drawing.real(id, 50).value_or(0.0) * pi / 180;
    text.width = estimatedWidth(text.string, text.height, widthFactor);
    std::int64_t horizontal = drawing.integer(id, 72).value_or(0);
    const std::string_view type = drawing.typeName(id);
    // Attributes take their vertical alignment from 74, other texts from 73.
    std::int64_t vertical = drawing.integer(id, type == "ATTRIB" || type == "ATTDEF" ? 74 : 73).value_or(0);
    DxfPoint2 insertion = flat(textInsertionPoint(drawing, id));
    DxfPoint2 alignment = flat(textAlignmentPoint(drawing, id));

    if ((horizontal == 3 || horizontal == 5) && vertical == 0) {
        // Aligned and fit texts run from the insertion to the alignment point.
        double dx = alignment.x - insertion.x, dy = alignment.y - insertion.y;
        double length = std::hypot(dx, dy);
        // A zero-length span keeps the estimated width and the rotation from group 50.
        if (length > 0) {
            text.width = length;
            text.angle = std::atan2(dy, dx);
        }
        text.origin = insertion;
    } else if (horizontal == 0 && vertical == 0) {
        text.origin = insertion;
    } else {
        // Example: with width 6, height 2, horizontal 1 and vertical 2, the alignment point is
        // shifted by (-3, -1) in the text's frame, which centres the box on it. Horizontal 4
        // centres vertically whatever vertical holds.
        double dx = horizontal == 1 || horizontal == 4 ? -text.width / 2 : horizontal == 2 ? -text.width : 0;
        double dy = vertical == 3 ? -text.height : vertical == 2 || horizontal == 4 ? -text.height / 2 : 0;
        text.origin = offset(alignment, dx, dy, text.angle);
    }
    setCorners(text);
    return text;
}

// An MTEXT as the block of all its lines, placed by its attachment point
// (71: 1 top left ... 9 bottom right).
DxfShapeText mtextShape(const DxfDrawing& drawing, std::int32_t id)
{
    DxfShapeText text;
    text.string = textString(drawing, id);
    // textHeight gives 0 for a missing height; any value not above 0 is replaced by 1.
    text.height = textHeight(drawing, id) > 0 ? textHeight(drawing, id) : 1.0;
    text.angle = drawing.real(id, 50).value_or(0.0) * pi / 180;
    // Baselines are 5/3 of the height apart, so three lines of height 3 span 3 + 2 × 5 = 13.
    text.lineSpacing = text.height * 5.0 / 3.0;
    // Measures each LF-separated line and keeps the widest. An empty string still runs once. For
    // the last line, find gives npos, which min turns into the size.
    for (std::size_t start = 0; start <= text.string.size();) {
        const std::size_t end = std::min(text.string.find(u'\n', start), text.string.size());
        text.width = std::max(text.width, estimatedWidth(text.string.substr(start, end - start), text.height, 1.0));
        start = end + 1;
    }
    const auto lines = static_cast<double>(std::count(text.string.begin(), text.string.end(), u'\n') + 1);
    const double blockHeight = text.height + (lines - 1) * text.lineSpacing;
    // An attachment outside 1 to 9 is clamped. Column 0, 1, 2 is left, centre, right, and row 0,
    // 1, 2 is top, middle, bottom. Example: attachment 5 with one line puts the origin half the
    // width left and half the height below the insertion point, while attachment 1 puts the first
    // baseline one height below it.
    const std::int64_t attachment = std::clamp<std::int64_t>(textAlignment(drawing, id), 1, 9);
    const auto column = static_cast<double>((attachment - 1) % 3);
    const auto row = static_cast<double>((attachment - 1) / 3);
    text.origin = offset(flat(textInsertionPoint(drawing, id)), -column * text.width / 2,
                         row * blockHeight / 2 - text.height, text.angle);
    // The depth of the lines below the first makes the corners span the whole block.
    setCorners(text, (lines - 1) * text.lineSpacing);
    return text;
}

void addToBox(DxfShape& shape)
{
    for (const auto& path : shape.paths)
        for (DxfPoint2 p : path) shape.box.add(p);
    if (shape.text)
        for (DxfPoint2 p : shape.text->corners) shape.box.add(p);
    if (shape.marker) shape.box.add(*shape.marker);
}

DxfShape shapeOf(const DxfDrawing& drawing, std::int32_t id)
{
    DxfShape shape;
    shape.id = id;
    std::string_view type = drawing.typeName(id);
    if (type == "LINE") {
        shape.paths.push_back({flat(drawing.point(id, 10).value_or(HostPoint{})),
                               flat(drawing.point(id, 11).value_or(HostPoint{}))});
    } else if (type == "LWPOLYLINE" || type == "POLYLINE") {
        // Bit 1 of group 70 closes the polyline.
        shape.paths.push_back(vertexPath(drawing.vertices(id), drawing.integer(id, 70).value_or(0) & 1));
    } else if (type == "CIRCLE" || type == "ARC") {
        DxfPoint2 centre = flat(drawing.point(id, 10).value_or(HostPoint{}));
        double radius = drawing.real(id, 40).value_or(0);
        // An ARC missing 50 starts at 0 degrees, and one missing 51 runs to 360.
        shape.paths.push_back(type == "CIRCLE" ? arc(centre, radius, 0, 360)
                                               : arc(centre, radius, drawing.real(id, 50).value_or(0),
                                                     drawing.real(id, 51).value_or(360)));
    } else if (type == "TEXT" || type == "ATTRIB") {
        shape.text = textShape(drawing, id);
    } else if (type == "MTEXT") {
        shape.text = mtextShape(drawing, id);
    } else if (auto location = drawing.point(id, 10)) {
        // Any other type with a group 10 point is drawn as a marker at that point; a type without
        // one gets no geometry and an empty box.
        shape.marker = flat(*location);
    }
    addToBox(shape);
    return shape;
}

// A block's entity where an INSERT places it.
DxfShape placedShape(const DxfDrawing& drawing, std::int32_t id, std::int32_t source, const DxfTransform& transform)
{
    // The shape is built from the source entity in block coordinates and then given the placed id,
    // so each placement of one block entity keeps its own id.
    DxfShape shape = shapeOf(drawing, source);
    shape.id = id;
    auto move = [&](DxfPoint2& p) {
        // Points are moved as 3D points with z 0, and the resulting z is dropped.
        const HostPoint q = transform.apply({p.x, p.y, 0});
        p = {q[0], q[1]};
    };
    for (auto& path : shape.paths)
        for (DxfPoint2& p : path) move(p);
    if (shape.text) {
        DxfShapeText& text = *shape.text;
        move(text.origin);
        for (DxfPoint2& p : text.corners) move(p);
        // Angle, width and height are measured again from the moved corners, so scaling, rotation
        // and mirroring in the transform show in them; origin is moved as a point.
        text.angle = std::atan2(text.corners[1].y - text.corners[0].y, text.corners[1].x - text.corners[0].x);
        text.width = std::hypot(text.corners[1].x - text.corners[0].x, text.corners[1].y - text.corners[0].y);
        text.height = std::hypot(text.corners[3].x - text.corners[0].x, text.corners[3].y - text.corners[0].y);
    }
    if (shape.marker) move(*shape.marker);
    // The box from shapeOf holds block coordinates, so it is cleared before addToBox refills it
    // from the moved geometry.
    shape.box = DxfBox();
    addToBox(shape);
    return shape;
}

}  // namespace

DxfBox DxfBox::spanning(DxfPoint2 a, DxfPoint2 b)
{
    DxfBox box;
    box.add(a);
    box.add(b);
    return box;
}

void DxfBox::add(DxfPoint2 p)
{
    // Non-finite points are skipped, so an infinite or NaN coordinate never stretches or fills the
    // box.
    if (!std::isfinite(p.x) || !std::isfinite(p.y)) return;
    // The first finite point sets both bounds; otherwise min and max would start from the zero
    // defaults.
    if (empty) {
        minX = maxX = p.x;
        minY = maxY = p.y;
        empty = false;
        return;
    }
    minX = std::min(minX, p.x);
    maxX = std::max(maxX, p.x);
    minY = std::min(minY, p.y);
    maxY = std::max(maxY, p.y);
}

void DxfBox::add(const DxfBox& other)
{
    // An empty box adds nothing; otherwise its two corners go through the point overload.
    if (other.empty) return;
    add(DxfPoint2{other.minX, other.minY});
    add(DxfPoint2{other.maxX, other.maxY});
}

bool DxfBox::contains(DxfPoint2 p) const
{
    // Edges count as inside; an empty box contains nothing.
    return !empty && p.x >= minX && p.x <= maxX && p.y >= minY && p.y <= maxY;
}

bool DxfBox::contains(const DxfBox& inner) const
{
    return !empty && !inner.empty && inner.minX >= minX && inner.maxX <= maxX && inner.minY >= minY && inner.maxY <= maxY;
}

bool DxfBox::intersects(const DxfBox& other) const
{
    // Touching edges count as intersecting; an empty box on either side never intersects.
    return !empty && !other.empty && other.minX <= maxX && other.maxX >= minX && other.minY <= maxY && other.maxY >= minY;
}

std::vector<DxfShape> dxfShapes(const DxfDrawing& drawing, const EntityFilter& filter)
{
    std::vector<DxfShape> shapes;
    const DxfPlacements& placements = drawing.placements();
    std::vector<std::int32_t> ids = placements.world(drawing);
    shapes.reserve(ids.size());
    for (std::int32_t id : ids) {
        const DxfPlacedEntity* placed = placements.find(id);
        // A placed entity takes its geometry from its source and the transform of the copy that
        // placed it; any other id is its own source.
        const std::int32_t source = placed ? placed->source : id;
        shapes.push_back(placed ? placedShape(drawing, id, source, placements.copy(placed->copy).transform)
                                : shapeOf(drawing, id));
        // The filter sees the source's type, so an entity inside a block is pickable by its own
        // type, not as an INSERT.
        shapes.back().pickable = filter.matches(drawing.typeName(source));
    }
    return shapes;
}

}  // namespace qorvel
