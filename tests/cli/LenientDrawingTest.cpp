// Drawings other CAD programs write and open although they stray from the
// format: each opens, captures, saves byte for byte when nothing changed, and
// takes edits in its own spelling.
#include "cli/ShellTable.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>

using namespace qorvel;

namespace {

// Opening in binary mode keeps CR and LF as they are, so the comparisons below are byte for byte.
std::string readBytes(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Each fixture is copied into a folder of its own, and the tests write to that copy, never to the
// fixture.
class LenientDrawing : public ::testing::TestWithParam<const char*> {
protected:
    void SetUp() override
    {
        folder_ = std::filesystem::temp_directory_path() / ("qorvel-lenient-" + std::string(GetParam()));
        // Clears whatever an earlier run left in the folder.
        std::filesystem::remove_all(folder_);
        std::filesystem::create_directories(folder_);
        // original keeps the fixture's bytes, so the file can be compared with them after a
        // write-back.
        original = readBytes(std::filesystem::path(QORVEL_LENIENT_FIXTURES) / GetParam());
        std::ofstream(path(), std::ios::binary) << original;
    }
    void TearDown() override { std::filesystem::remove_all(folder_); }

    std::string path() const { return (folder_ / GetParam()).string(); }
    // Only the copied drawing is named. Every other option keeps its default.
    TableArguments arguments() const
    {
        TableArguments parsed;
        parsed.files = {path()};
        return parsed;
    }

    std::string original;
    std::ostringstream log;

private:
    std::filesystem::path folder_;
};

const TsvRows captured{{u"品名", u"数量"}, {u"ねじ", u"4"}, {u"ナット", u""}};
// Changes a number, empties a filled cell and fills an empty one, so the write-back has to change,
// clear and add text.
const TsvRows edited{{u"品名", u"数量"}, {u"ねじ", u"8"}, {u"", u"2"}};

// Capturing and then writing back unchanged cells must leave the file as it was. Opening the
// drawing and saving it untouched must do the same. The block ends the table before the file is
// read again.
TEST_P(LenientDrawing, OpensCapturesAndRoundTripsByteForByte)
{
    {
        ShellTable table(arguments(), log);
        ASSERT_EQ(table.capture(), CommandOutcome::Completed) << log.str();
        EXPECT_EQ(table.cells(), captured);
        EXPECT_EQ(table.writeBack(), CommandOutcome::Completed) << log.str();
    }
    EXPECT_EQ(readBytes(path()), original);
    const std::string copy = path() + ".copy";
    DxfDrawing::open(path())->saveAs(copy);
    EXPECT_EQ(readBytes(copy), original);
}

TEST_P(LenientDrawing, EditsAreWrittenInTheFilesOwnSpellingAndReadBack)
{
    {
        ShellTable table(arguments(), log);
        ASSERT_EQ(table.capture(), CommandOutcome::Completed) << log.str();
        table.setCells(edited);
        ASSERT_EQ(table.writeBack(), CommandOutcome::Completed) << log.str();
    }
    const std::string written = readBytes(path());
    EXPECT_NE(written, original);
    // A file without a line feed, such as cr_only.dxf, gets none from the edit, and one that had
    // line feeds keeps them.
    EXPECT_EQ(written.find('\n') == std::string::npos, original.find('\n') == std::string::npos);
    ShellTable reread(arguments(), log);
    ASSERT_EQ(reread.capture(), CommandOutcome::Completed) << log.str();
    EXPECT_EQ(reread.cells(), edited);
}

// The test name is the file name without its extension, because a dot cannot appear in a test
// name.
INSTANTIATE_TEST_SUITE_P(Fixtures, LenientDrawing,
                         ::testing::Values("header_after_endsec.dxf", "stray_tags.dxf", "missing_eof.dxf",
                                           "cr_only.dxf", "lower_case_names.dxf", "group_code_blanks.dxf"),
                         [](const auto& info) {
                             std::string name = info.param;
                             return name.substr(0, name.find('.'));
                         });

// dxflib wrote them there; they are the header's all the same.
TEST(LenientHeader, VariablesAfterTheHeadersEndsecCount)
{
    const std::string fixture = std::string(QORVEL_LENIENT_FIXTURES) + "/header_after_endsec.dxf";
    // 1252 is given for drawings that declare no code page, so reading 932 shows that the
    // declaration after ENDSEC was taken.
    auto drawing = DxfDrawing::open(fixture, {1252, std::nullopt});
    EXPECT_EQ(drawing->codec().codePage(), 932);  // $DWGCODEPAGE after ENDSEC
    // The copy needs a new handle, and it takes that handle from the seed.
    drawing->copyEntity(drawing->modelSpace().back());
    const std::string out = (std::filesystem::temp_directory_path() / "qorvel-lenient-header.dxf").string();
    drawing->saveAs(out);
    const std::string written = readBytes(out);
    std::filesystem::remove(out);
    EXPECT_NE(written.find("$HANDSEED\n  5\n10000\n"), std::string::npos);  // the seed after ENDSEC moved on
    EXPECT_NE(written.find("\n  5\nFFFF\n"), std::string::npos);            // the copy took the old seed
}

}  // namespace
