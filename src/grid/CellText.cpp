/*
 * Copies a cell's text, replacing each LF with " ⏎ " so the cell fits one report line.
 */
#include "CellText.h"

namespace qorvel {

std::u16string shownCellText(std::u16string_view cell)
{
    std::u16string shown;
    shown.reserve(cell.size());
    for (const char16_t c : cell) {
        if (c == u'\n') shown += u" ⏎ ";
        else shown += c;
    }
    return shown;
}

}  // namespace qorvel
