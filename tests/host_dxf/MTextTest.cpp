// MTEXT cells: the plain text of their content, and new content that keeps
// the entity's own formatting; in a drawing, strings in 250-byte chunks.
#include "SmallDrawing.h"
#include "TestFiles.h"
#include "host/dxf/DxfDrawing.h"
#include "host/dxf/DxfHostLink.h"
#include "host/dxf/DxfMText.h"
#include "host/dxf/DxfPick.h"
#include "host/dxf/DxfShapes.h"
#include "host/dxf/DxfText.h"

#include <gtest/gtest.h>

using namespace qorvel;
using namespace qorvel::test;

namespace {

// PlainCase pairs raw MTEXT content with the text that should remain once formatting is stripped.
// The cases show that a code is dropped only when it is complete. Codes that are unterminated or
// not recognised stay as literal characters: `\fArial` with no semicolon, `\p` with no semicolon,
// `\C1` after text, `\N`, `\X`, `\h1;`, and a trailing backslash.
struct PlainCase {
    std::u16string content;
    std::u16string plain;
};

class PlainText : public ::testing::TestWithParam<PlainCase> {};

// The comparison is exact, so every newline and space produced by an escape has to match.
TEST_P(PlainText, FormattingCodesDrawNothing)
{
    EXPECT_EQ(mtextPlainText(GetParam().content), GetParam().plain);
}

// Worked readings from these cases: `\P` becomes a newline and `\~` becomes a space. `\\`, `\{`
// and `\}` give the literal character. Braces group codes but print nothing. A `\S` stack prints
// numerator, `/` and denominator, whether `/`, `^` or `#` separated them. `\U+` and `\M+` escapes
// become the single characters shown.
INSTANTIATE_TEST_SUITE_P(
    Codes, PlainText,
    ::testing::Values(PlainCase{u"plain", u"plain"},
                      PlainCase{u"{\\fMS Gothic|b0|i0|c128|p49;\\H2.5;品名}", u"品名"},
                      PlainCase{u"\\fArial;\\H3.5x;\\C1;\\c255;\\A1;\\W0.8;\\Q15;\\T1.1;\\pxi-3,l3;数量", u"数量"},
                      PlainCase{u"\\Lunder\\l \\Oover\\o \\Kstrike\\k", u"under over strike"},
                      PlainCase{u"first\\Psecond\\P", u"first\nsecond\n"},
                      PlainCase{u"a\\~b", u"a b"},
                      PlainCase{u"C:\\\\dir \\{x\\}", u"C:\\dir {x}"},
                      PlainCase{u"{a{\\H2;b}c}", u"abc"},
                      PlainCase{u"1\\S1/2; 2\\S+0.1^-0.2; \\S3#4;", u"11/2 2+0.1/-0.2 3/4"},
                      PlainCase{u"\\U+041f\\U+043e\\~N", u"По N"},
                      PlainCase{u"\\M+182A0", u"あ"},
                      PlainCase{u"\\N, \\X and \\h1; stay", u"\\N, \\X and \\h1; stay"},
                      PlainCase{u"end\\", u"end\\"},
                      PlainCase{u"\\fArial", u"\\fArial"},
                      PlainCase{u"Customer name\\pProject information", u"Customer name\\pProject information"},
                      PlainCase{u"\\H2;a\\C1b", u"a\\C1b"}));

// `old` is the entity's current content, `plain` is the text to put in, and `content` is what
// `mtextContent` must build from the two.
struct ContentCase {
    std::u16string old;
    std::u16string plain;
    std::u16string content;
};

class NewContent : public ::testing::TestWithParam<ContentCase> {};

TEST_P(NewContent, KeepsTheLeadingCodesAndEscapesTheText)
{
    const ContentCase& c = GetParam();
    EXPECT_EQ(mtextContent(c.old, c.plain), c.content);
    // This is a round trip: every escape `mtextContent` adds must be one that `mtextPlainText`
    // removes again, giving back exactly the plain text put in.
    EXPECT_EQ(mtextPlainText(c.content), c.plain);
}

// These cases cover several rules. Codes before the first character of text are kept, and a group
// left open there is closed again after the new text. Codes after the first character are dropped,
// as `\H5` is after "a". A newline becomes `\P`, and backslashes and braces are escaped. Content
// that starts with `\P` keeps nothing. An unclosed leading group gets its closing brace.
INSTANTIATE_TEST_SUITE_P(
    Cases, NewContent,
    ::testing::Values(ContentCase{u"old", u"new", u"new"},
                      ContentCase{u"{\\fMS Gothic|b0;\\H2.5;品名}", u"名称", u"{\\fMS Gothic|b0;\\H2.5;名称}"},
                      ContentCase{u"\\fArial;\\C1;a\\H5;b", u"x\ny", u"\\fArial;\\C1;x\\Py"},
                      ContentCase{u"{\\L{\\H2;a}b}", u"c", u"{\\L{\\H2;c}}"},
                      ContentCase{u"\\H2;x", u"a\\b{c}", u"\\H2;a\\\\b\\{c\\}"},
                      ContentCase{u"\\Pafter a break", u"z", u"z"},
                      ContentCase{u"{\\H2;}", u"", u"{\\H2;}"},
                      ContentCase{u"{\\H2;\\fArial", u"€", u"{\\H2;€}"}));

// An R2010 drawing (UTF-8) with one MTEXT, id 1, whose content comes in two
// chunks split inside an escape, as LibreCAD writes them.
std::string mtextDrawing()
{
    // Group 3 ends in the middle of a `\U` escape and group 1 finishes it. Reading must therefore
    // join all content chunks before parsing escapes.
    return "  0\nSECTION\n  2\nHEADER\n  9\n$ACADVER\n  1\nAC1024\n  9\n$HANDSEED\n  5\n30\n  0\nENDSEC\n"
           "  0\nSECTION\n  2\nENTITIES\n"
           "  0\nMTEXT\n  5\n20\n330\n1F\n100\nAcDbEntity\n  8\n0\n100\nAcDbMText\n"
           " 10\n12.0\n 20\n34.0\n 30\n0.0\n 40\n2.5\n 41\n30.0\n 71\n     7\n 72\n     5\n"
           "  3\n{\\fMS Gothic|b0;\\H2.5;品\\U\n  1\n+540D\\P2行目}\n 73\n     1\n"
           "  0\nENDSEC\n  0\nEOF\n";
}

// `open` keeps the exact bytes it wrote so tests can compare saves byte for byte. `saved` writes
// to a separate out.dxf, so m.dxf itself is never overwritten.
class MTextEntity : public ::testing::Test {
protected:
    std::unique_ptr<DxfDrawing> open(const std::string& text)
    {
        original = text;
        writeBytes(folder / "m.dxf", text);
        return DxfDrawing::open((folder / "m.dxf").string());
    }
    std::string saved(const DxfDrawing& drawing) const
    {
        drawing.saveAs((folder / "out.dxf").string());
        return readBytes(folder / "out.dxf");
    }

