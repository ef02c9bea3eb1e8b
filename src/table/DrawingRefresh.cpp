/*
 * Re-reads from the drawing, by object id, the strings behind each grid cell and carries any
 * change into textList, the grid and the snapshot. A first pass records every cell's texts and old
 * string before any record is touched. A second pass updates the changed texts, rebuilds the
 * cell's string from those that remain, and logs the cell.
 */
#include "DrawingRefresh.h"

#include "CellLogLine.h"
#include "CellTexts.h"
#include "RegionMap.h"
#include "TextIndex.h"

#include <exception>
#include <optional>

namespace qorvel {

namespace {

// A cell as it stood before the refresh, kept so that later steps can compare the grid against its
// old string.
struct CellTextsBefore {
    int col = 0;
    int row = 0;
    std::vector<int> texts;  // into textList
    std::u16string was;      // the cell's string as the texts held it
};

// The string the drawing now holds for a text; none when it is gone.
std::optional<std::u16string> drawnString(HostDocument& document, std::int32_t id)
{
    // Any exception from looking up the object or its text, as for a deleted entity, is read as
    // the text being gone.
    try {
        return document.getObjectById(id)->queryText()->getTextString();
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

// Where grid shows was, it shows now; its slot names the cell's first text.
void showDrawn(StringGrid& grid, const CellTextsBefore& cell, const std::u16string& now, std::int32_t slot)
{
    if (!grid.contains(cell.col, cell.row)) return;
    // Only a cell still showing the old string is overwritten, so an unwritten edit survives; the
    // object slot is set either way.
    if (grid.cell(cell.col, cell.row) == cell.was) grid.setCell(cell.col, cell.row, now);
    grid.setObject(cell.col, cell.row, slot);
}

}  // namespace

void refreshCellsFromDrawing(const TableCommandContext& context, HostDocument& document)
{
    TableData& data = context.data;
    StringGrid& grid = context.grid;
    std::vector<CellTextsBefore> cells;
    {
        const TextIndex index(data.textList);
        const RegionMap regions(data.colPos, data.rowPos, data.regions);
        const RegionTexts regionTexts(regions, data.textList);
        for (int r = 1; r < grid.rowCount(); ++r)
            for (int c = 1; c < grid.colCount(); ++c) {
                if (grid.covered(c, r) || grid.object(c, r) == 0) continue;
                const int i = index.findTextIndex(grid.object(c, r));
                if (i < 0) continue;
                std::vector<int> texts = textsOfCell(regions, regionTexts, data.textList, c, r, i);
                std::u16string was = cellString(texts, data.textList);
                cells.push_back(CellTextsBefore{c, r, std::move(texts), std::move(was)});
            }
    }
    for (const CellTextsBefore& cell : cells) {
        bool changed = false;
        for (const int t : cell.texts) {
            TQorvelText& record = data.textList[static_cast<std::size_t>(t)];
            if (record.objID == 0) continue;
            const std::optional<std::u16string> drawn = drawnString(document, record.objID);
            // An unchanged string leaves the record alone; a missing one empties the text and
            // clears its id, so later refreshes skip it.
            if (drawn && *drawn == record.sText) continue;
            changed = true;
            record.sText = drawn.value_or(std::u16string());
            if (!drawn) record.objID = 0;
        }
        if (!changed) continue;
        const std::vector<int> remaining = cellTextOrder(cell.texts, data.textList);
        const std::u16string now = cellString(remaining, data.textList);
        const std::int32_t slot = remaining.empty() ? 0 : data.textList[static_cast<std::size_t>(remaining.front())].objID;
        // Taken before showDrawn rewrites the grid: a grid string that differs from the old one is
        // an edit not yet written back, and it chooses the log message.
        const bool typedOver = grid.cell(cell.col, cell.row) != cell.was;
        showDrawn(grid, cell, now, slot);
        showDrawn(context.snapshot, cell, now, slot);
        context.window.addLogLine(cellPrefix(cell.row, cell.col) + (typedOver ? u" : ほかのプログラムで変更されています"
                                                                               : u" : ほかのプログラムの変更を読み込みました"));
    }
}

}  // namespace qorvel
