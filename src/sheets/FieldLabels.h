#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace qorvel {

// The fields of title blocks that the register knows without being told,
// each with the usual spellings of its label, the field's name first.
const std::vector<std::vector<std::u16string>>& builtInFieldLabels();

// A field as --fields and `register --labels` write it: its name, then "="
// and its other spellings between "|" ("図面名称=図面名|図名").
std::u16string fieldSpec(const std::vector<std::u16string>& spellings);
// The spellings of such a text, the name first; a text without "=" is a name alone.
std::vector<std::u16string> spellingsOf(std::u16string_view fieldText);

// What two spellings of one label share: the text in NFKC with every space
// (the full-width one too) taken out, so "図　番" and "図番" are one label.
std::u16string labelKey(std::u16string_view text);

// A space labelKey leaves out: the ASCII and full-width ones, tabs, the other widths and no-break ones.
bool isLabelSpace(char16_t c);

// A label at the start of a cell's line: the field it names, and where the
// value written after it on the same line starts (npos: the line is the label).
struct LabelMatch {
    std::u16string field;
    std::size_t valueStart = std::u16string_view::npos;
};

// The labels a drawing's cells are read against: the built-in fields and
// those the user names (--fields, a register's header), whose names win: a
// named spelling of a built-in field names that field.
class FieldLabels {
public:
    explicit FieldLabels(const std::vector<std::u16string>& named = {});

    // The field a text is a label of, by its name; none for a text that is no label.
    std::optional<std::u16string> match(std::u16string_view text) const;
    // The field a line starts with: the line is its label, or its label,
    // spaces and a value ("縮尺　1/100").
    std::optional<LabelMatch> matchLine(std::u16string_view line) const;

private:
    std::unordered_map<std::u16string, std::u16string> byKey_;
};

}  // namespace qorvel
