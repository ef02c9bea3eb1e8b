/*
 * Orders the texts that fall in one cell or merged region, and converts between them and the
 * single LF-joined string the grid shows. cellTextOrder sorts by base point, top to bottom and
 * then left to right within a visual line. regionString and textsOfCell build on that order.
 * planCellLines goes the other way, parcelling an edited cell string back out over the existing
 * texts.
 */
#include "CellTexts.h"

#include "RegionMap.h"

#include <algorithm>
#include <cmath>
#include <functional>

namespace qorvel {

namespace {

// Joins lines first .. last - 1 by LF; an empty range gives an empty string.
std::u16string joined(const std::vector<std::u16string>& lines, std::size_t first, std::size_t last)
{
    std::u16string text;
    for (std::size_t k = first; k < last; ++k) {
        if (k > first) text += u'\n';
        text += lines[k];
    }
    return text;
}

// a before b in the order, a coordinate that is no number after all others:
// a strict order even for those.
template <typename Order>
bool comesFirst(double a, double b, Order order)
{
    // A NaN sorts after every number and two NaNs are equal, so the sorts keep a strict weak
    // order.
    if (std::isnan(b)) return !std::isnan(a);
    return !std::isnan(a) && order(a, b);
}

std::size_t lineCount(const std::u16string& text)
{
    return static_cast<std::size_t>(std::count(text.begin(), text.end(), u'\n')) + 1;
}

}  // namespace

std::int32_t regionString(std::span<const int> texts, const std::vector<TQorvelText>& list, std::u16string& text)
{
    text.clear();
    // A single deleted text (objID 0) leaves text empty and returns 0.
    if (texts.size() == 1) {
        // Most cells hold one text: nothing to order.
        const TQorvelText& only = list[static_cast<std::size_t>(texts.front())];
        if (only.objID != 0) text.assign(only.sText);
        return only.objID;
    }
    if (texts.empty()) return 0;
    const std::vector<int> ordered = cellTextOrder(texts, list);
    text = cellString(ordered, list);
    return ordered.empty() ? 0 : list[static_cast<std::size_t>(ordered.front())].objID;
}

std::vector<int> cellTextOrder(std::span<const int> texts, const std::vector<TQorvelText>& list)
{
    std::vector<int> ordered;
    ordered.reserve(texts.size());
    for (const int t : texts)
        if (list[static_cast<std::size_t>(t)].objID != 0) ordered.push_back(t);
    if (ordered.size() < 2) return ordered;  // most cells; and stable_sort would ask for a buffer
    auto record = [&](int t) -> const TQorvelText& { return list[static_cast<std::size_t>(t)]; };
    std::stable_sort(ordered.begin(), ordered.end(), [&](int a, int b) {
        const HostPoint& p = record(a).base;
        const HostPoint& q = record(b).base;
        if (comesFirst(p[1], q[1], std::greater<double>())) return true;
        if (comesFirst(q[1], p[1], std::greater<double>())) return false;
        return comesFirst(p[0], q[0], std::less<double>());
    });
    // Texts whose baselines lie less than half the smaller height below the
    // line's first are on its line: left to right.
    for (auto line = ordered.begin(); line != ordered.end();) {
        const TQorvelText& first = record(*line);
        // A line runs from its first text until one whose baseline is at least half the smaller
        // height below that first. With the first at y 100 and height 4, another at y 99 and
        // height 3 joins it (1 < 1.5), while one at y 98.5 starts the next line. A NaN y always
        // starts a new line.
        const auto end = std::find_if(line + 1, ordered.end(), [&](int t) {
            const TQorvelText& other = record(t);
            return !(first.base[1] - other.base[1] < std::min(first.height, other.height) / 2);
        });
        std::stable_sort(line, end, [&](int a, int b) {
            return comesFirst(record(a).base[0], record(b).base[0], std::less<double>());
        });
        line = end;
    }
    return ordered;
}

std::u16string cellString(std::span<const int> ordered, const std::vector<TQorvelText>& list)
{
    std::u16string text;
    for (std::size_t k = 0; k < ordered.size(); ++k) {
        if (k > 0) text += u'\n';
        text += list[static_cast<std::size_t>(ordered[k])].sText;
    }
    return text;
}

std::vector<std::u16string> cellLines(std::u16string_view cell)
{
    std::vector<std::u16string> lines;
    // A trailing LF yields a final empty line: a LF gives a and an empty line.
    if (cell.empty()) return lines;
    std::size_t start = 0;
    for (;;) {
        const std::size_t end = cell.find(u'\n', start);
        lines.emplace_back(cell.substr(start, end == std::u16string_view::npos ? end : end - start));
        if (end == std::u16string_view::npos) return lines;
        start = end + 1;
    }
}

CellLinesPlan planCellLines(std::u16string_view cell, const std::vector<const TQorvelText*>& texts)
{
    const std::vector<std::u16string> lines = cellLines(cell);
    CellLinesPlan plan;
    std::size_t next = 0;
    for (std::size_t k = 0; k < texts.size(); ++k) {
        // Texts beyond the last line get no string, which deletes them.
        if (next >= lines.size()) {
            plan.strings.emplace_back();
            continue;
        }
        // Each text takes as many lines as its current string has, and the last text, when
        // multiline, takes the rest. Cell a LF b LF c over two single-line texts gives a and b,
        // with c added. If the second were multiline, it would take b LF c.
        const bool takesRest = k + 1 == texts.size() && texts[k]->multiline;
        const std::size_t end = takesRest ? lines.size() : std::min(lines.size(), next + lineCount(texts[k]->sText));
        plan.strings.emplace_back(joined(lines, next, end));
        next = end;
    }
    plan.added.assign(lines.begin() + static_cast<std::ptrdiff_t>(next), lines.end());
    return plan;
}

std::vector<int> textsOfCell(const RegionMap& regions, const RegionTexts& regionTexts,
                             const std::vector<TQorvelText>& list, int col, int row, int slotText)
{
    // Grid column and row 1 are the table's first, while regionOfCell counts from 0.
    const int k = regions.regionOfCell(col - 1, row - 1);
    if (k >= 0) {
        std::vector<int> ordered = cellTextOrder(regionTexts.textsOf(k), list);
        // When the slot's text is not among its region's texts, it stands alone.
        if (std::find(ordered.begin(), ordered.end(), slotText) != ordered.end()) return ordered;
    }
    return {slotText};
}

}  // namespace qorvel
