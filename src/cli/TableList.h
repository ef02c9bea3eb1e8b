#pragma once

#include "host/dxf/DxfDrawing.h"
#include "table/TableFinder.h"

#include <array>
#include <optional>
#include <string>
#include <vector>

namespace qorvel {

// A header line naming the columns, then one line per table: number (from
// 1), rows, columns, texts, and the outline (left, bottom, right, top) at
// decimals places, TAB-separated. Nothing without tables.
std::string tableListText(const std::vector<FoundTable>& tables, int decimals);

// The decimals of listed lengths: the drawing's precision, at most 3.
int listedDecimals(std::optional<int> linearPrecision);

// value rounded to decimals places, trailing zeros dropped, -0 as 0.
std::string coordinateText(double value, int decimals);

// The shortest text that reads back as the same number.
std::string numberText(double value);

// The error line for --at X Y where no table is.
std::string noTableAround(const std::array<double, 2>& at, const std::string& path);
// The error line for --window where no table is.
std::string noTableInWindow(const std::array<double, 4>& window, const std::string& path);
// The line for a drawing without a table: what it lacks, or what of it is not read.
std::string noTableIn(const std::string& path, const DxfDrawing::Unread& unread);

}  // namespace qorvel
