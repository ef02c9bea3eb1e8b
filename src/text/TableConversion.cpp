/*
 * Applies a source-to-target table in one left-to-right scan. Pair positions are indexed by the
 * first unit of each source, so each position tries only the pairs that can start there.
 */
#include "TableConversion.h"

#include <algorithm>
#include <stdexcept>

namespace qorvel {

// The spans are stored, not copied, so the arrays behind from and to must outlive this object.
TableConversion::TableConversion(std::span<const std::u16string_view> from,
                                 std::span<const std::u16string_view> to)
    : from_(from), to_(to)
{
    if (from.size() != to.size()) throw std::logic_error("conversion table halves differ in length");
    for (std::size_t i = 0; i < from.size(); ++i) {
        if (from[i].empty()) throw std::logic_error("conversion table has an empty entry");
        // Indices are pushed in table order, so match tries candidates in that order, and a longer
        // source listed first wins over its prefix.
        pairsByFirstUnit_[from[i].front()].push_back(i);
    }
}

const std::u16string_view* TableConversion::match(std::u16string_view rest, std::size_t& sourceLength) const
{
    // rest is never empty here, since apply calls match only while pos is inside the text.
    const auto found = pairsByFirstUnit_.find(rest.front());
    if (found == pairsByFirstUnit_.end()) return nullptr;
    for (const std::size_t i : found->second) {
        if (rest.starts_with(from_[i])) {
            sourceLength = from_[i].size();
            return &to_[i];
        }
    }
    return nullptr;
}

void TableConversion::apply(std::u16string& text) const
{
    const bool anyCandidate = std::any_of(text.begin(), text.end(), [this](char16_t unit) {
        return pairsByFirstUnit_.count(unit) != 0;
    });
    // A text with no unit that starts any source is left as it is, without a rebuild.
    if (!anyCandidate) return;

    std::u16string result;
    result.reserve(text.size() + text.size() / 2);
    const std::u16string_view source(text);
    std::size_t pos = 0;
    while (pos < source.size()) {
        std::size_t length = 0;
        if (const std::u16string_view* target = match(source.substr(pos), length)) {
            result.append(*target);
            pos += length;
        } else {
            result.push_back(source[pos]);
            ++pos;
        }
    }
    text = std::move(result);
}

}  // namespace qorvel
