#pragma once

#include <QWidget>

#include <vector>

class QSizeGrip;

namespace qorvel {

// A status bar of sunken text panels of fixed widths, left to right, with a
// size grip in its right corner. A message, what the last command did, is
// shown in the space between the panels and the grip.
class PanelStatusBar : public QWidget {
public:
    explicit PanelStatusBar(std::vector<int> panelWidths, QWidget* parent = nullptr);

    int panelCount() const { return static_cast<int>(panels_.size()); }
    QString panelText(int panel) const;
    void setPanelText(int panel, const QString& text);
    QString message() const { return message_; }
    void setMessage(const QString& text);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    struct Panel {
        int width;
        QString text;
    };

    std::vector<Panel> panels_;
    QString message_;
    QSizeGrip* grip_;
};

}  // namespace qorvel
