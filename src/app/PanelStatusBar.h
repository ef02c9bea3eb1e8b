#pragma once

#include <QStatusBar>

#include <vector>

class QLabel;

namespace qorvel {

// A status bar of text panels of fixed widths, left to right.
class PanelStatusBar : public QStatusBar {
public:
    PanelStatusBar(std::vector<int> panelWidths, QWidget* parent = nullptr);

    int panelCount() const { return static_cast<int>(panels_.size()); }
    QString panelText(int panel) const;
    void setPanelText(int panel, const QString& text);

private:
    std::vector<QLabel*> panels_;
};

}  // namespace qorvel
