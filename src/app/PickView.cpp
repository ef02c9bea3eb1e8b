#include "PickView.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QWheelEvent>

#include <algorithm>
#include <cmath>

namespace qorvel {

namespace {

constexpr int dragThreshold = 4;       // pixels a press must move to become a drag
constexpr double pickTolerance = 5.0;  // pixels around the cursor a click reaches
constexpr double fitMargin = 0.9;
constexpr double wheelStep = 1.2;
constexpr double smallestScale = 1e-9;  // pixels per drawing unit: zooming stops short of nothing or infinity
constexpr double largestScale = 1e9;
constexpr double smallestTextPixels = 4.0;  // below this a text is drawn as its box

const QColor background(33, 40, 48);
const QColor pickableColour(230, 230, 230);
const QColor otherColour(110, 115, 120);
const QColor pickedColour(255, 200, 40);
const QColor windowFill(40, 120, 255, 50);
const QColor crossingFill(40, 200, 80, 50);

QString fromUtf16(const std::u16string& text)
{
    return QString::fromUtf16(text.data(), static_cast<qsizetype>(text.size()));
}

}  // namespace

std::optional<std::vector<std::int32_t>> PickView::pick(QWidget* parent, const DxfDrawing& drawing,
                                                        const EntityFilter& filter, double tolerance)
{
    PickView view(drawing, filter, parent, tolerance);
    if (view.exec() != QDialog::Accepted) return std::nullopt;
    return view.picked();
}

PickView::PickView(const DxfDrawing& drawing, const EntityFilter& filter, QWidget* parent, double tolerance)
    : QDialog(parent), shapes_(dxfShapes(drawing, filter)), tables_(drawingTables(drawing, filter, tolerance)),
      picked_(shapes_.size(), false)
{
    indexById_.reserve(shapes_.size());
    for (std::size_t i = 0; i < shapes_.size(); ++i) indexById_.emplace(shapes_[i].id, i);
    setMouseTracking(true);
    setFocusPolicy(Qt::StrongFocus);
    setAttribute(Qt::WA_OpaquePaintEvent);
    resize(1000, 700);
    updateTitle();
}

std::vector<std::int32_t> PickView::picked() const
{
    std::vector<std::int32_t> ids;
    for (std::size_t i = 0; i < shapes_.size(); ++i)
        if (picked_[i]) ids.push_back(shapes_[i].id);
    return ids;
}

QString PickView::statusText() const
{
    return QStringLiteral("選択: %1 個    右へドラッグ: 窓選択 / 左へドラッグ: 交差選択 / クリック: 追加 / "
                          "表の中の空所をクリック: 表全体 / Shift: 除外 / ホイール: 拡大縮小 / "
                          "中ボタンドラッグ: 移動 / Enter・右クリック: 確定 / Esc: 中止")
        .arg(pickedCount_);
}

void PickView::updateTitle()
{
    setWindowTitle(QStringLiteral("図形を選択 (%1 個)").arg(pickedCount_));
}

QPointF PickView::toScreen(DxfPoint2 p) const
{
    return {width() / 2.0 + (p.x - centre_.x) * scale_, height() / 2.0 - (p.y - centre_.y) * scale_};
}

DxfPoint2 PickView::toDrawing(QPointF p) const
{
    return {centre_.x + (p.x() - width() / 2.0) / scale_, centre_.y - (p.y() - height() / 2.0) / scale_};
}

void PickView::fitToDrawing()
{
    DxfBox box = extents(shapes_);
    if (box.empty) return;
    centre_ = {(box.minX + box.maxX) / 2, (box.minY + box.maxY) / 2};
    double w = std::max(box.maxX - box.minX, 1e-9), h = std::max(box.maxY - box.minY, 1e-9);
    scale_ = fitMargin * std::min(width() / w, height() / h);
    if (!std::isfinite(scale_) || scale_ <= 0) scale_ = 1.0;
}

void PickView::mark(const std::vector<std::int32_t>& ids, bool add)
{
    for (std::int32_t id : ids) {
        const auto found = indexById_.find(id);
        if (found == indexById_.end()) continue;
        const std::size_t i = found->second;
        if (picked_[i] == add) continue;
        picked_[i] = add;
        pickedCount_ += add ? 1 : -1;
    }
    updateTitle();
    update();
}

void PickView::resizeEvent(QResizeEvent* event)
{
    QDialog::resizeEvent(event);
    if (!userMoved_) fitToDrawing();
}

void PickView::wheelEvent(QWheelEvent* event)
{
    QPointF at = event->position();
    DxfPoint2 before = toDrawing(at);
    scale_ = std::clamp(scale_ * std::pow(wheelStep, event->angleDelta().y() / 120.0), smallestScale, largestScale);
    DxfPoint2 after = toDrawing(at);
    centre_.x += before.x - after.x;
    centre_.y += before.y - after.y;
    userMoved_ = true;
    update();
}

void PickView::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::RightButton) {
        accept();
    } else if (event->button() == Qt::MiddleButton) {
        panning_ = true;
        pressAt_ = event->position().toPoint();
    } else if (event->button() == Qt::LeftButton) {
        selecting_ = true;
        dragging_ = false;
        pressAt_ = currentAt_ = event->position().toPoint();
    }
}

