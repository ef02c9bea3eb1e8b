/*
 * Tests DxfDrawing's editing on the small drawing that smallDrawing builds. The tests cover
 * reading model space, changing a TEXT string or its points, copying and deleting entities, and
 * how ids and handles are given out. The Edit fixture writes the drawing into a scratch folder and
 * keeps its bytes in original. Each test compares the saved output with original after replacing
 * only the lines its edit should touch, so any other change to the file fails. Alignment codes are
 * checked on their own at the end.
 */
#include "SmallDrawing.h"
#include "TestFiles.h"
#include "host/dxf/DxfDrawing.h"
#include "host/dxf/DxfText.h"

#include <gtest/gtest.h>

#include <set>

using namespace qorvel;
using namespace qorvel::test;

namespace {

// Replaces the first occurrence only. When the pattern is missing it records a failure and leaves
// the text alone.
std::string replaced(std::string text, const std::string& from, const std::string& to)
{
    std::size_t at = text.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    if (at != std::string::npos) text.replace(at, from.size(), to);
    return text;
}

class Edit : public ::testing::Test {
protected:
    // handSeed becomes the header's $HANDSEED value. The drawing is opened from the file at
    // path(), and original keeps the written bytes for comparison.
    std::unique_ptr<DxfDrawing> openSmall(const std::string& handSeed = "30")
    {
        original = smallDrawing(handSeed);
        writeBytes(path(), original);
        return DxfDrawing::open(path().string());
    }
    std::filesystem::path path() const { return folder / "small.dxf"; }
    // Saves to out.dxf rather than over small.dxf, so the source file stays as it was.
    std::string saved(const DxfDrawing& drawing) const
    {
        drawing.saveAs((folder / "out.dxf").string());
        return readBytes(folder / "out.dxf");
    }

