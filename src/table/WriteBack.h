#pragma once

#include "RegionMap.h"
#include "TableCommand.h"
#include "TextIndex.h"

#include <functional>

namespace qorvel {

// A text of a column that new texts of that column are copied from, with the
// offset of its base point from the top-left corner of its own region.
struct ReferenceText {
    std::int32_t id = 0;  // 0: the column has none
    double dx = 0;
    double dy = 0;
    int region = -1;  // in the table's RegionMap
};

// The first text in grid rows 2 and below of the column whose record and
// region (worked out again from its base point) are known.
ReferenceText findReferenceText(const StringGrid& grid, int col, const TableData& data, const TextIndex& index,
                                const RegionMap& regions);

// The text with that id as a reference, at its offset in its own region;
// none (id 0) for a text without a record or outside every region.
ReferenceText referenceTextOf(std::int32_t id, const TableData& data, const TextIndex& index, const RegionMap& regions);

// For a new text in a column that has no reference text: the id of a text to
// copy it from instead (a label beside the cell), 0 for none.
using ReferenceFallback = std::function<std::int32_t(int col, int row)>;

// "更新": walks the table cells row by row; changed strings are put, emptied
// cells' texts deleted, new texts copied from the column's reference (placed
// at its offset, scaled where that would leave the cell). The covered cells
// of merged regions are passed over. The
// first failure stops the walk, logged and shown. A walk that changed the
// drawing (or follows one whose save failed) saves it; a failed save is
// logged and shown and tried again by the next run. A complete walk
// refreshes the snapshot. Every connected run logs how many texts it
// changed, deleted and created and then the file saved, and puts the same
// in short into the status bar. A failure to connect propagates.
CommandOutcome writeBackTable(const TableCommandContext& context, const ReferenceFallback& fallback = {});

}  // namespace qorvel
