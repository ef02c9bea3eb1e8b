/*
 * Paints a status bar as a row of sunken panels of fixed widths, each with its text. After the
 * panels comes the message, cut short with an ellipsis to fit the space before a square size grip
 * held in the right corner. The setters repaint only when the text actually changes.
 */
#include "PanelStatusBar.h"

#include <QPainter>
#include <QSizeGrip>
#include <qdrawutil.h>

namespace qorvel {

namespace {

constexpr int kPanelGap = 2;
constexpr int kTextMargin = 2;

}  // namespace

PanelStatusBar::PanelStatusBar(std::vector<int> panelWidths, QWidget* parent)
    : QWidget(parent), grip_(new QSizeGrip(this))
{
    // Each width gives one panel with empty text; panel indexes follow this order.
    for (const int width : panelWidths) panels_.push_back(Panel{width, {}});
}

QString PanelStatusBar::panelText(int panel) const
{
    // at throws for an index outside the panels.
    return panels_.at(static_cast<std::size_t>(panel)).text;
}

void PanelStatusBar::setPanelText(int panel, const QString& text)
{
    QString& current = panels_.at(static_cast<std::size_t>(panel)).text;
    if (current == text) return;
    current = text;
    update();
}

void PanelStatusBar::setMessage(const QString& text)
{
    if (message_ == text) return;
    message_ = text;
    update();
}

void PanelStatusBar::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    int x = 0;
    for (const Panel& panel : panels_) {
        const QRect rect(x, 0, panel.width, height());
        qDrawShadePanel(&painter, rect, palette(), true, 1);
        painter.setPen(palette().color(QPalette::WindowText));
        painter.drawText(rect.adjusted(kTextMargin, 0, -kTextMargin, 0), Qt::AlignLeft | Qt::AlignVCenter, panel.text);
        x += panel.width + kPanelGap;
    }
    // The free space ends where the grip's square begins. For example, width 500, height 20 and
    // two 100-pixel panels leave x at 204, so the message gets 500-20-204-4 = 272 pixels starting
    // at x 206.
    const QRect free(x + kTextMargin, 0, width() - height() - x - 2 * kTextMargin, height());
    if (!message_.isEmpty() && free.width() > 0)
        painter.drawText(free, Qt::AlignLeft | Qt::AlignVCenter,
                         painter.fontMetrics().elidedText(message_, Qt::ElideRight, free.width()));
}

void PanelStatusBar::resizeEvent(QResizeEvent*)
{
    const int side = height();
    grip_->setGeometry(width() - side, 0, side, side);
}

}  // namespace qorvel
