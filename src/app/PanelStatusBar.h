#pragma once

#include <QWidget>

#include <vector>

class QSizeGrip;

namespace qorvel {

// A status bar of sunken text panels of fixed widths, left to right, with a
// size grip in its right corner.
class PanelStatusBar : public QWidget {
public:
    explicit PanelStatusBar(std::vector<int> panelWidths, QWidget* parent = nullptr);

    int panelCount() const { return static_cast<int>(panels_.size()); }
    QString panelText(int panel) const;
    void setPanelText(int panel, const QString& text);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    struct Panel {
        int width;
        QString text;
    };

    std::vector<Panel> panels_;
    QSizeGrip* grip_;
};

}  // namespace qorvel
