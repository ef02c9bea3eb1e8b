#pragma once

#include <cstddef>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace qorvel {

// Rewrites a text by a table of pairs in one pass from left to right: at each
// position the first pair, in table order, whose source starts there is
// replaced and the scan goes on after it. For tables whose sources never occur
// in their own targets and whose longer sources come before their prefixes
// (all eight tables of zenHanUtil), this equals replacing every occurrence
// pair by pair in table order.
class TableConversion {
public:
    TableConversion(std::span<const std::u16string_view> from, std::span<const std::u16string_view> to);

    void apply(std::u16string& text) const;

private:
    const std::u16string_view* match(std::u16string_view rest, std::size_t& sourceLength) const;

    std::span<const std::u16string_view> from_;
    std::span<const std::u16string_view> to_;
    std::unordered_map<char16_t, std::vector<std::size_t>> pairsByFirstUnit_;
};

}  // namespace qorvel
