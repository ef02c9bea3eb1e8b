#pragma once

#include <istream>
#include <ostream>
#include <string>
#include <vector>

namespace qorvel {

// `qorvel-table apply DRAWING TABLE.tsv [--tolerance T] [--window ...] [-o OUT]`;
// args follow the command name; TABLE.tsv "-" is read from in. Returns the exit status.
int runApplyCommand(const std::vector<std::string>& args, std::istream& in, std::ostream& out, std::ostream& err);

}  // namespace qorvel
