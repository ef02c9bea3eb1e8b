/*
 * Checks the delimited-text helpers: field splitting with its quote rules, record splitting that
 * keeps quoted line breaks, erasing characters outside quotes, and quoting only the fields that
 * would not read back unchanged. The field-splitting cases run as a parameterised suite, and
 * PrintTo makes failures show each case's readable name. The record tests compare their results
 * with field splitting on the record delimiter, so the two splitters must agree whenever no quotes
 * are present. The last test runs the same calls on narrow strings.
 */
#include "grid/DelimitedText.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace qorvel;

namespace {

using Fields = std::vector<std::u16string>;

// One field-splitting case: the text to split on a tab and the fields expected back. name is used
// only in failure output.
struct SplitCase {
    const char* name;
    std::u16string text;
    Fields fields;
};

// gtest finds this PrintTo through argument lookup, so a failing case prints its name instead of
// dumping the u16string fields.
void PrintTo(const SplitCase& c, std::ostream* os) { *os << c.name; }

// What appending the field adds to a string that holds something already.
std::u16string quoted(std::u16string_view field)
{
    // substr(5) removes the five-character prefix again, so quoting "a\tb" comes back as
    // "\"a\tb\"" alone. An append that overwrote the prefix would lose five characters of the
    // field instead.
    std::u16string out = u"kept ";
    appendQuotedDelimited(out, field, u'\t');
    return out.substr(5);
}

class SplitDelimited : public testing::TestWithParam<SplitCase> {};

TEST_P(SplitDelimited, GivesTheFields)
{
    // Only the tab is passed as delimiter, so the CR LF cases show that a quoted CR LF and a
    // quoted lone CR each become a single \n in the field.
    EXPECT_EQ(splitDelimited(std::u16string_view(GetParam().text), u'\t'), GetParam().fields);
}

// Suite names come from the index because gtest accepts only letters, digits and underscores in
// parameter names, and the readable names contain spaces.
INSTANTIATE_TEST_SUITE_P(
    Cases, SplitDelimited,
    testing::Values(SplitCase{"empty", u"", {}}, SplitCase{"one", u"a", {u"a"}},
                    SplitCase{"two", u"a\tb", {u"a", u"b"}},
                    SplitCase{"trailing delimiter gives a last empty field", u"a\t", {u"a", u""}},
                    SplitCase{"delimiter alone", u"\t", {u"", u""}},
                    SplitCase{"empty between", u"a\t\tb", {u"a", u"", u"b"}},
                    SplitCase{"quoted delimiter does not split", u"\"a\tb\"\tc", {u"a\tb", u"c"}},
                    SplitCase{"doubled quotes give one", u"\"say \"\"hi\"\"\"", {u"say \"hi\""}},
                    SplitCase{"quote inside an unquoted field is kept", u"5\" pipe\tx", {u"5\" pipe", u"x"}},
                    SplitCase{"unclosed quote runs to the end", u"\"a\tb", {u"a\tb"}},
                    SplitCase{"CR LF in quotes is a line break", u"\"a1\r\nsecond\"\tb", {u"a1\nsecond", u"b"}},
                    SplitCase{"a lone CR in quotes is one too", u"\"a\rb\r\r\nc\"", {u"a\nb\n\nc"}},
                    SplitCase{"after a closing quote a new field starts", u"\"a\"b\tc", {u"a", u"b", u"c"}},
                    SplitCase{"quoted empty field", u"\"\"\tx", {u"", u"x"}},
                    SplitCase{"quoted field before a last delimiter", u"\"a\"\t", {u"a", u""}}),
    [](const auto& info) { return "case" + std::to_string(info.index); });

// With no quotes each record equals one field of splitDelimited on '\n'. So "\n\n" gives three
// empty records, and "a\r\nb\r\n" keeps a \r at the end of each record.
TEST(SplitRecords, WithoutQuotesSplitsLikeTheFieldSplitting)
{
    for (std::u16string text : {u"", u"a", u"a\n", u"\n", u"\n\n", u"a\r\nb\r\n", u"a\tb\nc\t\n\nd"}) {
        std::vector<std::u16string> records;
        for (auto r : splitRecords(std::u16string_view(text), u'\n', u'\t')) records.emplace_back(r);
        EXPECT_EQ(records, splitDelimited(std::u16string_view(text), u'\n'));
    }
}

TEST(SplitRecords, KeepsLineBreaksAndQuotesOfQuotedFields)
{
    // The \n inside quotes does not end a record. The quotes, including the doubled one, stay in
    // the record text, so each record can later be passed to splitDelimited. The final \r\n leaves
    // a third, empty record.
    const std::u16string text = u"a\t\"x\ny\"\r\n\"p\n\"\"q\"\tb\r\n";
    const auto records = splitRecords(std::u16string_view(text), u'\n', u'\t');
    ASSERT_EQ(records.size(), 3u);
    EXPECT_EQ(records[0], u"a\t\"x\ny\"\r");
    EXPECT_EQ(records[1], u"\"p\n\"\"q\"\tb\r");
    EXPECT_EQ(records[2], u"");
}

TEST(SplitRecords, AQuoteInsideAFieldOpensNothing)
{
    // The quote follows 'a', so it is text, as in splitDelimited, and the \n still ends the first
    // record.
    const std::u16string text = u"a\"b\nc";
    EXPECT_EQ(splitRecords(std::u16string_view(text), u'\n', u'\t').size(), 2u);
}

TEST(EraseUnquoted, DropsOnlyCharactersOutsideQuotes)
{
    // Both \r outside quotes are dropped; the \r\n inside the quoted field stays, together with
    // the quotes.
    EXPECT_EQ(eraseUnquoted(std::u16string_view(u"a\rb\t\"c\r\nd\"\r"), u'\t', u'\n', u'\r'), u"ab\t\"c\r\nd\"");
}

TEST(AppendQuotedDelimited, QuotesExactlyTheFieldsThatWouldNotReadBack)
{
    EXPECT_EQ(quoted(u"plain"), u"plain");
    EXPECT_EQ(quoted(u""), u"");
    // A quote inside a field that does not start with one reads back as text, so it needs no
    // quoting. A field that starts with a quote is wrapped, and each of its quotes is doubled.
    EXPECT_EQ(quoted(u"5\" pipe"), u"5\" pipe");
    EXPECT_EQ(quoted(u"\"x\""), u"\"\"\"x\"\"\"");
    EXPECT_EQ(quoted(u"a\tb"), u"\"a\tb\"");
    EXPECT_EQ(quoted(u"a\nb"), u"\"a\nb\"");
    EXPECT_EQ(quoted(u"a\rb"), u"\"a\rb\"");
}

TEST(DelimitedText, WorksOnNarrowText)
{
    // The same calls accept std::string_view with a char delimiter and return narrow strings; here
    // a comma is the delimiter.
    EXPECT_EQ(splitDelimited(std::string_view("\"a,b\",c"), ','), (std::vector<std::string>{"a,b", "c"}));
}

}  // namespace