    ScratchFolder folder;
    std::string original;
};

// The escape split across the two chunks reads as one character. The insertion point also serves
// as the alignment point.
TEST_F(MTextEntity, ReadsAsItsPlainTextPlacedByItsInsertionPoint)
{
    auto drawing = open(mtextDrawing());
    EXPECT_EQ(textString(*drawing, 1), u"品名\n2行目");
    EXPECT_EQ(textAlignment(*drawing, 1), 7);
    EXPECT_EQ(textAlignmentPoint(*drawing, 1), (HostPoint{12.0, 34.0, 0.0}));
    EXPECT_EQ(textInsertionPoint(*drawing, 1), (HostPoint{12.0, 34.0, 0.0}));
    EXPECT_EQ(textHeight(*drawing, 1), 2.5);
}

// Putting back the same plain text must not mark the drawing modified. The save keeps the original
// two-chunk split unchanged.
TEST_F(MTextEntity, UnchangedStringKeepsItsBytes)
{
    auto drawing = open(mtextDrawing());
    putTextString(*drawing, 1, u"品名\n2行目");
    EXPECT_FALSE(drawing->modified());
    EXPECT_EQ(saved(*drawing), original);
}

// Changed content this short is written as one group 1, placed where the old chunks stood between
// groups 72 and 73. The old leading codes are kept, the newline becomes `\P`, and the braces are
// escaped.
TEST_F(MTextEntity, ChangedStringKeepsTheFormattingInOneGroup)
{
    auto drawing = open(mtextDrawing());
    putTextString(*drawing, 1, u"型式\n{A}");
    const std::string expected = "  1\n{\\fMS Gothic|b0;\\H2.5;型式\\P\\{A\\}}\n 73\n";
    const std::string text = saved(*drawing);
    EXPECT_NE(text.find(" 72\n     5\n" + expected), std::string::npos) << text;
    EXPECT_EQ(textString(*drawing, 1), u"型式\n{A}");
}

// Worked sizes: each "表a" is 3 bytes plus 1 byte, so 200 of them make 800 bytes. The kept wrapper
// `{\fMS Gothic|b0;\H2.5;}` adds 23 bytes, for 823 in total. That gives three code-3 chunks of 247
// to 250 bytes and a last code-1 chunk of at most 82 bytes. A chunk may end up to 3 bytes short of
// 250 because a 3-byte character is never split.
TEST_F(MTextEntity, LongStringsGoIn250ByteChunksBetweenCharacters)
{
    auto drawing = open(mtextDrawing());
    std::u16string text;
    for (int i = 0; i < 200; ++i) text += u"表a";  // 4 bytes each in UTF-8
    putTextString(*drawing, 1, text);
    EXPECT_EQ(textString(*drawing, 1), text);
    const std::string written = saved(*drawing);
    auto reread = open(written);
    EXPECT_EQ(textString(*reread, 1), text);
    std::vector<std::pair<int, std::size_t>> groups;  // code, bytes
    // Reading starts at the MTEXT entity so that header groups with code 1, such as the $ACADVER
    // value, are not counted.
    DxfTagReader reader(std::string_view(written).substr(written.find("  0\nMTEXT")));
    DxfTag tag;
    while (reader.next(tag))
        if (tag.code == 1 || tag.code == 3) groups.emplace_back(tag.code, tag.value.size());
    const std::size_t contentBytes = std::string("{\\fMS Gothic|b0;\\H2.5;}").size() + 200 * 4;
    ASSERT_EQ(groups.size(), 4u);
    std::size_t total = 0;
    for (std::size_t k = 0; k < groups.size(); ++k) {
        EXPECT_EQ(groups[k].first, k + 1 < groups.size() ? 3 : 1);
        EXPECT_LE(groups[k].second, 250u);
        if (k + 1 < groups.size()) {
            EXPECT_GE(groups[k].second, 247u);
        }
        total += groups[k].second;
    }
    EXPECT_EQ(total, contentBytes);
}

// A group 11 direction is spliced in before group 71. Moving the alignment point must change the
// insertion point only and leave the direction at (1, 0, 0).
TEST_F(MTextEntity, MovesOnlyItsInsertionPointNotItsDirection)
{
    std::string text = mtextDrawing();
    text.replace(text.find(" 71\n"), 0, " 11\n1.0\n 21\n0.0\n 31\n0.0\n");
    auto drawing = open(text);
    putTextAlignmentPoint(*drawing, 1, {50.0, 60.0, 0.0});
    EXPECT_EQ(textInsertionPoint(*drawing, 1), (HostPoint{50.0, 60.0, 0.0}));
    EXPECT_EQ(drawing->point(1, 11), (HostPoint{1.0, 0.0, 0.0}));
}

// The link's pick filter includes MTEXT. The picked item names itself AcDbMText but still answers
// `queryText`. Editing the copy leaves the item alone, and asking it for a line throws.
TEST_F(MTextEntity, HostLinkPicksAndAnswersItAsText)
{
    auto drawing = open(mtextDrawing());
    DxfHostLink link(*drawing, pickAll);
    EXPECT_EQ(link.pickFilter(), u"TEXT,MTEXT,ATTRIB,*LINE");
    auto document = link.connect()->getActiveDocument();
    auto selection = document->getActiveSelection();
    selection->selectOnScreen({0}, {link.pickFilter()});
    ASSERT_EQ(selection->getCount(), 1);
    auto item = selection->getItem(0);
    EXPECT_EQ(item->getObjectName(), u"AcDbMText");
    auto text = item->queryText();
    EXPECT_EQ(text->getTextString(), u"品名\n2行目");
    EXPECT_EQ(text->getHeight(), 2.5);
    auto copy = text->copyObject()->queryText();
    copy->putTextString(u"複写");
    EXPECT_EQ(copy->getTextString(), u"複写");
    EXPECT_THROW(item->queryLine(), HostError);
}

// Worked numbers: height 2.5 gives a line spacing of 2.5 × 5/3 ≈ 4.167. With attachment 7 and two
// lines, the first baseline sits one spacing above the insertion point, at 34 + 6.667 − 2.5 ≈
// 38.167. The second line stands on y = 34.
TEST_F(MTextEntity, PickViewDrawsAllItsLinesAboveABottomAttachment)
{
    auto drawing = open(mtextDrawing());
    const std::vector<DxfShape> shapes = dxfShapes(*drawing, EntityFilter(u"MTEXT"));
    ASSERT_EQ(shapes.size(), 1u);
    EXPECT_TRUE(shapes[0].pickable);
    ASSERT_TRUE(shapes[0].text);
    EXPECT_EQ(shapes[0].text->string, u"品名\n2行目");
    EXPECT_DOUBLE_EQ(shapes[0].text->origin.x, 12.0);
    // Two lines 5/3 of the height apart, hanging above the point they stand on.
    EXPECT_DOUBLE_EQ(shapes[0].text->origin.y, 34.0 + 2.5 * (1 + 5.0 / 3.0) - 2.5);
    EXPECT_DOUBLE_EQ(shapes[0].text->lineSpacing, 2.5 * 5.0 / 3.0);
    EXPECT_TRUE(shapes[0].box.contains(DxfPoint2{13.0, 39.0}));
    // The second line, standing on the insertion point, is inside its box too.
    EXPECT_TRUE(shapes[0].box.contains(DxfPoint2{13.0, 34.5}));
}

// The drawing becomes an AC1015 file in code page ANSI_932, and its content is replaced by bytes
// that code page cannot read. Putting new text must throw rather than overwrite them, and the save
// must stay byte-identical to the original.
TEST_F(MTextEntity, BytesTheCodePageCannotReadAreNotOverwritten)
{
    std::string text = mtextDrawing();
    text.replace(text.find("$HANDSEED"), 0, "$DWGCODEPAGE\n  3\nANSI_932\n  9\n");
    text.replace(text.find("AC1024"), 6, "AC1015");
    const std::string content = "  3\n{\\fMS Gothic|b0;\\H2.5;品\\U\n  1\n+540D\\P2行目}\n";
    text.replace(text.find(content), content.size(), "  1\na\x82\xff\n");
    auto drawing = open(text);
    EXPECT_THROW(putTextString(*drawing, 1, u"x"), HostError);
    EXPECT_EQ(saved(*drawing), original);
}

// The test skips when the sheet is not installed under QORVEL_REAL_DRAWINGS. The note check shows
// that a paragraph break keeps the two leading spaces of the next line.
TEST(RealMText, LibreCadSheetNotesReadAcrossChunksSplitInsideEscapes)
{
    const std::filesystem::path sheet = std::filesystem::path(QORVEL_REAL_DRAWINGS) / "library/sheets/A4_1_draw.dxf";
    if (!std::filesystem::exists(sheet)) GTEST_SKIP() << sheet << " is not installed";
    auto drawing = DxfDrawing::open(sheet.string());
    std::vector<std::u16string> strings;
    for (std::int32_t id : pickAll(*drawing, EntityFilter(u"MTEXT"))) strings.push_back(textString(*drawing, id));
    EXPECT_NE(std::find(strings.begin(), strings.end(), u"Дата"), strings.end());
    EXPECT_NE(std::find(strings.begin(), strings.end(), u"Подп. и дата"), strings.end());
    const bool note = std::any_of(strings.begin(), strings.end(), [](const std::u16string& s) {
        return s.find(u"размеров\n  отверстий") != std::u16string::npos;
    });
    EXPECT_TRUE(note);
}

}  // namespace
