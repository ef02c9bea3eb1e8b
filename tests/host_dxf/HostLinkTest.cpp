/*
 * Tests DxfHostLink, which presents a DxfDrawing through the Host interfaces: application,
 * document, selection, entity, and typed views of text, line and polyline. The fixture copies a
 * drawing into a scratch folder and gives the link a picker callback that records the filter and
 * returns entities reversed, or none. The tests check that the selection filters and reorders them
 * itself, reports geometry, and copies, edits, deletes and saves. They also check that reading the
 * file again after another program saved it can be kept or undone. The last test feeds the link
 * window-cut pieces of a line.
 */
#include "SmallDrawing.h"
#include "TestFiles.h"
#include "host/dxf/DxfHostLink.h"
#include "host/dxf/DxfPick.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>

using namespace qorvel;
using namespace qorvel::test;

namespace {

// Group code 0 filters by entity type. The single pattern matches TEXT and any type ending in
// LINE.
const std::vector<std::int16_t> typeFilter{0};
const std::vector<std::u16string> textAndLines{u"TEXT,*LINE"};

class HostLinkTest : public ::testing::Test {
protected:
    // Every test starts on r2010_lf.dxf.
    void SetUp() override { open(fixture("r2010_lf.dxf")); }
    void open(const std::filesystem::path& source)
    {
        path = folder / source.filename().string();
        // overwrite_existing lets open run again on a file of the same name.
        std::filesystem::copy_file(source, path, std::filesystem::copy_options::overwrite_existing);
        drawing = DxfDrawing::open(path.string());
        // The picker counts its calls and keeps the filter it was given. It returns every
        // model-space id, or nothing when cancel is set, so the tests can see whether the
        // selection itself filters and orders.
        link = std::make_unique<DxfHostLink>(*drawing, [this](const DxfDrawing& d, const EntityFilter& f) {
            ++picks;
            std::vector<std::int32_t> all = d.modelSpace();  // everything, the wrong way round
            std::reverse(all.begin(), all.end());
            lastFilter = f;
            return cancel ? std::vector<std::int32_t>() : all;
        });
    }
    // Clears first so the selection holds only what this pick returns.
    std::unique_ptr<HostSelection> pickTable(HostDocument& document)
    {
        auto selection = document.getActiveSelection();
        selection->clearSelection();
        selection->selectOnScreen(typeFilter, textAndLines);
        return selection;
    }

