// A large pick is read on two threads, each half of it on one: the table
// must come out as one thread reads it, every text in its cell and the
// texts of a cell whose parts lie in both halves in their order.
#include "cli/ShellTable.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

using namespace qorvel;

namespace {

constexpr int kRows = 160;
constexpr int kCols = 140;  // 22 400 texts: read on two threads
constexpr double kWidth = 20;
constexpr double kHeight = 8;

std::string number(double v) { return std::to_string(v); }

std::string line(double x1, double y1, double x2, double y2)
{
    return "  0\nLINE\n  8\n0\n 10\n" + number(x1) + "\n 20\n" + number(y1) + "\n 11\n" + number(x2) + "\n 21\n" +
           number(y2) + "\n";
}

std::string text(double x, double y, const std::string& value)
{
    return "  0\nTEXT\n  8\n0\n 10\n" + number(x) + "\n 20\n" + number(y) + "\n 40\n2.0\n  1\n" + value + "\n";
}

std::u16string expected(int r, int c)
{
    if (r == 0 && c == 0) return u"上\n下";
    std::string s = std::to_string(r) + "-" + std::to_string(c);
    return std::u16string(s.begin(), s.end());
}

// Rules first, then the texts row by row; the lower text of the top-left
// cell comes last of all, in the second half of the pick.
std::string drawing()
{
    std::string entities;
    for (int r = 0; r <= kRows; ++r) entities += line(0, -r * kHeight, kCols * kWidth, -r * kHeight);
    for (int c = 0; c <= kCols; ++c) entities += line(c * kWidth, 0, c * kWidth, -kRows * kHeight);
    for (int r = 0; r < kRows; ++r)
        for (int c = 0; c < kCols; ++c) {
            const std::string value = r == 0 && c == 0 ? "\\U+4E0A" : std::to_string(r) + "-" + std::to_string(c);
            entities += text(c * kWidth + 1, -(r + 1) * kHeight + (r == 0 && c == 0 ? 5 : 2), value);
        }
    entities += text(1, -kHeight + 1, "\\U+4E0B");  // 下
    return "  0\nSECTION\n  2\nHEADER\n  9\n$ACADVER\n  1\nAC1009\n  9\n$DWGCODEPAGE\n  3\nANSI_1252\n  0\nENDSEC\n"
           "  0\nSECTION\n  2\nENTITIES\n" +
           entities + "  0\nENDSEC\n  0\nEOF\n";
}

}  // namespace

TEST(LargePick, ComesOutAsOneThreadReadsIt)
{
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("qorvel-large-pick-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()));
    std::filesystem::create_directories(folder);
    const std::filesystem::path path = folder / "table.dxf";
    std::ofstream(path, std::ios::binary) << drawing();

    // Read for a write-back, and read once (export), letting go of what was read.
    for (const bool forWriteBack : {true, false}) {
        SCOPED_TRACE(forWriteBack ? "for a write-back" : "read once");
        TableArguments arguments;
        arguments.files = {path.string()};
        std::ostringstream log;
        ShellTable table(arguments, log);
        ASSERT_EQ(table.capture(forWriteBack), CommandOutcome::Completed) << log.str();
        EXPECT_NE(log.str().find("Text = " + std::to_string(kRows * kCols + 1)), std::string::npos) << log.str();
        ASSERT_EQ(table.rows(), kRows);
        ASSERT_EQ(table.cols(), kCols);
        int wrong = 0;
        std::vector<std::u16string> row;
        for (int r = 0; r < kRows; ++r) {
            table.cellRow(r, row);
            for (int c = 0; c < kCols; ++c)
                if (row[static_cast<std::size_t>(c)] != expected(r, c) && ++wrong < 5)
                    ADD_FAILURE() << "row " << r << ", column " << c;
        }
        EXPECT_EQ(wrong, 0);
    }
    std::filesystem::remove_all(folder);
}
