#pragma once

// The entity-type filter of a selection: a comma list of type names such as
// "TEXT,*LINE", with * for any run of characters and ? for one character,
// compared without regard to case as CAD filters are.

#include <string>
#include <string_view>
#include <vector>

namespace qorvel {

class EntityFilter {
public:
    EntityFilter() = default;  // lets every type pass
    explicit EntityFilter(std::u16string_view patterns);

    bool matches(std::u16string_view typeName) const;
    bool matches(std::string_view typeName) const;  // ASCII DXF type names

private:
    std::vector<std::u16string> patterns_;  // upper case
};

}  // namespace qorvel
