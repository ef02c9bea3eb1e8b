#pragma once

#include "TableCommandWindow.h"

#include <string>

namespace qorvel {

// The table commands' window where there is only a log (a shell, a drawing
// among many): messages become log lines; progress, caption, status and
// enabling have no place.
class LogOnlyWindow : public TableCommandWindow {
public:
    explicit LogOnlyWindow(std::u16string toleranceText) : toleranceText_(std::move(toleranceText)) {}

    void clearLog() override {}
    void setStatusText(const std::u16string&) override {}
    void setStatusMessage(const std::u16string&) override {}
    void setProgressMax(int) override {}
    void setProgress(int) override {}
    void processPendingEvents() override {}
    void setCaption(const std::u16string&) override {}
    void bringToFront() override {}
    void showMessage(const std::u16string& text) override { addLogLine(text); }
    void setWriteBackEnabled(bool) override {}
    void setUndoEnabled(bool) override {}
    std::u16string toleranceText() override { return toleranceText_; }

private:
    std::u16string toleranceText_;
};

}  // namespace qorvel
