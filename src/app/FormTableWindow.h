#pragma once

#include "table/TableCommandWindow.h"
#include "text/PendingEvents.h"

class MainWindow;

namespace qorvel {

// The main window as the capture and the write-back report to it. Their
// loops ask for pending events every few objects or every cell; the window
// processes them at most once per PendingEvents interval, so a large table
// costs its reading and not thousands of repaints.
class FormTableWindow : public TableCommandWindow {
public:
    explicit FormTableWindow(MainWindow& form);

    void clearLog() override;
    void addLogLine(const std::u16string& line) override;
    void setStatusText(const std::u16string& text) override;
    void setStatusMessage(const std::u16string& text) override;
    void setProgressMax(int max) override;
    void setProgress(int position) override;
    void processPendingEvents() override;
    void setCaption(const std::u16string& caption) override;
    void bringToFront() override;
    void showMessage(const std::u16string& text) override;
    void setWriteBackEnabled(bool enabled) override;
    void setUndoEnabled(bool enabled) override;
    std::u16string toleranceText() override;

private:
    MainWindow& form_;
    PendingEvents pendingEvents_;
};

}  // namespace qorvel
