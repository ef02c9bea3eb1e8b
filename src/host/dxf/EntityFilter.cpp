/*
 * Holds a selection's entity-type patterns upper-cased and tests DXF type names against them. The
 * constructor splits the comma list and trims each item, matches tries each pattern in turn with
 * wildcardMatch, and the narrow overload widens an ASCII name so that both overloads share one
 * path.
 */
#include "EntityFilter.h"

namespace qorvel {

namespace {

char16_t upper(char16_t c)
{
    // Only ASCII a to z are folded, and the patterns go through this same function, so matching
    // ignores case for ASCII letters alone.
    return (c >= u'a' && c <= u'z') ? static_cast<char16_t>(c - u'a' + u'A') : c;
}

bool isBlank(char16_t c) { return c == u' ' || c == u'\t'; }

// Wildcard match with one remembered star: linear in practice, never exponential.
bool wildcardMatch(std::u16string_view pattern, std::u16string_view name)
{
    std::size_t p = 0, n = 0;
    std::size_t star = std::u16string_view::npos, resume = 0;
    while (n < name.size()) {
        if (p < pattern.size() && (pattern[p] == u'?' || pattern[p] == upper(name[n]))) {
            ++p;
            ++n;
        } else if (p < pattern.size() && pattern[p] == u'*') {
            star = p++;
            resume = n;
        } else if (star != std::u16string_view::npos) {
            p = star + 1;
            n = ++resume;
        } else {
            return false;
        }
    }
    while (p < pattern.size() && pattern[p] == u'*') ++p;
    return p == pattern.size();
}

}  // namespace

EntityFilter::EntityFilter(std::u16string_view patterns)
{
    std::size_t start = 0;
    while (start <= patterns.size()) {
        std::size_t comma = patterns.find(u',', start);
        if (comma == std::u16string_view::npos) comma = patterns.size();
        std::u16string_view item = patterns.substr(start, comma - start);
        while (!item.empty() && isBlank(item.front())) item.remove_prefix(1);
        while (!item.empty() && isBlank(item.back())) item.remove_suffix(1);
        // Empty items, as in "A,,B" or after a trailing comma, are dropped, and an empty list
        // leaves patterns_ empty so every type passes.
        if (!item.empty()) {
            std::u16string pattern;
            for (char16_t c : item) pattern += upper(c);
            patterns_.push_back(std::move(pattern));
        }
        start = comma + 1;
    }
}

bool EntityFilter::matches(std::u16string_view typeName) const
{
    if (patterns_.empty()) return true;
    for (const auto& pattern : patterns_)
        if (wildcardMatch(pattern, typeName)) return true;
    return false;
}

bool EntityFilter::matches(std::string_view typeName) const
{
    return matches(std::u16string(typeName.begin(), typeName.end()));
}

}  // namespace qorvel
