/*
 * Pins zenToHan and hanToZen, which map a whole string between full and half width in place, to
 * the results LCMapStringW gives, then checks they agree with the kana, digit and letter tables
 * the table routines use. half and full wrap each in-place call to return a changed copy.
 */
#include "text/zenHanUtil.h"

#include <gtest/gtest.h>

#include <string>

using namespace qorvel;

namespace {

std::u16string half(std::u16string text)
{
    zenToHan(text);
    return text;
}

std::u16string full(std::u16string text)
{
    hanToZen(text);
    return text;
}

struct Mapping {
    std::u16string input;
    std::u16string expected;
};

class ToHalfWidth : public testing::TestWithParam<Mapping> {};
class ToFullWidth : public testing::TestWithParam<Mapping> {};

// To half width, ＼, hiragana, ヶ, ヵ and kanji stay, a voiced katakana splits into letter plus
// half-width mark, and a lone combining U+3099 becomes the half-width mark.
TEST_P(ToHalfWidth, AsLCMapStringWDoes) { EXPECT_EQ(half(GetParam().input), GetParam().expected); }
// To full width, the backslash stays, letter and mark join only where a voiced form exists, and
// otherwise the letter is followed by combining U+3099 or U+309A, as ｱﾞ gives ア plus U+3099.
TEST_P(ToFullWidth, AsLCMapStringWDoes) { EXPECT_EQ(full(GetParam().input), GetParam().expected); }

}  // namespace

// Seen from LCMapStringW with LCMAP_HALFWIDTH.
INSTANTIATE_TEST_SUITE_P(
    KnownResults, ToHalfWidth,
    testing::Values(Mapping{u"\u201C\u201D", u"\"\""}, Mapping{u"\u2018\u2019", u"''"}, Mapping{u"\u3000", u" "},
                    Mapping{u"\uFFE5", u"\u00A5"}, Mapping{u"ガ", u"ｶﾞ"}, Mapping{u"パヴ", u"ﾊﾟｳﾞ"},
                    Mapping{u"＼", u"＼"}, Mapping{u"ＡＢｃ１！", u"ABc1!"}, Mapping{u"、。「」・", u"､｡｢｣･"},
                    Mapping{u"ヸヾ", u"ヰﾞヽﾞ"}, Mapping{u"゛゜", u"ﾞﾟ"}, Mapping{u"\u3099", u"ﾞ"},
                    Mapping{u"ヶヵ漢がa", u"ヶヵ漢がa"}, Mapping{u"ㄱ", u"ﾡ"}, Mapping{u"←│", u"￩￨"},
                    Mapping{u"", u""}));

// Seen from LCMapStringW with LCMAP_FULLWIDTH.
INSTANTIATE_TEST_SUITE_P(
    KnownResults, ToFullWidth,
    testing::Values(Mapping{u"\"'`", u"＂＇｀"}, Mapping{u" ", u"\u3000"}, Mapping{u"ｶﾞ", u"ガ"},
                    Mapping{u"ﾞ", u"\u3099"}, Mapping{u"\\", u"\\"}, Mapping{u"ｱﾞ", u"ア\u3099"},
                    Mapping{u"ﾊﾟﾋﾞｳﾞﾜﾞｦﾞ", u"パビヴヷヺ"}, Mapping{u"ヽﾞヰﾞカﾞ", u"ヾヸカ\u3099"},
                    Mapping{u"ﾀﾟ", u"タ\u309A"}, Mapping{u"\u00A5\u00A2", u"￥￠"}, Mapping{u"゛", u"\u3099"},
                    Mapping{u"｡｢", u"。「"}, Mapping{u"￩￨", u"←│"}, Mapping{u"漢ア", u"漢ア"}, Mapping{u"", u""}));

TEST(SystemWidthMap, AgreesWithTheKanaDigitAndLetterTables)
{
    // Each kana entry must map both ways; digits are checked only toward half width and letters
    // only toward full width.
    for (std::size_t i = 0; i < zenKanaTbl.size(); ++i) {
        EXPECT_EQ(half(std::u16string(zenKanaTbl[i])), hanKanaTbl[i]) << i;
        EXPECT_EQ(full(std::u16string(hanKanaTbl[i])), zenKanaTbl[i]) << i;
    }
    for (std::size_t i = 0; i < zenDigitTbl.size(); ++i) EXPECT_EQ(half(std::u16string(zenDigitTbl[i])), hanDigitTbl[i]);
    for (std::size_t i = 0; i < zenAlphaTbl.size(); ++i) EXPECT_EQ(full(std::u16string(hanAlphaTbl[i])), zenAlphaTbl[i]);
}
