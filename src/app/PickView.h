#pragma once

// The pick view of the DXF drawing host: model space drawn in a modal dialog,
// where the user picks the table's rules and texts.
//   wheel: zoom about the cursor; middle button: pan
//   drag to the right: window (entities wholly inside); to the left: crossing
//   click: add one; on an empty spot inside a table: its rules and texts
//   Shift with click or drag: remove
//   Enter or right click: finish; Esc or closing the view: cancel
// Only entities that pass the filter can be picked; the others are drawn dim.

#include "DrawingTables.h"
#include "host/dxf/DxfPick.h"

#include <QDialog>
#include <QPoint>
#include <QPointF>

#include <cstdint>
#include <optional>
#include <unordered_map>
#include <vector>

namespace qorvel {

class PickView : public QDialog {
    Q_OBJECT

public:
    // Runs the view modally; the picked ids in drawing order, none when
    // cancelled (Esc, or the view closed). tolerance: the capture's, with
    // which tables are found.
    static std::optional<std::vector<std::int32_t>> pick(QWidget* parent, const DxfDrawing& drawing, const EntityFilter& filter,
                                          double tolerance = 0.1);

    PickView(const DxfDrawing& drawing, const EntityFilter& filter, QWidget* parent = nullptr, double tolerance = 0.1);

    std::vector<std::int32_t> picked() const;
    int pickedCount() const { return pickedCount_; }
    QString statusText() const;
    // Where a drawing point lies on the view, in widget pixels.
    QPointF toScreen(DxfPoint2 p) const;
    DxfPoint2 toDrawing(QPointF p) const;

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
    void mark(const std::vector<std::int32_t>& ids, bool add);
    void paintShape(QPainter& painter, const DxfShape& shape, bool picked) const;
    void updateTitle();

    std::vector<DxfShape> shapes_;
    std::vector<DrawingTable> tables_;
    std::unordered_map<std::int32_t, std::size_t> indexById_;  // ids of what blocks place are large
    std::vector<bool> picked_;
    int pickedCount_ = 0;
    DxfPoint2 centre_;        // the drawing point at the middle of the view
    double scale_ = 1.0;      // pixels per drawing unit
    bool userMoved_ = false;  // once zoomed or panned, resizing keeps the view
    bool selecting_ = false;
    bool dragging_ = false;
    bool panning_ = false;
    QPoint pressAt_;
    QPoint currentAt_;
};

}  // namespace qorvel
