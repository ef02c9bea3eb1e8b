#pragma once

// Model space as the pick view paints it at any zoom: only what the view
// shows, found through the index; what is smaller than a pixel marked into
// one bitmap rather than painted a shape at a time; texts too small to read
// as their boxes.

#include "ShapeIndex.h"

#include "host/dxf/DxfShapes.h"

#include <QColor>
#include <QImage>
#include <QPointF>
#include <QRect>

#include <vector>

class QPainter;

namespace qorvel {

inline const QColor pickableColour(230, 230, 230);
inline const QColor pickedColour(255, 200, 40);

// Drawing units to view pixels: the drawing point centre lies at middle.
struct ViewTransform {
    QPointF middle;
    DxfPoint2 centre;
    double scale = 1.0;  // pixels per drawing unit

    QPointF toScreen(DxfPoint2 p) const
    {
        return {middle.x() + (p.x - centre.x) * scale, middle.y() - (p.y - centre.y) * scale};
    }
    DxfPoint2 toDrawing(QPointF p) const
    {
        return {centre.x + (p.x() - middle.x()) / scale, centre.y - (p.y() - middle.y()) / scale};
    }
};

class ShapeDrawing {
public:
    // shapes must outlive the drawing.
    explicit ShapeDrawing(const std::vector<DxfShape>& shapes);

    // The shapes seen through area; those taken whole (picked) highlighted.
    void paint(QPainter& painter, const QRect& area, const ViewTransform& view, const std::vector<bool>& picked);

private:
    void paintMarker(QPainter& painter, DxfPoint2 marker, const ViewTransform& view, int style) const;
    void paintText(QPainter& painter, const DxfShapeText& text, const ViewTransform& view, int style) const;

    const std::vector<DxfShape>& shapes_;
    ShapeIndex index_;
    // Beside the index's boxes, so that marking need not touch the shapes.
    std::vector<bool> markable_;  // a marker keeps its cross at any zoom
    std::vector<bool> pickable_;
    QImage marks_;  // kept between paints: one allocation while the view keeps its size
};

}  // namespace qorvel
