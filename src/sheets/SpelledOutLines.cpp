#include "SpelledOutLines.h"

#include <algorithm>

namespace qorvel {

namespace {

// Drawn widths are unknown here: a wide character counts as the text's
// height, any other as 0.6 of it.
double estimatedWidth(const TQorvelText& text)
{
    double width = 0;
    for (const char16_t c : text.sText) {
        const bool wide = (c >= u'\u1100' && c <= u'\u115F') || (c >= u'\u2E80' && c <= u'\uA4CF') ||
                          (c >= u'\uAC00' && c <= u'\uD7A3') || (c >= u'\uF900' && c <= u'\uFAFF') ||
                          (c >= u'\uFF01' && c <= u'\uFF60') || (c >= u'\uFFE0' && c <= u'\uFFE6');
        width += text.height * (wide ? 1.0 : 0.6);
    }
    return width;
}

// Where a one-line text starts and ends along its baseline, by its alignment.
std::pair<double, double> extent(const TQorvelText& text)
{
    const double width = estimatedWidth(text);
    int horizontal = 0;  // 0 left, 1 centre, 2 right
    if (text.code >= 100)
        horizontal = (text.code - 100) / 10;
    else if (text.code == 2 || text.code == 5 || text.code == 8 || text.code == 11 || text.code == 14)
        horizontal = 1;
    else if (text.code == 3 || text.code == 9 || text.code == 12 || text.code == 15)
        horizontal = 2;
    const double start = text.base[0] - width * horizontal / 2;
    return {start, start + width};
}

bool sameVisualLine(const TQorvelText& first, const TQorvelText& other)
{
    return first.base[1] - other.base[1] < std::min(first.height, other.height) / 2;
}

}  // namespace

std::u16string spelledOutCellString(std::span<const int> ordered, const std::vector<TQorvelText>& list)
{
    const auto record = [&](int t) -> const TQorvelText& { return list[static_cast<std::size_t>(t)]; };
    std::u16string cell;
    const TQorvelText* lineStart = nullptr;
    const TQorvelText* previous = nullptr;
    for (const int t : ordered) {
        const TQorvelText& text = record(t);
        // Words drawn as texts of their own ("設計", "山田") stay lines of their own.
        const bool joins = previous && !text.multiline && !previous->multiline &&
                           (text.sText.size() == 1 || previous->sText.size() == 1) &&
                           sameVisualLine(*lineStart, text) &&
                           extent(text).first - extent(*previous).second <=
                               kLetterGap * std::min(text.height, previous->height);
        if (!joins) {
            if (previous) cell += u'\n';
            lineStart = &text;
        }
        cell += text.sText;
        previous = &text;
    }
    return cell;
}

}  // namespace qorvel
