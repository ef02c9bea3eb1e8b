/*
 * A modal dialog shows a drawing's shapes and lets the user pick entities, whole or as pieces, by
 * click, window drag or crossing drag; pick returns the result. Marking sets a picked flag and a
 * list of pieces for each shape index. picksChanged then recounts them and finds the tables among
 * the picked lines and texts, so their outlines can be drawn. The records and the table locator
 * are read lazily. The centre and scale change with the wheel and middle-button drags, and the
 * view refits on resize until the user has moved it.
 */
#include "PickView.h"

#include "ShapeDrawing.h"

#include "table/TableFinder.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QTimer>
#include <QWheelEvent>

#include <algorithm>
#include <cmath>

namespace qorvel {

namespace {

constexpr int dragThreshold = 4;       // pixels a press must move to become a drag
constexpr double pickTolerance = 5.0;  // pixels around the cursor a click reaches
constexpr double onShapeTolerance = 1.5;  // pixels: a click this near an entity is on it, not in the cell beside it
constexpr int hintMargin = 8;
// The drawing fills 90% of the smaller of the two area-to-extent ratios.
constexpr double fitMargin = 0.9;
constexpr double wheelStep = 1.2;
constexpr double smallestScale = 1e-9;  // pixels per drawing unit: zooming stops short of nothing or infinity
constexpr double largestScale = 1e9;

const QColor background(33, 40, 48);
const QColor outlineColour(255, 120, 40);
const QColor hintBackground(22, 27, 33);
const QColor windowFill(40, 120, 255, 50);
const QColor crossingFill(40, 200, 80, 50);

}  // namespace

std::optional<DxfPicked> PickView::pick(QWidget* parent, const DxfDrawing& drawing, const EntityFilter& filter,
                                        double tolerance)
{
    // Only Accept, given by Enter or the right button, yields picks; Escape or closing gives
    // nullopt.
    PickView view(drawing, filter, parent, tolerance);
    if (view.exec() != QDialog::Accepted) return std::nullopt;
    return view.picked();
}

PickView::PickView(const DxfDrawing& drawing, const EntityFilter& filter, QWidget* parent, double tolerance)
    : QDialog(parent), drawing_(drawing), filter_(filter), tolerance_(tolerance), shapes_(dxfShapes(drawing, filter)),
      shapeDrawing_(std::make_unique<ShapeDrawing>(shapes_)), picked_(shapes_.size(), false), pieces_(shapes_.size())
{
    indexById_.reserve(shapes_.size());
    // Maps each shape id to its index; with duplicate ids, emplace keeps the first.
    for (std::size_t i = 0; i < shapes_.size(); ++i) indexById_.emplace(shapes_[i].id, i);
    setMouseTracking(true);
    setFocusPolicy(Qt::StrongFocus);
    setAttribute(Qt::WA_OpaquePaintEvent);
    resize(1000, 700);
    updateTitle();
}

DxfPicked PickView::picked() const
{
    DxfPicked picks;
    // Whole entities come first, as ids. Pieces are kept only for shapes not picked whole, since a
    // whole pick already covers them.
    for (std::size_t i = 0; i < shapes_.size(); ++i)
        if (picked_[i]) picks.ids.push_back(shapes_[i].id);
    for (std::size_t i = 0; i < shapes_.size(); ++i)
        if (!picked_[i]) picks.pieces.insert(picks.pieces.end(), pieces_[i].begin(), pieces_[i].end());
    return picks;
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

QRect PickView::drawingArea() const
{
    // The hint, wrapped to the width less both margins, sets how much of the bottom the drawing
    // gives up. The max calls keep both the wrap width and the area at least one pixel.
    const QRect hint = fontMetrics().boundingRect(QRect(0, 0, std::max(1, width() - 2 * hintMargin), height()),
                                                  Qt::TextWordWrap, statusText());
    return QRect(0, 0, width(), std::max(1, height() - hint.height() - hintMargin));
}

PickView::~PickView() = default;

ViewTransform PickView::transform(const QRect& area) const { return {QRectF(area).center(), centre_, scale_}; }

QPointF PickView::toScreen(DxfPoint2 p) const { return transform(drawingArea()).toScreen(p); }

DxfPoint2 PickView::toDrawing(QPointF p) const { return transform(drawingArea()).toDrawing(p); }

void PickView::fitToDrawing()
{
    DxfBox box = extents(shapes_);
    // An empty drawing keeps the current centre and scale.
    if (box.empty) return;
    centre_ = {(box.minX + box.maxX) / 2, (box.minY + box.maxY) / 2};
    // A flat extent counts as 1e-9 wide, so a single horizontal line still divides. For example,
    // extents 200 by 100 in a 1000 by 600 area give min(5, 6) × 0.9 = 4.5 pixels per unit.
    double w = std::max(box.maxX - box.minX, 1e-9), h = std::max(box.maxY - box.minY, 1e-9);
    const QRect area = drawingArea();
    scale_ = fitMargin * std::min(area.width() / w, area.height() / h);
    if (!std::isfinite(scale_) || scale_ <= 0) scale_ = 1.0;
}

// Adding takes entities whole and pieces of others; removing drops the
// entities and the pieces named, whole or in pieces.
void PickView::mark(const DxfPicked& picks, bool add)
{
    for (std::int32_t id : picks.ids) {
        const std::size_t i = indexOf(id);
        if (i == shapes_.size()) continue;
        picked_[i] = add;
        if (!add) pieces_[i].clear();
    }
    for (const DxfPiece& piece : picks.pieces) {
        const std::size_t i = indexOf(piece.id);
        if (i == shapes_.size()) continue;
        std::vector<DxfPiece>& pieces = pieces_[i];
        auto same = [&](const DxfPiece& other) { return other.st == piece.st && other.ed == piece.ed; };
        // A piece equals another with the same start and end. Adding never duplicates a piece;
        // removing drops every equal one, and a reversed piece counts as different.
        if (add && std::none_of(pieces.begin(), pieces.end(), same)) pieces.push_back(piece);
        if (!add) pieces.erase(std::remove_if(pieces.begin(), pieces.end(), same), pieces.end());
    }
    picksChanged();
}

// Read once the view is up, so that its first paint does not wait for them.
const DrawingRecords& PickView::records()
{
    // The first call reads the records and builds the table locator from their lines and texts at
    // the tolerance; later calls reuse both.
    if (!records_) {
        records_ = drawingRecords(drawing_, filter_);
        tables_.emplace(records_->lines, records_->texts, tolerance_);
    }
    return *records_;
}

const TableLocator& PickView::tables()
{
    records();
    return *tables_;
}

std::size_t PickView::indexOf(std::int32_t id) const
{
    const auto found = indexById_.find(id);
    return found == indexById_.end() ? shapes_.size() : found->second;
}

// The count, the title and the outlines of the tables among the picks.
void PickView::picksChanged()
{
    pickedCount_ = 0;
    // A shape counts once, whether it is picked whole or only in pieces.
    for (std::size_t i = 0; i < shapes_.size(); ++i)
        if (picked_[i] || !pieces_[i].empty()) ++pickedCount_;
    const DrawingRecords& read = records();
    std::vector<TQorvelLine> lines;
    // Tables are sought among the lines of entities picked whole plus the pieces of the others,
    // and among the texts of entities picked whole.
    for (std::size_t k = 0; k < read.lines.size(); ++k)
        if (picked_[indexOf(read.lineOwners[k])]) lines.push_back(read.lines[k]);
    for (std::size_t i = 0; i < shapes_.size(); ++i)
        if (!picked_[i])
            for (const DxfPiece& piece : pieces_[i]) lines.push_back(TQorvelLine{piece.st, piece.ed});
    std::vector<TQorvelText> texts;
    for (const TQorvelText& text : read.texts)
        if (picked_[indexOf(text.objID)]) texts.push_back(text);
    outlines_.clear();
    // Each found table's outline is stored as a box in drawing units, spanning its left-bottom and
    // right-top corners.
    for (const FoundTable& table : findTables(lines, texts, tolerance_))
        outlines_.push_back(DxfBox::spanning({table.left(), table.bottom()}, {table.right(), table.top()}));
    updateTitle();
    update();
}

// On an entity, that one; elsewhere inside a table's cell, the table; else
// the entity nearest within reach.
void PickView::markClicked(DxfPoint2 at, bool add)
{
    // Pixel tolerances become drawing units by dividing by scale_: at 4.5 pixels per unit, 1.5
    // pixels is a third of a unit. The tight test comes first, so a click on a rule picks the
    // rule, not the table around it.
    if (const std::int32_t id = shapeAt(shapes_, at, onShapeTolerance / scale_)) {
        mark(std::vector<std::int32_t>{id}, add);
    } else if (const std::optional<TableAround> table = tables().around(at.x, at.y)) {
        mark(tablePick(records(), *table), add);
    } else if (const std::int32_t near = shapeAt(shapes_, at, pickTolerance / scale_)) {
        mark(std::vector<std::int32_t>{near}, add);
    }
}

void PickView::resizeEvent(QResizeEvent* event)
{
    QDialog::resizeEvent(event);
    // Once the user has zoomed or panned, resizing keeps their view instead of refitting.
    if (!userMoved_) fitToDrawing();
}

void PickView::wheelEvent(QWheelEvent* event)
{
    QPointF at = event->position();
    DxfPoint2 before = toDrawing(at);
    // The drawing point under the cursor stays fixed: the centre shifts by how far that point
    // moved. One notch (delta 120) multiplies the scale by 1.2, and the scale is clamped to 1e-9
    // through 1e9.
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
        // Pixels become drawing units by dividing by the scale. Y is added because screen y grows
        // downward while drawing y grows upward. pressAt_ then follows the cursor, so each move
        // pans only by its own step.
        centre_.x -= (at.x() - pressAt_.x()) / scale_;
        centre_.y += (at.y() - pressAt_.y()) / scale_;
        pressAt_ = at;
        userMoved_ = true;
        update();
    } else if (selecting_) {
        currentAt_ = at;
        // A press becomes a drag once it strays more than four pixels in Manhattan distance, and
        // it stays a drag even if the cursor comes back.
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
    // The release point is checked too, so a quick drag whose last move stayed under the threshold
    // still counts as a drag.
    if (dragging_ || (currentAt_ - pressAt_).manhattanLength() > dragThreshold) {
        DxfBox window = DxfBox::spanning(toDrawing(pressAt_), toDrawing(currentAt_));
        if (currentAt_.x() < pressAt_.x()) {
            mark(shapesCrossing(shapes_, window), add);
        } else {
            DxfPicked inside = shapesCutByWindow(drawing_, shapes_, window);
            // Removing by window drops the rules it cuts, whole.
            if (!add)
                for (const DxfPiece& piece : inside.pieces) inside.ids.push_back(piece.id);
            mark(inside, add);
        }
    } else {
        markClicked(toDrawing(currentAt_), add);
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

void PickView::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    const QRect area = drawingArea();
    painter.fillRect(rect(), hintBackground);
    painter.fillRect(area, background);
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.save();
    painter.setClipRect(area);
    const ViewTransform view = transform(area);
    shapeDrawing_->paint(painter, area, view, picked_);
    // Pieces of shapes not picked whole are drawn over the shapes as 2-pixel dashed lines.
    painter.setPen(QPen(pickedColour, 2.0, Qt::DashLine));
    for (std::size_t i = 0; i < shapes_.size(); ++i)
        for (const DxfPiece& piece : pieces_[i])
            if (!picked_[i])
                painter.drawLine(view.toScreen({piece.st[0], piece.st[1]}), view.toScreen({piece.ed[0], piece.ed[1]}));
    painter.setPen(QPen(outlineColour, 3.0));
    painter.setBrush(Qt::NoBrush);
    for (const DxfBox& outline : outlines_)
        painter.drawRect(QRectF(view.toScreen({outline.minX, outline.maxY}), view.toScreen({outline.maxX, outline.minY})));

    // The band shows only once the press has become a drag: blue-tinted and solid for a window,
    // green-tinted and dashed for a crossing.
    if (selecting_ && dragging_) {
        bool window = currentAt_.x() >= pressAt_.x();
        QRect band = QRect(pressAt_, currentAt_).normalized();
        painter.fillRect(band, window ? windowFill : crossingFill);
        painter.setPen(QPen(pickableColour, 1, window ? Qt::SolidLine : Qt::DashLine));
        painter.drawRect(band);
    }
    painter.restore();
    painter.setPen(pickableColour);
    // Below the drawing, wrapped rather than cut off where the view is narrower than the hint.
    painter.drawText(rect().adjusted(hintMargin, area.height(), -hintMargin, 0), Qt::AlignLeft | Qt::AlignVCenter | Qt::TextWordWrap,
                     statusText());
    // Until the records are read, each paint queues a zero-delay read, so the first paint shows
    // the drawing without waiting for them.
    if (!records_) QTimer::singleShot(0, this, [this] { records(); });
}

}  // namespace qorvel
