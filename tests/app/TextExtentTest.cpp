#include "app/AppFonts.h"
#include "app/TextExtent.h"

#include <QFontMetricsF>
#include <QString>

#include <gtest/gtest.h>

namespace {

// The capture sizes columns by the sum of the characters' advances, each
// character measured once. Without kerning, as in Japanese text and digits,
// that is the width Qt lays the text out in, also for a character beyond
// the BMP and once the characters are known.
TEST(TextExtent, IsTheLaidOutWidthOfTextWithoutKerning)
{
    const QFont font = qorvel::appFont(13);
    const QFontMetricsF metrics(font);
    qorvel::TextExtent extent(font);
    const std::u16string cases[] = {u"", u"1", u"0123456789", u"品番12号", u"部品表", u"ｶﾞｷﾞｸﾞ", u"Ｗ２０×Ｈ１５", u"𠀋𠀋野家"};
    for (int pass = 0; pass < 2; ++pass)
        for (const std::u16string& text : cases) {
            const QString s = QString::fromStdU16String(text);
            EXPECT_NEAR(extent.width(text), metrics.horizontalAdvance(s), 1.0) << s.toStdString() << " pass " << pass;
        }
}

}  // namespace
