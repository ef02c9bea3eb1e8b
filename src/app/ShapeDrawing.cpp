#include "ShapeDrawing.h"

#include <QPainter>
#include <QPolygonF>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace qorvel {

namespace {

constexpr double smallestTextPixels = 4.0;  // below this a text is drawn as its box

const QColor otherColour(110, 115, 120);
const QColor pickedTextFill(255, 200, 40, 70);

const QColor& shapeColour(const DxfShape& shape, bool picked)
{
    return picked ? pickedColour : shape.pickable ? pickableColour : otherColour;
}

QString fromUtf16(const std::u16string& text)
{
    return QString::fromUtf16(text.data(), static_cast<qsizetype>(text.size()));
}

}  // namespace

ShapeDrawing::ShapeDrawing(const std::vector<DxfShape>& shapes) : shapes_(shapes), index_(shapes) {}

void ShapeDrawing::paint(QPainter& painter, const QRect& area, const ViewTransform& view, const std::vector<bool>& picked)
{
    const DxfBox visible = DxfBox::spanning(view.toDrawing(area.topLeft()), view.toDrawing(area.bottomRight() + QPoint(1, 1)));
    const std::vector<std::uint32_t> seen = index_.meeting(visible);

    if (marks_.size() != area.size()) marks_ = QImage(area.size(), QImage::Format_ARGB32_Premultiplied);
    marks_.fill(Qt::transparent);
    bool marked = false;
    std::vector<std::uint32_t> whole;
    for (std::uint32_t i : seen) {
        const DxfShape& shape = shapes_[i];
        const DxfBox& box = shape.box;
        if (shape.marker || (box.maxX - box.minX) * view.scale >= 1 || (box.maxY - box.minY) * view.scale >= 1) {
            whole.push_back(i);
            continue;
        }
        // Under a pixel: the pixel it lies in.
        const QPointF at = view.toScreen({(box.minX + box.maxX) / 2, (box.minY + box.maxY) / 2}) - area.topLeft();
        const int x = static_cast<int>(std::floor(at.x())), y = static_cast<int>(std::floor(at.y()));
        if (x < 0 || y < 0 || x >= marks_.width() || y >= marks_.height()) continue;
        reinterpret_cast<QRgb*>(marks_.scanLine(y))[x] = shapeColour(shape, picked[i]).rgba();
        marked = true;
    }
    if (marked) painter.drawImage(area.topLeft(), marks_);
    for (std::uint32_t i : whole) paintShape(painter, shapes_[i], view, picked[i]);
}

void ShapeDrawing::paintShape(QPainter& painter, const DxfShape& shape, const ViewTransform& view, bool picked) const
{
    const QColor& colour = shapeColour(shape, picked);
    painter.setPen(QPen(colour, picked ? 2.0 : 1.0, picked ? Qt::DashLine : Qt::SolidLine));
    for (const auto& path : shape.paths) {
        QPolygonF polygon;
        polygon.reserve(static_cast<qsizetype>(path.size()));
        for (DxfPoint2 p : path) polygon << view.toScreen(p);
        painter.drawPolyline(polygon);
    }
    if (shape.marker) {
        const QPointF p = view.toScreen(*shape.marker);
        painter.drawLine(p + QPointF(-3, -3), p + QPointF(3, 3));
        painter.drawLine(p + QPointF(-3, 3), p + QPointF(3, -3));
    }
    if (shape.text) paintText(painter, *shape.text, view, colour, picked);
}

// Every line of the text; a picked one on a highlight, still legible; one too
// small to read as its box.
void ShapeDrawing::paintText(QPainter& painter, const DxfShapeText& text, const ViewTransform& view,
                             const QColor& colour, bool picked) const
{
    const double pixels = text.height * view.scale;
    QPolygonF box;
    for (DxfPoint2 corner : text.corners) box << view.toScreen(corner);
    if (picked) {
        painter.save();
        painter.setPen(Qt::NoPen);
        painter.setBrush(pickedTextFill);
        painter.drawPolygon(box);
        painter.restore();
    }
    if (pixels < smallestTextPixels) {
        painter.setPen(colour);
        painter.drawPolygon(box);
        return;
    }
    painter.save();
    painter.translate(view.toScreen(text.origin));
    painter.rotate(-text.angle * 180.0 / std::numbers::pi);
    QFont font = painter.font();
    font.setPixelSize(std::max(1, static_cast<int>(std::lround(pixels))));
    painter.setFont(font);
    painter.setPen(colour);
    const QStringList lines = fromUtf16(text.string).split(QLatin1Char('\n'));
    for (qsizetype k = 0; k < lines.size(); ++k)
        painter.drawText(QPointF(0, static_cast<double>(k) * text.lineSpacing * view.scale), lines[k]);
    painter.restore();
}

}  // namespace qorvel
