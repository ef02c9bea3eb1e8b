#pragma once

#include "RegionMap.h"
#include "TableData.h"
#include "grid/StringGrid.h"

#include <vector>

namespace qorvel {

// The texts a table cell shows (indexes into textList): those of its region
// in reading order, or the one text its slot names (slotText) where that
// text lies elsewhere.
std::vector<int> textsOfCell(int col, int row, int slotText, const TableData& data, const RegionMap& regions,
                             const RegionTexts& regionTexts);

// The write-back can run: a captured table with at least two rules each way
// and a text.
bool canWriteBack(const TableData& data);

// The grid holds what the write-back would still write (decided as it
// decides, from local data alone), or the last write-back's save failed.
bool hasUnwrittenEdits(const StringGrid& grid, const TableData& data);

}  // namespace qorvel