    ScratchFolder folder;
    std::filesystem::path path;
    std::unique_ptr<DxfDrawing> drawing;
    std::unique_ptr<DxfHostLink> link;
    // Starts as a filter no pick would pass, so a pick that never ran stays visible.
    EntityFilter lastFilter{u"NOTHING"};
    int picks = 0;
    bool cancel = false;
};

TEST_F(HostLinkTest, ConnectsToTheOpenDrawing)
{
    auto application = link->connect();
    ASSERT_NE(application, nullptr);
    EXPECT_NE(application->getHostWindow(), 0);
    EXPECT_EQ(application->getActiveDocument()->getDocumentName(), u"r2010_lf.dxf");
}

TEST_F(HostLinkTest, SelectionHoldsFilteredEntitiesInDrawingOrder)
{
    auto document = link->connect()->getActiveDocument();
    auto selection = pickTable(*document);
    EXPECT_EQ(picks, 1);
    // The filter passed on matches LWPOLYLINE through *LINE.
    EXPECT_TRUE(lastFilter.matches(u"LWPOLYLINE"));
    // pickAll gives the filtered ids in drawing order, which is the order the selection must
    // return despite the reversed pick.
    std::vector<std::int32_t> expected = pickAll(*drawing, EntityFilter(u"TEXT,*LINE"));
    ASSERT_EQ(selection->getCount(), static_cast<std::int32_t>(expected.size()));
    std::vector<std::u16string> names;
    for (std::int32_t i = 0; i < selection->getCount(); ++i) {
        auto entity = selection->getItem(i);
        EXPECT_EQ(entity->getObjectId(), expected[static_cast<std::size_t>(i)]);
        names.push_back(entity->getObjectName());
    }
    EXPECT_EQ(std::count(names.begin(), names.end(), u"AcDbLine"), 3);
    EXPECT_EQ(std::count(names.begin(), names.end(), u"AcDbPolyline"), 1);
    // The count is the 15 alignment texts plus 4 other texts.
    EXPECT_EQ(std::count(names.begin(), names.end(), u"AcDbText"), 4 + 15);
    // An index one past the end throws.
    EXPECT_THROW(selection->getItem(selection->getCount()), HostError);
    selection->clearSelection();
    EXPECT_EQ(selection->getCount(), 0);
}

TEST_F(HostLinkTest, CancelledPickLeavesAnEmptySet)
{
    cancel = true;
    auto document = link->connect()->getActiveDocument();
    EXPECT_EQ(pickTable(*document)->getCount(), 0);
}

TEST_F(HostLinkTest, OtherFilterCodesAreRefused)
{
    auto selection = link->connect()->getActiveDocument()->getActiveSelection();
    // Only group code 0 is accepted.
    EXPECT_THROW(selection->selectOnScreen({8}, {u"RULES"}), HostError);
}

TEST_F(HostLinkTest, EveryAlignmentReadsItsOwnCodeAndPlacementPoint)
{
    auto document = link->connect()->getActiveDocument();
    auto selection = pickTable(*document);
    // The fixture's texts "揃え0" ... "揃え14" follow ezdxf's alignment order,
    // placed at (100, 10 i); aligned and fit texts run on to (120, 10 i).
    const std::vector<std::int32_t> expectedCodes{1, 2, 3, 4, 5, 6, 13, 14, 15, 10, 11, 12, 7, 8, 9};
    std::vector<std::int32_t> codes;
    for (std::int32_t i = 0; i < selection->getCount(); ++i) {
        auto entity = selection->getItem(i);
        if (entity->getObjectName() != u"AcDbText") continue;
        auto text = entity->queryText();
        std::u16string s = text->getTextString();
        if (s.rfind(u"揃え", 0) != 0) continue;
        // The first two UTF-16 units are 揃え and the rest are ASCII digits narrowed into a
        // std::string. For example, "揃え12" gives 12, expected at y = 120.
        int n = std::stoi(std::string(s.begin() + 2, s.end()));
        std::int32_t code = text->getAlignment();
        codes.push_back(code);
        // Code 1 is placed by its insertion point; every other code is placed by its alignment
        // point.
        HostPoint base = code == 1 ? text->getInsertionPoint() : text->getAlignmentPoint();
        HostPoint expected{code == 4 || code == 6 ? 120.0 : 100.0, 10.0 * n, 0};
        EXPECT_EQ(base, expected) << "text " << n;
    }
    EXPECT_EQ(codes, expectedCodes);
}

TEST_F(HostLinkTest, LinesAndPolylinesAnswerTheirGeometry)
{
    auto document = link->connect()->getActiveDocument();
    auto selection = pickTable(*document);
    int lines = 0;
    for (std::int32_t i = 0; i < selection->getCount(); ++i) {
        auto entity = selection->getItem(i);
        if (entity->getObjectName() == u"AcDbPolyline") {
            auto polyline = entity->queryPolyline();
            EXPECT_EQ(polyline->getCoordinates(), (HostCoordinates{0, 0, 60, 0, 60, 20, 0, 20}));
            EXPECT_TRUE(polyline->getClosed());
            // A polyline refuses the line view.
            EXPECT_THROW(entity->queryLine(), HostError);
        } else if (entity->getObjectName() == u"AcDbLine") {
            auto line = entity->queryLine();
            // Lines come in drawing order, the k-th running from (0, 10k) to (60, 10k).
            EXPECT_EQ(line->getStartPoint(), (HostPoint{0, 10.0 * lines, 0}));
            EXPECT_EQ(line->getEndPoint(), (HostPoint{60, 10.0 * lines, 0}));
            EXPECT_THROW(entity->queryText(), HostError);
            ++lines;
        }
    }
    EXPECT_EQ(lines, 3);
}

TEST_F(HostLinkTest, WriteBackStepsWorkAndDeletedIdsFail)
{
    auto document = link->connect()->getActiveDocument();
    // 0 is never an id, and 100000 lies beyond the drawing.
    EXPECT_THROW(document->getObjectById(0), HostError);
    EXPECT_THROW(document->getObjectById(100000), HostError);
    std::int32_t textId = pickAll(*drawing, EntityFilter(u"TEXT")).front();

    auto text = document->getObjectById(textId)->queryText();
    auto copy = text->copyObject()->queryText();
    std::int32_t copyId = copy->getObjectId();
    EXPECT_NE(copyId, 0);
    EXPECT_NE(copyId, textId);
    copy->putTextString(u"追加");
    copy->putInsertionPoint({145.0, 27.5, 0.0});
    EXPECT_EQ(document->getObjectById(copyId)->queryText()->getTextString(), u"追加");

    text->deleteObject();
    EXPECT_THROW(document->getObjectById(textId), HostError);
    // Views of a deleted entity throw too.
    EXPECT_THROW(text->getTextString(), HostError);

    // Saving writes back to path, clears modified(), and keeps the previous file as a .bak.
    link->saveDrawing();
    EXPECT_FALSE(drawing->modified());
    auto reread = DxfDrawing::open(path.string());
    std::vector<std::u16string> names;
    for (std::int32_t id : pickAll(*reread, EntityFilter(u"TEXT"))) names.push_back(reread->string(id, 1).value());
    // The copy follows its original, the first TEXT, which was deleted, so the copy now comes
    // first.
    EXPECT_EQ(names.front(), u"追加");
    EXPECT_EQ(std::count(names.begin(), names.end(), u"品名"), 0);
    EXPECT_TRUE(std::filesystem::exists(folder / "r2010_lf.bak"));
}

TEST_F(HostLinkTest, SaveWithoutEditsWritesNothing)
{
    link->saveDrawing();
    // With no edits, nothing is written, so no .bak appears.
    EXPECT_FALSE(std::filesystem::exists(folder / "r2010_lf.bak"));
}

// "取得" reads the file another program saved; a capture that does not
// complete puts the drawing back as it was: the edit not yet saved is there
// again, and so is the check of the file before the next save.
TEST_F(HostLinkTest, AReadAgainThatIsNotKeptLeavesTheDrawingAsItWas)
{
    auto document = link->connect()->getActiveDocument();
    const std::int32_t textId = pickAll(*drawing, EntityFilter(u"TEXT")).front();
    document->getObjectById(textId)->queryText()->putTextString(u"こちら");
    {
        // A second drawing on the same file acts as the other program, and leaving the block
        // releases it after its save.
        auto other = DxfDrawing::open(path.string());
        other->setString(textId, 1, u"あちら");
        other->save();
    }
    const std::string theirs = readBytes(path);

    // true means the file changed on disk and the link now shows its contents.
    ASSERT_TRUE(link->refreshDrawing());
    EXPECT_EQ(document->getObjectById(textId)->queryText()->getTextString(), u"あちら");
    // false drops what was read and puts back the unsaved edit.
    link->endRefresh(false);
    EXPECT_EQ(document->getObjectById(textId)->queryText()->getTextString(), u"こちら");
    EXPECT_TRUE(drawing->modified());
    // changedOnDisk stays set, so the next save checks the file first.
    EXPECT_TRUE(drawing->changedOnDisk());
    try {
        link->saveDrawing();
        ADD_FAILURE() << "saved over their change";
    } catch (const HostDrawingChanged& changed) {
        // The refusal lists the ids changed on both sides, here the one text.
        EXPECT_EQ(changed.ids(), std::vector<std::int32_t>{textId});
    }
    // The refused save left their file untouched.
    EXPECT_EQ(readBytes(path), theirs);

    ASSERT_TRUE(link->refreshDrawing());
    // true keeps their version and drops the local edit, so nothing is left to save.
    link->endRefresh(true);
    EXPECT_EQ(document->getObjectById(textId)->queryText()->getTextString(), u"あちら");
    EXPECT_FALSE(drawing->modified());
    // Nothing has changed on disk since, so there is nothing to read again.
    EXPECT_FALSE(link->refreshDrawing());
}

}  // namespace

