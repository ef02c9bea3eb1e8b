/*
 * Writes malformed DXF content to a scratch folder and checks that DxfDrawing::open throws
 * DxfError. The error must carry the expected line number in line() and in its message, next to "
 * 行目", and its message must contain the expected phrase. After each failure the test checks that
 * the file's bytes and write time are unchanged and that it is still the only file in the folder.
 * Separate tests cover a huge sparse file, a folder path and a missing file.
 */
#include "TestFiles.h"
#include "host/dxf/DxfDrawing.h"

#include <gtest/gtest.h>

using namespace qorvel;
using namespace qorvel::test;

namespace {

// line is the 1-based line the error must report, and says is a substring its message must
// contain.
struct BrokenCase {
    const char* name;
    std::string content;
    std::size_t line;
    const char* says;
};

const std::string head = "  0\nSECTION\n  2\nENTITIES\n";  // lines 1-4
const std::string tail = "  0\nENDSEC\n  0\nEOF\n";

std::vector<BrokenCase> brokenCases()
{
    // The Binary content is built with an explicit length of 28 so that its embedded NUL bytes are
    // kept. A truncated file reports the last line it has, for example 7 when the file stops after
    // a group code. A nested SECTION reports its own line, 5. Files that end lines with CR alone
    // count lines the same way. AbsurdLine is a single 3 MiB line.
    return {
        {"PlainText", "Hello,\nthis is a letter.\n", 1, "DXF ファイルではありません"},
        {"Empty", "", 1, "空のファイル"},
        {"Binary", std::string("AutoCAD Binary DXF\r\n\x1a\0\x00\x00SECTION", 28), 1, "バイナリ DXF"},
        {"NoSectionFirst", "  0\nLINE\n  8\n0\n", 1, "DXF ファイルではありません"},
        {"CodeNotANumber", head + "  0\nLINE\nabc\n0\n" + tail, 7, "グループコードが数値ではありません"},
        {"CodeOutOfRange", head + "  0\nLINE\n123456\n0\n" + tail, 7, "グループコードが範囲外"},
        {"RealNotANumber", head + "  0\nLINE\n 10\n1.5.2\n" + tail, 8, "グループコード 10 の値が数値ではありません"},
        {"IntegerNotANumber", head + "  0\nTEXT\n 72\nleft\n" + tail, 8, "グループコード 72 の値が数値ではありません"},
        {"RealOverflow", head + "  0\nLINE\n 10\n1e999\n" + tail, 8, "数値ではありません"},
        {"AbsurdDigits", head + "  0\nLINE\n 10\n" + std::string(400, '9') + "\n" + tail, 8, "数値ではありません"},
        {"AbsurdLine", head + "  0\nTEXT\n  1\n" + std::string(3 << 20, 'x') + "\n" + tail, 8, "行が長すぎます"},
        {"TruncatedInTag", head + "  0\nLINE\n 10\n", 7, "途中で切れています"},
        {"TruncatedInSection", head + "  0\nLINE\n 10\n1.0\n", 8, "ENDSEC がありません"},
        {"SectionNameMissingAtTheEnd", head + "  0\nLINE\n  0\nENDSEC\n  0\nSECTION\n", 10, "セクション名がありません"},
        {"OnlyComments", "999\nnothing here\n999\nnor here\n", 1, "SECTION がありません"},
        {"SectionInSection", head + "  0\nSECTION\n  2\nHEADER\n" + tail, 5, "ENDSEC がありません"},
        {"SectionWithoutName", "  0\nSECTION\n  9\n$ACADVER\n" + tail, 3, "セクション名"},
        {"RecordOutsideSections", head + tail.substr(0, 11) + "  0\nLINE\n  8\n0\n  0\nEOF\n", 7, "セクションの外にデータがあります（レコード LINE）"},
        {"LowerCaseSectionInSection", head + "  0\nsection\n  2\nheader\n" + tail, 5, "ENDSEC がありません"},
        {"CrOnlyTruncated", "  0\rSECTION\r  2\rENTITIES\r  0\rLINE\r 10\r", 7, "途中で切れています"},
        {"CrOnlyNumberBroken", "  0\rSECTION\r  2\rENTITIES\r  0\rLINE\r 10\r1,5\r  0\rENDSEC\r", 8, "数値ではありません"},
        {"DecimalComma", head + "  0\nLINE\n 10\n-6,63671875\n" + tail, 8, "グループコード 10 の値が数値ではありません"},
    };
}

class BrokenInput : public ::testing::TestWithParam<BrokenCase> {};

TEST_P(BrokenInput, NamesTheLineAndLeavesTheFileAlone)
{
    ScratchFolder folder;
    const BrokenCase& broken = GetParam();
    std::filesystem::path path = folder / "broken.dxf";
    writeBytes(path, broken.content);
    // The write time is recorded before the open, so a later rewrite with the same bytes would
    // still be caught.
    auto written = std::filesystem::last_write_time(path);

    try {
        DxfDrawing::open(path.string());
        FAIL() << "opened a broken file";
    } catch (const DxfError& e) {
        EXPECT_EQ(e.line(), broken.line) << e.what();
        EXPECT_NE(std::string(e.what()).find(std::to_string(broken.line) + " 行目"), std::string::npos) << e.what();
        EXPECT_NE(std::string(e.what()).find(broken.says), std::string::npos) << e.what();
    }
    EXPECT_EQ(readBytes(path), broken.content);
    EXPECT_EQ(std::filesystem::last_write_time(path), written);
    // A count of exactly one means open left no temporary or backup file beside the drawing.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.path()), {}), 1);
}

INSTANTIATE_TEST_SUITE_P(Cases, BrokenInput, ::testing::ValuesIn(brokenCases()),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(BrokenInputFile, AbsurdlyLargeFileIsRefusedUnread)
{
    ScratchFolder folder;
    std::filesystem::path path = folder / "huge.dxf";
    writeBytes(path, "  0\nSECTION\n");
    // 3 << 30 is 3 GiB. The file must be refused by its size alone, and its size must be unchanged
    // afterwards.
    constexpr std::uintmax_t hugeSize = std::uintmax_t(3) << 30;  // sparse: takes no disk
    std::filesystem::resize_file(path, hugeSize);
    try {
        DxfDrawing::open(path.string());
        FAIL() << "opened a huge file";
    } catch (const DxfError& e) {
        EXPECT_NE(std::string(e.what()).find("大きすぎます"), std::string::npos) << e.what();
    }
    EXPECT_EQ(std::filesystem::file_size(path), hugeSize);
}

TEST(BrokenInputFile, FolderIsNotADrawing)
{
    ScratchFolder folder;
    // A directory path must fail as a DxfError rather than being read as a drawing.
    EXPECT_THROW(DxfDrawing::open(folder.path().string()), DxfError);
}

TEST(BrokenInputFile, MissingFileSaysWhichAndWhy)
{
    ScratchFolder folder;
    std::string path = (folder / "absent.dxf").string();
    try {
        DxfDrawing::open(path);
        FAIL() << "opened a missing file";
    } catch (const DxfError& e) {
        // No line was ever read, so line() is 0 and the message names the path instead. The file
        // must still not exist afterwards.
        EXPECT_EQ(e.line(), 0u);
        EXPECT_NE(std::string(e.what()).find(path), std::string::npos) << e.what();
    }
    EXPECT_FALSE(std::filesystem::exists(path));
}

}  // namespace
