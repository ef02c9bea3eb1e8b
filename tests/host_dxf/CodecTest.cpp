#include "TestFiles.h"
#include "host/dxf/DxfDrawing.h"
#include "host/dxf/DxfText.h"
#include "host/dxf/DxfTextCodec.h"

#include <gtest/gtest.h>

using namespace qorvel;
using namespace qorvel::test;

namespace {

const DxfTextCodec shiftJis("AC1009", "ANSI_932");
const DxfTextCodec utf8("AC1032", "ANSI_1252");

TEST(Codec, VersionDecidesBetweenCodePageAndUtf8)
{
    EXPECT_EQ(shiftJis.codePage(), 932);
    EXPECT_TRUE(DxfTextCodec("AC1021", "ANSI_932").isUtf8());
    EXPECT_FALSE(DxfTextCodec("AC1018", "ANSI_932").isUtf8());
    EXPECT_EQ(DxfTextCodec("AC1015", "").codePage(), 1252);
}

TEST(Codec, ShiftJisReadsAndWritesJapanese)
{
    const std::string bytes = "\x95\x69\x96\xBC\x83\x5C";  // 品名ソ: the last trail byte is a backslash
    EXPECT_EQ(shiftJis.decode(bytes), u"品名ソ");
    EXPECT_EQ(shiftJis.encode(u"品名ソ"), bytes);
}

TEST(Codec, CharactersTheCodePageLacksBecomeEscapes)
{
    EXPECT_EQ(shiftJis.encode(u"価格€"), "\x89\xBF\x8A\x69\\U+20AC");
    EXPECT_EQ(shiftJis.decode("\x89\xBF\x8A\x69\\U+20AC"), u"価格€");
    EXPECT_EQ(DxfTextCodec("AC1015", "ANSI_1252").encode(u"表"), "\\U+8868");
}

TEST(Codec, EscapesAreDecodedInEveryVersion)
{
    EXPECT_EQ(utf8.decode("a\\U+8868b\\u+00e9"), u"a表bé");
    EXPECT_EQ(DxfTextCodec("AC1015", "ANSI_1252").decode("\\M+1889F"), u"亜");
    EXPECT_EQ(utf8.decode("C:\\Users\\U+"), u"C:\\Users\\U+");  // too short: kept as written
}

TEST(Codec, Utf8HoldsEverything)
{
    EXPECT_EQ(utf8.encode(u"品名😀"), "品名😀");
    EXPECT_EQ(utf8.decode("品名😀"), u"品名😀");
    EXPECT_EQ(utf8.decode("bad\xFF"), u"bad\uFFFD");
}

TEST(Codec, ShiftJisDrawingKeepsUntouchedStringsAndEncodesNewOnes)
{
    ScratchFolder folder;
    std::filesystem::path path = folder / "sjis.dxf";
    std::filesystem::copy_file(fixture("r12_sjis_lf.dxf"), path);
    const std::string original = readBytes(path);
    auto drawing = DxfDrawing::open(path.string());

    std::vector<std::u16string> strings;
    std::int32_t priced = 0;
    for (std::int32_t id : drawing->modelSpace())
        if (drawing->typeName(id) == "TEXT") {
            strings.push_back(textString(*drawing, id));
            if (strings.back() == u"価格€") priced = id;
        }
    EXPECT_EQ(strings, (std::vector<std::u16string>{u"品名", u"数量", u"ｶﾅ ①", u"価格€"}));
    ASSERT_NE(priced, 0);

    putTextString(*drawing, priced, u"新価格€");
    drawing->saveAs((folder / "out.dxf").string());
    std::string text = readBytes(folder / "out.dxf");
    std::string oldLine = "\x89\xBF\x8A\x69\\U+20ac";
    std::string newLine = "\x90\x56\x89\xBF\x8A\x69\\U+20AC";
    std::string expected = original;
    expected.replace(expected.find(oldLine), oldLine.size(), newLine);
    EXPECT_EQ(text, expected);
}

}  // namespace
