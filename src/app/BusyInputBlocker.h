#pragma once

#include <QObject>

class QWidget;

namespace qorvel {

// While a command runs it lets the window process events so that it repaints
// and shows progress; user input to the window is dropped meanwhile, so no
// other command starts and the grid cannot be edited. Other windows (the
// pick view, message boxes) stay usable.
class BusyInputBlocker : public QObject {
public:
    explicit BusyInputBlocker(QWidget* window);
    ~BusyInputBlocker() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* window_;
};

}  // namespace qorvel
