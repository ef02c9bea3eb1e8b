/*
 * Tests parseTableArguments, which sorts the tool's arguments into file names and options. The
 * second argument is the number of files wanted, and the third says whether -o is accepted. Any
 * wrong use throws a UsageError whose text names the problem.
 */
#include "cli/TableArguments.h"

#include <gtest/gtest.h>

using namespace qorvel;

// Options may come before, between or after the files. Numbers may use exponent notation, so "3e1"
// is read as 30.
TEST(TableArguments, OptionsAnywhereAroundTheFiles)
{
    const TableArguments a = parseTableArguments(
        {"--tolerance", "0.5", "d.dxf", "--window", "-1", "2.5", "3e1", "-4", "t.tsv", "-o", "out.dxf"}, 2, true);
    EXPECT_EQ(a.files, (std::vector<std::string>{"d.dxf", "t.tsv"}));
    EXPECT_EQ(a.toleranceText, u"0.5");
    ASSERT_TRUE(a.window.has_value());
    EXPECT_EQ(*a.window, (std::array<double, 4>{-1, 2.5, 30, -4}));
    EXPECT_EQ(a.output, "out.dxf");
}

// The default tolerance is kept as the text "0.1". The default code page for undeclared drawings
// is 932.
TEST(TableArguments, Defaults)
{
    const TableArguments a = parseTableArguments({"d.dxf"}, 1, false);
    EXPECT_EQ(a.toleranceText, u"0.1");
    EXPECT_FALSE(a.window.has_value());
    EXPECT_EQ(a.output, "");
    EXPECT_EQ(a.encoding.undeclared, 932);
    EXPECT_FALSE(a.encoding.named.has_value());
}

// The code page is given by the names DXF drawings declare, such as ANSI_1252 or dos850. It sets
// only the code page used for drawings that declare none.
TEST(TableArguments, CodePageByTheNameDxfFilesUse)
{
    EXPECT_EQ(parseTableArguments({"--codepage", "ANSI_1252", "d.dxf"}, 1, false).encoding.undeclared, 1252);
    EXPECT_EQ(parseTableArguments({"d.dxf", "--codepage", "dos850"}, 1, false).encoding.undeclared, 850);
}

// A code-page name sets named, and "auto" sets byStrings instead. Each of the two leaves the other
// unset.
TEST(TableArguments, EncodingNamesACodePageOrAsksTheStrings)
{
    const TableArguments named = parseTableArguments({"d.dxf", "--encoding", "ANSI_936"}, 1, false);
    EXPECT_EQ(named.encoding.named, 936);
    EXPECT_FALSE(named.encoding.byStrings);
    const TableArguments automatic = parseTableArguments({"d.dxf", "--encoding", "auto"}, 1, false);
    EXPECT_FALSE(automatic.encoding.named.has_value());
    EXPECT_TRUE(automatic.encoding.byStrings);
    EXPECT_FALSE(parseTableArguments({"d.dxf"}, 1, false).encoding.byStrings);
}

// A comma is not taken as a decimal point, and "nan" is refused although it parses as a
// floating-point number. UTF-8 is accepted by --encoding but not by --codepage.
TEST(TableArguments, BadUsage)
{
    const std::vector<std::pair<std::vector<std::string>, std::string>> cases{
        {{}, "expected 1 file name, got 0"},
        {{"a", "b"}, "expected 1 file name, got 2"},
        {{"a", "--tolerance"}, "--tolerance needs 1 value"},
        {{"a", "--tolerance", "0,5"}, "--tolerance needs a number, not \"0,5\""},
        {{"a", "--tolerance", "nan"}, "--tolerance needs a number, not \"nan\""},
        {{"a", "--window", "1", "2", "3"}, "--window needs 4 values"},
        {{"a", "--window", "1", "2", "x", "4"}, "--window needs a number, not \"x\""},
        {{"a", "-o", "out"}, "unknown option -o"},
        {{"a", "--frob"}, "unknown option --frob"},
        {{"a", "--codepage"}, "--codepage needs 1 value"},
        {{"a", "--codepage", "UTF-8"}, "--codepage needs a code page such as ANSI_932, not \"UTF-8\""},
        {{"a", "--encoding", "KOI8"}, "--encoding needs a code page such as ANSI_932 or UTF-8, or auto, not \"KOI8\""},
    };
    for (const auto& [args, message] : cases) {
        try {
            parseTableArguments(args, 1, false);
            ADD_FAILURE() << "accepted: " << message;
        } catch (const UsageError& error) {
            EXPECT_EQ(error.what(), message);
        }
    }
    // An empty output name is refused even where -o is allowed.
    EXPECT_THROW(parseTableArguments({"a", "b", "-o", ""}, 2, true), UsageError);
}
