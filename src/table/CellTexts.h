#pragma once

// A cell (or merged region) may hold several texts: its string is theirs,
// one line each, top to bottom.

#include "TableData.h"

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace qorvel {

class RegionMap;
class RegionTexts;

// The cell's texts (indexes into list) top to bottom by base point, left to
// right on one height; deleted ones (objID 0) left out.
std::vector<int> cellTextOrder(std::span<const int> texts, const std::vector<TQorvelText>& list);

// The texts of the grid cell's region, ordered, or the one text its slot
// names (slotText) where that text lies elsewhere.
std::vector<int> textsOfCell(const RegionMap& regions, const RegionTexts& regionTexts,
                             const std::vector<TQorvelText>& list, int col, int row, int slotText);

// The strings of the ordered texts joined by LF.
std::u16string cellString(std::span<const int> ordered, const std::vector<TQorvelText>& list);

// What the grid shows of a region holding these texts (indexes into list),
// into text (its room kept): their strings joined. Returns the object id of
// the top one (0 for none).
std::int32_t regionString(std::span<const int> texts, const std::vector<TQorvelText>& list, std::u16string& text);

// The lines of a cell's string; none for an empty string.
std::vector<std::u16string> cellLines(std::u16string_view cell);

// How the texts of a cell come to show a new string: line k goes to the
// k-th text; a text whose string holds line breaks takes as many lines as
// it has, and the last text, when it is multiline, takes all the rest.
// Lines left over become new texts below the last; texts left without a
// line are deleted.
struct CellLinesPlan {
    std::vector<std::optional<std::u16string>> strings;  // per text, top first; none: delete it
    std::vector<std::u16string> added;
};
CellLinesPlan planCellLines(std::u16string_view cell, const std::vector<const TQorvelText*>& texts);

}  // namespace qorvel
