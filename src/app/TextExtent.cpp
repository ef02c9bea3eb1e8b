/*
 * Sums per-character advances from the font metrics into a text's pixel width. width walks the
 * UTF-16 units and pairs valid surrogates, and each advance overload measures a character only on
 * its first request, keeping the result in basic_ or supplementary_.
 */
#include "TextExtent.h"

#include <QChar>
#include <QString>

#include <cmath>

namespace qorvel {

TextExtent::TextExtent(const QFont& font) : metrics_(font), basic_(0x10000, -1.0) {}

int TextExtent::width(const std::u16string& text)
{
    qreal total = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char16_t unit = text[i];
        // A high surrogate with no low one after it, and a lone low surrogate, are each measured
        // as a unit of their own.
        if (QChar::isHighSurrogate(unit) && i + 1 < text.size() && QChar::isLowSurrogate(text[i + 1])) {
            total += advance(unit, text[i + 1]);
            ++i;
        } else {
            total += advance(unit);
        }
    }
    // Rounded once at the end, so fractions add up first: three advances of 2.4 give 7, not 6.
    return static_cast<int>(std::lround(total));
}

qreal TextExtent::advance(char16_t unit)
{
    qreal& known = basic_[unit];
    if (known < 0) known = metrics_.horizontalAdvance(QChar(unit));
    return known;
}

qreal TextExtent::advance(char16_t high, char16_t low)
{
    const char32_t codePoint = QChar::surrogateToUcs4(high, low);
    const auto found = supplementary_.find(codePoint);
    if (found != supplementary_.end()) return found->second;
    const QChar pair[] = {QChar(high), QChar(low)};
    return supplementary_[codePoint] = metrics_.horizontalAdvance(QString(pair, 2));
}

}  // namespace qorvel
