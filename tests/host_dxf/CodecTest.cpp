/*
 * Tests DxfTextCodec, which turns the bytes of a DXF string into UTF-16 text and back, along with
 * the free functions that map code page names to numbers. A codec is built from the header's
 * version and declared name, plus a pair holding the assumed code page and an optional named one.
 * From these it settles on a single code page, with 0 meaning UTF-8, and records where that choice
 * came from and what to log. It then decodes, encodes, writes \U+XXXX escapes for characters it
 * cannot hold, and checks whether bytes are well-formed. The last test runs the codec inside a
 * real drawing to show that untouched lines keep their bytes.
 */
#include "TestFiles.h"
#include "host/dxf/DxfCodePage.h"
#include "host/dxf/DxfDrawing.h"
#include "host/dxf/DxfText.h"
#include "host/dxf/DxfTextCodec.h"

#include <gtest/gtest.h>

#include <string_view>

using namespace qorvel;
using namespace qorvel::test;

namespace {

// AC1009 declaring ANSI_932: the declaration beats the assumed 1252, which gives 932.
const DxfTextCodec shiftJis("AC1009", "ANSI_932", {1252, std::nullopt});
// AC1032 reads as UTF-8 whatever the header declares, so ANSI_1252 here goes unused.
const DxfTextCodec utf8("AC1032", "ANSI_1252", {932, std::nullopt});
// For AC1015 the declared name decides, which gives 1252.
const DxfTextCodec latin("AC1015", "ANSI_1252", {932, std::nullopt});

TEST(Codec, VersionDecidesBetweenCodePageAndUtf8)
{
    EXPECT_EQ(shiftJis.codePage(), 932);
    // AC1021 reads as UTF-8 while AC1018 still uses the declared code page, so the version alone
    // makes the switch.
    EXPECT_TRUE(DxfTextCodec("AC1021", "ANSI_932", {932, std::nullopt}).isUtf8());
    EXPECT_FALSE(DxfTextCodec("AC1018", "ANSI_932", {932, std::nullopt}).isUtf8());
    // An empty declaration falls back to the assumed code page.
    EXPECT_EQ(DxfTextCodec("AC1015", "", {1252, std::nullopt}).codePage(), 1252);
}

TEST(Codec, DrawingsNamingNoKnownCodePageTakeTheAssumedOne)
{
    struct Case {
        const char* version;
        const char* declared;
        int assumed;
        int codePage;  // 0: UTF-8
    };
    // Each row is traced the same way. For example, " DOS850 " is trimmed and recognised, so 850
    // beats the assumed 932. "UTF-8" is not a name a header may use, so it falls back like
    // ANSI_XYZ. An empty version takes the assumption, and AC1024 is UTF-8 whatever is declared.
    const Case cases[] = {
        {"AC1009", "", 932, 932},         {"", "", 1251, 1251},
        {"AC1015", "ANSI_XYZ", 932, 932}, {"AC1015", "UTF-8", 932, 932},
        {"AC1015", "ansi_1251", 932, 1251}, {"AC1015", " DOS850 ", 932, 850},
        {"AC1015", "ANSI_1252", 932, 1252}, {"AC1024", "", 932, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(DxfTextCodec(c.version, c.declared, {c.assumed, std::nullopt}).codePage(), c.codePage) << c.version << " " << c.declared;
}

TEST(Codec, CodePageNamesAsDxfFilesWriteThem)
{
    // Names match regardless of case. ANSI_ and DOS must be followed only by digits, so "932x",
    // "-932", an inner space and a bare number are refused. ISO8859-N is accepted from 1 to 10, as
    // 1→28591 and 10→28600 show, while 0 and 11 are refused. An empty optional means "not a name",
    // which is different from 0, meaning UTF-8.
    const std::pair<const char*, std::optional<int>> cases[] = {
        {"ANSI_932", 932},     {"ansi_1252", 1252},  {"DOS932", 932},        {"dos437", 437},
        {"ANSI_1361", 1361},   {"ANSI_", {}},        {"ANSI_932x", {}},      {"932", {}},
        {"", {}},              {"UTF8", 0},          {"ANSI_-932", {}},      {"DOS 850", {}},
        {"ASCII", 20127},      {"ascii", 20127},     {"ISO8859-1", 28591},   {"iso8859-10", 28600},
        {"ISO8859-11", {}},    {"ISO8859-0", {}},    {"MACINTOSH", 10000},   {"Big5", 950},
        {"GB2312", 936},       {"KSC5601", 949},     {"johab", 1361},        {"DOS866", 866},
        {"ANSI_874", 874},     {"ANSI_1258", 1258},  {"ANSI_950", 950},      {"UTF-8", {}},
        {"UNDEFINED", {}},     {"ANSI_1200", {}},
    };
    for (const auto& [name, codePage] : cases) EXPECT_EQ(dxfCodePage(name), codePage) << name;
    // namedCodePage accepts "utf-8", which dxfCodePage refuses, and answers nullopt for a name it
    // does not know.
    EXPECT_EQ(namedCodePage("utf-8"), 0);
    EXPECT_EQ(namedCodePage("ANSI_936"), 936);
    EXPECT_EQ(namedCodePage("KOI8"), std::nullopt);
    // dxfCodePageName gives back the spelling a DXF header uses, so each number maps back to one
    // of the accepted names.
    EXPECT_EQ(dxfCodePageName(932), "ANSI_932");
    EXPECT_EQ(dxfCodePageName(850), "DOS850");
    EXPECT_EQ(dxfCodePageName(20127), "ASCII");
    EXPECT_EQ(dxfCodePageName(28595), "ISO8859-5");
    EXPECT_EQ(dxfCodePageName(10000), "MACINTOSH");
    EXPECT_EQ(dxfCodePageName(1361), "ANSI_1361");
    EXPECT_EQ(shiftJis.name(), "ANSI_932");
    // The UTF-8 codec names itself "UTF-8" even though its header declared ANSI_1252.
    EXPECT_EQ(utf8.name(), "UTF-8");
}

TEST(Codec, WellFormedMeansDecodingSubstitutedNothing)
{
    EXPECT_TRUE(shiftJis.isWellFormed("\x95\x5C\x8E\xA6 ok"));  // 表示
    // Empty input has nothing to substitute, so it counts as well-formed.
    EXPECT_TRUE(shiftJis.isWellFormed(""));
    EXPECT_FALSE(shiftJis.isWellFormed("\x95"));         // a lead byte at the end
    EXPECT_FALSE(shiftJis.isWellFormed("\x95\x0A"));     // a lead byte before a control
    EXPECT_FALSE(shiftJis.isWellFormed("a\x85\x40" "b"));   // a pair CP932 leaves unassigned
    EXPECT_TRUE(utf8.isWellFormed("品名"));
    EXPECT_FALSE(utf8.isWellFormed("bad\xFF"));
    // A single byte above 0x7F is well-formed in 1252 when that code page defines it.
    EXPECT_TRUE(latin.isWellFormed("caf\xE9"));
}

// The bytes of a file declaring a code page, and what they read as.
struct DeclaredText {
    const char* declared;
    std::string bytes;
    std::u16string text;
};

// Every declared code page reads a character of its own and writes it back.
TEST(Codec, EveryCodePageADrawingNamesReadsAndWritesItsCharacters)
{
    // Each row is checked in both directions: its bytes must decode to the text, and the text must
    // encode back to the same bytes.
    const DeclaredText cases[] = {
        {"ISO8859-1", "caf\xE9", u"café"},           {"ISO8859-5", "\xB4\xD0", u"Да"},
        {"ISO8859-10", "\xA1", u"Ą"},                {"MACINTOSH", "\x8E", u"é"},
        {"DOS866", "\x84\xA0", u"Да"},               {"BIG5", "\xA4\xA4", u"中"},
        {"GB2312", "\xD6\xD0", u"中"},               {"KSC5601", "\xC7\xD1", u"한"},
        {"ANSI_1258", "\xD0", u"Đ"},                 {"ASCII", "plain", u"plain"},
    };
    for (const DeclaredText& c : cases) {
        // Windows has no ISO 8859-10: such a drawing writes escapes, as Johab does elsewhere.
        if (std::string_view(c.declared) == "ISO8859-10" && !isCodePageAvailable(28600)) continue;
        const DxfTextCodec codec("AC1015", c.declared, {932, std::nullopt});
        // Declared means the code page came from the header, not from the assumed 932.
        EXPECT_EQ(codec.source(), DxfEncodingSource::Declared) << c.declared;
        EXPECT_EQ(codec.decode(c.bytes), c.text) << c.declared;
        EXPECT_EQ(codec.encode(c.text), c.bytes) << c.declared;
    }
}

TEST(Codec, AsciiHoldsNothingElse)
{
    const DxfTextCodec ascii("AC1009", "ASCII", {932, std::nullopt});
    // Each non-ASCII UTF-16 unit becomes a \U+ escape with four uppercase hex digits, while ASCII
    // passes through.
    EXPECT_EQ(ascii.encode(u"追加 ok"), "\\U+8FFD\\U+52A0 ok");
    // Each byte above 0x7F decodes as its own U+FFFD, so two bytes give two substitutes.
    EXPECT_EQ(ascii.decode("\x92\xC7"), u"\uFFFD\uFFFD");
    EXPECT_FALSE(ascii.isWellFormed("\x92\xC7"));
}

// The header's name is read, the setting serves only a header without one,
// and a code page the user names wins over both.
TEST(Codec, WhereTheCodePageComesFromAndWhatTheLogSays)
{
    struct Case {
        const char* version;
        const char* declared;
        std::optional<int> named;
        int codePage;
        DxfEncodingSource source;
        std::vector<std::string> log;
    };
    // The rows show the order of precedence. A named code page beats the header, even the UTF-8
    // that AC1032 implies, and a named 0 means UTF-8. The setting serves only when the header
    // names nothing usable. An unknown name adds a second log line warning that non-ASCII
    // characters will be written as escapes.
    const Case cases[] = {
        {"AC1015", "ANSI_936", {}, 936, DxfEncodingSource::Declared, {"文字コード: ANSI_936 (図面の宣言)"}},
        {"AC1015", "ANSI_936", 932, 932, DxfEncodingSource::Named, {"文字コード: ANSI_932 (指定)"}},
        {"AC1032", "ANSI_1252", 932, 932, DxfEncodingSource::Named, {"文字コード: ANSI_932 (指定)"}},
        {"AC1032", "ANSI_1252", {}, 0, DxfEncodingSource::Declared, {"文字コード: UTF-8 (図面の宣言)"}},
        {"AC1009", "", 0, 0, DxfEncodingSource::Named, {"文字コード: UTF-8 (指定)"}},
        {"AC1009", "", {}, 1252, DxfEncodingSource::Setting, {"文字コード: ANSI_1252 (設定)"}},
        {"AC1015", "ANSI_XYZ", {}, 1252, DxfEncodingSource::Setting,
         {"文字コード: ANSI_1252 (設定)",
          "図面の文字コード ANSI_XYZ は不明です: 書き換える文字列の ASCII 以外の文字は \\U+XXXX で書きます"}},
    };
    for (const Case& c : cases) {
        // The setting is 1252 in every row; only the named code page varies.
        const DxfTextCodec codec(c.version, c.declared, {1252, c.named});
        EXPECT_EQ(codec.codePage(), c.codePage) << c.declared;
        EXPECT_EQ(codec.source(), c.source) << c.declared;
        EXPECT_EQ(codec.logLines(), c.log) << c.declared;
    }
}

TEST(Codec, ANamedCodePageReadsWhatTheHeaderMislabels)
{
    const std::string sjis = "\x90\xBB\x95\x69\x8B\x4C\x8D\x86";  // 製品記号
    const DxfTextCodec declared("AC1015", "ANSI_936", {932, std::nullopt});
    // Read as the declared 936, the same bytes give other characters.
    EXPECT_NE(declared.decode(sjis), u"製品記号");
    // Naming 932 overrides the declaration for reading and for writing.
    const DxfTextCodec named("AC1015", "ANSI_936", {932, 932});
    EXPECT_EQ(named.decode(sjis), u"製品記号");
    EXPECT_EQ(named.encode(u"製品記号"), sjis);
}

// A header naming a code page Qorvel does not know: read as the setting says,
// and nothing written in a guessed code page.
TEST(Codec, AnUnknownNameWritesOnlyAscii)
{
    const DxfTextCodec unknown("AC1015", "ANSI_XYZ", {932, std::nullopt});
    // With an unknown name, reading uses the assumed 932.
    EXPECT_EQ(unknown.decode("\x95\x5C\x8E\xA6"), u"表示");
    // Writing escapes every non-ASCII character. A backslash that would start a \U+ escape becomes
    // \U+005C, so the text reads back as written.
    EXPECT_EQ(unknown.encode(u"表示 a\\U+"), "\\U+8868\\U+793A a\\U+005CU+");
    // A character outside the BMP becomes two escapes, one for each surrogate unit.
    EXPECT_EQ(unknown.encodeCharacters(u"表😀"), "\\U+8868\\U+D83D\\U+DE00");
}

TEST(Codec, ACodePageThePlatformCannotConvertWritesOnlyAscii)
{
    // Runs only where the platform cannot convert Johab; elsewhere Johab is converted like any
    // other code page.
    if (isCodePageAvailable(1361)) GTEST_SKIP() << "this platform converts Johab";
    const DxfTextCodec johab("AC1015", "JOHAB", {932, std::nullopt});
    EXPECT_EQ(johab.decode("a\x88\xA1"), u"a\uFFFD\uFFFD");
    EXPECT_FALSE(johab.isWellFormed("a\x88\xA1"));
    EXPECT_EQ(johab.encode(u"a한"), "a\\U+D55C");
    // There are two log lines: the chosen code page, and the warning that non-ASCII characters are
    // written as escapes.
    EXPECT_EQ(johab.logLines().size(), 2u);
}

// One substitute, U+FFFD, for bytes any code page leaves undefined; ICU
// gives U+001A for some of them (a lone byte of Shift-JIS).
TEST(Codec, UndefinedBytesAreReplacementCharacters)
{
    // Each case holds one undefined byte, pair or trailing lead byte. Each becomes exactly one
    // U+FFFD, and the input counts as not well-formed.
    const DeclaredText cases[] = {
        {"ANSI_932", "a\x80" "b", u"a\uFFFDb"},  {"ANSI_932", "a\xA0" "b", u"a\uFFFDb"},
        {"ANSI_932", "a\x85\x40" "b", u"a\uFFFDb"}, {"ANSI_932", "a\x95", u"a\uFFFD"},
        {"ANSI_1253", "a\xD2" "b", u"a\uFFFDb"}, {"ANSI_1255", "a\xFF" "b", u"a\uFFFDb"},
    };
    for (const DeclaredText& c : cases) {
        const DxfTextCodec codec("AC1015", c.declared, {932, std::nullopt});
        EXPECT_EQ(codec.decode(c.bytes), c.text) << c.declared << " " << c.bytes;
        EXPECT_FALSE(codec.isWellFormed(c.bytes)) << c.declared;
    }
    // An \M+ escape of an undefined pair is no escape: it reads as written.
    EXPECT_EQ(shiftJis.decode("\\M+18540"), u"\\M+18540");
}

TEST(Codec, ShiftJisReadsAndWritesJapanese)
{
    const std::string bytes = "\x95\x69\x96\xBC\x83\x5C";  // 品名ソ: the last trail byte is a backslash
    // Decoding must keep the backslash trail byte inside its pair rather than take it as the start
    // of an escape.
    EXPECT_EQ(shiftJis.decode(bytes), u"品名ソ");
    EXPECT_EQ(shiftJis.encode(u"品名ソ"), bytes);
}

TEST(Codec, CharactersTheCodePageLacksBecomeEscapes)
{
    // The € that CP932 lacks follows the encoded bytes as \U+20AC, and decoding turns it back into
    // €.
    EXPECT_EQ(shiftJis.encode(u"価格€"), "\x89\xBF\x8A\x69\\U+20AC");
    EXPECT_EQ(shiftJis.decode("\x89\xBF\x8A\x69\\U+20AC"), u"価格€");
    // 1252 lacks 表, so the whole character becomes an escape.
    EXPECT_EQ(latin.encode(u"表"), "\\U+8868");
}

TEST(Codec, EscapesAreDecodedInEveryVersion)
{
    // Escapes are read in UTF-8 drawings too, with a lowercase u and lowercase hex digits
    // accepted.
    EXPECT_EQ(utf8.decode("a\\U+8868b\\u+00e9"), u"a表bé");
    // \M+ escapes are also read by a 1252 codec.
    EXPECT_EQ(latin.decode("\\M+1889F"), u"亜");
    EXPECT_EQ(utf8.decode("C:\\Users\\U+"), u"C:\\Users\\U+");  // too short: kept as written
}

TEST(Codec, TextThatLooksLikeAnEscapeReadsBackAsWritten)
{
    const std::u16string texts[] = {u"\\U+0041", u"a\\u+20ac", u"\\M+1889F", u"C:\\Users\\U+", u"\\\\U+0041", u"\\"};
    // For each codec, decode(encode(text)) must give back the text, including a lone backslash and
    // escape-like runs too short to be escapes.
    for (const DxfTextCodec* codec : {&shiftJis, &utf8, &latin})
        for (const std::u16string& text : texts) EXPECT_EQ(codec->decode(codec->encode(text)), text) << codec->name();
    // Only the backslash that would start an escape is itself escaped, as \U+005C.
    EXPECT_EQ(shiftJis.encode(u"\\U+0041"), "\\U+005CU+0041");
    EXPECT_EQ(shiftJis.encode(u"C:\\Users\\temp"), "C:\\Users\\temp");  // other backslashes stay
}

TEST(Codec, Utf8HoldsEverything)
{
    // UTF-8 writes every character as its own bytes, with no escapes.
    EXPECT_EQ(utf8.encode(u"品名😀"), "品名😀");
    EXPECT_EQ(utf8.decode("品名😀"), u"品名😀");
    // An invalid byte reads as U+FFFD, as it does in the code-page codecs.
    EXPECT_EQ(utf8.decode("bad\xFF"), u"bad\uFFFD");
}

TEST(Codec, ShiftJisDrawingKeepsUntouchedStringsAndEncodesNewOnes)
{
    ScratchFolder folder;
    std::filesystem::path path = folder / "sjis.dxf";
    // Working on a copy leaves the fixture itself untouched.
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
    // The fourth string stores € as a lowercase \U+20ac escape, which still decodes.
    EXPECT_EQ(strings, (std::vector<std::u16string>{u"品名", u"数量", u"ｶﾅ ①", u"価格€"}));
    ASSERT_NE(priced, 0);

    putTextString(*drawing, priced, u"新価格€");
    drawing->saveAs((folder / "out.dxf").string());
    std::string text = readBytes(folder / "out.dxf");
    // The old line's escape is lowercase. The rewritten line puts the new character's bytes in
    // front and uses the uppercase escape that encode always writes.
    std::string oldLine = "\x89\xBF\x8A\x69\\U+20ac";
    std::string newLine = "\x90\x56\x89\xBF\x8A\x69\\U+20AC";
    std::string expected = original;
    expected.replace(expected.find(oldLine), oldLine.size(), newLine);
    // Apart from that one value line, the saved file equals the original byte for byte, so
    // untouched strings keep their bytes.
    EXPECT_EQ(text, expected);
}

}  // namespace
