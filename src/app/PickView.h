#pragma once

// The pick view of the DXF drawing host: model space drawn in a modal dialog,
// where the user picks the table's rules and texts.
//   wheel: zoom about the cursor; middle button: pan
//   drag to the right: window (what lies inside it, rules cut at its edges);
//   to the left: crossing
//   click: on an entity, that one; elsewhere inside a table, the table
//   Shift with click or drag: remove
//   Enter or right click: finish; Esc or closing the view: cancel
// Only entities that pass the filter can be picked; the others are drawn dim.
// The outline of each table the picked rules and texts make is drawn.

#include "host/dxf/DxfPick.h"
#include "table/DrawingRecords.h"
#include "table/TableAround.h"

#include <QDialog>
#include <QPoint>
#include <QPointF>

#include <cstdint>
#include <memory>
#include <optional>
#include <unordered_map>
#include <vector>

namespace qorvel {

class ShapeDrawing;
struct ViewTransform;

class PickView : public QDialog {
    Q_OBJECT

public:
    // Runs the view modally; what was picked, none when cancelled (Esc, or
    // the view closed). tolerance: the capture's, with which tables are found.
    static std::optional<DxfPicked> pick(QWidget* parent, const DxfDrawing& drawing, const EntityFilter& filter,
                                         double tolerance = 0.1);

    PickView(const DxfDrawing& drawing, const EntityFilter& filter, QWidget* parent = nullptr, double tolerance = 0.1);
    ~PickView() override;

    // Entities taken whole in drawing order, then the pieces of others.
    DxfPicked picked() const;
    int pickedCount() const { return pickedCount_; }
    QString statusText() const;
    // Where a drawing point lies on the view, in widget pixels.
    QPointF toScreen(DxfPoint2 p) const;
    DxfPoint2 toDrawing(QPointF p) const;
    // The part of the view the drawing is shown in: above the hint.
    QRect drawingArea() const;
    // The outlines of the tables among what is picked, as the capture will find them.
    const std::vector<DxfBox>& tableOutlines() const { return outlines_; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void fitToDrawing();
    void mark(const DxfPicked& picks, bool add);
    void markClicked(DxfPoint2 at, bool add);
    void picksChanged();
    const DrawingRecords& records();
    const TableLocator& tables();
    std::size_t indexOf(std::int32_t id) const;
    ViewTransform transform(const QRect& area) const;
    void updateTitle();

    const DxfDrawing& drawing_;
    EntityFilter filter_;
    double tolerance_;
    std::vector<DxfShape> shapes_;
    std::unique_ptr<ShapeDrawing> shapeDrawing_;
    std::optional<DrawingRecords> records_;  // the lines and texts tables are found among
    std::optional<TableLocator> tables_;
    std::unordered_map<std::int32_t, std::size_t> indexById_;  // ids of what blocks place are large
    std::vector<bool> picked_;                  // taken whole
    std::vector<std::vector<DxfPiece>> pieces_;  // or in pieces
    std::vector<DxfBox> outlines_;
    int pickedCount_ = 0;
    DxfPoint2 centre_;        // the drawing point at the middle of the drawing area
    double scale_ = 1.0;      // pixels per drawing unit
    bool userMoved_ = false;  // once zoomed or panned, resizing keeps the view
    bool selecting_ = false;
    bool dragging_ = false;
    bool panning_ = false;
    QPoint pressAt_;
    QPoint currentAt_;
};

}  // namespace qorvel
