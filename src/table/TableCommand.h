#pragma once

#include "GridFill.h"
#include "TableCommandWindow.h"
#include "TableData.h"
#include "grid/StringGrid.h"
#include "host/Host.h"

#include <cstdint>
#include <functional>

namespace qorvel {

// What both table commands work on: the host, the captured data, the visible
// grid (StringGrid1), its snapshot twin (StringGrid2) and the window.
struct TableCommandContext {
    HostLink& link;
    TableData& data;
    StringGrid& grid;
    StringGrid& snapshot;
    TableCommandWindow& window;
};

// How the run finished: the host was not running (nothing changed), the run
// completed, or a failure stopped it (logged and, for the write-back, shown).
enum class CommandOutcome { HostNotRunning, Completed, Stopped };

}  // namespace qorvel
