/*
 * Answers the visible grid's events without Qt. Enter moves the current cell right or down and
 * wraps at the edges. Header clicks and drags set the selection, and the two status panels show
 * the current object's id and a hint about the selected cell. setEditText records the cell being
 * edited. Each click first copies the cell recorded at the previous click into the snapshot, then
 * records the current one. A snapshot replacement zeroes those records through its replaced event.
 */
#include "GridHandlers.h"

#include "grid/ColumnHasText.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>

namespace qorvel {

namespace {

std::u16string objectIdText(std::int32_t object)
{
    char digits[9];
    // Eight upper-case hex digits of the id's 32 bits, two's complement for negatives: -1 gives
    // FFFFFFFF. The ninth byte holds snprintf's terminating nul.
    std::snprintf(digits, sizeof digits, "%08X", static_cast<unsigned>(static_cast<std::uint32_t>(object)));
    return std::u16string(digits, digits + 8);
}

}  // namespace

std::u16string blockTextHint(const std::u16string& blockName)
{
    return u"ブロック内の文字は変更できません（ブロック名: " + blockName + u"）";
}

GridHandlers::GridHandlers(StringGrid& grid, StringGrid& snapshot, GridWindowFields fields, GridForm& form)
    : grid_(grid), snapshot_(snapshot), f_(fields), form_(form)
{
    snapshot_.events.replaced = [this] { forgetPendingEdit(); };
}

void GridHandlers::keyPress(char16_t& key)
{
    // With neither Enter option checked, CR leaves the current cell where it is. Esc asks for the
    // cell editor's one-step undo and logs a line when that fails.
    if (key == u'\r') {
        if (form_.enterMovesRight()) {
            enterRight();
        } else if (form_.enterMovesDown()) {
            enterDown();
        }
    } else if (key == u'\x1b') {
        if (!form_.undoCellEditor()) form_.appendLog(kUndoFailedLine);
    }
    // Only ASCII a–z are upper-cased: 'q' becomes 'Q', and all other characters pass as typed.
    if (form_.upperCaseTyping() && key >= u'a' && key <= u'z') key = static_cast<char16_t>(key - u'a' + u'A');
}

void GridHandlers::enterRight()
{
    const int lastCol = grid_.colCount() - 1;
    const int lastRow = grid_.rowCount() - 1;
    // A merged cell counts as being in the last column of its area.
    if (grid_.spanAt(grid_.col(), grid_.row()).right != lastCol) {
        grid_.setCol(grid_.col() + 1);
        return;
    }
    // From the last row the cell wraps to the first non-fixed row. The row is set before the
    // column because spanAt reads the current column.
    grid_.setRow(grid_.spanAt(grid_.col(), grid_.row()).bottom != lastRow ? grid_.row() + 1 : grid_.fixedRows());
    grid_.setCol(1);
}

void GridHandlers::enterDown()
{
    const int lastCol = grid_.colCount() - 1;
    const int lastRow = grid_.rowCount() - 1;
    // With 10 rows, a cell in row 3 moves to row 4. Only a cell whose span reaches the last row
    // wraps.
    if (grid_.spanAt(grid_.col(), grid_.row()).bottom != lastRow) {
        grid_.setRow(grid_.row() + 1);
        return;
    }
    grid_.setRow(grid_.fixedRows());
    // The new column is column 1 after the last column, otherwise the next one.
    grid_.setCol(grid_.spanAt(grid_.col(), grid_.row()).right != lastCol ? grid_.col() + 1 : 1);
}

void GridHandlers::fixedCellClick(int col, int row)
{
    const int lastCol = grid_.colCount() - 1;
    const int lastRow = grid_.rowCount() - 1;
    // The corner selects every scrollable cell, a row header its row, and a column header its
    // column. Columns start at 1 and rows at fixedRows. Any other fixed cell changes nothing and
    // causes no repaint.
    if (col == 0 && row == 0) {
        grid_.setSelection({1, grid_.fixedRows(), lastCol, lastRow});
    } else if (col == 0) {
        grid_.setSelection({1, row, lastCol, row});
    } else if (row == 0) {
        grid_.setSelection({col, grid_.fixedRows(), col, lastRow});
    } else {
        return;
    }
    form_.repaintGrid();
}

void GridHandlers::mouseDown(bool leftButton, int col, int row)
{
    if (!leftButton) return;
    // Only a press in a scrollable cell anchors a drag. A press on a header leaves startCol at -1,
    // and mouseMove then ignores the pointer.
    if (col >= grid_.fixedCols() && row >= grid_.fixedRows()) {
        f_.startCol = col;
        f_.startRow = row;
    }
}

void GridHandlers::mouseMove(int col, int row)
{
    if (f_.startCol < 0 || f_.startRow < 0) return;
    if (col < 0 || row < 0) return;
    if (col == f_.startCol && row == f_.startRow) return;
    // Skips the anchor cell and the cell of the last move, so the selection and the repaint happen
    // once for each new cell reached.
    if (col == f_.moveCol && row == f_.moveRow) return;
    // The end is clamped so dragging over the headers stops at the first scrollable column or row.
    grid_.setSelection({f_.startCol, f_.startRow, std::max(col, grid_.fixedCols()), std::max(row, grid_.fixedRows())});
    form_.repaintGrid();
    f_.moveCol = col;
    f_.moveRow = row;
}

void GridHandlers::mouseUp()
{
    // -1 ends the drag, so moves after release select nothing.
    f_.startCol = -1;
    f_.startRow = -1;
    form_.repaintGrid();
}

bool GridHandlers::selectCell(int col, int row)
{
    const std::u16string block = form_.blockOfCell(col, row);
    if (!block.empty()) {
        const std::u16string hint = blockTextHint(block);
        // The panel is written only when its text differs, sparing needless updates.
        if (form_.statusText(1) != hint) form_.setStatusText(1, hint);
    } else if (col != f_.clickCol || blockHintShown_) {
        const std::u16string hint = columnHasText(grid_, col) ? std::u16string() : std::u16string(kNoNewTextHint);
        if (form_.statusText(1) != hint) form_.setStatusText(1, hint);
    }
    blockHintShown_ = !block.empty();
    f_.clickCol = col;
    return true;
}

void GridHandlers::setEditText(int col, int row)
{
    f_.edtCol = col;
    f_.edtRow = row;
    f_.editRect = grid_.selection();
}

void GridHandlers::click()
{
    const std::int32_t object = grid_.object(grid_.col(), grid_.row());
    foldEdit();
    f_.edtColOld = f_.edtCol;
    f_.edtRowOld = f_.edtRow;
    // undoRect takes the last edit's selection only when the current cell lies past column 0 and
    // row 0.
    if (grid_.col() > 0 && grid_.row() > 0) f_.undoRect = f_.editRect;
    form_.setStatusText(0, objectIdText(object));
}

// A cell recorded before a capture shrank the grid is not shown any more;
// skipping it keeps every shown cell as it is.
void GridHandlers::foldEdit()
{
    // A value of 0 or less means no edit is recorded, as forgetPendingEdit leaves it.
    if (f_.edtColOld <= 0 || f_.edtRowOld <= 0) return;
    if (!grid_.contains(f_.edtColOld, f_.edtRowOld) || !snapshot_.contains(f_.edtColOld, f_.edtRowOld)) return;
    const std::u16string& text = grid_.cell(f_.edtColOld, f_.edtRowOld);
    // Writes the snapshot only when the grid's text differs from it.
    if (snapshot_.cell(f_.edtColOld, f_.edtRowOld) != text) snapshot_.setCell(f_.edtColOld, f_.edtRowOld, text);
}

void GridHandlers::forgetPendingEdit()
{
    // Zero in every field means nothing to fold, so the next click's foldEdit does nothing.
    f_.edtCol = 0;
    f_.edtRow = 0;
    f_.edtColOld = 0;
    f_.edtRowOld = 0;
}

// Scrollable cells of a column with no texts are painted grey: the columns the "新規作成不可" hint
// names.
bool GridHandlers::paintsGrey(int col, bool fixedCell) const { return !fixedCell && !columnHasText(grid_, col); }

}  // namespace qorvel
