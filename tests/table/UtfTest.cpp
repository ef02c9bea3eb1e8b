/*
 * Checks UTF-16 and UTF-8 conversion both ways: a round trip across all four UTF-8 lengths, a lone
 * surrogate becoming U+FFFD, rejection of ill-formed bytes, and lenient replacement of them.
 */
#include "table/Utf.h"

#include <gtest/gtest.h>

using namespace qorvel;

TEST(Utf, RoundTripsEveryPlane)
{
    const std::u16string text = u"a\u00e9\u8868\U0001F600\uFFFF";
    EXPECT_EQ(fromUtf8(toUtf8(text)), text);
    EXPECT_EQ(toUtf8(u"\u8868"), "\xE8\xA1\xA8");
}

TEST(Utf, LoneSurrogateBecomesReplacement)
{
    EXPECT_EQ(toUtf8(std::u16string(1, char16_t(0xD800)) + u"x"), "\xEF\xBF\xBDx");
}

TEST(Utf, RejectsIllFormedBytes)
{
    for (const char* bad : {"\xE9", "\xC0\xAF", "\xED\xA0\x80", "\xF4\x90\x80\x80", "\xE8\xA1", "\x80", "\xFF"})
        EXPECT_FALSE(fromUtf8(bad).has_value()) << bad;
    EXPECT_EQ(fromUtf8Lenient("a\xFF" "b"), u"a\uFFFDb");
}
