#pragma once

#include "CellRegion.h"
#include "host/Host.h"

#include <cstdint>
#include <string>
#include <vector>

namespace qorvel {

// One straight piece of rule: a line, or one edge of a polyline.
struct TQorvelLine {
    HostPoint st{};
    HostPoint ed{};
};

// One text entity of the drawing. base is its placement point: the insertion
// point for alignment code 1, the alignment point for every other code.
struct TQorvelText {
    HostPoint base{};
    std::int32_t code = 0;
    std::u16string sText;
    std::int32_t objID = 0;  // 0 once the write-back deleted the entity
    bool multiline = false;  // an MTEXT, whose string may hold line breaks
    // The block whose definition holds the text; such a text is shared by
    // every reference of the block and is not changed. Empty for others.
    std::u16string blockName;
    std::u16string attributeTag;  // an attribute's tag; empty for other texts
    double height = 0;       // 0 where the host cannot tell
};

using TDblAry = std::vector<double>;

// The captured table the window keeps from one command to the next.
struct TableData {
    std::vector<TQorvelLine> lineList;
    std::vector<TQorvelText> textList;
    TDblAry colPos;  // x of the vertical rules, ascending once merged
    TDblAry rowPos;  // y of the horizontal rules, descending once merged
    // Cells of colPos x rowPos that show as one; empty: every cell alone.
    CellRegions regions;
    // A write-back changed the drawing but could not save it; the next one saves.
    bool drawingUnsaved = false;
};

}  // namespace qorvel
