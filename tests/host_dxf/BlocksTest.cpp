/*
 * Tests how DxfPlacements puts the contents of blocks into world coordinates. The cases cover the
 * transforms of a single INSERT, nested INSERTs, attributes, a block that inserts itself, handles
 * repeated inside a block, and whether modelSpace lists attributes. blockDrawing writes one R12
 * drawing with a slot for the groups of the first INSERT, and the Blocks fixture writes it to a
 * scratch folder and opens it. Tests read placements().world() in order, skipping ids below
 * DxfPlacements::firstId when they want only the placed entities, and wrap each id with
 * dxfHostEntity to reach its line or text.
 */
#include "TestFiles.h"
#include "host/dxf/DxfBlockEntity.h"
#include "host/dxf/DxfPick.h"
#include "host/dxf/DxfPlacements.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

using namespace qorvel;
using namespace qorvel::test;

namespace {

// R12 by hand: block CELL holds the LINE (0, 0)-(5, 0) and a TEXT; block
// PAIR inserts CELL twice; model space holds the INSERT under test (with
// its own groups), then an INSERT of PAIR with two ATTRIBs (the second
// invisible) and a LINE.
std::string blockDrawing(const std::string& insertGroups)
{
    // Each group is a code line followed by a value line. The caller's groups follow the first
    // INSERT's block name and set its base point, scales, rotation or extrusion. PAIR's second
    // INSERT spells "cell" in lower case to check that block names match regardless of case. Group
    // 66 set to 1 announces the ATTRIBs that follow, and SEQEND ends them.
    return "  0\nSECTION\n  2\nHEADER\n  9\n$ACADVER\n  1\nAC1009\n  0\nENDSEC\n"
           "  0\nSECTION\n  2\nBLOCKS\n"
           "  0\nBLOCK\n  8\n0\n  2\nCELL\n 70\n0\n 10\n0.0\n 20\n0.0\n 30\n0.0\n"
           "  0\nLINE\n  8\n0\n 10\n0.0\n 20\n0.0\n 30\n0.0\n 11\n5.0\n 21\n0.0\n 31\n0.0\n"
           "  0\nTEXT\n  8\n0\n 10\n1.0\n 20\n1.0\n 30\n0.0\n 40\n2.0\n  1\nin cell\n"
           "  0\nENDBLK\n  8\n0\n"
           "  0\nBLOCK\n  8\n0\n  2\nPAIR\n 70\n2\n 10\n0.0\n 20\n0.0\n 30\n0.0\n"
           "  0\nINSERT\n  8\n0\n  2\nCELL\n 10\n0.0\n 20\n0.0\n 30\n0.0\n"
           "  0\nINSERT\n  8\n0\n  2\ncell\n 10\n0.0\n 20\n10.0\n 30\n0.0\n"
           "  0\nATTDEF\n  8\n0\n 10\n0.0\n 20\n0.0\n 30\n0.0\n 40\n1.0\n  1\ndefault\n  3\nprompt\n  2\nNO\n 70\n0\n"
           "  0\nENDBLK\n  8\n0\n"
           "  0\nENDSEC\n"
           "  0\nSECTION\n  2\nENTITIES\n"
           "  0\nINSERT\n  8\n0\n  2\nCELL\n" + insertGroups +
           "  0\nINSERT\n  8\n0\n 66\n1\n  2\nPAIR\n 10\n100.0\n 20\n0.0\n 30\n0.0\n"
           "  0\nATTRIB\n  8\n0\n 10\n100.0\n 20\n20.0\n 30\n0.0\n 40\n1.0\n  1\nA-1\n  2\nNO\n 70\n0\n 74\n     2\n"
           "  0\nATTRIB\n  8\n0\n 10\n100.0\n 20\n25.0\n 30\n0.0\n 40\n1.0\n  1\nhidden\n  2\nSECRET\n 70\n1\n"
           "  0\nSEQEND\n  8\n0\n"
           "  0\nLINE\n  8\n0\n 10\n0.0\n 20\n-50.0\n 30\n0.0\n 11\n1.0\n 21\n-50.0\n 31\n0.0\n"
           "  0\nENDSEC\n  0\nEOF\n";
}

class Blocks : public ::testing::Test {
protected:
    // Every call writes to the same file name, so one test can open only one drawing this way.
    std::unique_ptr<DxfDrawing> open(const std::string& insertGroups)
    {
        writeBytes(folder / "blocks.dxf", blockDrawing(insertGroups));
        return DxfDrawing::open((folder / "blocks.dxf").string());
    }

