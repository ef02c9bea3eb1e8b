#pragma once

#include <QFont>
#include <QFontMetricsF>

#include <string>
#include <unordered_map>
#include <vector>

namespace qorvel {

// The pixel width of texts in one font, as the platform's text extent gives
// it: the sum of the advances of their characters, without kerning. Each
// character is measured once, so the 50 000 texts of a large table cost a
// table lookup per character rather than a text layout each.
class TextExtent {
public:
    explicit TextExtent(const QFont& font);

    int width(const std::u16string& text);

private:
    qreal advance(char16_t unit);
    qreal advance(char16_t high, char16_t low);

    QFontMetricsF metrics_;
    std::vector<qreal> basic_;  // by UTF-16 code unit; negative: not measured yet
    std::unordered_map<char32_t, qreal> supplementary_;
};

}  // namespace qorvel
