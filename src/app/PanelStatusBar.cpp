#include "PanelStatusBar.h"

#include <QLabel>

namespace qorvel {

PanelStatusBar::PanelStatusBar(std::vector<int> panelWidths, QWidget* parent) : QStatusBar(parent)
{
    setSizeGripEnabled(true);
    setContentsMargins(0, 0, 0, 0);
    setStyleSheet(QStringLiteral("QStatusBar::item { border: none; }"));
    for (const int width : panelWidths) {
        auto* label = new QLabel(this);
        label->setFixedWidth(width);
        label->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        label->setContentsMargins(2, 0, 2, 0);
        addWidget(label);
        panels_.push_back(label);
    }
}

QString PanelStatusBar::panelText(int panel) const
{
    return panels_.at(static_cast<std::size_t>(panel))->text();
}

void PanelStatusBar::setPanelText(int panel, const QString& text)
{
    QLabel* label = panels_.at(static_cast<std::size_t>(panel));
    if (label->text() != text) label->setText(text);
}

}  // namespace qorvel
