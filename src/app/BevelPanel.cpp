/*
 * Draws the panel's frame on each paint: a one-pixel raised shade around the whole rect, and a
 * sunken one inset by one pixel.
 */
#include "BevelPanel.h"

#include <QPainter>
#include <qdrawutil.h>

namespace qorvel {

BevelPanel::BevelPanel(QWidget* parent) : QWidget(parent) {}

void BevelPanel::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    qDrawShadePanel(&painter, rect(), palette(), false, 1);
    qDrawShadePanel(&painter, rect().adjusted(1, 1, -1, -1), palette(), true, 1);
}

}  // namespace qorvel
