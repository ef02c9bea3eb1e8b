#pragma once

#include <ostream>
#include <string>
#include <vector>

namespace qorvel {

// `qorvel-table export DRAWING [--tolerance T] [--window X1 Y1 X2 Y2]`;
// args follow the command name. Returns the exit status.
int runExportCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

}  // namespace qorvel
