#pragma once

#include "table/TableFinder.h"

#include <string>
#include <vector>

namespace qorvel {

// One line per table: number (from 1), rows, columns, texts, and the
// outline x1 y1 x2 y2 (left, bottom, right, top), TAB-separated.
std::string tableListText(const std::vector<FoundTable>& tables);

}  // namespace qorvel
