#pragma once

#include "ShellTable.h"

#include <memory>
#include <string>

namespace qorvel {

// Opens the drawing and captures its table: the one --table names, else the
// only one found, else (--all, or no table found) every rule and text as one
// grid. On failure, and where several tables leave the choice open, it has
// written the reason (and the list of tables) to err and gives the exit
// status instead of a table.
struct CapturedTable {
    std::unique_ptr<ShellTable> table;
    int exitCode = 0;
};

CapturedTable openAndCapture(const TableArguments& arguments, std::ostream& err, bool forWriteBack);

}  // namespace qorvel
