/*
 * Draws the DXF shapes of a view, giving each shape one of three styles: dim when not pickable,
 * plain when pickable, and dashed and thicker when picked. paint asks the spatial index for the
 * shapes meeting the visible area, then sorts them into sub-pixel dots on an offscreen image, line
 * lists batched by style, and shapes drawn one at a time. It paints the image, the text
 * highlights, the batched lines and then the one-by-one shapes, in that order, so later layers lie
 * on top.
 */
#include "ShapeDrawing.h"

#include <QPainter>
#include <QPolygonF>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <utility>

namespace qorvel {

namespace {

// Example: a text 2.5 units high at 1.5 pixels per unit is 3.75 pixels tall, so only its box is
// drawn.
constexpr double smallestTextPixels = 4.0;  // below this a text is drawn as its box

const QColor otherColour(110, 115, 120);
const QColor pickedTextFill(255, 200, 40, 70);

// How a shape is drawn: dim, plain, or picked.
enum Style { otherStyle, pickableStyle, pickedStyle, styleCount };

const QColor& styleColour(int style)
{
    return style == pickedStyle ? pickedColour : style == pickableStyle ? pickableColour : otherColour;
}

QPen stylePen(int style)
{
    return style == pickedStyle ? QPen(pickedColour, 2.0, Qt::DashLine) : QPen(styleColour(style), 1.0);
}

QString fromUtf16(const std::u16string& text)
{
    return QString::fromUtf16(text.data(), static_cast<qsizetype>(text.size()));
}

QPolygonF screenBox(const DxfShapeText& text, const ViewTransform& view)
{
    QPolygonF box;
    for (DxfPoint2 corner : text.corners) box << view.toScreen(corner);
    return box;
}

void addEdges(std::vector<QLineF>& lines, const QPolygonF& polygon, bool closed)
{
    for (qsizetype k = 1; k < polygon.size(); ++k) lines.emplace_back(polygon[k - 1], polygon[k]);
    // Closing adds the edge from the last point back to the first; a four-corner text box gives
    // four edges, and two points give one.
    if (closed && polygon.size() > 2) lines.emplace_back(polygon.back(), polygon.front());
}

}  // namespace

ShapeDrawing::ShapeDrawing(const std::vector<DxfShape>& shapes)
    : shapes_(shapes), index_(shapes), markable_(shapes.size()), pickable_(shapes.size())
{
    for (std::size_t i = 0; i < shapes.size(); ++i) {
        // Markers are never reduced to a dot; they keep their fixed-size cross at any zoom.
        markable_[i] = !shapes[i].marker;
        pickable_[i] = shapes[i].pickable;
    }
}

// Marks first, then the lines and unreadable texts of each style in one
// call, then one at a time what needs more: readable texts and markers.
void ShapeDrawing::paint(QPainter& painter, const QRect& area, const ViewTransform& view, const std::vector<bool>& picked)
{
    // bottomRight is the last pixel inside the area, so adding one pixel reaches the area's far
    // edge.
    const DxfBox visible = DxfBox::spanning(view.toDrawing(area.topLeft()), view.toDrawing(area.bottomRight() + QPoint(1, 1)));
    const std::vector<std::uint32_t> seen = index_.meeting(visible);

    if (marks_.size() != area.size()) marks_ = QImage(area.size(), QImage::Format_ARGB32_Premultiplied);
    // The image is reused while the area keeps its size, but it is cleared on every paint.
    marks_.fill(Qt::transparent);
    auto* const pixels = reinterpret_cast<QRgb*>(marks_.bits());
    // Rows may be padded, so the stride comes from bytesPerLine rather than from the width.
    const qsizetype pixelsPerLine = marks_.bytesPerLine() / static_cast<qsizetype>(sizeof(QRgb));
    const QRgb markColours[styleCount] = {otherColour.rgba(), pickableColour.rgba(), pickedColour.rgba()};
    bool marked = false;
    std::vector<QLineF> lines[styleCount];
    std::vector<QPolygonF> highlights;
    std::vector<std::pair<std::uint32_t, int>> oneByOne;  // shape, style
    for (std::uint32_t i : seen) {
        const int style = picked[i] ? pickedStyle : pickable_[i] ? pickableStyle : otherStyle;
        const ShapeIndex::Box& box = index_.box(i);
        // Example: a box 1.5 by 1.0 units at scale 0.5 spans 0.75 by 0.5 pixels, so it becomes a
        // single pixel.
        if (markable_[i] && (box.maxX - box.minX) * view.scale < 1 && (box.maxY - box.minY) * view.scale < 1) {
            // Under a pixel: the pixel it lies in.
            const QPointF at = view.toScreen({(box.minX + box.maxX) / 2, (box.minY + box.maxY) / 2}) - area.topLeft();
            const int x = static_cast<int>(std::floor(at.x())), y = static_cast<int>(std::floor(at.y()));
            // A centre that falls outside the area draws nothing.
            if (x < 0 || y < 0 || x >= marks_.width() || y >= marks_.height()) continue;
            pixels[y * pixelsPerLine + x] = markColours[style];
            marked = true;
            continue;
        }
        const DxfShape& shape = shapes_[i];
        // Markers, and texts readable at this zoom, are drawn individually in the last pass.
        if (shape.marker || (shape.text && shape.text->height * view.scale >= smallestTextPixels)) {
            oneByOne.emplace_back(i, style);
            continue;
        }
        for (const auto& path : shape.paths) {
            QPolygonF polygon;
            polygon.reserve(static_cast<qsizetype>(path.size()));
            for (DxfPoint2 p : path) polygon << view.toScreen(p);
            // Paths are drawn as open polylines; only the text box below is closed.
            addEdges(lines[style], polygon, false);
        }
        if (shape.text) {
            const QPolygonF box = screenBox(*shape.text, view);
            addEdges(lines[style], box, true);
            if (style == pickedStyle) highlights.push_back(box);
        }
    }
    if (marked) painter.drawImage(area.topLeft(), marks_);
    painter.setPen(Qt::NoPen);
    painter.setBrush(pickedTextFill);
    for (const QPolygonF& box : highlights) painter.drawPolygon(box);
    painter.setBrush(Qt::NoBrush);
    // Picked lines come last, so they lie on top of the other styles.
    for (int style = 0; style < styleCount; ++style) {
        painter.setPen(stylePen(style));
        painter.drawLines(lines[style].data(), static_cast<int>(lines[style].size()));
    }
    for (const auto& [i, style] : oneByOne) {
        if (shapes_[i].marker) paintMarker(painter, *shapes_[i].marker, view, style);
        else paintText(painter, *shapes_[i].text, view, style);
    }
}

// A location drawn as a cross, whatever the zoom.
void ShapeDrawing::paintMarker(QPainter& painter, DxfPoint2 marker, const ViewTransform& view, int style) const
{
    painter.setPen(stylePen(style));
    const QPointF p = view.toScreen(marker);
    painter.drawLine(p + QPointF(-3, -3), p + QPointF(3, 3));
    painter.drawLine(p + QPointF(-3, 3), p + QPointF(3, -3));
}

// Every line of a text large enough to read; a picked one on a highlight, still legible.
void ShapeDrawing::paintText(QPainter& painter, const DxfShapeText& text, const ViewTransform& view, int style) const
{
    // Saved and restored so that the translation, rotation and font do not carry over into later
    // shapes.
    painter.save();
    if (style == pickedStyle) {
        painter.setPen(Qt::NoPen);
        painter.setBrush(pickedTextFill);
        painter.drawPolygon(screenBox(text, view));
    }
    painter.translate(view.toScreen(text.origin));
    // The angle is in radians and Qt rotates in degrees, with the sign reversed.
    painter.rotate(-text.angle * 180.0 / std::numbers::pi);
    QFont font = painter.font();
    // At least one pixel; for example, a height of 2.5 at scale 4 gives 10 pixels.
    font.setPixelSize(std::max(1, static_cast<int>(std::lround(text.height * view.scale))));
    painter.setFont(font);
    painter.setPen(styleColour(style));
    const QStringList lines = fromUtf16(text.string).split(QLatin1Char('\n'));
    for (qsizetype k = 0; k < lines.size(); ++k)
        painter.drawText(QPointF(0, static_cast<double>(k) * text.lineSpacing * view.scale), lines[k]);
    painter.restore();
}

}  // namespace qorvel
