/*
 * Turns grid key releases into copy, cut, paste, delete and undo. Copy reads the selection as tab
 * text and passes it to the retrying clipboard write. Commands that change cells first store the
 * selection in the shared undoRect and copy the grid into the snapshot, so the window's undo can
 * restore both. Paste parses the clipboard text into rows and tiles them over the selection.
 */
#include "ClipboardCommands.h"

#include "GridOps.h"
#include "GridUpdateScope.h"

#include <utility>

namespace qorvel {

std::u16string selectionText(StringGrid& grid)
{
    std::u16string text;
    walkSelection(grid, [&](int col, int row) {
        appendTabTextCell(text, grid.cell(col, row));
        // The selection's last column ends the row with CR LF and the other columns get a tab, so
        // every row ends in CR LF, the last one included.
        text += col < grid.selection().right ? u"\t" : u"\r\n";
    });
    return text;
}

void pasteRows(StringGrid& grid, const TabRows& rows)
{
    const int count = static_cast<int>(rows.size());
    if (count == 0) return;
    const GridRect target = grid.selection();
    GridUpdateScope update(grid);
    for (int i = 0; i < count; ++i) {
        const auto& cells = rows[static_cast<std::size_t>(i)];
        for (int j = 0; j < static_cast<int>(cells.size()); ++j) {
            const int col = target.left + j;
            if (col >= grid.colCount()) break;
            // Example: two rows pasted into a selection of rows 3 to 8 put the first row into rows
            // 3, 5 and 7 and the second into rows 4, 6 and 8.
            for (int row = target.top + i; row < grid.rowCount(); row += count) {
                // A merged area takes the value meant for its top-left cell.
                if (!grid.covered(col, row)) grid.setCell(col, row, cells[static_cast<std::size_t>(j)]);
                // The test comes after the write, so the first copy lands even when the selection
                // is shorter than the rows.
                if (row + count > target.bottom) break;
            }
        }
    }
}

void clearSelection(StringGrid& grid)
{
    GridUpdateScope update(grid);
    walkSelection(grid, [&](int col, int row) { grid.setCell(col, row, std::u16string()); });
}

ClipboardCommands::ClipboardCommands(Clipboard& clipboard, ClipboardWindow& window, GridRect& undoRect,
                                     ClipboardWait wait)
    : clipboard_(clipboard), window_(window), undoRect_(undoRect), wait_(std::move(wait))
{
}

bool ClipboardCommands::putClipboardText(const std::u16string& text, std::uint32_t attempts)
{
    return qorvel::putClipboardText(clipboard_, text, attempts, wait_);
}

void ClipboardCommands::copySelection(StringGrid& grid)
{
    const std::u16string text = selectionText(grid);
    // Each visited cell appends a delimiter, so the text is empty only when no cell was visited.
    if (text.empty()) return;
    if (putClipboardText(text, kCopyAttempts)) {
        window_.replaceLog(text);
    } else {
        window_.showMessage(kCopyFailedMessage);
    }
}

void ClipboardCommands::takeSnapshot(StringGrid& grid, StringGrid& snapshot)
{
    undoRect_ = grid.selection();
    copyGrid(grid, snapshot);
}

void ClipboardCommands::cutSelection(StringGrid& grid, StringGrid& snapshot)
{
    takeSnapshot(grid, snapshot);
    clearSelection(grid);
}

void ClipboardCommands::deleteSelection(StringGrid& grid, StringGrid& snapshot)
{
    takeSnapshot(grid, snapshot);
    clearSelection(grid);
}

void ClipboardCommands::pasteClipboard(StringGrid& grid, StringGrid& snapshot)
{
    takeSnapshot(grid, snapshot);
    pasteRows(grid, readTabText(clipboard_.text()));
}

void ClipboardCommands::gridKeyUp(StringGrid& grid, StringGrid& snapshot, std::uint16_t key, KeyModifiers modifiers)
{
    // Delete needs no modifier and is checked before Ctrl, so Ctrl+Delete also deletes.
    if (key == vk::Delete) deleteSelection(grid, snapshot);
    if (!modifiers.ctrl) return;
    switch (key) {
    case vk::C:
        copySelection(grid);
        break;
    case vk::X:
        // Copy runs before the snapshot and the clearing, so the clipboard gets the text being
        // removed; the cut goes ahead even when the copy failed.
        copySelection(grid);
        cutSelection(grid, snapshot);
        break;
    case vk::V:
        pasteClipboard(grid, snapshot);
        break;
    case vk::Z:
        window_.undo();
        break;
    default:
        break;
    }
}

}  // namespace qorvel
