#include "TestFiles.h"
#include "host/dxf/DxfCodePage.h"
#include "host/dxf/DxfDrawing.h"
#include "host/dxf/DxfText.h"
#include "host/dxf/DxfTextCodec.h"

#include <gtest/gtest.h>

using namespace qorvel;
using namespace qorvel::test;

namespace {

const DxfTextCodec shiftJis("AC1009", "ANSI_932", 1252);
const DxfTextCodec utf8("AC1032", "ANSI_1252", 932);
const DxfTextCodec latin("AC1015", "ANSI_1252", 932);

TEST(Codec, VersionDecidesBetweenCodePageAndUtf8)
{
    EXPECT_EQ(shiftJis.codePage(), 932);
    EXPECT_TRUE(DxfTextCodec("AC1021", "ANSI_932", 932).isUtf8());
    EXPECT_FALSE(DxfTextCodec("AC1018", "ANSI_932", 932).isUtf8());
    EXPECT_EQ(DxfTextCodec("AC1015", "", 1252).codePage(), 1252);
}

TEST(Codec, DrawingsNamingNoKnownCodePageTakeTheAssumedOne)
{
    struct Case {
        const char* version;
        const char* declared;
        int assumed;
        int codePage;  // 0: UTF-8
    };
    const Case cases[] = {
        {"AC1009", "", 932, 932},         {"", "", 1251, 1251},
        {"AC1015", "ANSI_XYZ", 932, 932}, {"AC1015", "UTF-8", 932, 932},
        {"AC1015", "ansi_1251", 932, 1251}, {"AC1015", " DOS850 ", 932, 850},
        {"AC1015", "ANSI_1252", 932, 1252}, {"AC1024", "", 932, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(DxfTextCodec(c.version, c.declared, c.assumed).codePage(), c.codePage) << c.version << " " << c.declared;
}

TEST(Codec, CodePageNamesAsDxfFilesWriteThem)
{
    const std::pair<const char*, std::optional<int>> cases[] = {
        {"ANSI_932", 932},   {"ansi_1252", 1252}, {"DOS932", 932},       {"dos437", 437},
        {"ANSI_1361", {}},   {"ANSI_", {}},       {"ANSI_932x", {}},     {"932", {}},
        {"", {}},            {"UTF8", {}},        {"ANSI_-932", {}},     {"DOS 850", {}},
    };
    for (const auto& [name, codePage] : cases) EXPECT_EQ(dxfCodePage(name), codePage) << name;
    EXPECT_EQ(dxfCodePageName(932), "ANSI_932");
    EXPECT_EQ(dxfCodePageName(850), "DOS850");
    EXPECT_EQ(shiftJis.name(), "ANSI_932");
    EXPECT_EQ(utf8.name(), "UTF-8");
}

TEST(Codec, WellFormedMeansDecodingSubstitutedNothing)
{
    EXPECT_TRUE(shiftJis.isWellFormed("\x95\x5C\x8E\xA6 ok"));  // 表示
    EXPECT_TRUE(shiftJis.isWellFormed(""));
    EXPECT_FALSE(shiftJis.isWellFormed("\x95"));         // a lead byte at the end
    EXPECT_FALSE(shiftJis.isWellFormed("\x95\x0A"));     // a lead byte before a control
    EXPECT_FALSE(shiftJis.isWellFormed("a\x85\x40" "b"));   // a pair CP932 leaves unassigned
    EXPECT_TRUE(utf8.isWellFormed("品名"));
    EXPECT_FALSE(utf8.isWellFormed("bad\xFF"));
    EXPECT_TRUE(latin.isWellFormed("caf\xE9"));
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
    EXPECT_EQ(latin.encode(u"表"), "\\U+8868");
}

TEST(Codec, EscapesAreDecodedInEveryVersion)
{
    EXPECT_EQ(utf8.decode("a\\U+8868b\\u+00e9"), u"a表bé");
    EXPECT_EQ(latin.decode("\\M+1889F"), u"亜");
    EXPECT_EQ(utf8.decode("C:\\Users\\U+"), u"C:\\Users\\U+");  // too short: kept as written
}

TEST(Codec, TextThatLooksLikeAnEscapeReadsBackAsWritten)
{
    const std::u16string texts[] = {u"\\U+0041", u"a\\u+20ac", u"\\M+1889F", u"C:\\Users\\U+", u"\\\\U+0041", u"\\"};
    for (const DxfTextCodec* codec : {&shiftJis, &utf8, &latin})
        for (const std::u16string& text : texts) EXPECT_EQ(codec->decode(codec->encode(text)), text) << codec->name();
    EXPECT_EQ(shiftJis.encode(u"\\U+0041"), "\\U+005CU+0041");
    EXPECT_EQ(shiftJis.encode(u"C:\\Users\\temp"), "C:\\Users\\temp");  // other backslashes stay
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
