#include "CellTexts.h"

#include <algorithm>

namespace qorvel {

namespace {

std::u16string joined(const std::vector<std::u16string>& lines, std::size_t first, std::size_t last)
{
    std::u16string text;
    for (std::size_t k = first; k < last; ++k) {
        if (k > first) text += u'\n';
        text += lines[k];
    }
    return text;
}

std::size_t lineCount(const std::u16string& text)
{
    return static_cast<std::size_t>(std::count(text.begin(), text.end(), u'\n')) + 1;
}

}  // namespace

std::vector<int> cellTextOrder(std::span<const int> texts, const std::vector<TQorvelText>& list)
{
    std::vector<int> ordered;
    ordered.reserve(texts.size());
    for (const int t : texts)
        if (list[static_cast<std::size_t>(t)].objID != 0) ordered.push_back(t);
    std::stable_sort(ordered.begin(), ordered.end(), [&](int a, int b) {
        const HostPoint& p = list[static_cast<std::size_t>(a)].base;
        const HostPoint& q = list[static_cast<std::size_t>(b)].base;
        if (p[1] != q[1]) return p[1] > q[1];
        return p[0] < q[0];
    });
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
        if (next >= lines.size()) {
            plan.strings.emplace_back();
            continue;
        }
        const bool takesRest = k + 1 == texts.size() && texts[k]->multiline;
        const std::size_t end = takesRest ? lines.size() : std::min(lines.size(), next + lineCount(texts[k]->sText));
        plan.strings.emplace_back(joined(lines, next, end));
        next = end;
    }
    plan.added.assign(lines.begin() + static_cast<std::ptrdiff_t>(next), lines.end());
    return plan;
}

}  // namespace qorvel
