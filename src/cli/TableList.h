#pragma once

#include "table/TableFinder.h"

#include <array>
#include <string>
#include <vector>

namespace qorvel {

// One line per table: number (from 1), rows, columns, texts, and the
// outline x1 y1 x2 y2 (left, bottom, right, top), TAB-separated.
std::string tableListText(const std::vector<FoundTable>& tables);

// The shortest text that reads back as the same number.
std::string numberText(double value);

// The error line for --at X Y where no table is.
std::string noTableAround(const std::array<double, 2>& at, const std::string& path);

}  // namespace qorvel
