#include "UnwrittenEdits.h"

#include "CellTexts.h"
#include "RegionMap.h"
#include "TextIndex.h"

namespace qorvel {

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
    for (int r = 1; r < grid.rowCount(); ++r)
        for (int c = 1; c < grid.colCount(); ++c) {
            if (grid.covered(c, r)) continue;
            const std::u16string& s = grid.cell(c, r);
            const std::int32_t id = grid.object(c, r);
            if (id == 0) {
                if (!s.empty()) return true;
                continue;
            }
            const int i = index.findTextIndex(id);
            if (i < 0) continue;  // the write-back passes over it as well
            if (s != cellString(textsOfCell(regions, regionTexts, data.textList, c, r, i), data.textList)) return true;
        }
    return false;
}

}  // namespace qorvel
