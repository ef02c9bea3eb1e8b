#pragma once

#include "CellRegion.h"
#include "host/Host.h"

#include <cstdint>
#include <memory>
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
    std::int32_t objID = 0;  // 0 once the write-back deleted the entity
    std::u16string sText;
    double height = 0;       // 0 where the host cannot tell
    double widthFactor = 1;  // of a TEXT or ATTRIB
    double boxWidth = 0;     // of an MTEXT; 0 where it has none
    bool multiline = false;  // an MTEXT, whose string may hold line breaks
    // Its placement point lies on a rule of its table: the middle of its box
    // (TextBox.h) places it in a cell.
    bool onRule = false;

    // The block whose definition holds the text; such a text is shared by
    // every reference of the block and is not changed. Empty for others.
    const std::u16string& blockName() const { return origin ? origin->blockName : noName(); }
    // An attribute's tag; empty for other texts.
    const std::u16string& attributeTag() const { return origin ? origin->attributeTag : noName(); }
    void setOrigin(std::u16string blockName, std::u16string attributeTag);

private:
    // Most texts are model space's own: they carry no origin, and a large
    // table's hundreds of thousands of texts stay small.
    struct Origin {
        std::u16string blockName;
        std::u16string attributeTag;
    };
    static const std::u16string& noName();
    std::shared_ptr<const Origin> origin;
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
