#pragma once

#include "TableCommandWindow.h"
#include "TableData.h"
#include "grid/StringGrid.h"
#include "host/Host.h"

namespace qorvel {

// What both table commands work on: the host, the captured data, the visible
// grid (grid), its snapshot twin (snapshotGrid) and the window.
struct TableCommandContext {
    HostLink& link;
    TableData& data;
    StringGrid& grid;
    StringGrid& snapshot;
    TableCommandWindow& window;
};

// How the run finished: the host was not running (nothing changed), the run
// completed, a failure stopped it (logged and, for the write-back, shown),
// the user cancelled the capture's pick (logged; nothing changed), or the
// write-back went through the table but left cells it may not change
// (logged).
enum class CommandOutcome { HostNotRunning, Completed, Stopped, Cancelled, Refused };

}  // namespace qorvel
