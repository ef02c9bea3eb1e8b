#include "SmallDrawing.h"
#include "TestFiles.h"
#include "host/dxf/DxfDrawing.h"
#include "host/dxf/DxfBlockEntity.h"
#include "host/dxf/DxfPlacements.h"
#include "host/dxf/DxfText.h"
#include "host/dxf/DxfWorldText.h"

#include <gtest/gtest.h>

#include <chrono>
#include <fstream>

using namespace qorvel;
using namespace qorvel::test;

namespace {

std::size_t count(const std::string& text, const std::string& part)
{
    std::size_t n = 0;
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
    return n;
}

std::string replaced(std::string text, const std::string& from, const std::string& to)
{
    const std::size_t at = text.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    return text.replace(at, from.size(), to);
}

// The small drawing, opened, with edits of three kinds: text 1 changed,
// text 2 copied into a new text, the line deleted. Then "another program"
// saves the file.
class OutsideChange : public ::testing::Test {
protected:
    void SetUp() override
    {
        writeBytes(path(), smallDrawing());
        drawing = DxfDrawing::open(path().string());
        putTextString(*drawing, 1, u"ours");
        copy = drawing->copyEntity(2);
        putTextString(*drawing, copy, u"新規");
        drawing->deleteEntity(3);
    }
    std::filesystem::path path() const { return folder / "small.dxf"; }
    // The polyline moved, and a new line taking handle 30, which the copy
    // took from $HANDSEED in memory.
    static std::string changedElsewhere()
    {
        std::string other = replaced(smallDrawing("31"), " 10\n10.0\n 20\n5.0\n", " 10\n10.0\n 20\n6.0\n");
        return replaced(other, "  0\nENDSEC\n  0\nSECTION\n  2\nOBJECTS\n",
                        "  0\nLINE\n  5\n30\n330\n1F\n100\nAcDbEntity\n  8\n0\n100\nAcDbLine\n 10\n1.0\n 20\n1.0\n"
                        " 30\n0.0\n 11\n2.0\n 21\n2.0\n 31\n0.0\n  0\nENDSEC\n  0\nSECTION\n  2\nOBJECTS\n");
    }
    ScratchFolder folder;
    std::unique_ptr<DxfDrawing> drawing;
    std::int32_t copy = 0;
};

}  // namespace

TEST_F(OutsideChange, AChangeElsewhereIsKeptAndTheEditsAreMadeAgainOnIt)
{
    EXPECT_FALSE(drawing->changedOnDisk());
    writeBytes(path(), changedElsewhere());
    EXPECT_TRUE(drawing->changedOnDisk());
    drawing->save();
    EXPECT_FALSE(drawing->changedOnDisk());

    const std::string saved = readBytes(path());
    EXPECT_EQ(count(saved, " 20\n6.0\n"), 1u);         // theirs
    EXPECT_EQ(count(saved, "  1\nours\n"), 1u);        // ours
    EXPECT_EQ(count(saved, "  1\nold\n"), 0u);
    EXPECT_EQ(count(saved, "\n 11\n60.0\n"), 0u);      // the deleted line stays deleted
    EXPECT_EQ(count(saved, "\n  5\n30\n"), 1u);        // their line keeps handle 30; the copy took another
    EXPECT_EQ(count(saved, "\nAcDbText\n"), 6u);       // three texts, two markers each
    // Ids stay with their entities.
    EXPECT_EQ(textString(*drawing, 1), u"ours");
    EXPECT_EQ(textString(*drawing, copy), u"新規");
    EXPECT_EQ(textString(*drawing, 2), u"中央");
    EXPECT_FALSE(drawing->contains(3));

    auto reread = DxfDrawing::open(path().string());
    std::vector<std::u16string> texts;
    for (std::int32_t id : reread->modelSpace())
        if (reread->typeName(id) == "TEXT") texts.push_back(textString(*reread, id));
    EXPECT_EQ(texts, (std::vector<std::u16string>{u"ours", u"中央", u"新規"}));
}

