#pragma once

namespace qorvel {

enum ExitCode : int {
    kExitDone = 0,     // the command did all it was asked
    kExitStopped = 1,  // a host failure stopped it (logged on standard error)
    kExitUsage = 2,    // bad usage or unreadable input; nothing written
    kExitNoTable = 3,  // the table asked for is not in the drawing; nothing written
};

}  // namespace qorvel
