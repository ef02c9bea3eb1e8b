#pragma once

#include "grid/GridRect.h"
#include "grid/StringGrid.h"

#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace qorvel {

// What the replace dialog hands back when confirmed.
struct ReplaceRequest {
    std::u16string search;
    std::u16string replacement;
    // Ticked "大文字/小文字を無視": ASCII and full-width Latin letters match
    // whatever their case; otherwise the search text matches exactly.
    bool ignoreCase = true;
};

// Every occurrence of the search text replaced, found left to right without
// overlapping; inserted text is not searched again. An empty search text
// leaves the text as it is.
std::u16string replaceAll(std::u16string_view text, const ReplaceRequest& request);

// The text the dialog opens with: the cell at the selection's left column and top row.
const std::u16string& replaceSearchText(const StringGrid& grid);

// The replacement once confirmed: the undo snapshot, undoRect set to the
// selection, then every selected cell rewritten with repainting suspended.
void replaceInSelectedCells(StringGrid& grid, StringGrid& snapshot, GridRect& undoRect,
                            const ReplaceRequest& request);

// The dialog: shown with the search text, it returns the request on OK and
// nothing when cancelled or closed.
using AskReplacement = std::function<std::optional<ReplaceRequest>(const std::u16string& searchText)>;

// The whole replace command (onReplace): ask, and on OK replace. A cancelled
// dialog leaves the grid, the snapshot and undoRect as they were.
void replaceCommand(StringGrid& grid, StringGrid& snapshot, GridRect& undoRect, const AskReplacement& ask);

}  // namespace qorvel