    // The world ends of the first placed LINE and the world base of the first placed TEXT.
    struct Placed {
        HostPoint start, end, textBase;
        double textHeight;
    };
    // Takes the first AcDbLine and the first AcDbText in world order. Whatever it does not find
    // keeps the zero values from Placed{}.
    static Placed firstPlaced(DxfDrawing& drawing)
    {
        Placed placed{};
        bool line = false, text = false;
        for (const std::int32_t id : drawing.placements().world(drawing)) {
            if (id < DxfPlacements::firstId) continue;
            const auto entity = dxfHostEntity(drawing, id);
            if (!line && entity->getObjectName() == u"AcDbLine") {
                const auto l = entity->queryLine();
                placed.start = l->getStartPoint();
                placed.end = l->getEndPoint();
                line = true;
            } else if (!text && entity->getObjectName() == u"AcDbText") {
                const auto t = entity->queryText();
                placed.textBase = t->getInsertionPoint();
                placed.textHeight = t->getHeight();
                text = true;
            }
        }
        return placed;
    }

    ScratchFolder folder;
};

// Only x and y are compared, each to within 1e-9, and z is ignored.
void expectNear(const HostPoint& got, double x, double y)
{
    EXPECT_NEAR(got[0], x, 1e-9);
    EXPECT_NEAR(got[1], y, 1e-9);
}

struct InsertCase {
    const char* name;
    const char* groups;
    // The numbers below are derived from this LINE and the TEXT on the next line.
    double startX, startY, endX, endY;  // of the block's LINE (0, 0)-(5, 0)
    double textX, textY, height;        // of its TEXT at (1, 1), height 2
};

class InsertPlacement : public Blocks, public ::testing::WithParamInterface<InsertCase> {};

TEST_P(InsertPlacement, PutsTheBlockWhereTheWorldSeesIt)
{
    const InsertCase& c = GetParam();
    auto drawing = open(c.groups);
    const Placed placed = firstPlaced(*drawing);
    expectNear(placed.start, c.startX, c.startY);
    expectNear(placed.end, c.endX, c.endY);
    expectNear(placed.textBase, c.textX, c.textY);
    EXPECT_NEAR(placed.textHeight, c.height, 1e-9);
}

// Worked values: "scaled" uses x scale 2 and y scale 3, so the end (5, 0) goes to (10 + 10, 20) =
// (20, 20), the text (1, 1) goes to (12, 23), and its height 2 becomes 6, following the y scale.
// "rotated" turns (5, 0) into (0, 5), giving (10, 25), and (1, 1) into (-1, 1), giving (9, 21).
// "mirrored" sends the end to (10 - 5, 20).
INSTANTIATE_TEST_SUITE_P(
    Cases, InsertPlacement,
    ::testing::Values(
        InsertCase{"moved", " 10\n10.0\n 20\n20.0\n 30\n0.0\n", 10, 20, 15, 20, 11, 21, 2},
        InsertCase{"scaled", " 10\n10.0\n 20\n20.0\n 30\n0.0\n 41\n2.0\n 42\n3.0\n", 10, 20, 20, 20, 12, 23, 6},
        InsertCase{"rotated", " 10\n10.0\n 20\n20.0\n 30\n0.0\n 50\n90.0\n", 10, 20, 10, 25, 9, 21, 2},
        InsertCase{"mirrored", " 10\n10.0\n 20\n20.0\n 30\n0.0\n 41\n-1.0\n", 10, 20, 5, 20, 9, 21, 2},
        // Seen from below: the object system's x axis is the world's -x.
        InsertCase{"extruded", " 10\n10.0\n 20\n20.0\n 30\n0.0\n210\n0.0\n220\n0.0\n230\n-1.0\n", -10, 20, -15, 20,
                   -11, 21, 2}),
    [](const auto& info) { return std::string(info.param.name); });

// The first INSERT sits at the origin, so CELL's own coordinates come through unchanged.
TEST_F(Blocks, NestedInsertsAndAttributesFollowTheOuterTransforms)
{
    auto drawing = open(" 10\n0.0\n 20\n0.0\n 30\n0.0\n");
    const DxfPlacements& placements = drawing->placements();
    const std::vector<std::int32_t> world = placements.world(*drawing);
    // CELL's two entities once, PAIR's two CELLs, the visible ATTRIB (not the
    // invisible one, not the ATTDEF), the LINE of model space.
    ASSERT_EQ(world.size(), 2u + 4u + 1u + 1u);
    // World order is CELL's LINE and TEXT, then two of each for PAIR's CELLs, then the visible
    // ATTRIB at index 6, then the model-space LINE.
    const auto attribute = dxfHostEntity(*drawing, world[6])->queryText();
    EXPECT_EQ(attribute->getTextString(), u"A-1");
    EXPECT_EQ(attribute->getAttributeTag(), u"NO");
    EXPECT_EQ(attribute->getBlockName(), u"");
    EXPECT_EQ(attribute->getAlignment(), 10);  // left, middle: 74 holds the vertical alignment
    // The second CELL of PAIR (name in other letter case) at (100, 10).
    const auto line = dxfHostEntity(*drawing, world[4])->queryLine();
    expectNear(line->getStartPoint(), 100, 10);
    const auto text = dxfHostEntity(*drawing, world[5])->queryText();
    EXPECT_EQ(text->getBlockName(), u"CELL");
    // An entity placed from a block reports the block's name and refuses both edits and deletion,
    // unlike the ATTRIB, whose block name is empty.
    EXPECT_THROW(text->putTextString(u"x"), HostError);
    EXPECT_THROW(text->deleteObject(), HostError);
}

// Saving after an attribute edit must change only that ATTRIB's value line, the 8 bytes of "
// 1\nA-1\n", and leave every other byte of the file as it was.
TEST_F(Blocks, AnAttributeIsEditedInPlaceButNeverDeleted)
{
    auto drawing = open(" 10\n0.0\n 20\n0.0\n 30\n0.0\n");
    const std::string before = readBytes(folder / "blocks.dxf");
    const std::vector<std::int32_t> world = drawing->placements().world(*drawing);
    const auto attribute = dxfHostEntity(*drawing, world[6])->queryText();
    EXPECT_THROW(attribute->deleteObject(), HostError);
    attribute->putTextString(u"");
    drawing->save();
    std::string expected = before;
    expected.replace(expected.find("  1\nA-1\n"), 8, "  1\n\n");
    EXPECT_EQ(readBytes(folder / "blocks.dxf"), expected);
}

TEST_F(Blocks, ABlockThatInsertsItselfIsRefusedByName)
{
    std::string text = blockDrawing(" 10\n0.0\n 20\n0.0\n 30\n0.0\n");
    // The first match is PAIR's first INSERT, not the CELL block header, whose next group is 70.
    // Replacing its 9-byte name group makes PAIR insert itself.
    text.replace(text.find("  2\nCELL\n 10\n0.0\n 20\n0.0"), 9, "  2\nPAIR\n");
    writeBytes(folder / "loop.dxf", text);
    auto drawing = DxfDrawing::open((folder / "loop.dxf").string());
    try {
        // Opening the drawing succeeds, and the loop is refused only when the placements are
        // built. The message names the block.
        drawing->placements();
        FAIL() << "no refusal";
    } catch (const HostDrawingRefused& refused) {
        EXPECT_NE(std::string(refused.what()).find("PAIR"), std::string::npos);
    }
}

// A handle given twice in a block still leaves each placed entity an id of
// its own, which reads that entity.
TEST_F(Blocks, EntitiesOfABlockSharingAHandleKeepIdsOfTheirOwn)
{
    // Both the LINE and the TEXT found first live in block CELL, so they get the same handle 61.
    // CELL is placed three times, so six entities share two handles.
    std::string text = blockDrawing(" 10\n0.0\n 20\n0.0\n 30\n0.0\n");
    for (const std::string record : {"  0\nLINE\n", "  0\nTEXT\n"})
        text.replace(text.find(record), record.size(), record + "  5\n61\n");
    writeBytes(folder / "twice.dxf", text);
    auto drawing = DxfDrawing::open((folder / "twice.dxf").string());
    std::vector<std::string> types;
    std::vector<std::int32_t> placed;
    for (const std::int32_t id : drawing->placements().world(*drawing)) {
        if (id < DxfPlacements::firstId) continue;
        placed.push_back(id);
        // worldSource leads each placed id back to the entity it was placed from.
        types.emplace_back(drawing->typeName(worldSource(*drawing, id)));
    }
    EXPECT_EQ(types, (std::vector<std::string>{"LINE", "TEXT", "LINE", "TEXT", "LINE", "TEXT"}));
    std::sort(placed.begin(), placed.end());
    // Sorting and then std::unique finding no neighbours that are equal proves that all six ids
    // differ.
    EXPECT_EQ(std::unique(placed.begin(), placed.end()), placed.end());
}

TEST_F(Blocks, ModelSpaceListsAnInsertsAttributesOnlyWhenAskedTo)
{
    auto drawing = open(" 10\n0.0\n 20\n0.0\n 30\n0.0\n");
    // Model space holds the CELL INSERT, the PAIR INSERT and the LINE. Asking for attributes adds
    // both ATTRIBs, the invisible one included, while a pick for ATTRIB returns one.
    EXPECT_EQ(drawing->modelSpace().size(), 3u);
    EXPECT_EQ(drawing->modelSpace(true).size(), 5u);
    EXPECT_EQ(pickAll(*drawing, EntityFilter(u"ATTRIB")).size(), 1u);
}

}  // namespace
