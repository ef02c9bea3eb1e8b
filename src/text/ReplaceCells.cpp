/*
 * Implements search and replace over the selected grid cells. replaceCommand asks the dialog,
 * starting from the text of the selection's top-left cell. replaceInSelectedCells then saves the
 * undo snapshot and rectangle and rewrites each selected cell with replaceAll. Its case folding
 * keeps the text length, so matches found in the folded text index the original.
 */
#include "ReplaceCells.h"

#include "grid/GridOps.h"
#include "grid/GridUpdateScope.h"

#include <algorithm>

namespace qorvel {
namespace {

// Lower-cases ASCII and full-width Latin letters one unit for one unit, so
// that positions in the folded text are positions in the original.
char16_t foldCase(char16_t unit)
{
    if (unit >= u'A' && unit <= u'Z') return static_cast<char16_t>(unit + (u'a' - u'A'));
    // Full-width letters lie the same distance apart as ASCII ones, so Ａ becomes ａ by the same
    // kind of offset.
    if (unit >= u'Ａ' && unit <= u'Ｚ') return static_cast<char16_t>(unit + (u'ａ' - u'Ａ'));
    return unit;
}

std::u16string folded(std::u16string_view text)
{
    std::u16string result(text);
    std::transform(result.begin(), result.end(), result.begin(), foldCase);
    return result;
}

}  // namespace

std::u16string replaceAll(std::u16string_view text, const ReplaceRequest& request)
{
    if (request.search.empty()) return std::u16string(text);
    // Folded copies are built only when case is ignored; otherwise haystack and needle view the
    // original strings.
    const std::u16string foldedText = request.ignoreCase ? folded(text) : std::u16string();
    const std::u16string foldedSearch = request.ignoreCase ? folded(request.search) : std::u16string();
    const std::u16string_view haystack = request.ignoreCase ? std::u16string_view(foldedText) : text;
    const std::u16string_view needle = request.ignoreCase ? std::u16string_view(foldedSearch)
                                                          : std::u16string_view(request.search);

    std::u16string result;
    std::size_t from = 0;
    for (std::size_t found = haystack.find(needle); found != std::u16string_view::npos;
         found = haystack.find(needle, from)) {
        // Pieces are copied from text, not haystack, so unmatched parts keep their case. For
        // example, "aBcB" with search "b" gives "a", the replacement, "c", the replacement, then
        // the empty tail.
        result.append(text.substr(from, found - from));
        result.append(request.replacement);
        from = found + needle.size();
    }
    result.append(text.substr(from));
    return result;
}

const std::u16string& replaceSearchText(const StringGrid& grid)
{
    const GridRect selection = grid.selection();
    return grid.cell(selection.left, selection.top);
}

void replaceInSelectedCells(StringGrid& grid, StringGrid& snapshot, GridRect& undoRect,
                            const ReplaceRequest& request)
{
    copyGrid(grid, snapshot);
    // undoRect records the selection before any cell changes, matching the snapshot just taken.
    undoRect = grid.selection();
    GridUpdateScope suspended(grid);
    walkSelection(grid, [&](int col, int row) { grid.setCell(col, row, replaceAll(grid.cell(col, row), request)); });
}

void replaceCommand(StringGrid& grid, StringGrid& snapshot, GridRect& undoRect, const AskReplacement& ask)
{
    const std::optional<ReplaceRequest> request = ask(replaceSearchText(grid));
    if (!request) return;
    replaceInSelectedCells(grid, snapshot, undoRect, *request);
}

}  // namespace qorvel
