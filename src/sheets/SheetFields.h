#pragma once

#include "FieldLabels.h"
#include "grid/StringGrid.h"

#include <cstdint>
#include <string>
#include <vector>

namespace qorvel {

// Where a label's value lies: the rest of the label's own cell (after its
// line, or after the label and its spaces on that line), the cell to its
// right, the cell below it, an attribute of a block reference (whose tag is
// the label), or nowhere (no neighbour is free to be its value cell).
enum class ValuePlace { OwnCell, Right, Below, Attribute, None };

// An ATTRIB of a block reference of model space.
struct SheetAttribute {
    std::int32_t id = 0;
    std::int32_t reference = 0;  // the INSERT
    std::u16string blockName;  // the block its INSERT places
    std::u16string tag;
    std::u16string value;
};

// A label found in a table, or an attribute's tag, and its value.
struct SheetField {
    std::u16string label;  // as FieldLabels spells it
    std::size_t table = 0;
    int labelCol = 0;  // grid cell of the label (the top-left one of a merged cell)
    int labelRow = 0;
    ValuePlace place = ValuePlace::None;
    int valueCol = 0;  // grid cell of the value; the label's own for OwnCell
    int valueRow = 0;
    // For OwnCell: what of the cell is the label's and stays when the value
    // is written ("縮尺　" of "縮尺　1/100", "作成年月日\n" of two lines).
    std::u16string labelPart;
    std::u16string value;  // its lines joined by LF
    std::int32_t attribute = 0;  // for ValuePlace::Attribute: the ATTRIB, not a table's cell
    std::u16string blockName;    // and its block
    // A label drawn beside an attribute is another name of it: the label its
    // tag gives. Empty for the others.
    std::u16string tagLabel;
    // Its label or value is spelled out one text per character: read, not written.
    bool spelledOut = false;
};

struct SheetFields {
    std::vector<SheetField> fields;     // each label once, in the order found
    std::vector<SheetField> repeated;   // the other places of a label found more than once
    std::size_t titleBlock = 0;         // the table holding most labels

    const SheetField* find(const std::u16string& label) const;
};

// The fields of a sheet: first its attributes, each tag a label (spelled as
// labels does, else as its key), then its tables, each read top to bottom,
// left to right, where a cell is a label when its first line is one or
// starts with one and spaces. A label's value cell is its own, else the one
// to its right, else the one below; a neighbour holding a label or serving
// another label is none, and a cell two labels could take goes to the one
// whose rule comes first (own, right, below; then reading order).
// An attribute is a field by its making, a table's value only by where it
// lies: the attribute wins a label found in both. Of a label found in
// several tables' cells, the place with a value wins, then one with an empty
// value cell, the title block (most labels; the first grid on a tie) before
// the others. A table's label whose value cell shows an attribute names
// that attribute: the same field again where the tag is that label, else a
// field of its own that reads and writes the attribute (tagLabel set).
// The attributes of references none of whose tags is a label of labels are
// no fields, unless allAttributes.
SheetFields findSheetFields(const std::vector<const StringGrid*>& grids, const FieldLabels& labels,
                            const std::vector<SheetAttribute>& attributes = {}, bool allAttributes = false);

// The string the value cell must hold to show value: for OwnCell the
// label's part and then the value (the label's line alone for an empty one).
std::u16string valueCellText(const SheetField& field, const std::u16string& value);

}  // namespace qorvel
