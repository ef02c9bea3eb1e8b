/*
 * Checks how DxfDrawing chooses the code page for a drawing's strings and how edits are written
 * back in it. Each test opens a fixture, or a byte-edited copy of one in a ScratchFolder, and
 * reads model-space TEXT strings through the helpers below. Tests that edit then save and search
 * the raw bytes of the output. The cases are a file with no declaration, a code page the caller
 * assumes, characters outside the code page, and strings whose stored bytes do not decode.
 */
#include "TestFiles.h"
#include "host/dxf/DxfDrawing.h"
#include "host/dxf/DxfText.h"

#include <gtest/gtest.h>

using namespace qorvel;
using namespace qorvel::test;

namespace {

// Collects the decoded string of every TEXT entity in model space, in the order modelSpace gives,
// and skips other entity types.
std::vector<std::u16string> texts(const DxfDrawing& drawing)
{
    std::vector<std::u16string> strings;
    for (std::int32_t id : drawing.modelSpace())
        if (drawing.typeName(id) == "TEXT") strings.push_back(textString(drawing, id));
    return strings;
}

// Returns the first TEXT whose decoded string equals wanted, or 0 when none does. The tests assert
// against 0 before they use the id.
std::int32_t textWith(const DxfDrawing& drawing, std::u16string_view wanted)
{
    for (std::int32_t id : drawing.modelSpace())
        if (drawing.typeName(id) == "TEXT" && textString(drawing, id) == wanted) return id;
    return 0;
}

// Replaces only the first occurrence. A missing pattern records a test failure and returns the
// text unchanged, so a fixture that no longer holds the bytes fails loudly.
std::string replaced(std::string text, const std::string& from, const std::string& to)
{
    std::size_t at = text.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    if (at != std::string::npos) text.replace(at, from.size(), to);
    return text;
}

// These are the TEXT strings of r12_sjis_undeclared.dxf in model-space order when the file is read
// as code page 932.
const std::vector<std::u16string> undeclaredTexts{u"表示", u"ソ能平", u"ｶﾅ①", u"平"};

TEST(CodePage, ShiftJisWithoutDeclarationReadsJapaneseByDefault)
{
    auto drawing = DxfDrawing::open(fixture("r12_sjis_undeclared.dxf").string());
    EXPECT_EQ(drawing->codec().codePage(), 932);
    EXPECT_EQ(texts(*drawing), undeclaredTexts);
}

TEST(CodePage, TheAssumedCodePageIsTheCallersChoice)
{
    // The second member is left empty, so only the file's declaration or the assumed 1252 can
    // decide the code page.
    auto drawing = DxfDrawing::open(fixture("r12_sjis_undeclared.dxf").string(), {1252, std::nullopt});
    EXPECT_EQ(drawing->codec().codePage(), 1252);
    EXPECT_EQ(texts(*drawing).front(), u"\u2022\\\u017D\u00A6");  // 表示 as CP1252 shows it
    // A declaration wins over the assumption.
    auto declared = DxfDrawing::open(fixture("r12_sjis_lf.dxf").string(), {1252, std::nullopt});
    EXPECT_EQ(declared->codec().codePage(), 932);
    EXPECT_EQ(texts(*declared).front(), u"品名");
}

TEST(CodePage, NewStringsAreWrittenInTheCodePageTheFileWasReadIn)
{
    ScratchFolder folder;
    const std::string original = readBytes(fixture("r12_sjis_undeclared.dxf"));
    writeBytes(folder / "in.dxf", original);
    auto drawing = DxfDrawing::open((folder / "in.dxf").string());
    std::int32_t shown = textWith(*drawing, u"表示");
    ASSERT_NE(shown, 0);
    // Both edits come before the one save. The first mixes characters CP932 holds with €, and the
    // second gives a copied entity a new string, so both write paths land in the same output.
    putTextString(*drawing, shown, u"表示ソ能平€");
    std::int32_t copy = drawing->copyEntity(textWith(*drawing, u"平"));
    putTextString(*drawing, copy, u"能");
    drawing->saveAs((folder / "out.dxf").string());

    const std::string written = readBytes(folder / "out.dxf");
    // Only € lies outside CP932; everything else is Shift-JIS bytes.
    const std::string sjis = "\x95\x5C\x8E\xA6\x83\x5C\x94\x5C\x95\xBD";
    EXPECT_NE(written.find("\n" + sjis + "\\U+20AC\n"), std::string::npos);
    EXPECT_NE(written.find("\n\x94\x5C\n"), std::string::npos);
    EXPECT_EQ(original.find("\\U+"), std::string::npos);
    EXPECT_EQ(written.find("\\U+"), written.rfind("\\U+"));

    auto reread = DxfDrawing::open((folder / "out.dxf").string());
    // The copy follows its original 平 in model space, and 平 was the last string, so 能 reads back
    // last.
    EXPECT_EQ(texts(*reread), (std::vector<std::u16string>{u"表示ソ能平€", u"ソ能平", u"ｶﾅ①", u"平", u"能"}));
}

// A file that names Shift-JIS but holds bytes Shift-JIS does not define:
// those strings keep their bytes. Changing one would write the substitutes
// back in place of the bytes, so it is refused; deleting it is not.
TEST(CodePage, StringsNotValidInTheirCodePageKeepTheirBytes)
{
    ScratchFolder folder;
    const std::string invalid = "\x85\x40\xB6\xC5";  // an unassigned pair, then ｶﾅ
    const std::string original = replaced(readBytes(fixture("r12_sjis_lf.dxf")), "\x95\x69\x96\xBC", invalid);
    writeBytes(folder / "in.dxf", original);
    auto drawing = DxfDrawing::open((folder / "in.dxf").string());
    // The first TEXT held 品名 before its bytes were replaced, so the lookup goes by whatever it now
    // decodes to.
    std::int32_t broken = textWith(*drawing, texts(*drawing).front());  // was 品名
    ASSERT_NE(broken, 0);
    const std::u16string shown = textString(*drawing, broken);
    EXPECT_EQ(shown.substr(shown.size() - 2), u"ｶﾅ");  // the pair shows as whatever the platform substitutes

    // Passing the same decoded string changes nothing, so modified() stays false even though the
    // stored bytes would not survive a round trip.
    putTextString(*drawing, broken, shown);  // unchanged: nothing to write
    EXPECT_FALSE(drawing->modified());
    try {
        putTextString(*drawing, broken, shown + u"2");
        FAIL() << "changed a string whose bytes it cannot read";
    } catch (const HostError& e) {
        EXPECT_NE(std::string(e.what()).find("ANSI_932"), std::string::npos) << e.what();
    }
    // The refused edit left the string as it was.
    EXPECT_EQ(textString(*drawing, broken), shown);
    // Other strings in the same drawing stay editable, so the save below has a real change to
    // write.
    putTextString(*drawing, textWith(*drawing, u"数量"), u"個数");
    drawing->saveAs((folder / "out.dxf").string());
    const std::string written = readBytes(folder / "out.dxf");
    // The broken string's value line is written back byte for byte between its newlines.
    EXPECT_NE(written.find("\n" + invalid + "\n"), std::string::npos);
    EXPECT_EQ(written.find("\\U+FFFD"), std::string::npos);

    drawing->deleteEntity(broken);
    drawing->saveAs((folder / "deleted.dxf").string());
    EXPECT_EQ(readBytes(folder / "deleted.dxf").find(invalid), std::string::npos);
}

}  // namespace
