#pragma once

#include "TableData.h"
#include "TextIndex.h"
#include "grid/StringGrid.h"

namespace qorvel {

// What the write-back does with a table cell, decided from local data alone:
// nothing (unchanged, empty without a text, covered by a merged region, or
// naming a text with no record), put its string into its text, delete its
// emptied text, or make a new text.
enum class CellWrite { None, Put, Delete, Create };

CellWrite cellWrite(const StringGrid& grid, int col, int row, const TableData& data, const TextIndex& index);

// The write-back can run: a captured table with at least two rules each way
// and a text.
bool canWriteBack(const TableData& data);

// The grid holds what the write-back would still write, or the last
// write-back's save failed.
bool hasUnwrittenEdits(const StringGrid& grid, const TableData& data);

}  // namespace qorvel
