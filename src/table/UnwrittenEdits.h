#pragma once

#include "TableData.h"
#include "grid/StringGrid.h"

namespace qorvel {

// The write-back can run: a captured table with at least two rules each way
// and a text.
bool canWriteBack(const TableData& data);

// The grid holds what the write-back would still write (a cell whose string
// differs from its texts', or a filled cell without one), or the last
// write-back's save failed.
bool hasUnwrittenEdits(const StringGrid& grid, const TableData& data);

}  // namespace qorvel
