#pragma once

#include "Clipboard.h"
#include "GridRect.h"
#include "StringGrid.h"
#include "TabText.h"

#include <cstdint>
#include <string>

namespace qorvel {

inline constexpr char16_t kCopyFailedMessage[] = u"クリップボードへのコピーに失敗しました．";

// Virtual-key codes of the keys the grid answers on release.
namespace vk {
inline constexpr std::uint16_t Delete = 46;
inline constexpr std::uint16_t C = 'C';
inline constexpr std::uint16_t V = 'V';
inline constexpr std::uint16_t X = 'X';
inline constexpr std::uint16_t Z = 'Z';
}  // namespace vk

struct KeyModifiers {
    bool shift = false;
    bool ctrl = false;
    bool alt = false;
};

// What the clipboard commands reach on the main window.
class ClipboardWindow {
public:
    virtual ~ClipboardWindow() = default;
    virtual void replaceLog(const std::u16string& text) = 0;
    virtual void showMessage(const std::u16string& text) = 0;
    // The undo command: enables its menu item, then restores the snapshot.
    virtual void undo() = 0;
};

// The selected cells as clipboard text, walked row by row.
std::u16string selectionText(StringGrid& grid);

// Writes the rows with their first cell at the selection's top-left corner and
// repeats them downward every rows.size() rows up to the selection's bottom.
// Cells beyond the grid and the covered cells of merged areas are skipped;
// object slots stay.
void pasteRows(StringGrid& grid, const TabRows& rows);

// Empties the text of every selected cell; object slots stay.
void clearSelection(StringGrid& grid);

// Copy, cut, paste and delete of the selected cells, and the keys that start
// them. Commands that change cells set undoRect and take the snapshot first.
class ClipboardCommands {
public:
    static constexpr std::uint32_t kCopyAttempts = 10;

    ClipboardCommands(Clipboard& clipboard, ClipboardWindow& window, GridRect& undoRect,
                      ClipboardWait wait = blockingWait);

    bool putClipboardText(const std::u16string& text, std::uint32_t attempts);
    void copySelection(StringGrid& grid);
    void cutSelection(StringGrid& grid, StringGrid& snapshot);
    void deleteSelection(StringGrid& grid, StringGrid& snapshot);
    void pasteClipboard(StringGrid& grid, StringGrid& snapshot);
    void gridKeyUp(StringGrid& grid, StringGrid& snapshot, std::uint16_t key, KeyModifiers modifiers);

private:
    void takeSnapshot(StringGrid& grid, StringGrid& snapshot);

    Clipboard& clipboard_;
    ClipboardWindow& window_;
    GridRect& undoRect_;
    ClipboardWait wait_;
};

}  // namespace qorvel
