/*
 * Checks how spelledOutCellString reads the texts of a cell. Letters close together on one
 * baseline join into a word, and a wide gap or another baseline starts a new line. Texts that
 * already hold a word stay lines of their own unless a letter follows closely. Code 3 texts are
 * spaced by their right ends.
 */
#include "sheets/SpelledOutLines.h"

#include <gtest/gtest.h>

#include <numeric>

using namespace qorvel;

namespace {

// A one-line text of height 2.4, left on its baseline unless code says otherwise.
TQorvelText text(std::u16string s, double x, double y, std::int32_t code = 1)
{
    TQorvelText t;
    t.sText = std::move(s);
    t.base = {x, y, 0};
    t.code = code;
    t.height = 2.4;
    t.objID = 1;
    return t;
}

// Hands the texts over in vector order as indices 0, 1, 2 and so on.
std::u16string read(const std::vector<TQorvelText>& texts)
{
    std::vector<int> ordered(texts.size());
    std::iota(ordered.begin(), ordered.end(), 0);
    return spelledOutCellString(ordered, texts);
}

}  // namespace

TEST(SpelledOutLines, LettersCloseOnOneBaselineMakeAWord)
{
    struct Case {
        const char* name;
        std::vector<TQorvelText> texts;  // in cell order
        std::u16string expected;
    };
    // In the first case 縮 and 尺 lie 3.8 apart and join, while the 1 starts 15.6 further on and
    // opens the second line.
    const std::vector<Case> cases{
        {"a label, then its value after a gap",
         {text(u"縮", 351.2, 13.9), text(u"尺", 355.0, 13.9), text(u"1", 370.6, 13.9), text(u"/", 371.9, 13.9),
          text(u"1", 373.2, 13.9), text(u"0", 374.6, 13.9), text(u"0", 375.9, 13.9)},
         u"縮尺\n1/100"},
        {"a letter line over another",
         {text(u"工", 12.0, 27.4), text(u"事", 15.9, 27.4), text(u"名", 19.7, 27.4), text(u"岡", 16.8, 24.7),
          text(u"市", 22.6, 24.7)},
         u"工事名\n岡市"},
        {"words drawn as texts of their own stay lines",
         {text(u"設計", 10.0, 5.0), text(u"山田", 15.0, 5.0)}, u"設計\n山田"},
        {"a word and a letter close after it join",
         {text(u"図面", 10.0, 5.0), text(u"№", 14.9, 5.0)}, u"図面№"},
        {"right-aligned letters are placed by their ends",  // read from their left ends they would touch
         {text(u"版", 10.0, 5.0, 3), text(u"A", 16.0, 5.0, 3)}, u"版\nA"},
        {"one text reads as itself", {text(u"日付", 10.0, 5.0)}, u"日付"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(read(c.texts), c.expected);
    }
}
