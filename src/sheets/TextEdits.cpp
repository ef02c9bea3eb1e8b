/*
 * Works out what writing a string into one table cell would do to the drawing's texts. textEditsOf
 * finds the cell's texts through the grid's object id, lets planCellLines match the new lines to
 * them, and tallies the changed, deleted and created texts. operator+= sums these over several
 * cells, and editCounts renders the tallies as text for the user.
 */
#include "TextEdits.h"

#include "table/CellTexts.h"
#include "table/Numbers.h"
#include "table/RegionMap.h"
#include "table/TextIndex.h"

namespace qorvel {

TextEdits& TextEdits::operator+=(const TextEdits& other)
{
    changed += other.changed;
    // One cell that touches a block's text makes the whole sum unwritable.
    blockText = blockText || other.blockText;
    deleted.insert(deleted.end(), other.deleted.begin(), other.deleted.end());
    created.insert(created.end(), other.created.begin(), other.created.end());
    return *this;
}

TextEdits textEditsOf(const SheetTable& table, int col, int row, std::u16string_view cell)
{
    TextEdits edits;
    const TableData& data = table.data;
    const TextIndex index(data.textList);
    const int slot = index.findTextIndex(table.grid.object(col, row));
    // A cell without a captured text gets all its lines as new texts, with nothing changed or
    // deleted.
    if (slot < 0) {
        edits.created = cellLines(cell);
        return edits;
    }
    const RegionMap regions(data.colPos, data.rowPos, data.regions);
    const RegionTexts regionTexts(regions, data.textList);
    std::vector<const TQorvelText*> records;
    for (const int t : textsOfCell(regions, regionTexts, data.textList, col, row, slot))
        records.push_back(&data.textList[static_cast<std::size_t>(t)]);
    const CellLinesPlan plan = planCellLines(cell, records);
    for (std::size_t k = 0; k < records.size(); ++k) {
        // An empty plan.strings[k] means the k-th text loses its line; a string unlike the text's
        // own means it is rewritten. Both flag a block text, and each is still counted.
        const bool touched = !plan.strings[k] || *plan.strings[k] != records[k]->sText;
        if (touched && !records[k]->blockName().empty()) edits.blockText = true;
        if (!plan.strings[k])
            edits.deleted.push_back(records[k]->sText);
        else if (*plan.strings[k] != records[k]->sText)
            ++edits.changed;
    }
    edits.created = plan.added;
    return edits;
}

std::u16string editCounts(const TextEdits& edits)
{
    return u"変更 " + decimalText(edits.changed) + u" 件、削除 " + decimalText(static_cast<long long>(edits.deleted.size())) +
           u" 件、新規 " + decimalText(static_cast<long long>(edits.created.size())) + u" 件";
}

}  // namespace qorvel
