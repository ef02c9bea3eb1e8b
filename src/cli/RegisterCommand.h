#pragma once

#include <ostream>
#include <string>
#include <vector>

namespace qorvel {

// `qorvel-table register DRAWING... [--fields LABEL,...] [-o REGISTER.csv]`
// and `qorvel-table register --apply REGISTER.csv [--dry-run]`; args follow
// the command name. Returns the exit status: 1 when a drawing failed.
int runRegisterCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

}  // namespace qorvel
