/*
 * Decides, cell by cell from the grid and the captured text records, what a write-back would
 * change and whether one may run at all.
 */
#include "CellWrite.h"

namespace qorvel {

CellWrite cellWrite(const StringGrid& grid, int col, int row, const TableData& data, const TextIndex& index)
{
    if (grid.covered(col, row)) return CellWrite::None;
    const std::u16string& s = grid.cell(col, row);
    const std::int32_t id = grid.object(col, row);
    // A cell with no text needs a new one only when its string is non-empty.
    if (id == 0) return s.empty() ? CellWrite::None : CellWrite::Create;
    const int i = index.findTextIndex(id);
    if (i < 0 || s == data.textList[static_cast<std::size_t>(i)].sText) return CellWrite::None;
    return s.empty() ? CellWrite::Delete : CellWrite::Put;
}

bool canWriteBack(const TableData& data)
{
    return data.rowPos.size() >= 2 && data.colPos.size() >= 2 && !data.textList.empty();
}

bool hasUnwrittenEdits(const StringGrid& grid, const TableData& data)
{
    // A failed save counts as pending even when the grid matches.
    if (data.drawingUnsaved) return true;
    if (!canWriteBack(data)) return false;
    const TextIndex index(data.textList);
    // Grid row and column 0 are skipped, since table cells start at 1.
    for (int r = 1; r < grid.rowCount(); ++r)
        for (int c = 1; c < grid.colCount(); ++c)
            if (cellWrite(grid, c, r, data, index) != CellWrite::None) return true;
    return false;
}

}  // namespace qorvel
