#pragma once

#include <iosfwd>
#include <string>
#include <vector>

namespace qorvel {

// qorvel-table convert ROUTINE: UTF-8 text from in, converted line by line by
// one of the ten width routines, to out. Returns the exit code: 0 done, 1 the
// input is not UTF-8 (nothing written), 2 a usage error (the valid names listed on err).
int runConvertCommand(const std::vector<std::string>& args, std::istream& in, std::ostream& out,
                      std::ostream& err);

}  // namespace qorvel
