#pragma once

#include "table/TableCommandWindow.h"

#include <ostream>

namespace qorvel {

// The table commands' window on a terminal: log lines and messages go to a
// stream (standard error) in UTF-8; progress, caption, the status bar and
// enabling have no place.
class ConsoleWindow : public TableCommandWindow {
public:
    ConsoleWindow(std::ostream& log, std::u16string toleranceText)
        : log_(log), toleranceText_(std::move(toleranceText))
    {
    }

    void clearLog() override {}
    void addLogLine(const std::u16string& line) override;
    void setStatusText(const std::u16string&) override {}
    void setStatusMessage(const std::u16string&) override {}
    void setProgressMax(int) override {}
    void setProgress(int) override {}
    void processPendingEvents() override {}
    void setCaption(const std::u16string&) override {}
    void bringToFront() override {}
    void showMessage(const std::u16string& text) override;
    void setWriteBackEnabled(bool) override {}
    void setUndoEnabled(bool) override {}
    std::u16string toleranceText() override { return toleranceText_; }

private:
    std::ostream& log_;
    std::u16string toleranceText_;
};

}  // namespace qorvel
