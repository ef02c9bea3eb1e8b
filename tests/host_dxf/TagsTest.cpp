/*
 * Checks the DXF tag layer. dxfReal must give the same double as std::from_chars on listed and
 * random decimal strings. DxfTagReader must read every line ending, codes padded with blanks, and
 * a last line without an ending. It must also refuse broken tags with a DxfError carrying the line
 * where the fault lies.
 */
#include "host/dxf/DxfError.h"
#include "host/dxf/DxfTags.h"

#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <cstdio>
#include <random>
#include <string>
#include <vector>

using namespace qorvel;

namespace {

// The from_chars result is ignored, so text it cannot read gives 0; only plain forms without
// blanks or a plus sign are passed in.
double libraryReal(std::string_view text)
{
    double value = 0;
    std::from_chars(text.data(), text.data() + text.size(), value);
    return value;
}

// Collects tags until next() returns false; a DxfError thrown by the reader passes through to the
// caller.
std::vector<DxfTag> allTags(std::string_view text)
{
    std::vector<DxfTag> tags;
    DxfTagReader reader(text);
    DxfTag tag;
    while (reader.next(tag)) tags.push_back(tag);
    return tags;
}

}  // namespace

// Coordinates are read by a quicker way than the library's; it must give
// the very same double, the last bit included.
TEST(DxfReal, PlainDecimalsReadBitForBitAsTheLibraryReadsThem)
{
    // The fixed seed makes every run test the same strings.
    std::mt19937_64 random(7);
    std::vector<std::string> texts{"0",      "-0.0",   "0.1",    "1.",    ".5",   "123456789012345", "0.000000000000001",
                                   "2.675",  "-1e5",   "1.5E-3", "007.25", "9007199254740993", "1234567890.12345678"};
    for (int i = 0; i < 20000; ++i) {
        char text[40];
        const int decimals = static_cast<int>(random() % 16);
        // An integer in [-1e12, 1e12) divided by 10^k for k from 0 to 11, printed with 0 to 15
        // decimals. For example, 123456 with k = 3 gives 123.456, printed with 2 decimals as
        // "123.46".
        const double value = static_cast<double>(static_cast<std::int64_t>(random() % 2000000000000) - 1000000000000) /
                             std::pow(10.0, static_cast<double>(random() % 12));
        std::snprintf(text, sizeof text, "%.*f", decimals, value);
        texts.emplace_back(text);
    }
    for (const std::string& text : texts) {
        const double expected = libraryReal(text);
        const double read = dxfReal(text);
        // The sign is checked apart because -0.0 == 0.0 holds.
        EXPECT_EQ(std::signbit(read), std::signbit(expected)) << text;
        EXPECT_EQ(read, expected) << text;
    }
    // dxfReal also takes surrounding blanks and a plus sign, and stops at a second dot, reading
    // "1.2.3" as 1.2.
    EXPECT_EQ(dxfReal("  +12.5 "), 12.5);
    EXPECT_EQ(dxfReal("1.2.3"), 1.2);
}

TEST(DxfTagReader, ReadsEveryLineEndingAndTheLastLineWithoutOne)
{
    struct Case {
        std::string text;
        std::vector<std::string> values;
    };
    // The values stay text as written, blanks included, whatever the group code. Code -5 is
    // accepted, with "x" as its value.
    const std::vector<Case> cases{
        {"  0\nSECTION\n  2\nENTITIES\n", {"SECTION", "ENTITIES"}},
        {"  0\r\nSECTION\r\n  2\r\nENTITIES\r\n", {"SECTION", "ENTITIES"}},
        {"  0\rSECTION\r  2\rENTITIES\r", {"SECTION", "ENTITIES"}},
        {"0\nEOF", {"EOF"}},
        {"  1\nlong value longer than eight bytes\n1071\n 7\n", {"long value longer than eight bytes", " 7"}},
        {"\t 10 \n1.5\n-5\nx\n", {"1.5", "x"}},
    };
    for (const Case& c : cases) {
        const std::vector<DxfTag> tags = allTags(c.text);
        ASSERT_EQ(tags.size(), c.values.size()) << c.text;
        for (std::size_t i = 0; i < tags.size(); ++i) EXPECT_EQ(tags[i].value, c.values[i]) << c.text;
    }
    EXPECT_EQ(allTags("\t 10 \n1.5\n").front().code, 10);
    EXPECT_EQ(allTags("  0\r\nA\r\n 10\r\n2\r\n")[1].line, 3u);
}

TEST(DxfTagReader, RefusesBrokenTagsNamingTheirLine)
{
    // Each input is paired with the line the error must name. A code missing its value names the
    // code's own line, and codes with letters or blanks inside are refused like 1072 and 12345.
    const std::vector<std::pair<std::string, std::size_t>> cases{
        {"  0\nA\nxyz\nB\n", 3},        // a code that is no number
        {"  0\nA\n1072\nB\n", 3},       // a code out of range
        {"  0\nA\n 10\n1.5x\n", 4},     // a number that is none
        {"  0\nA\n 10", 3},             // a code without its value
        {"  0\r\nA\r\n12345\r\nB\r\n", 3},
        {"  0\nA\n x0\nB\n", 3},
        {"  0\r\nA\r\n0 0\r\nB\r\n", 3},
    };
    for (const auto& [text, line] : cases) {
        try {
            allTags(text);
            ADD_FAILURE() << text;
        } catch (const DxfError& e) {
            EXPECT_EQ(e.line(), line) << text;
        }
    }
}
