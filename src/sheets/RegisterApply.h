#pragma once

#include "FieldLabels.h"
#include "RegisterFile.h"
#include "SheetReading.h"

#include <filesystem>
#include <string>
#include <vector>

namespace qorvel {

struct FieldChange {
    std::u16string label;
    std::u16string from;  // the drawing's value
    std::u16string to;    // the register's
};

// What a register row asks of its drawing as it is now.
struct RowPlan {
    std::vector<FieldChange> changes;
    // A fingerprint that is not the drawing's: another program saved it since
    // the register was made, and every field that differs might be its change.
    std::vector<std::u16string> conflicts;
    // Changed fields the drawing has no place to write to.
    std::vector<std::u16string> unplaceable;
    // Values of several lines for attributes, which hold one line.
    std::vector<std::u16string> multiline;
    // Columns that give one attribute (by its tag and by a label drawn
    // beside it) different values.
    std::vector<std::u16string> contradictions;
    // Changed fields spelled out one text per character, which are not rewritten.
    std::vector<std::u16string> spelledOut;

    bool refused() const
    {
        return !conflicts.empty() || !unplaceable.empty() || !multiline.empty() || !contradictions.empty() ||
               !spelledOut.empty();
    }
};

RowPlan planRow(const Register& table, const Register::Row& row, const SheetReading& reading);

// The header's labels that no drawing of the register has a field for.
std::vector<std::u16string> unknownColumns(const Register& table, const std::vector<SheetReading>& readings);

// What one row came to: its summary lines, and whether the drawing failed.
struct RowReport {
    bool failed = false;
    std::vector<std::u16string> lines;
};

// --dry-run: each field that would change (old → new), or why nothing would
// be written; saves nothing.
RowReport dryRunReport(const Register::Row& row, const SheetReading& reading, const RowPlan& plan);

// Opens the row's drawing, reads it again, and writes the register's values
// that differ, by the write-back's rules, saving it as "更新" does; a
// drawing that fails is left untouched.
RowReport applyRow(const Register& table, const Register::Row& row, const std::filesystem::path& drawing,
                   const FieldLabels& labels, const DxfEncoding& encoding);

}  // namespace qorvel
