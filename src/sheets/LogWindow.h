#pragma once

#include "table/TableCommandWindow.h"

#include <string>
#include <vector>

namespace qorvel {

// The table commands' window for a drawing read or written among many: its
// log lines and messages are kept for the drawing's report; progress,
// caption, status and enabling have no place.
class LogWindow : public TableCommandWindow {
public:
    explicit LogWindow(std::vector<std::u16string>& lines) : lines_(lines) {}

    void clearLog() override {}
    void addLogLine(const std::u16string& line) override { lines_.push_back(line); }
    void setStatusText(const std::u16string&) override {}
    void setStatusMessage(const std::u16string&) override {}
    void setProgressMax(int) override {}
    void setProgress(int) override {}
    void processPendingEvents() override {}
    void setCaption(const std::u16string&) override {}
    void bringToFront() override {}
    void showMessage(const std::u16string& text) override { lines_.push_back(text); }
    void setWriteBackEnabled(bool) override {}
    void setUndoEnabled(bool) override {}
    std::u16string toleranceText() override { return u"0.1"; }

private:
    std::vector<std::u16string>& lines_;
};

}  // namespace qorvel
