/*
 * Checks utf16ToUtf8 and utf8ToUtf16: exact bytes and a round trip, no value for malformed input,
 * and U+FFFD for an unpaired surrogate.
 */
#include "text/Utf8.h"

#include <gtest/gtest.h>

using namespace qorvel;

TEST(Utf8, RoundTripsEveryPlane)
{
    const std::u16string text = u"aé漢ｶﾞ\U0001F600";
    const std::string bytes = utf16ToUtf8(text);
    EXPECT_EQ(bytes, "a\xC3\xA9\xE6\xBC\xA2\xEF\xBD\xB6\xEF\xBE\x9E\xF0\x9F\x98\x80");
    EXPECT_EQ(utf8ToUtf16(bytes), text);
}

TEST(Utf8, RejectsMalformedInput)
{
    for (const char* bad : {"\x80", "\xC3", "\xC0\xAF", "\xE0\x80\xAF", "\xED\xA0\x80", "\xF4\x90\x80\x80",
                            "\xFF", "ok\xE6\xBC"}) {
        EXPECT_FALSE(utf8ToUtf16(bad).has_value()) << bad;
    }
}

TEST(Utf8, UnpairedSurrogateBecomesReplacementCharacter)
{
    // The literal is split so the following "a", itself a hex digit, does not extend the last
    // escape.
    EXPECT_EQ(utf16ToUtf8(std::u16string(1, char16_t(0xD800)) + u"a"), "\xEF\xBF\xBD" "a");
}
