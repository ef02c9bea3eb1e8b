/*
 * Decides whether the grid differs from the drawing's texts as the write-back would find them.
 * hasUnwrittenEdits builds a TextIndex, RegionMap and RegionTexts from the table data. It compares
 * each uncovered cell's string with the joined strings of the texts textsOfCell picks.
 */
#include "UnwrittenEdits.h"

#include "CellTexts.h"
#include "TextIndex.h"

#include <algorithm>

namespace qorvel {

std::vector<int> textsOfCell(int col, int row, int slotText, const TableData& data, const RegionMap& regions,
                             const RegionTexts& regionTexts)
{
    // Grid columns and rows start at 1, region cells at 0.
    const int k = regions.regionOfCell(col - 1, row - 1);
    if (k >= 0) {
        std::vector<int> ordered = cellTextOrder(regionTexts.textsOf(k), data.textList);
        if (std::find(ordered.begin(), ordered.end(), slotText) != ordered.end()) return ordered;
    }
    return {slotText};
}

bool canWriteBack(const TableData& data)
{
    return data.rowPos.size() >= 2 && data.colPos.size() >= 2 && !data.textList.empty();
}

bool hasUnwrittenEdits(const StringGrid& grid, const TableData& data)
{
    if (data.drawingUnsaved) return true;
    if (!canWriteBack(data)) return false;
    const TextIndex index(data.textList);
    const RegionMap regions(data.colPos, data.rowPos, data.regions);
    const RegionTexts regionTexts(regions, data.textList);
    for (int r = 1; r < grid.rowCount(); ++r) {
        for (int c = 1; c < grid.colCount(); ++c) {
            if (grid.covered(c, r)) continue;
            const std::u16string& s = grid.cell(c, r);
            const std::int32_t id = grid.object(c, r);
            // A cell with no object id counts as an edit only when it holds text, which the
            // write-back would create.
            if (id == 0) {
                if (!s.empty()) return true;
                continue;
            }
            const int i = index.findTextIndex(id);
            if (i >= 0 && s != cellString(textsOfCell(c, r, i, data, regions, regionTexts), data.textList)) return true;
        }
    }
    return false;
}

}  // namespace qorvel