// A window pick of the small drawing's line from (0, 0) to (60, 0) cut at
// x = 30: the selection holds the piece after the entities, read as the line
// it comes from, and refuses to edit it; a piece of an entity also taken
// whole, or of one the filter refuses, adds nothing.
TEST(DxfPieces, ThePiecesOfAPickAreReadAsTheirLinesAndCannotBeEdited)
{
    ScratchFolder folder;
    const std::filesystem::path path = folder / "small.dxf";
    std::ofstream(path, std::ios::binary) << smallDrawing();
    const auto drawing = DxfDrawing::open(path.string());
    const DxfPicked cut = pickCutByWindow(*drawing, EntityFilter(u"TEXT,*LINE"), -1, -1, 30, 60);
    EXPECT_EQ(cut.ids, (std::vector<std::int32_t>{1}));
    ASSERT_EQ(cut.pieces.size(), 1u);
    DxfPicked picked = cut;
    picked.pieces.push_back(DxfPiece{1, {0, 0, 0}, {1, 0, 0}});  // of the text taken whole
    // The picker returns the prepared DxfPicked, pieces included, rather than a list of ids.
    DxfHostLink link(*drawing, [&](const DxfDrawing&, const EntityFilter&) { return picked; });
    auto selection = link.connect()->getActiveDocument()->getActiveSelection();
    selection->selectOnScreen(typeFilter, std::vector<std::u16string>{u"TEXT,LINE"});
    // The added piece of text 1 contributes nothing, leaving one entity plus one piece.
    ASSERT_EQ(selection->getCount(), 2);
    auto piece = selection->getItem(1);
    EXPECT_EQ(piece->getObjectName(), u"AcDbLine");
    // The piece reports the id of the line it was cut from.
    EXPECT_EQ(piece->getObjectId(), 3);
    EXPECT_EQ(piece->queryLine()->getStartPoint(), (HostPoint{0, 0, 0}));
    EXPECT_EQ(piece->queryLine()->getEndPoint(), (HostPoint{30, 0, 0}));
    EXPECT_THROW(piece->queryPolyline(), HostError);
    EXPECT_THROW(piece->queryText(), HostError);
    EXPECT_THROW(piece->deleteObject(), HostError);
    EXPECT_THROW(piece->copyObject(), HostError);
    EXPECT_TRUE(drawing->contains(3));
    selection->clearSelection();
    EXPECT_EQ(selection->getCount(), 0);
}
