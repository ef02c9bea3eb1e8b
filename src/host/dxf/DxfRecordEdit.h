#pragma once

// Changes to the text of one entity that leave every byte they do not touch as
// it was: values are replaced in place, new tags take the line ending and
// group-code padding of their neighbour.

#include "DxfTags.h"

#include <string>
#include <string_view>
#include <vector>

namespace qorvel {

// The shortest spelling that reads back as the same double, always with a
// decimal point; throws HostError for a value that is not finite.
std::string dxfRealText(double value);

// The tags of an entity's own record: from its 0 tag up to the next 0 tag.
std::vector<DxfTag> recordTags(std::string_view unitText);
// The same into tags, whose room is kept from one record to the next.
void readRecordTags(std::string_view unitText, std::vector<DxfTag>& tags);

class DxfRecordEdit {
public:
    explicit DxfRecordEdit(std::string_view text) : text_(text) {}
    void replaceValue(const DxfTag& tag, std::string_view value);
    void insertAfter(const DxfTag& tag, int code, std::string_view value);
    void insertBefore(const DxfTag& tag, int code, std::string_view value);
    void remove(std::size_t begin, std::size_t end);
    std::string result() const;

private:
    std::string_view lineEnding(const DxfTag& tag) const;
    // A new tag written as the tag like is: its line ending and code padding.
    std::string tagText(const DxfTag& like, int code, std::string_view value) const;

    struct Change {
        std::size_t begin;
        std::size_t end;
        std::string replacement;
    };
    std::string_view text_;
    std::vector<Change> changes_;
};

}  // namespace qorvel
