#pragma once

#include "FieldLabels.h"
#include "grid/StringGrid.h"

#include <string>
#include <vector>

namespace qorvel {

// Where a label's value lies: the other lines of the label's own cell, the
// cell to its right, the cell below it, or nowhere (both are labels, or the
// table ends there).
enum class ValuePlace { OwnCell, Right, Below, None };

// A label found in a table, and its value.
struct SheetField {
    std::u16string label;  // as FieldLabels spells it
    std::size_t table = 0;
    int labelCol = 0;  // grid cell of the label (the top-left one of a merged cell)
    int labelRow = 0;
    ValuePlace place = ValuePlace::None;
    int valueCol = 0;  // grid cell of the value; the label's own for OwnCell
    int valueRow = 0;
    std::u16string value;  // its lines joined by LF
};

struct SheetFields {
    std::vector<SheetField> fields;     // each label once, in the order found
    std::vector<SheetField> repeated;   // later finds of a label already found

    const SheetField* find(const std::u16string& label) const;
};

// The fields of a sheet's tables (grids in search order: title block first),
// each table read top to bottom, left to right. A cell is a label when its
// first line is one.
SheetFields findSheetFields(const std::vector<const StringGrid*>& grids, const FieldLabels& labels);

// The string the value cell must hold to show value: for OwnCell the label's
// line and then the value's lines.
std::u16string valueCellText(const SheetField& field, const StringGrid& grid, const std::u16string& value);

}  // namespace qorvel