void PickView::mouseMoveEvent(QMouseEvent* event)
{
    QPoint at = event->position().toPoint();
    if (panning_) {
        centre_.x -= (at.x() - pressAt_.x()) / scale_;
        centre_.y += (at.y() - pressAt_.y()) / scale_;
        pressAt_ = at;
        userMoved_ = true;
        update();
    } else if (selecting_) {
        currentAt_ = at;
        if ((at - pressAt_).manhattanLength() > dragThreshold) dragging_ = true;
        update();
    }
}

void PickView::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() == Qt::MiddleButton) {
        panning_ = false;
        return;
    }
    if (event->button() != Qt::LeftButton || !selecting_) return;
    selecting_ = false;
    currentAt_ = event->position().toPoint();
    bool add = !(event->modifiers() & Qt::ShiftModifier);
    if (dragging_ || (currentAt_ - pressAt_).manhattanLength() > dragThreshold) {
        DxfBox window = DxfBox::spanning(toDrawing(pressAt_), toDrawing(currentAt_));
        mark(currentAt_.x() >= pressAt_.x() ? shapesInside(shapes_, window) : shapesCrossing(shapes_, window), add);
    } else if (std::int32_t id = shapeAt(shapes_, toDrawing(currentAt_), pickTolerance / scale_)) {
        mark({id}, add);
    } else if (const DrawingTable* table = tableAt(tables_, toDrawing(currentAt_))) {
        mark(table->ids, add);
    }
    dragging_ = false;
    update();
}

void PickView::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) accept();
    else if (event->key() == Qt::Key_Escape) reject();
    else QDialog::keyPressEvent(event);
}

void PickView::paintShape(QPainter& painter, const DxfShape& shape, bool picked) const
{
    QColor colour = picked ? pickedColour : shape.pickable ? pickableColour : otherColour;
    QPen pen(colour, picked ? 2.0 : 1.0, picked ? Qt::DashLine : Qt::SolidLine);
    painter.setPen(pen);
    for (const auto& path : shape.paths) {
        QPolygonF polygon;
        polygon.reserve(static_cast<qsizetype>(path.size()));
        for (DxfPoint2 p : path) polygon << toScreen(p);
        painter.drawPolyline(polygon);
    }
    if (shape.marker) {
        QPointF p = toScreen(*shape.marker);
        painter.drawLine(p + QPointF(-3, -3), p + QPointF(3, 3));
        painter.drawLine(p + QPointF(-3, 3), p + QPointF(3, -3));
    }
    if (!shape.text) return;
    const DxfShapeText& text = *shape.text;
    double pixels = text.height * scale_;
    if (pixels < smallestTextPixels || picked) {
        QPolygonF box;
        for (DxfPoint2 corner : text.corners) box << toScreen(corner);
        painter.drawPolygon(box);
        if (pixels < smallestTextPixels) return;
    }
    painter.save();
    painter.translate(toScreen(text.origin));
    painter.rotate(-text.angle * 180.0 / 3.14159265358979323846);
    QFont font = painter.font();
    font.setPixelSize(std::max(1, static_cast<int>(std::lround(pixels))));
    painter.setFont(font);
    painter.setPen(colour);
    painter.drawText(QPointF(0, 0), fromUtf16(text.string));
    painter.restore();
}

void PickView::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), background);
    painter.setRenderHint(QPainter::Antialiasing, false);
    DxfBox visible = DxfBox::spanning(toDrawing(QPointF(0, 0)), toDrawing(QPointF(width(), height())));
    for (std::size_t i = 0; i < shapes_.size(); ++i)
        if (shapes_[i].box.intersects(visible)) paintShape(painter, shapes_[i], picked_[i]);

    if (selecting_ && dragging_) {
        bool window = currentAt_.x() >= pressAt_.x();
        QRect band = QRect(pressAt_, currentAt_).normalized();
        painter.fillRect(band, window ? windowFill : crossingFill);
        painter.setPen(QPen(pickableColour, 1, window ? Qt::SolidLine : Qt::DashLine));
        painter.drawRect(band);
    }
    painter.setPen(pickableColour);
    // Wrapped rather than cut off where the view is narrower than the hint.
    painter.drawText(rect().adjusted(8, 0, -8, -6), Qt::AlignLeft | Qt::AlignBottom | Qt::TextWordWrap, statusText());
}

}  // namespace qorvel
