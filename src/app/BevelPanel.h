#pragma once

#include <QWidget>

namespace qorvel {

// A panel framed by a raised outer bevel and a lowered inner one.
class BevelPanel : public QWidget {
public:
    explicit BevelPanel(QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;
};

}  // namespace qorvel
