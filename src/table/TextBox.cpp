#include "TextBox.h"

#include <algorithm>
#include <cmath>

namespace qorvel {

namespace {

enum class Horizontal { left, centre, right };
enum class Vertical { below, middle, above };  // where the box lies from the point

// The alignment codes of TEXT (the table in host/dxf/DxfText.h): 72 across, 73 up.
void alignmentOf(std::int32_t code, Horizontal& h, Vertical& v)
{
    int across = 0, up = 0;
    if (code >= 1 && code <= 6) across = code - 1;
    else if (code >= 7 && code <= 15) across = (code - 7) % 3, up = 3 - (code - 7) / 3;
    else if (code >= 100) across = (code - 100) / 10, up = (code - 100) % 10;
    // Aligned and fit end on their alignment point; middle is centred both ways.
    h = across == 1 || across == 4 ? Horizontal::centre : across == 2 || across == 3 || across == 5 ? Horizontal::right
                                                                                                     : Horizontal::left;
    v = across == 4 || up == 2 ? Vertical::middle : up == 3 ? Vertical::below : Vertical::above;
}

// MTEXT attachment 1 .. 9: top, middle, bottom rows of left, centre, right.
void attachmentOf(std::int32_t code, Horizontal& h, Vertical& v)
{
    const int k = std::clamp(code, 1, 9) - 1;
    h = static_cast<Horizontal>(k % 3);
    v = k / 3 == 0 ? Vertical::below : k / 3 == 1 ? Vertical::middle : Vertical::above;
}

}  // namespace

HostPoint textBoxMiddle(const TQorvelText& text)
{
    const double h = text.height;
    if (!(h > 0) || !std::isfinite(h)) return text.base;
    double width = 0, height = h;
    Horizontal across;
    Vertical up;
    if (text.multiline) {
        // The line at the attachment point: lines added or taken away by an
        // edit move the box's far side, never the cell the text is in.
        std::size_t longest = 0, run = 0;
        for (char16_t c : text.sText) {
            if (c == u'\n') run = 0;
            else longest = std::max(longest, ++run);
        }
        width = text.boxWidth > 0 ? text.boxWidth : static_cast<double>(longest) * h;
        attachmentOf(text.code, across, up);
    } else {
        const double factor = text.widthFactor > 0 ? text.widthFactor : 1;
        width = static_cast<double>(text.sText.size()) * h * factor;
        alignmentOf(text.code, across, up);
    }
    HostPoint middle = text.base;
    middle[0] += across == Horizontal::left ? width / 2 : across == Horizontal::right ? -width / 2 : 0;
    middle[1] += up == Vertical::above ? height / 2 : up == Vertical::below ? -height / 2 : 0;
    return std::isfinite(middle[0]) && std::isfinite(middle[1]) ? middle : text.base;
}

void markTextsOnRules(TableData& data, double tolerance)
{
    if (data.colPos.size() < 2 || data.rowPos.size() < 2) return;
    TDblAry cols = data.colPos, rows = data.rowPos;
    std::sort(cols.begin(), cols.end());
    std::sort(rows.begin(), rows.end());
    auto near = [&](const TDblAry& bounds, double v) {
        const auto k = std::lower_bound(bounds.begin(), bounds.end(), v - tolerance);
        return k != bounds.end() && *k <= v + tolerance;
    };
    auto within = [&](double v, const TDblAry& bounds) { return bounds.front() - tolerance <= v && v <= bounds.back() + tolerance; };
    for (TQorvelText& text : data.textList) {
        const double x = text.base[0], y = text.base[1];
        text.onRule = (within(y, rows) && near(cols, x)) || (within(x, cols) && near(rows, y));
    }
}

}  // namespace qorvel
