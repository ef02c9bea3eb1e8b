/*
 * Tests runConvertCommand, which takes a routine name as its only argument. It converts its input
 * line by line between half-width and full-width forms and writes the result to out, with errors
 * going to err. The exit code is 0 on success, 1 for input that is not UTF-8 and 2 for wrong
 * usage.
 */
#include "cli/ConvertCommand.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

using namespace qorvel;

namespace {

struct Outcome {
    int exitCode;
    std::string out;
    std::string err;
};

// Runs the command over in-memory streams and returns its exit code and both outputs.
Outcome convert(const std::vector<std::string>& args, const std::string& input)
{
    std::istringstream in(input);
    std::ostringstream out;
    std::ostringstream err;
    const int code = runConvertCommand(args, in, out, err);
    return {code, out.str(), err.str()};
}

}  // namespace

// Each line end is kept as it was: LF, CR LF, an empty line and a last line without one. ｳﾞ joins
// into ヴ, but ア has no voiced form, so in ｱﾞ only the ｱ is converted and the mark stays
// half-width.
TEST(ConvertCommand, ConvertsLineByLineKeepingLineEnds)
{
    const Outcome run = convert({"hanKanaToZen"}, "ｶﾞｷﾞﾊﾟ\nｱﾞ\r\n\nｳﾞ");
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(run.out, "ガギパ\nアﾞ\r\n\nヴ");
    EXPECT_EQ(run.err, "");
}

// Each routine converts only its own class of characters. For the same input, hanToZen gives ＂ for
// a double quote, while hanSymbolToZen gives U+201D.
TEST(ConvertCommand, EveryRoutineIsReachedByItsName)
{
    const std::string han = "ｶﾞ A1 \"\n";
    const std::string zen = "ガ\u3000Ａ１\u3000\u201D\n";
    const struct {
        const char* routine;
        // A reference is enough here, because han and zen outlive the cases.
        const std::string& input;
        std::string expected;
    } cases[] = {
        {"zenToHan", zen, "ｶﾞ A1 \"\n"},
        {"hanToZen", han, "ガ\u3000Ａ１\u3000＂\n"},
        {"hanKanaToZen", han, "ガ A1 \"\n"},
        {"hanDigitToZen", han, "ｶﾞ A１ \"\n"},
        {"hanAlphaToZen", han, "ｶﾞ Ａ1 \"\n"},
        {"hanSymbolToZen", han, "ｶﾞ\u3000A1\u3000\u201D\n"},
        {"zenKanaToHan", zen, "ｶﾞ\u3000Ａ１\u3000\u201D\n"},
        {"zenDigitToHan", zen, "ガ\u3000Ａ1\u3000\u201D\n"},
        {"zenAlphaToHan", zen, "ガ\u3000A１\u3000\u201D\n"},
        {"zenSymbolToHan", zen, "ガ Ａ１ \"\n"},
    };
    for (const auto& c : cases) {
        const Outcome run = convert({c.routine}, c.input);
        EXPECT_EQ(run.exitCode, 0) << c.routine;
        EXPECT_EQ(run.out, c.expected) << c.routine;
    }
}

// A missing routine, an unknown name and an extra argument are all usage errors. In each, nothing
// is written to out, and err lists every routine name.
TEST(ConvertCommand, UnknownRoutineIsAUsageErrorListingTheNames)
{
    for (const std::vector<std::string>& args : {std::vector<std::string>{"toHalf"}, std::vector<std::string>{},
                                                 std::vector<std::string>{"zenToHan", "extra"}}) {
        const Outcome run = convert(args, "abc\n");
        EXPECT_EQ(run.exitCode, 2);
        EXPECT_EQ(run.out, "");
        for (const char* name : {"zenToHan", "hanToZen", "hanKanaToZen", "hanDigitToZen", "hanAlphaToZen",
                                 "hanSymbolToZen", "zenKanaToHan", "zenDigitToHan", "zenAlphaToHan", "zenSymbolToHan"})
            EXPECT_NE(run.err.find(name), std::string::npos) << name;
    }
}

// The first line is valid, yet nothing is written, so no output appears unless the whole input
// converts. The error names the line that failed.
TEST(ConvertCommand, InvalidUtf8IsReportedAndNothingWritten)
{
    const Outcome run = convert({"zenToHan"}, "ＯＫ\nbad \xC3\n");
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_EQ(run.out, "");
    EXPECT_NE(run.err.find("line 2"), std::string::npos);
}

TEST(ConvertCommand, EmptyInputGivesEmptyOutput)
{
    const Outcome run = convert({"hanToZen"}, "");
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(run.out, "");
}
