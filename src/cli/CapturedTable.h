#pragma once

#include "ShellTable.h"

#include <memory>
#include <string>

namespace qorvel {

// Opens the drawing and captures its table. On failure it has written the
// reason to err and gives the exit status instead of a table.
struct CapturedTable {
    std::unique_ptr<ShellTable> table;
    int exitCode = 0;
};

CapturedTable openAndCapture(const TableArguments& arguments, std::ostream& err);

}  // namespace qorvel
