#pragma once

// "取得" of everything in a drawing through the DXF host, with a window that
// shows nothing, for the capture benchmarks.

#include "host/dxf/DxfHostLink.h"
#include "host/dxf/DxfPick.h"
#include "table/Capture.h"
#include "table/LogOnlyWindow.h"

#include <filesystem>

namespace qorvel::bench {

class QuietTableWindow : public LogOnlyWindow {
public:
    QuietTableWindow() : LogOnlyWindow(u"0.1") {}
    void addLogLine(const std::u16string&) override {}
};

// Opens the drawing, picks every entity and captures; data and grid get the result.
inline CommandOutcome captureWholeDrawing(const std::filesystem::path& path, TableData& data, StringGrid& grid)
{
    auto drawing = DxfDrawing::open(path.string());
    DxfHostLink link(*drawing, pickAll);
    StringGrid snapshot;
    QuietTableWindow window;
    CaptureEnvironment environment;
    environment.textWidth = [](const std::u16string& s) { return static_cast<int>(s.size()) * 7; };
    return captureTable(TableCommandContext{link, data, grid, snapshot, window}, environment);
}

}  // namespace qorvel::bench
