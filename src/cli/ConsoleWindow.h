#pragma once

#include "table/LogOnlyWindow.h"

#include <ostream>

namespace qorvel {

// The table commands' window on a terminal: log lines and messages go to a
// stream (standard error) in UTF-8.
class ConsoleWindow : public LogOnlyWindow {
public:
    ConsoleWindow(std::ostream& log, std::u16string toleranceText)
        : LogOnlyWindow(std::move(toleranceText)), log_(&log)
    {
    }

    void addLogLine(const std::u16string& line) override;
    // Where later log lines go.
    void setLog(std::ostream& log) { log_ = &log; }

private:
    std::ostream* log_;
};

}  // namespace qorvel
