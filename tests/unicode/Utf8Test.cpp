/*
 * Checks toUtf8, fromUtf8 and fromUtf8Lenient: a round trip through a surrogate pair and U+FFFF,
 * U+FFFD for a lone surrogate, and rejection of ill-formed bytes.
 */
#include "unicode/Utf8.h"

#include <gtest/gtest.h>

using namespace qorvel;

TEST(Utf8, RoundTripsEveryPlane)
{
    const std::u16string text = u"aé漢ｶﾞ\U0001F600\uFFFF";
    const std::string bytes = toUtf8(text);
    EXPECT_EQ(bytes, "a\xC3\xA9\xE6\xBC\xA2\xEF\xBD\xB6\xEF\xBE\x9E\xF0\x9F\x98\x80\xEF\xBF\xBF");
    EXPECT_EQ(fromUtf8(bytes), text);
}

TEST(Utf8, LoneSurrogateBecomesReplacement)
{
    EXPECT_EQ(toUtf8(std::u16string(1, char16_t(0xD800)) + u"x"), "\xEF\xBF\xBDx");
}

TEST(Utf8, RejectsIllFormedBytesOrReplacesThemWhenLenient)
{
    for (const char* bad : {"\x80", "\xC3", "\xE9", "\xC0\xAF", "\xE0\x80\xAF", "\xED\xA0\x80", "\xF4\x90\x80\x80",
                            "\xE8\xA1", "\xFF", "ok\xE6\xBC"})
        EXPECT_FALSE(fromUtf8(bad).has_value()) << bad;
    // Lenient decoding swaps the bad byte for U+FFFD and keeps its neighbours; the split literal
    // stops "b" from joining the hex escape.
    EXPECT_EQ(fromUtf8Lenient("a\xFF" "b"), u"a\uFFFDb");
}
