/*
 * Tests IniDocument, which parses INI bytes, reads values by section and key, and writes values
 * back, along with the parseIniInteger helper. The checks cover untouched bytes surviving a write,
 * case-insensitive first-match lookup with trimming and unquoting, line breaks inside values,
 * integer limits, and a randomized round trip.
 */
#include "app/IniDocument.h"

#include <gtest/gtest.h>

using namespace qorvel;

TEST(IniDocument, WritingKeepsCommentsUnknownKeysOrderAndLineEndings)
{
    const std::string before =
        "; written by hand\r\n[Other]\r\nx=1\r\n\r\n[qorvel]\nLeft = 10\nfoo=bar\r\n\r\n[Tail]\r\nz=9";
    IniDocument doc = IniDocument::parse(before);
    doc.setValue("Qorvel", "Left", "20");
    doc.setValue("Qorvel", "chk2", "1");
    doc.setValue("New", "k", "v");
    // The key's text up to = is kept while the value is replaced. A new key goes at the end of its
    // section, which is matched regardless of case. A new section is appended last, after a CRLF
    // is added to the unterminated final line.
    EXPECT_EQ(doc.bytes(),
              "; written by hand\r\n[Other]\r\nx=1\r\n\r\n[qorvel]\nLeft =20\nfoo=bar\r\nchk2=1\r\n\r\n[Tail]\r\nz=9\r\n"
              "[New]\r\nk=v\r\n");
}

TEST(IniDocument, ReadsFirstSectionAndKeyWithoutCaseTrimmedAndUnquoted)
{
    // Only the first matching section is read. The indented ; line is a comment, the first of LEFT
    // and left wins, quotes are removed with their inner spaces kept, and Top in the later
    // same-named section is not found.
    const IniDocument doc = IniDocument::parse("[QORVEL]\n ; Left=1\n LEFT = 7 \nleft=8\nedt1=\" 0.5 \"\n[Qorvel]\nTop=3\n");
    EXPECT_EQ(doc.value("Qorvel", "Left"), "7");
    EXPECT_EQ(doc.value("Qorvel", "edt1"), " 0.5 ");
    EXPECT_EQ(doc.value("Qorvel", "Top"), std::nullopt);
    EXPECT_EQ(doc.value("Other", "Left"), std::nullopt);
}

TEST(IniDocument, ValueWithLineBreaksStaysOnOneLine)
{
    IniDocument doc = IniDocument::parse("");
    doc.setValue("Qorvel", "edt1", "a\r\nb");
    // CR and LF each become one space, so a\r\nb is written as a  b.
    EXPECT_EQ(doc.bytes(), "[Qorvel]\r\nedt1=a  b\r\n");
    EXPECT_EQ(IniDocument::parse(doc.bytes()).value("Qorvel", "edt1"), "a  b");
}

struct IntegerCase {
    const char* text;
    std::optional<std::int32_t> value;
};

class IniInteger : public ::testing::TestWithParam<IntegerCase> {};

TEST_P(IniInteger, ReadsDecimalAndHexOnly)
{
    EXPECT_EQ(parseIniInteger(GetParam().text), GetParam().value) << GetParam().text;
}

// Decimal text must fit int32, while hex accepts any 32-bit pattern, so 0xFFFFFFFF reads as -1 but
// 2147483648 fails. An empty string, a bare 0x, or any stray character gives no value.
INSTANTIATE_TEST_SUITE_P(Cases, IniInteger,
                         ::testing::Values(IntegerCase{"5", 5}, IntegerCase{"0x20", 32}, IntegerCase{"0X1f", 31},
                                           IntegerCase{"-3", -3}, IntegerCase{"+4", 4}, IntegerCase{"yes", std::nullopt},
                                           IntegerCase{"", std::nullopt}, IntegerCase{"0x", std::nullopt},
                                           IntegerCase{"12a", std::nullopt}, IntegerCase{"1.5", std::nullopt},
                                           IntegerCase{"2147483647", 2147483647},
                                           IntegerCase{"2147483648", std::nullopt},
                                           IntegerCase{"-2147483648", INT32_MIN}, IntegerCase{"0xFFFFFFFF", -1},
                                           IntegerCase{"0x100000000", std::nullopt}, IntegerCase{"0x1g", std::nullopt}));

// Whatever bytes a file holds, reading and writing it unchanged gives the
// same bytes, and a value written is read back.
TEST(IniDocument, ArbitraryBytesSurviveAndTakeAValue)
{
    // The alphabet mixes INI syntax, quotes, whitespace, the section and key letters, and a
    // multibyte sequence.
    const std::string alphabet = "[]=;\r\n \tQqorvelk\"x\xE3\x81\x82";
    std::uint32_t seed = 12345;
    // A fixed-seed linear congruential generator makes every run draw the same 3000 inputs of up
    // to 59 bytes.
    auto next = [&] { return seed = seed * 1664525u + 1013904223u; };
    for (int round = 0; round < 3000; ++round) {
        std::string bytes;
        const std::size_t length = next() % 60;
        for (std::size_t i = 0; i < length; ++i) bytes.push_back(alphabet[next() % alphabet.size()]);
        IniDocument doc = IniDocument::parse(bytes);
        // Parsing and writing without changes must give back exactly the bytes that went in.
        ASSERT_EQ(doc.bytes(), bytes);
        doc.setValue("Qorvel", "k", "v 1");
        // The input is printed on failure, so the case can be reproduced.
        ASSERT_EQ(IniDocument::parse(doc.bytes()).value("Qorvel", "k"), "v 1") << bytes;
    }
}