// Their change to a text the edits touch (changed, deleted, or copied):
// nothing is saved, the file stays theirs byte for byte, the edits stay in
// memory, and the ids in conflict are named.
TEST_F(OutsideChange, AChangeToATouchedEntitySavesNothing)
{
    const struct {
        const char* name;
        std::string from, to;
        std::int32_t id;
    } cases[] = {
        {"the changed text", "  1\nold\n", "  1\ntheirs\n", 1},
        {"the copied text", "  1\n中央\n", "  1\n彼ら\n", 2},
        {"the deleted line", " 11\n60.0\n", " 11\n61.0\n", 3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        const std::string theirs = replaced(smallDrawing(), c.from, c.to);
        writeBytes(path(), theirs);
        try {
            drawing->save();
            ADD_FAILURE() << "saved over their change";
        } catch (const HostDrawingChanged& changed) {
            EXPECT_EQ(changed.ids(), std::vector<std::int32_t>{c.id});
        }
        EXPECT_EQ(readBytes(path()), theirs);
        EXPECT_FALSE(std::filesystem::exists(folder / "small.bak"));
        EXPECT_TRUE(drawing->modified());
        EXPECT_EQ(textString(*drawing, 1), u"ours");
    }
}

TEST_F(OutsideChange, ReloadTakesTheirFileAndKeepsIdsByHandle)
{
    writeBytes(path(), changedElsewhere());
    drawing->reload();
    EXPECT_FALSE(drawing->modified());
    EXPECT_FALSE(drawing->changedOnDisk());
    EXPECT_EQ(textString(*drawing, 1), u"old");  // the edits in memory are gone
    EXPECT_EQ(textString(*drawing, 2), u"中央");
    EXPECT_TRUE(drawing->contains(3));
    EXPECT_FALSE(drawing->contains(copy));
    EXPECT_EQ(drawing->vertices(4), (HostCoordinates{0, 0, 10, 0, 10, 6}));
    EXPECT_EQ(drawing->modelSpace().size(), 4u);  // three of ours and their new line
}

// Same size, same time stamp, other bytes: still a change.
TEST_F(OutsideChange, ABytesOnlyChangeCounts)
{
    const auto stamp = std::filesystem::last_write_time(path());
    writeBytes(path(), replaced(smallDrawing(), "  1\nold\n", "  1\nOLD\n"));
    std::filesystem::last_write_time(path(), stamp);
    EXPECT_TRUE(drawing->changedOnDisk());
}

// A copy whose original the same edits deleted is still made on their file.
TEST_F(OutsideChange, ACopyOfATextTheEditsDeletedIsMadeOnTheirFile)
{
    const std::int32_t copyOfCopy = drawing->copyEntity(copy);
    putTextString(*drawing, copyOfCopy, u"二行目");
    drawing->deleteEntity(2);
    writeBytes(path(), changedElsewhere());
    EXPECT_TRUE(drawing->save());

    const std::string saved = readBytes(path());
    EXPECT_EQ(count(saved, " 20\n6.0\n"), 1u);  // theirs
    EXPECT_EQ(count(saved, "  1\n中央\n"), 0u);
    EXPECT_EQ(count(saved, "  1\n新規\n"), 1u);
    EXPECT_EQ(count(saved, "  1\n二行目\n"), 1u);
    EXPECT_EQ(textString(*drawing, copy), u"新規");
    EXPECT_EQ(textString(*drawing, copyOfCopy), u"二行目");
    EXPECT_FALSE(drawing->contains(2));
}

#ifdef _WIN32
// Windows holds the file against writers while ours is being written: another
// program's save fails, ours lands whole.
TEST_F(OutsideChange, WhileSavingTheFileIsHeldAgainstWriters)
{
    bool theirsOpened = true;
    drawing->setBeforeReplace([&] {
        std::ofstream out(path(), std::ios::binary);
        theirsOpened = out.is_open();
    });
    EXPECT_FALSE(drawing->save());
    EXPECT_FALSE(theirsOpened);
    const std::string saved = readBytes(path());
    EXPECT_EQ(count(saved, "  1\nours\n"), 1u);
    EXPECT_EQ(count(saved, "  1\n新規\n"), 1u);
}
#else
// Another program saves while ours is being written, after the first look at
// the file: its change is merged too, or, where it touches our edits,
// nothing is saved; one that never stops is refused.
TEST_F(OutsideChange, AChangeArrivingWhileSavingIsMergedOrRefused)
{
    {
        SCOPED_TRACE("elsewhere");
        SetUp();
        int writes = 0;
        drawing->setBeforeReplace([&] {
            if (writes++ == 0) writeBytes(path(), changedElsewhere());
        });
        EXPECT_TRUE(drawing->save());
        const std::string saved = readBytes(path());
        EXPECT_EQ(count(saved, " 20\n6.0\n"), 1u);
        EXPECT_EQ(count(saved, "  1\nours\n"), 1u);
        EXPECT_EQ(count(saved, "  1\n新規\n"), 1u);
        EXPECT_FALSE(drawing->changedOnDisk());
    }
    {
        SCOPED_TRACE("in a text the edits changed");
        SetUp();
        const std::string theirs = replaced(smallDrawing(), "  1\nold\n", "  1\ntheirs\n");
        drawing->setBeforeReplace([&] { writeBytes(path(), theirs); });
        try {
            drawing->save();
            ADD_FAILURE() << "saved over their change";
        } catch (const HostDrawingChanged& changed) {
            EXPECT_EQ(changed.ids(), std::vector<std::int32_t>{1});
        }
        EXPECT_EQ(readBytes(path()), theirs);
        EXPECT_EQ(textString(*drawing, 1), u"ours");
    }
    {
        SCOPED_TRACE("without end");
        SetUp();
        int writes = 0;
        drawing->setBeforeReplace([&] {
            const std::string other = writes++ % 2 ? smallDrawing() : changedElsewhere();
            writeBytes(path(), other);
        });
        EXPECT_THROW(drawing->save(), HostSaveError);
        EXPECT_EQ(count(readBytes(path()), "  1\nours\n"), 0u);
        EXPECT_TRUE(drawing->modified());
        EXPECT_EQ(textString(*drawing, 1), u"ours");
    }
}
#endif

// A program that only touched the file changed nothing: a drawing without
// handles, which could not be merged by handle, saves as usual.
TEST_F(OutsideChange, ANewTimeStampAloneIsNoChange)
{
    const std::string r12 =
        "  0\nSECTION\n  2\nHEADER\n  9\n$ACADVER\n  1\nAC1009\n  0\nENDSEC\n"
        "  0\nSECTION\n  2\nENTITIES\n"
        "  0\nTEXT\n  8\n0\n 10\n5.0\n 20\n47.5\n 30\n0.0\n 40\n2.5\n  1\nold\n"
        "  0\nLINE\n  8\n0\n 10\n0.0\n 20\n0.0\n 30\n0.0\n 11\n60.0\n 21\n0.0\n 31\n0.0\n"
        "  0\nENDSEC\n  0\nEOF\n";
    const std::filesystem::path file = folder / "r12.dxf";
    writeBytes(file, r12);
    std::unique_ptr<DxfDrawing> plain = DxfDrawing::open(file.string());
    putTextString(*plain, 1, u"new");
    std::filesystem::last_write_time(file, std::filesystem::last_write_time(file) + std::chrono::hours(1));
    EXPECT_FALSE(plain->changedOnDisk());
    EXPECT_FALSE(plain->save());
    EXPECT_EQ(readBytes(file), replaced(r12, "  1\nold\n", "  1\nnew\n"));
}

namespace {

// An R2010 title block as an INSERT (handle 40) with two ATTRIBs (41 NO,
// 42 NOTE), then a TEXT (44).
std::string attributeDrawing()
{
    return "  0\nSECTION\n  2\nHEADER\n  9\n$ACADVER\n  1\nAC1024\n  9\n$HANDSEED\n  5\n50\n  0\nENDSEC\n"
           "  0\nSECTION\n  2\nENTITIES\n"
           "  0\nINSERT\n  5\n40\n330\n1F\n100\nAcDbEntity\n  8\n0\n100\nAcDbBlockReference\n 66\n1\n  2\nTB\n"
           " 10\n0.0\n 20\n0.0\n 30\n0.0\n"
           "  0\nATTRIB\n  5\n41\n330\n40\n100\nAcDbEntity\n  8\n0\n100\nAcDbText\n 10\n2.0\n 20\n2.0\n 30\n0.0\n"
           " 40\n2.5\n  1\nA-1\n100\nAcDbAttribute\n  2\nNO\n 70\n0\n"
           "  0\nATTRIB\n  5\n42\n330\n40\n100\nAcDbEntity\n  8\n0\n100\nAcDbText\n 10\n2.0\n 20\n12.0\n 30\n0.0\n"
           " 40\n2.5\n  1\nnote\n100\nAcDbAttribute\n  2\nNOTE\n 70\n0\n"
           "  0\nSEQEND\n  5\n43\n330\n40\n100\nAcDbEntity\n  8\n0\n"
           "  0\nTEXT\n  5\n44\n330\n1F\n100\nAcDbEntity\n  8\n0\n100\nAcDbText\n 10\n50.0\n 20\n50.0\n 30\n0.0\n"
           " 40\n2.5\n  1\nlabel\n100\nAcDbText\n"
           "  0\nENDSEC\n  0\nEOF\n";
}

}  // namespace

// A new text copied from an attribute goes behind the INSERT and changes
// none of its attributes: their change to any attribute is merged, and the
// new text still follows the attribute set, which they made longer.
TEST(OutsideAttributeChange, ANewTextFromAnAttributeConflictsWithNoAttribute)
{
    ScratchFolder folder;
    const std::filesystem::path path = folder / "title.dxf";
    const struct {
        const char* name;
        std::string from, to;
    } cases[] = {
        {"the attribute copied", "  1\nA-1\n", "  1\nA-2\n"},
        {"the last attribute", "  1\nnote\n", "  1\ntheirs\n"},
        {"a new last attribute",
         "  0\nSEQEND\n",
         "  0\nATTRIB\n  5\n45\n330\n40\n100\nAcDbEntity\n  8\n0\n100\nAcDbText\n 10\n2.0\n 20\n22.0\n 30\n0.0\n"
         " 40\n2.5\n  1\nadded\n100\nAcDbAttribute\n  2\nMORE\n 70\n0\n  0\nSEQEND\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        writeBytes(path, attributeDrawing());
        auto drawing = DxfDrawing::open(path.string());
        const std::int32_t added = addWorldText(*drawing, 2);
        putTextString(*drawing, added, u"備考あり");
        writeBytes(path, replaced(attributeDrawing(), c.from, c.to));
        EXPECT_TRUE(drawing->save());

        const std::string saved = readBytes(path);
        EXPECT_EQ(count(saved, c.to), 1u);
        const std::size_t seqEnd = saved.find("  0\nSEQEND\n");
        const std::size_t text = saved.find("  1\n備考あり\n");
        ASSERT_NE(text, std::string::npos);
        EXPECT_LT(seqEnd, text);
        EXPECT_LT(text, saved.find("  1\nlabel\n"));
        EXPECT_EQ(textString(*drawing, added), u"備考あり");
    }
}

namespace {

// Blocks A and B, each holding one TEXT; model space holds an INSERT of B
// (70) and a TEXT of its own (71). Their version inserts A before it.
std::string twoBlocksDrawing(bool theirs)
{
    auto block = [](const std::string& name, int handle) {
        const std::string h = std::to_string(handle);
        return "  0\nBLOCK\n  5\n" + h + "0\n  8\n0\n  2\n" + name +
               "\n 70\n0\n 10\n0.0\n 20\n0.0\n 30\n0.0\n"
               "  0\nTEXT\n  5\n" + h + "1\n  8\n0\n 10\n1.0\n 20\n1.0\n 30\n0.0\n 40\n2.0\n  1\nin " + name +
               "\n  0\nENDBLK\n  5\n" + h + "2\n  8\n0\n";
    };
    auto insert = [](const std::string& name, const std::string& handle) {
        return "  0\nINSERT\n  5\n" + handle + "\n  8\n0\n  2\n" + name + "\n 10\n0.0\n 20\n0.0\n 30\n0.0\n";
    };
    return "  0\nSECTION\n  2\nHEADER\n  9\n$ACADVER\n  1\nAC1024\n  9\n$HANDSEED\n  5\n80\n  0\nENDSEC\n"
           "  0\nSECTION\n  2\nBLOCKS\n" + block("A", 6) + block("B", 5) + "  0\nENDSEC\n"
           "  0\nSECTION\n  2\nENTITIES\n" + (theirs ? insert("A", "72") : "") + insert("B", "70") +
           "  0\nTEXT\n  5\n71\n  8\n0\n 10\n50.0\n 20\n50.0\n 30\n0.0\n 40\n2.5\n  1\nown\n"
           "  0\nENDSEC\n  0\nEOF\n";
}

std::u16string shownText(DxfDrawing& drawing, std::int32_t id)
{
    return dxfHostEntity(drawing, id)->queryText()->getTextString();
}

}  // namespace

// The id of a text a block reference places names that text after their
// INSERT, read in before it, was merged; and again after reading the file.
TEST(OutsideBlockChange, PlacedTextsKeepTheirIdsOverAMergedSave)
{
    ScratchFolder folder;
    const std::filesystem::path path = folder / "blocks.dxf";
    writeBytes(path, twoBlocksDrawing(false));
    auto drawing = DxfDrawing::open(path.string());
    std::int32_t inB = 0;
    std::int32_t own = 0;
    for (const std::int32_t id : drawing->placements().world(*drawing)) {
        if (id >= DxfPlacements::firstId) inB = id;
        else if (drawing->typeName(id) == "TEXT") own = id;
    }
    ASSERT_EQ(shownText(*drawing, inB), u"in B");
    putTextString(*drawing, own, u"ours");
    writeBytes(path, twoBlocksDrawing(true));
    EXPECT_TRUE(drawing->save());
    EXPECT_EQ(shownText(*drawing, inB), u"in B");
    EXPECT_EQ(drawing->placements().world(*drawing).size(), 3u);

    writeBytes(path, twoBlocksDrawing(false));
    drawing->reload();
    EXPECT_EQ(shownText(*drawing, inB), u"in B");
}
