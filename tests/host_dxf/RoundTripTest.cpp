/*
 * Checks that drawings opened and saved without edits come out byte for byte as they were read.
 * The parameterised tests cover four fixtures, either read from the fixture folder or copied into
 * a scratch folder. They also expect the first save to write a .bak beside the drawing that holds
 * the original bytes. Further tests cover a hand-written file with odd spellings and a generated
 * file of more than 9 MiB.
 */
#include "TestFiles.h"
#include "host/dxf/DxfDrawing.h"
#include "unicode/Utf8.h"

#include <gtest/gtest.h>

using namespace qorvel;
using namespace qorvel::test;

namespace {

// Hand-written: unpadded and oddly padded group codes, reals spelled in
// several ways, blanks after values, bytes after EOF, no final line ending.
const std::string handWritten =
    "999\r\nmade by hand\n"
    "0\nSECTION\n2\nHEADER\n"
    "  9\n$ACADVER\n  1\nAC1009\n"
    "  9\n$INSBASE\n 10\n0.000000\n 20\n1E+01\n 30\n-0.0\n"
    "0\nENDSEC\n"
    "0\nSECTION\n2\nENTITIES\n"
    "0\nLINE\n8\nRULES  \n10\n+1.50\n20\n.5\n30\n0\n11\n1.0e2\n21\n0.500000000000\n31\n0\n"
    "999\nbetween entities\n"
    "   0\nTEXT\n8\n0\n10\n1\n20\n2\n40\n2.5\n1\nplain ascii\n72\n     1\n11\n5\n21\n2\n"
    "0\nENDSEC\n"
    "0\nEOF\nanything after the end";

class RoundTrip : public ::testing::TestWithParam<std::string> {};

TEST_P(RoundTrip, SavedWithoutEditsIsByteIdentical)
{
    ScratchFolder folder;
    std::filesystem::path source = fixture(GetParam());
    std::filesystem::path copy = folder / "copy.dxf";
    auto drawing = DxfDrawing::open(source.string());
    EXPECT_FALSE(drawing->modelSpace().empty());
    drawing->saveAs(copy.string());
    EXPECT_EQ(readBytes(copy), readBytes(source));
}

// The backup must keep the first file's bytes even across saves of an edited drawing: the second
// save after the deletion checks that the .bak is not replaced by the first edited version.
TEST_P(RoundTrip, SaveKeepsTheOriginalAsBackupOnce)
{
    ScratchFolder folder;
    std::filesystem::path path = folder / "drawing.dxf";
    const std::string original = readBytes(fixture(GetParam()));
    writeBytes(path, original);
    auto drawing = DxfDrawing::open(path.string());
    drawing->save();
    EXPECT_EQ(readBytes(path), original);
    EXPECT_EQ(readBytes(folder / "drawing.bak"), original);

    // Model space was checked non-empty above, so front() names an entity to delete.
    drawing->deleteEntity(drawing->modelSpace().front());
    drawing->save();
    drawing->save();
    EXPECT_EQ(readBytes(folder / "drawing.bak"), original);
    EXPECT_NE(readBytes(path), original);
    EXPECT_FALSE(drawing->modified());
}

// Names each instance after its fixture without the extension, since gtest test names take no
// dots: r2000_crlf.dxf gives r2000_crlf.
INSTANTIATE_TEST_SUITE_P(Fixtures, RoundTrip,
                         ::testing::Values("r12_sjis_lf.dxf", "r2000_crlf.dxf", "r2010_lf.dxf", "r2018_crlf.dxf"),
                         [](const auto& info) { return info.param.substr(0, info.param.find('.')); });

TEST(RoundTripByHand, OddSpellingsSurvive)
{
    ScratchFolder folder;
    writeBytes(folder / "hand.dxf", handWritten);
    auto drawing = DxfDrawing::open((folder / "hand.dxf").string());
    ASSERT_EQ(drawing->modelSpace().size(), 2u);
    // Entity 1 is the LINE, and the 999 comments count as no entity: its start, spelled +1.50, .5
    // and 0, reads as (1.5, 0.5, 0).
    EXPECT_EQ(drawing->point(1, 10), (HostPoint{1.5, 0.5, 0.0}));
    // The end point, spelled 1.0e2 and 0.500000000000, reads as 100 and 0.5.
    EXPECT_EQ(drawing->point(1, 11), (HostPoint{100.0, 0.5, 0.0}));
    drawing->saveAs((folder / "out.dxf").string());
    // The bytes after EOF and the missing final line ending must come back too.
    EXPECT_EQ(readBytes(folder / "out.dxf"), handWritten);
}

// Large enough to be read on two threads, each its half: the halves meet
// where they should, and each text is its own.
TEST(RoundTripLarge, ReadInTwoHalvesIsTheFileAsItIs)
{
    std::string entities;
    // Appends TEXT records until they pass 9 MiB (9 << 20 = 9 437 184 bytes).
    for (int i = 0; entities.size() < (std::size_t(9) << 20); ++i)
        entities += "  0\nTEXT\n  8\n0\n 10\n" + std::to_string(i) + ".0\n 20\n0.0\n 40\n2.5\n  1\ntext " +
                    std::to_string(i) + "\n";
    const std::string bytes = "  0\nSECTION\n  2\nENTITIES\n" + entities + "  0\nENDSEC\n  0\nEOF\n";
    ScratchFolder folder;
    writeBytes(folder / "large.dxf", bytes);
    auto drawing = DxfDrawing::open((folder / "large.dxf").string());
    const std::vector<std::int32_t> texts = drawing->modelSpace();
    // Texts are numbered from 0 in file order, so the one at index count / 2 must read "text"
    // followed by that index.
    EXPECT_EQ(drawing->string(texts[texts.size() / 2], 1), u"text " + fromUtf8Lenient(std::to_string(texts.size() / 2)));
    drawing->saveAs((folder / "out.dxf").string());
    // EXPECT_TRUE on == keeps gtest from printing both 9 MiB strings when they differ.
    EXPECT_TRUE(readBytes(folder / "out.dxf") == bytes);
}

}  // namespace
