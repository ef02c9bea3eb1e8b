#pragma once

#include "table/LogOnlyWindow.h"

#include <string>
#include <vector>

namespace qorvel {

// The table commands' window for a drawing read or written among many: its
// log lines and messages are kept for the drawing's report. The tolerance is
// the capture's default.
class LogWindow : public LogOnlyWindow {
public:
    static constexpr double kTolerance = 0.1;

    explicit LogWindow(std::vector<std::u16string>& lines) : LogOnlyWindow(u"0.1"), lines_(lines) {}

    void addLogLine(const std::u16string& line) override { lines_.push_back(line); }

private:
    std::vector<std::u16string>& lines_;
};

}  // namespace qorvel
