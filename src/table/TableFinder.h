#pragma once

#include "CellRegion.h"
#include "TableData.h"

#include <vector>

namespace qorvel {

// A table found among segments and texts: a group of rules that touch or
// cross, at least two each way, with a text inside; its outer rows and
// columns that are one empty merged region (the rest of a sheet frame the
// table shares rules with) trimmed off.
struct FoundTable {
    std::vector<int> lines;  // every rule of the group, frame included: indexes into the segments, ascending
    std::vector<int> texts;  // the texts whose innermost outline it is: indexes, ascending
    TDblAry colPos;          // ascending, as sortAndMergeBounds leaves them, trimmed
    TDblAry rowPos;          // descending, trimmed
    CellRegions regions;     // its merged regions

    int cols() const { return static_cast<int>(colPos.size()) - 1; }
    int rows() const { return static_cast<int>(rowPos.size()) - 1; }
    double left() const { return colPos.front(); }
    double right() const { return colPos.back(); }
    double top() const { return rowPos.front(); }
    double bottom() const { return rowPos.back(); }
};

// The tables, top edge first (higher first), then left edge. A text belongs
// to the innermost outline that strictly holds its base point, or, for a
// text on the outline, the middle of its box (TextBox.h); a group left
// with fewer than two cells is no table.
std::vector<FoundTable> findTables(const std::vector<TQorvelLine>& lines, const std::vector<TQorvelText>& texts,
                                   double tolerance);

// The table shown in: the bounds, the regions, and the found table's rules
// and texts as lineList and textList, its texts on its rules marked.
void useFoundTable(TableData& data, const FoundTable& table, double tolerance);

}  // namespace qorvel
