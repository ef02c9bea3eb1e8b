#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace qorvel {

// The labels of title blocks that the register knows without being told.
const std::vector<std::u16string>& builtInFieldLabels();

// What two spellings of one label share: the text in NFKC with every space
// (the full-width one too) taken out, so "図　番" and "図番" are one label.
std::u16string labelKey(std::u16string_view text);

// The labels a drawing's cells are read against: the built-in ones and those
// the user names (--fields, a register's header), whose spelling wins.
class FieldLabels {
public:
    explicit FieldLabels(const std::vector<std::u16string>& named = {});

    // The label a cell's text is, as the list spells it; none for a text that is no label.
    std::optional<std::u16string> match(std::u16string_view text) const;

private:
    std::unordered_map<std::u16string, std::u16string> byKey_;
};

}  // namespace qorvel