    ScratchFolder folder;
    std::string original;
};

TEST_F(Edit, ModelSpaceHoldsTheEntitiesInFileOrderWithoutPaperSpace)
{
    auto drawing = openSmall();
    // Ids 1 to 3 are the model-space entities in file order. Id 4 exists but lies outside model
    // space, and 0 and 5 are not ids at all.
    EXPECT_EQ(drawing->modelSpace(), (std::vector<std::int32_t>{1, 2, 3}));
    EXPECT_TRUE(drawing->contains(4));
    EXPECT_FALSE(drawing->contains(0));
    EXPECT_FALSE(drawing->contains(5));
}

TEST_F(Edit, NewStringChangesOnlyItsValueLine)
{
    auto drawing = openSmall();
    putTextString(*drawing, 1, u"新しい値");
    EXPECT_TRUE(drawing->modified());
    EXPECT_EQ(textString(*drawing, 1), u"新しい値");
    // Only the group-1 value line changes.
    EXPECT_EQ(saved(*drawing), replaced(original, "  1\nold\n", "  1\n新しい値\n"));
}

TEST_F(Edit, SameStringAgainChangesNothing)
{
    auto drawing = openSmall();
    putTextString(*drawing, 2, u"中央");
    // Writing the string the entity already has leaves modified() false and the saved file
    // identical.
    EXPECT_FALSE(drawing->modified());
    EXPECT_EQ(saved(*drawing), original);
}

TEST_F(Edit, LineBreaksInAStringCannotBreakTheFile)
{
    auto drawing = openSmall();
    putTextString(*drawing, 1, u"a\nb\r\tc");
    // Line feed, carriage return and tab become \U+ escapes so the value stays on one line.
    // Reading the file back restores the characters and still finds three entities.
    EXPECT_EQ(saved(*drawing), replaced(original, "  1\nold\n", "  1\na\\U+000Ab\\U+000D\\U+0009c\n"));
    auto reread = DxfDrawing::open((folder / "out.dxf").string());
    EXPECT_EQ(textString(*reread, 1), u"a\nb\r\tc");
    EXPECT_EQ(reread->modelSpace().size(), 3u);
}

TEST_F(Edit, AlignmentPointMovesTheInsertionPointAlong)
{
    auto drawing = openSmall();
    ASSERT_EQ(textAlignment(*drawing, 2), 11);
    putTextAlignmentPoint(*drawing, 2, {45.0, 27.5, 0.0});
    EXPECT_EQ(textAlignmentPoint(*drawing, 2), (HostPoint{45.0, 27.5, 0.0}));
    // Text 2 has code 11, so its alignment point governs. Moving that point from (40, 15) to (45,
    // 27.5) is a shift of (5, 12.5), and the insertion point moves by the same amount, from (37,
    // 13.75) to (42, 26.25).
    EXPECT_EQ(textInsertionPoint(*drawing, 2), (HostPoint{42.0, 26.25, 0.0}));
    std::string expected = replaced(original, " 10\n37.0\n 20\n13.75\n", " 10\n42.0\n 20\n26.25\n");
    expected = replaced(expected, " 11\n40.0\n 21\n15.0\n", " 11\n45.0\n 21\n27.5\n");
    EXPECT_EQ(saved(*drawing), expected);
}

TEST_F(Edit, InsertionPointOfALeftTextKeepsUntouchedCoordinatesAsSpelled)
{
    auto drawing = openSmall();
    ASSERT_EQ(textAlignment(*drawing, 1), 1);
    putTextInsertionPoint(*drawing, 1, {145.0, 47.5, 0.0});
    // Only the x line is rewritten. The y value of 47.5 did not change, so its line stays as
    // spelled.
    EXPECT_EQ(saved(*drawing), replaced(original, " 10\n5.0\n", " 10\n145.0\n"));
}

TEST_F(Edit, MissingAlignmentPointIsAddedBehindGroup72)
{
    std::string text = smallDrawing();
    // Strips text 2's alignment point groups before the file is opened.
    text = replaced(text, " 11\n40.0\n 21\n15.0\n 31\n0.0\n", "");
    writeBytes(path(), text);
    auto drawing = DxfDrawing::open(path().string());
    putTextAlignmentPoint(*drawing, 2, {1.0, 2.0, 0.0});
    // The new 11/21 groups are inserted right after group 72, ahead of the next subclass marker.
    EXPECT_NE(saved(*drawing).find(" 72\n     1\n 11\n1.0\n 21\n2.0\n100\n"), std::string::npos);
    EXPECT_EQ(textAlignmentPoint(*drawing, 2), (HostPoint{1.0, 2.0, 0.0}));
}

TEST_F(Edit, CopyFollowsTheOriginalWithAFreshHandleAndNo102Groups)
{
    auto drawing = openSmall();
    std::int32_t copy = drawing->copyEntity(1);
    // The copy gets the next unused id, 5, and sits right after its original.
    EXPECT_EQ(copy, 5);
    EXPECT_EQ(drawing->modelSpace(), (std::vector<std::int32_t>{1, 5, 2, 3}));
    // The copy takes handle 30 from the seed and keeps the same 330 owner and the xdata, with no
    // 102 groups.
    const std::string copyText =
        "  0\nTEXT\n  5\n30\n330\n1F\n100\nAcDbEntity\n  8\n0\n100\nAcDbText\n 10\n5.0\n 20\n47.5\n 30\n0.0\n"
        " 40\n2.5\n  1\nold\n100\nAcDbText\n1001\nQORVEL\n1000\nnote\n";
    // Using the seed raises it to 31.
    std::string expected = replaced(original, "$HANDSEED\n  5\n30\n", "$HANDSEED\n  5\n31\n");
    expected = replaced(expected, "  0\nTEXT\n  5\n21\n", copyText + "  0\nTEXT\n  5\n21\n");
    EXPECT_EQ(saved(*drawing), expected);
}

TEST_F(Edit, CopyHandleLiesAboveEveryHandleEvenWhenTheSeedIsStale)
{
    // Seed 10 lies below handles already in use. The copies therefore take 28 and 29, just above
    // the highest handle, and the seed is saved as 2A.
    auto drawing = openSmall("10");
    std::int32_t first = drawing->copyEntity(3);
    std::int32_t second = drawing->copyEntity(first);
    std::string text = saved(*drawing);
    EXPECT_NE(text.find("$HANDSEED\n  5\n2A\n"), std::string::npos);
    EXPECT_NE(text.find("  0\nLINE\n  5\n28\n"), std::string::npos);
    EXPECT_NE(text.find("  0\nLINE\n  5\n29\n"), std::string::npos);
    EXPECT_EQ(drawing->modelSpace(), (std::vector<std::int32_t>{1, 2, 3, first, second}));
}

TEST_F(Edit, DeleteRemovesTheEntityAndItsDictionaryButNothingElse)
{
    auto drawing = openSmall();
    drawing->deleteEntity(1);
    EXPECT_FALSE(drawing->contains(1));
    EXPECT_THROW(drawing->typeName(1), HostError);
    // Deleting a deleted entity throws, like reading one.
    EXPECT_THROW(drawing->deleteEntity(1), HostError);
    std::string text = saved(*drawing);
    std::size_t entityBegin = original.find("  0\nTEXT\n  5\n20\n");
    std::size_t entityEnd = original.find("  0\nTEXT\n  5\n21\n");
    std::size_t objectsBegin = original.find("  0\nDICTIONARY\n  5\n25\n");
    std::size_t objectsEnd = original.find("  0\nDICTIONARY\n  5\n27\n");
    // The expected file is original without the TEXT with handle 20 and without the objects from
    // DICTIONARY 25 up to DICTIONARY 27.
    std::string expected = original.substr(0, entityBegin) + original.substr(entityEnd, objectsBegin - entityEnd)
                           + original.substr(objectsEnd);
    EXPECT_EQ(text, expected);
}

TEST_F(Edit, IdsAreNeverReused)
{
    auto drawing = openSmall();
    drawing->deleteEntity(3);
    std::int32_t copy = drawing->copyEntity(2);
    // The deleted id 3 is not handed out again. The copy takes 5, and after 5 is deleted the next
    // copy takes 6.
    EXPECT_EQ(copy, 5);
    drawing->deleteEntity(copy);
    EXPECT_EQ(drawing->copyEntity(1), 6);
}

TEST(TextAlignment, EveryPairHasItsOwnCode)
{
    std::set<std::int32_t> codes;
    // Six horizontal values times four vertical values give 24 pairs, and each must map to a
    // distinct code.
    for (int h = 0; h <= 5; ++h)
        for (int v = 0; v <= 3; ++v) codes.insert(textAlignmentCode(h, v));
    EXPECT_EQ(codes.size(), 24u);
    EXPECT_EQ(textAlignmentCode(0, 0), 1);
    EXPECT_EQ(textAlignmentCode(1, 2), 11);
    EXPECT_EQ(textAlignmentCode(2, 3), 9);
    EXPECT_EQ(textAlignmentCode(4, 0), 5);
}

}  // namespace
