#pragma once

#include <ostream>
#include <string>
#include <vector>

namespace qorvel {

// `qorvel-table list DRAWING [--tolerance T] [--window X1 Y1 X2 Y2]`: one
// line per table found (TableList.h); args follow the command name.
// Returns the exit status.
int runListCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

}  // namespace qorvel
