/*
 * Checks the TSV writer and reader. formatTsv ends rows with CRLF and quotes a cell only when it
 * holds a tab, a line break or a leading quote. parseTsv reads back what the writer produced, and
 * parse errors throw TsvError naming the line where the fault sits.
 */
#include "table/Tsv.h"

#include <gtest/gtest.h>

#include <random>

using namespace qorvel;

TEST(Tsv, WritesTabsCrLfAndQuotesOnlyWhereNeeded)
{
    // The cell with quotes in its middle stays bare, while the one starting with a quote is
    // wrapped and its quote doubled.
    const TsvRows rows{{u"a", u"", u"say \"hi\""}, {u"\"q", u"tab\there", u"two\r\nlines"}, {u"lf\n", u"cr\r", u"日本"}};
    EXPECT_EQ(formatTsv(rows), u"a\t\tsay \"hi\"\r\n"
                               u"\"\"\"q\"\t\"tab\there\"\t\"two\r\nlines\"\r\n"
                               u"\"lf\n\"\t\"cr\r\"\t日本\r\n");
}

// A CR in a cell reads back as a line break (below); everything else as written.
TEST(Tsv, ReadsWhatItWrites)
{
    // A fixed seed of 5 makes all 2000 rounds repeat the same way on every run.
    std::mt19937 random(5);
    const char16_t pieces[] = {u'a', u'"', u'\t', u'\n', u' ', u'表'};
    for (int round = 0; round < 2000; ++round) {
        // Each round has between 1 and 4 rows, all of one width between 1 and 4, with cells 0 to 4
        // pieces long, so empty cells and rows of one empty cell come up.
        TsvRows rows(1 + random() % 4);
        const std::size_t cols = 1 + random() % 4;
        for (auto& row : rows)
            for (std::size_t c = 0; c < cols; ++c) {
                std::u16string cell;
                for (std::size_t n = random() % 5; n > 0; --n) cell += pieces[random() % std::size(pieces)];
                row.push_back(cell);
            }
        ASSERT_EQ(parseTsv(formatTsv(rows)), rows) << "round " << round;
    }
}

struct ReadCase {
    const char* name;
    std::u16string text;
    TsvRows rows;
};

class TsvRead : public ::testing::TestWithParam<ReadCase> {};

TEST_P(TsvRead, Rows) { EXPECT_EQ(parseTsv(GetParam().text), GetParam().rows); }

INSTANTIATE_TEST_SUITE_P(
    Cases, TsvRead,
    ::testing::Values(ReadCase{"empty", u"", {}},
                      ReadCase{"noFinalRowEnd", u"a\tb\r\nc\td", {{u"a", u"b"}, {u"c", u"d"}}},
                      ReadCase{"bareLf", u"a\tb\nc\td\n", {{u"a", u"b"}, {u"c", u"d"}}},
                      ReadCase{"emptyLineIsOneEmptyCell", u"a\r\n\r\nb\r\n", {{u"a"}, {u""}, {u"b"}}},
                      ReadCase{"trailingTabGivesEmptyCell", u"a\t\r\n", {{u"a", u""}}},
                      ReadCase{"quoteInsideUnquotedCellIsText", u"5\"\tx\r\n", {{u"5\"", u"x"}}},
                      ReadCase{"loneCrIsText", u"a\rb\r\n", {{u"a\rb"}}},
                      ReadCase{"quotedEmpty", u"\"\"\tx\r\n", {{u"", u"x"}}},
                      ReadCase{"quotedCrLfIsALineBreak", u"\"a1\r\nsecond\"\tb\r\n", {{u"a1\nsecond", u"b"}}},
                      ReadCase{"quotedLoneCrIsALineBreak", u"\"a\rb\r\r\nc\"\r\n", {{u"a\nb\n\nc"}}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Tsv, BrokenQuotesNameTheLine)
{
    try {
        parseTsv(u"a\r\nb\t\"open\r\nmore");
        FAIL() << "no error";
    } catch (const TsvError& error) {
        EXPECT_STREQ(error.what(), "line 2: a quoted cell is never closed");
    }
    try {
        parseTsv(u"a\r\n\"x\"y\r\n");
        FAIL() << "no error";
    } catch (const TsvError& error) {
        EXPECT_STREQ(error.what(), "line 2: text after the closing quote of a cell");
    }
}
