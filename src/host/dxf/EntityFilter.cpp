#include "EntityFilter.h"

#include <type_traits>

namespace qorvel {

namespace {

template <typename Char>
char16_t upper(Char c)
{
    auto unit = static_cast<char16_t>(static_cast<std::make_unsigned_t<Char>>(c));
    return (unit >= u'a' && unit <= u'z') ? static_cast<char16_t>(unit - u'a' + u'A') : unit;
}

bool isBlank(char16_t c) { return c == u' ' || c == u'\t'; }

// Wildcard match with one remembered star: linear in practice, never exponential.
template <typename Char>
bool wildcardMatch(std::u16string_view pattern, std::basic_string_view<Char> name)
{
    std::size_t p = 0, n = 0;
    constexpr std::size_t none = std::u16string_view::npos;
    std::size_t star = none, resume = 0;
    while (n < name.size()) {
        if (p < pattern.size() && (pattern[p] == u'?' || pattern[p] == upper(name[n]))) {
            ++p;
            ++n;
        } else if (p < pattern.size() && pattern[p] == u'*') {
            star = p++;
            resume = n;
        } else if (star != none) {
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
    if (patterns_.empty()) return true;
    for (const auto& pattern : patterns_)
        if (wildcardMatch(pattern, typeName)) return true;
    return false;
}

}  // namespace qorvel
