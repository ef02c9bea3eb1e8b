// Strings read in the wrong code page are noticed, and the code page they
// read in is named; strings read right never are.
#include "TestFiles.h"
#include "host/HostError.h"
#include "host/dxf/DxfCodePageGuess.h"
#include "host/dxf/DxfDrawing.h"
#include "host/dxf/DxfText.h"
#include "unicode/Utf8.h"

#include <gtest/gtest.h>

using namespace qorvel;
using namespace qorvel::test;

namespace {

std::string bytesIn(int codePage, std::u16string_view text)
{
    if (codePage == utf8CodePage) return toUtf8(text);
    std::string bytes;
    EXPECT_TRUE(utf16ToCodePage(codePage, text, bytes)) << codePage;
    return bytes;
}

std::optional<int> guess(const std::vector<std::string>& strings, int readIn)
{
    const std::vector<std::string_view> views(strings.begin(), strings.end());
    return betterCodePage(views, readIn);
}

struct Writing {
    const char* what;
    std::vector<std::u16string> strings;
    int codePage;
};

const std::vector<Writing> writings{
    {"Japanese, kanji and kana", {u"設計監理", u"平面図", u"図面番号", u"ハッチング"}, 932},
    {"Japanese, kana only", {u"ハッチング", u"ひらがな"}, 932},
    {"Japanese, kanji only", {u"平面図", u"縮尺"}, 932},
    {"Japanese with ASCII", {u"A-101 配置図 S=1/100", u"W900 x H2100"}, 932},
    {"Japanese, a short string", {u"図面"}, 932},
    {"Japanese, half-width kana", {u"ｶﾅ", u"ﾊﾝｶｸ ｶﾀｶﾅ"}, 932},
    {"Chinese, simplified", {u"设计说明", u"图纸目录", u"建筑平面图 1:100"}, 936},
    {"Chinese, traditional", {u"設計說明", u"圖紙目錄", u"建築平面圖"}, 950},
    {"Korean", {u"도면 번호", u"설계 변경", u"건축 평면도"}, 949},
    {"Latin with accents", {u"Café crème", u"Größe 12", u"Ñandú"}, 1252},
    {"Latin with accents in UTF-8", {u"Café crème", u"Größe 12"}, utf8CodePage},
    {"Japanese in UTF-8", {u"設計監理", u"平面図"}, utf8CodePage},
};

TEST(CodePageGuess, StringsReadRightAreNeverInDoubt)
{
    for (const Writing& writing : writings) {
        std::vector<std::string> strings;
        for (const std::u16string& text : writing.strings) strings.push_back(bytesIn(writing.codePage, text));
        EXPECT_EQ(guess(strings, writing.codePage), std::nullopt) << writing.what;
    }
}

TEST(CodePageGuess, PureAsciiIsNeverInDoubt)
{
    for (const int codePage : candidateCodePages()) EXPECT_EQ(guess({"PART-NO", "Qty 12"}, codePage), std::nullopt);
}

// Read in a wrong code page: noticed with the right one named, or (where
// two code pages read the bytes alike) not noticed at all; never another.
TEST(CodePageGuess, StringsReadWrongNameTheirCodePage)
{
    // Which wrong readings must be noticed: every one but those where the
    // bytes are text in both.
    const std::vector<std::pair<std::string, int>> mayPass{
        // Half-width kana are single bytes the Asian code pages pair into
        // everyday characters.
        {"Japanese, half-width kana", 936}, {"Japanese, half-width kana", 949}, {"Japanese, half-width kana", 950},
        // GB2312's, KS X 1001's and Big5's everyday rows share their bytes.
        {"Chinese, simplified", 949}, {"Chinese, simplified", 950}, {"Korean", 936}, {"Korean", 950},
        {"Chinese, traditional", 936},
        // UTF-8's two-byte Latin letters are pairs of those rows too.
        {"Latin with accents in UTF-8", 932}, {"Latin with accents in UTF-8", 936}, {"Latin with accents in UTF-8", 949},
    };
    for (const Writing& writing : writings) {
        std::vector<std::string> strings;
        for (const std::u16string& text : writing.strings) strings.push_back(bytesIn(writing.codePage, text));
        for (const int readIn : candidateCodePages()) {
            if (readIn == writing.codePage) continue;
            const std::optional<int> found = guess(strings, readIn);
            const bool excused = std::find(mayPass.begin(), mayPass.end(), std::make_pair(std::string(writing.what), readIn)) != mayPass.end();
            if (found) {
                EXPECT_EQ(*found, writing.codePage) << writing.what << " read in " << readIn;
            } else {
                EXPECT_TRUE(excused) << writing.what << " read in " << readIn << " was not noticed";
            }
        }
    }
}

// Drawings whose only characters beyond ASCII are a few signs give little
// to go by: whatever they are read in, no other code page is named.
TEST(CodePageGuess, ALoneSignNamesNoWrongCodePage)
{
    const std::vector<std::u16string> signs{u"ROTATE 30°", u"OBLIQUE -15°", u"§ 12", u"±0.1", u"• first item", u"• second item"};
    std::vector<std::string> strings;
    for (const std::u16string& text : signs) strings.push_back(bytesIn(1252, text));
    for (const int readIn : candidateCodePages()) {
        const std::optional<int> found = guess(strings, readIn);
        EXPECT_TRUE(!found || *found == 1252) << "read in " << readIn << ", named " << *found;
    }
}

std::string replaced(std::string text, const std::string& from, const std::string& to)
{
    const std::size_t at = text.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    if (at != std::string::npos) text.replace(at, from.size(), to);
    return text;
}

std::vector<std::u16string> texts(const DxfDrawing& drawing)
{
    std::vector<std::u16string> strings;
    for (std::int32_t id : drawing.modelSpace())
        if (drawing.typeName(id) == "TEXT") strings.push_back(textString(drawing, id));
    return strings;
}

std::int32_t firstText(const DxfDrawing& drawing)
{
    for (std::int32_t id : drawing.modelSpace())
        if (drawing.typeName(id) == "TEXT") return id;
    return 0;
}

// Shift-JIS strings under a header that says GBK.
std::string mislabelled() { return replaced(readBytes(fixture("r12_sjis_lf.dxf")), "ANSI_932", "ANSI_936"); }

std::string asLine(const std::string& value)
{
    std::string line = "\n";
    line += value;
    line += '\n';
    return line;
}

// An R12 drawing without $DWGCODEPAGE whose strings are GBK.
std::string undeclaredGbk()
{
    std::string bytes = readBytes(fixture("r12_sjis_undeclared.dxf"));
    const std::pair<std::u16string, std::u16string> strings[] = {
        {u"表示", u"设计说明"}, {u"ソ能平", u"图纸目录"}, {u"ｶﾅ①", u"建筑平面图"}, {u"平", u"审核"}};
    for (const auto& [from, to] : strings)
        bytes = replaced(bytes, asLine(bytesIn(932, from)), asLine(bytesIn(936, to)));
    return bytes;
}

TEST(CodePageGuess, AHeaderNamingTheWrongCodePageIsNoticed)
{
    ScratchFolder folder;
    writeBytes(folder / "in.dxf", mislabelled());
    const auto drawing = DxfDrawing::open((folder / "in.dxf").string());
    EXPECT_EQ(drawing->codec().codePage(), 936);
    EXPECT_EQ(drawing->codec().likelyCodePage(), 932);
    EXPECT_EQ(drawing->codec().doubt(), "文字列は図面の宣言（中国語 簡体字 GBK）ではなく Shift-JIS のようです");
}

TEST(CodePageGuess, AnUndeclaredDrawingInAnotherCodePageIsNoticed)
{
    ScratchFolder folder;
    writeBytes(folder / "in.dxf", undeclaredGbk());
    const auto drawing = DxfDrawing::open((folder / "in.dxf").string());
    EXPECT_EQ(drawing->codec().codePage(), 932);
    EXPECT_EQ(drawing->codec().likelyCodePage(), 936);
    EXPECT_EQ(drawing->codec().doubt(), "文字列は設定の文字コード（Shift-JIS）ではなく 中国語 簡体字 GBK のようです");
}

// Read by their strings: in the code page they read best in, the header's
// when in doubt; the log says so.
TEST(CodePageGuess, ReadingByTheStringsTakesTheCodePageTheyReadIn)
{
    ScratchFolder folder;
    writeBytes(folder / "mislabelled.dxf", mislabelled());
    writeBytes(folder / "gbk.dxf", undeclaredGbk());
    const DxfEncoding byStrings{932, std::nullopt, true};
    const auto mislabelledDrawing = DxfDrawing::open((folder / "mislabelled.dxf").string(), byStrings);
    EXPECT_EQ(texts(*mislabelledDrawing).front(), u"品名");
    EXPECT_EQ(mislabelledDrawing->codec().logLines().front(), "文字コード: ANSI_932 (文字列から判断)");
    EXPECT_EQ(mislabelledDrawing->codec().likelyCodePage(), std::nullopt);
    const auto gbk = DxfDrawing::open((folder / "gbk.dxf").string(), byStrings);
    EXPECT_EQ(texts(*gbk), (std::vector<std::u16string>{u"设计说明", u"图纸目录", u"建筑平面图", u"审核"}));
    const auto right = DxfDrawing::open(fixture("r12_sjis_lf.dxf").string(), byStrings);
    EXPECT_EQ(right->codec().logLines().front(), "文字コード: ANSI_932 (図面の宣言)");
}

// While the strings contradict the code page in use, a string beyond ASCII
// would be written in the wrong one: refused, and the drawing keeps its
// bytes; ASCII goes through, and the header stays.
TEST(CodePageGuess, WritingBeyondAsciiIntoAContradictedDrawingIsRefused)
{
    ScratchFolder folder;
    const std::string original = mislabelled();
    writeBytes(folder / "in.dxf", original);
    const auto drawing = DxfDrawing::open((folder / "in.dxf").string());
    const std::int32_t first = firstText(*drawing);
    ASSERT_NE(first, 0);
    const std::u16string before = textString(*drawing, first);
    try {
        putTextString(*drawing, first, u"承認");
        FAIL() << "wrote a string beyond ASCII in the wrong code page";
    } catch (const HostContradictedCodePage& e) {
        EXPECT_NE(std::string(e.what()).find("Shift-JIS (ANSI_932)"), std::string::npos) << e.what();
    }
    EXPECT_EQ(textString(*drawing, first), before);
    EXPECT_FALSE(drawing->modified());
    putTextString(*drawing, first, u"OK-12");
    drawing->saveAs((folder / "out.dxf").string());
    const std::string written = readBytes(folder / "out.dxf");
    EXPECT_NE(written.find("\nOK-12\n"), std::string::npos);
    EXPECT_NE(written.find("$DWGCODEPAGE\n  3\nANSI_936\n"), std::string::npos);

    const auto named = DxfDrawing::open((folder / "in.dxf").string(), {932, 932});
    putTextString(*named, firstText(*named), u"承認");
    EXPECT_EQ(textString(*named, firstText(*named)), u"承認");
}

TEST(CodePageGuess, TheFixturesAndTheSampleAreNeverInDoubt)
{
    std::vector<std::filesystem::path> drawings{QORVEL_SAMPLE_DRAWING};
    for (const auto& entry : std::filesystem::recursive_directory_iterator(QORVEL_DXF_FIXTURES))
        if (entry.path().extension() == ".dxf") drawings.push_back(entry.path());
    for (const std::filesystem::path& path : drawings) {
        const auto drawing = DxfDrawing::open(path.string());
        EXPECT_EQ(drawing->codec().likelyCodePage(), std::nullopt) << path << ": " << drawing->codec().doubt();
    }
}

}  // namespace
