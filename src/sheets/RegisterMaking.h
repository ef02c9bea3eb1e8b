#pragma once

#include "RegisterFile.h"
#include "SheetReading.h"

#include <string>
#include <vector>

namespace qorvel {

// The register of the drawings read (paths as the register names them),
// those that could not be read left out. Its columns: the named labels in
// their order, or without names every label found, in the order first met
// in the first drawing, then in the others' (an attribute by its tag only,
// not by a label drawn beside it).
Register makeRegister(const std::vector<std::u16string>& paths, const std::vector<SheetReading>& readings,
                      const std::vector<std::u16string>& named);

// The log lines of a drawing's reading: why it could not be read, or that
// it has no field at all, or else one line counting the columns it has no
// field for and the labels it has in several places (none when there are
// none); verbose: a line for each of those instead.
std::vector<std::u16string> readingNotes(const SheetReading& reading, const std::vector<std::u16string>& columns,
                                         bool verbose);

}  // namespace qorvel
