#include "FakeHost.h"
#include "RecordingWindow.h"
#include "table/Capture.h"
#include "table/UnwrittenEdits.h"
#include "table/WriteBack.h"
#include "grid/GridOps.h"

#include <gtest/gtest.h>

#include <set>
#include <tuple>

using namespace qorvel;
using namespace qorvel::testing;

namespace {

const std::u16string kStopMessage = u"ObjectID が無効か、参照する TEXT が見つかりません．";
const std::u16string kNothingWritten = u"変更 0 件、削除 0 件、新規 0 件";

// Columns at x 100, 140, 180, 220; rows at y 70, 50, 30, 10, -10: 3 x 4 cells.
//         col 1        col 2        col 3
// row 1   "Name"       "Qty"        "Note"
// row 2   "A"          "1" (code 1)
// row 3                "2"
// row 4
struct WriteBackFixture : ::testing::Test {
    FakeDrawing drawing;
    FakeLink link{drawing};
    TableData data;
    StringGrid grid;
    StringGrid snapshot;
    RecordingWindow window;
    std::int32_t idA = 0, idOne = 0, idTwo = 0;

    void SetUp() override
    {
        for (double x : {100.0, 140.0, 180.0, 220.0}) drawing.pick.push_back(drawing.addLine(x, 70, x, -10));
        for (double y : {70.0, 50.0, 30.0, 10.0, -10.0}) drawing.pick.push_back(drawing.addLine(100, y, 220, y));
        drawing.pick.push_back(drawing.addText(u"Name", 105, 67.5));
        drawing.pick.push_back(drawing.addText(u"Qty", 145, 67.5, 1));
        drawing.pick.push_back(drawing.addText(u"Note", 185, 67.5));
        drawing.pick.push_back(idA = drawing.addText(u"A", 105, 47.5, 0, "REF"));
        drawing.pick.push_back(idOne = drawing.addText(u"1", 146, 48, 1, "NUM"));
        drawing.pick.push_back(idTwo = drawing.addText(u"2", 145, 27.5, 1, "NUM"));
        CaptureEnvironment environment;
        environment.textWidth = [](const std::u16string& s) { return static_cast<int>(s.size()) * 6; };
        environment.tickCount = [] { return 0u; };
        ASSERT_EQ(captureTable(context(), environment), CommandOutcome::Completed);
        ASSERT_EQ(grid.colCount(), 4);
        ASSERT_EQ(grid.rowCount(), 5);
        drawing.calls.clear();
        window = RecordingWindow{};
    }

    TableCommandContext context() { return TableCommandContext{link, data, grid, snapshot, window}; }
    CommandOutcome writeBack() { return writeBackTable(context()); }

    // The usual edits: one string changed, one text emptied, one new text.
    void editCells()
    {
        grid.setCell(2, 2, u"10");
        grid.setCell(2, 3, u"");
        grid.setCell(1, 3, u"B");
    }

    std::multiset<std::tuple<std::u16string, double, double, std::string, std::int32_t>> drawnTexts() const
    {
        std::multiset<std::tuple<std::u16string, double, double, std::string, std::int32_t>> texts;
        for (const auto& [id, e] : drawing.entities)
            if (e.name == u"AcDbText") texts.emplace(e.text, e.placement()[0], e.placement()[1], e.layer, e.code);
        return texts;
    }

    // The drawing's texts, each with the cell its placement point lies in,
    // are exactly the grid's non-empty cells.
    void expectDrawingHoldsGrid() const
    {
        auto cellOf = [this](const HostPoint& p) {
            int col = -1, row = -1;
            for (std::size_t i = 0; i + 1 < data.colPos.size(); ++i)
                if (p[0] > data.colPos[i] && p[0] < data.colPos[i + 1]) col = static_cast<int>(i) + 1;
            for (std::size_t i = 0; i + 1 < data.rowPos.size(); ++i)
                if (p[1] < data.rowPos[i] && p[1] > data.rowPos[i + 1]) row = static_cast<int>(i) + 1;
            return std::make_pair(col, row);
        };
        std::multiset<std::tuple<std::u16string, int, int>> drawn, shown;
        for (const auto& [id, e] : drawing.entities)
            if (e.name == u"AcDbText") {
                const auto [col, row] = cellOf(e.placement());
                drawn.emplace(e.text, col, row);
            }
        for (int r = 1; r < grid.rowCount(); ++r)
            for (int c = 1; c < grid.colCount(); ++c)
                if (!grid.cell(c, r).empty()) shown.emplace(grid.cell(c, r), c, r);
        EXPECT_EQ(drawn, shown);
    }

    // textList, the object slots and the drawing tell the same story.
    void expectAgreement() const
    {
        std::set<std::int32_t> recorded;
        for (const TQorvelText& record : data.textList) {
            if (record.objID == 0) continue;
            recorded.insert(record.objID);
            ASSERT_TRUE(drawing.entities.count(record.objID)) << "record without entity " << record.objID;
            const FakeEntityData& entity = drawing.entities.at(record.objID);
            EXPECT_EQ(entity.text, record.sText);
            EXPECT_EQ(entity.code, record.code);
            EXPECT_EQ(entity.placement(), record.base);
        }
        std::set<std::int32_t> slots;
        for (int r = 1; r < grid.rowCount(); ++r)
            for (int c = 1; c < grid.colCount(); ++c)
                if (grid.object(c, r) != 0) slots.insert(grid.object(c, r));
        EXPECT_EQ(slots, recorded);
        std::size_t drawn = 0;
        for (const auto& [id, e] : drawing.entities) drawn += e.name == u"AcDbText";
        EXPECT_EQ(drawn, recorded.size()) << "a text in the drawing that no record knows";
    }
};

}  // namespace

TEST_F(WriteBackFixture, PutsDeletesAndCreates)
{
    editCells();
    EXPECT_EQ(writeBack(), CommandOutcome::Completed);
    EXPECT_EQ(drawing.entities.at(idOne).text, u"10");
    EXPECT_FALSE(drawing.entities.count(idTwo));
    EXPECT_EQ(grid.object(2, 3), 0);
    EXPECT_EQ(data.textList[5].objID, 0);
    EXPECT_EQ(data.textList[5].sText, u"");
    EXPECT_EQ(data.textList[4].sText, u"10");

    // The new text: a copy of "A" (reference at offset 5, -2.5 in its cell) in cell (1, 3).
    ASSERT_EQ(data.textList.size(), 7u);
    const TQorvelText& added = data.textList.back();
    EXPECT_EQ(grid.object(1, 3), added.objID);
    EXPECT_EQ(added.sText, u"B");
    EXPECT_EQ(added.code, 0);
    EXPECT_EQ(added.base, (HostPoint{105, 27.5, 0}));
    const FakeEntityData& entity = drawing.entities.at(added.objID);
    EXPECT_EQ(entity.text, u"B");
    EXPECT_EQ(entity.layer, "REF");
    EXPECT_EQ(entity.alignment, (HostPoint{105, 27.5, 0}));

    EXPECT_EQ(snapshot.cell(1, 3), u"B");
    EXPECT_EQ(snapshot.object(1, 3), added.objID);
    EXPECT_EQ(window.log, (std::vector<std::u16string>{u"変更 1 件、削除 1 件、新規 1 件", u"保存しました: table.dxf"}));
    EXPECT_EQ(window.statusMessage, u"変更 1・削除 1・新規 1・保存しました");
    EXPECT_TRUE(window.messages.empty());
    EXPECT_EQ(window.progressMax, 12);
    EXPECT_EQ(window.progress, 0);
    EXPECT_EQ(window.pendingEventRuns, 12);
    EXPECT_EQ(drawing.saves, 1);
    expectAgreement();
}

TEST_F(WriteBackFixture, NewTextOfAnInsertionPointColumn)
{
    grid.setCell(2, 4, u"3");
    writeBack();
    const TQorvelText& added = data.textList.back();
    EXPECT_EQ(added.code, 1);
    // "1" lies at (146, 48) in the cell with corner (140, 50): offset (6, -2).
    EXPECT_EQ(drawing.entities.at(added.objID).insertion, (HostPoint{146, 8, 0}));
    EXPECT_EQ(drawing.entities.at(added.objID).layer, "NUM");
    EXPECT_EQ(drawing.count("putAlignmentPoint"), 0);
}

TEST_F(WriteBackFixture, SecondRunWritesNothing)
{
    editCells();
    writeBack();
    drawing.calls.clear();
    snapshot = StringGrid();
    EXPECT_EQ(writeBack(), CommandOutcome::Completed);
    EXPECT_EQ(drawing.calls, std::vector<std::string>{"getActiveDocument"});
    EXPECT_EQ(drawing.saves, 1);
    EXPECT_EQ(snapshot.cell(1, 3), u"B");  // refreshed all the same
    EXPECT_EQ(window.log.back(), kNothingWritten);
    EXPECT_EQ(window.statusMessage, u"変更 0・削除 0・新規 0");
}

TEST_F(WriteBackFixture, OnlyExactChangesAreWritten)
{
    grid.setCell(1, 2, u"x");
    grid.setCell(1, 2, u"A");    // edited back
    grid.setCell(2, 2, u"１");   // full width counts as a change
    grid.setCell(1, 1, u"name");  // so does case
    writeBack();
    EXPECT_EQ(drawing.count("putTextString"), 2);
    EXPECT_EQ(drawing.entities.at(idOne).text, u"１");
    EXPECT_EQ(drawing.entities.at(idA).text, u"A");
}

TEST_F(WriteBackFixture, HostNotRunningDoesNothingVisible)
{
    editCells();
    drawing.running = false;
    window.progress = 5;
    EXPECT_EQ(writeBack(), CommandOutcome::HostNotRunning);
    EXPECT_EQ(window.progress, 0);
    EXPECT_TRUE(window.log.empty());
    EXPECT_TRUE(window.statusMessage.empty());
    EXPECT_TRUE(window.messages.empty());
    EXPECT_EQ(drawing.entities.at(idOne).text, u"1");
}

TEST_F(WriteBackFixture, ColumnWithTextOnlyInRowOneHasNoReference)
{
    grid.setCell(2, 2, u"10");  // before the failing cell in walk order
    grid.setCell(3, 2, u"x");   // column 3 has only "Note" in row 1
    grid.setCell(1, 3, u"B");   // after it
    EXPECT_EQ(writeBack(), CommandOutcome::Stopped);
    EXPECT_EQ(window.log, (std::vector<std::u16string>{u"Row= 2, Col= 3 : 参照可能な ObjectID が見つかりません.",
                                                       u"変更 1 件、削除 0 件、新規 0 件", u"保存しました: table.dxf"}));
    EXPECT_EQ(window.statusMessage, u"変更 1・削除 0・新規 0・中断・保存しました");
    EXPECT_EQ(window.messages, std::vector<std::u16string>{kStopMessage});
    EXPECT_EQ(drawing.entities.at(idOne).text, u"10");
    EXPECT_EQ(grid.object(1, 3), 0);
    EXPECT_EQ(drawing.count("copyObject"), 0);
    EXPECT_EQ(snapshot.cell(2, 2), u"1");  // not refreshed
    EXPECT_EQ(drawing.saves, 1);           // what was written is saved
    expectAgreement();
}

TEST_F(WriteBackFixture, UnknownObjectValueIsSkippedSilently)
{
    grid.setObject(3, 3, 4242);
    grid.setCell(3, 3, u"zzz");
    EXPECT_EQ(writeBack(), CommandOutcome::Completed);
    EXPECT_EQ(drawing.calls, std::vector<std::string>{"getActiveDocument"});
    EXPECT_TRUE(window.messages.empty());
}

TEST_F(WriteBackFixture, TextGoneFromTheDrawingStopsWithoutLogLine)
{
    drawing.entities.erase(idOne);
    grid.setCell(2, 2, u"10");
    EXPECT_EQ(writeBack(), CommandOutcome::Stopped);
    EXPECT_EQ(window.log, std::vector<std::u16string>{kNothingWritten});
    EXPECT_EQ(window.statusMessage, u"変更 0・削除 0・新規 0・中断");
    EXPECT_EQ(window.messages, std::vector<std::u16string>{kStopMessage});
    EXPECT_EQ(drawing.saves, 0);
}

TEST_F(WriteBackFixture, FailedPutOrDeleteNamesTheCell)
{
    for (const char* operation : {"putTextString", "deleteObject"}) {
        SCOPED_TRACE(operation);
        drawing = FakeDrawing{};
        data = TableData{};
        grid = StringGrid{};
        SetUp();
        grid.setCell(2, 3, std::string(operation) == "putTextString" ? u"20" : u"");
        drawing.failOperation = operation;
        EXPECT_EQ(writeBack(), CommandOutcome::Stopped);
        EXPECT_EQ(window.log, (std::vector<std::u16string>{u"Row= 3, Col= 2 : 無効な ObjectID です.", kNothingWritten}));
        EXPECT_EQ(window.messages, std::vector<std::u16string>{kStopMessage});
        EXPECT_EQ(data.textList[5].sText, u"2");
        EXPECT_EQ(grid.object(2, 3), idTwo);
    }
}

// A copy made before a later creation step failed does not stay in the drawing.
TEST_F(WriteBackFixture, FailedCreationRemovesTheCopy)
{
    grid.setCell(1, 3, u"B");
    drawing.failOperation = "putAlignmentPoint";
    const std::size_t entities = drawing.entities.size();
    EXPECT_EQ(writeBack(), CommandOutcome::Stopped);
    EXPECT_EQ(window.log,
              (std::vector<std::u16string>{u"Row= 3, Col= 1 : 参照可能な ObjectID が見つかりません.", kNothingWritten}));
    EXPECT_EQ(drawing.entities.size(), entities);
    EXPECT_EQ(data.textList.size(), 6u);
    EXPECT_EQ(grid.object(1, 3), 0);
    expectAgreement();
}

// The base written for a new text lets it serve as the column's reference.
TEST_F(WriteBackFixture, NewTextServesAsReferenceLater)
{
    grid.setCell(1, 3, u"B");
    writeBack();
    grid.setCell(1, 2, u"");   // "A", the old reference, goes
    grid.setCell(1, 4, u"C");
    EXPECT_EQ(writeBack(), CommandOutcome::Completed);
    const TQorvelText& added = data.textList.back();
    EXPECT_EQ(added.sText, u"C");
    EXPECT_EQ(drawing.entities.at(added.objID).alignment, (HostPoint{105, 7.5, 0}));
    expectAgreement();
}

// Unwritten edits: what the next write-back would write, or a failed save.
TEST_F(WriteBackFixture, UnwrittenEditsAreWhatTheWriteBackWouldStillWrite)
{
    EXPECT_FALSE(hasUnwrittenEdits(grid, data));
    const struct {
        const char* name;
        int col, row;
        std::u16string text;
        bool unwritten;
    } cases[] = {
        {"a changed string", 2, 2, u"10", true},
        {"an emptied text", 2, 3, u"", true},
        {"a new text", 1, 3, u"B", true},
        {"a new text where the column has no reference", 3, 3, u"x", true},
        {"edited back to the captured string", 1, 2, u"A", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::u16string before = grid.cell(c.col, c.row);
        grid.setCell(c.col, c.row, c.text);
        EXPECT_EQ(hasUnwrittenEdits(grid, data), c.unwritten);
        grid.setCell(c.col, c.row, before);
    }
    grid.setObject(3, 4, 4242);  // no record: the write-back passes it over
    grid.setCell(3, 4, u"zzz");
    EXPECT_FALSE(hasUnwrittenEdits(grid, data));

    editCells();
    drawing.failOperation = "copyObject";
    ASSERT_EQ(writeBack(), CommandOutcome::Stopped);
    EXPECT_TRUE(hasUnwrittenEdits(grid, data));  // the new text is still to be made
    drawing.failOperation.clear();
    drawing.saveFails = true;
    ASSERT_EQ(writeBack(), CommandOutcome::Completed);
    EXPECT_TRUE(hasUnwrittenEdits(grid, data));  // written, not saved
    drawing.saveFails = false;
    writeBack();
    EXPECT_FALSE(hasUnwrittenEdits(grid, data));

    // Before any capture nothing can be written back: typing there is no unwritten edit.
    StringGrid fresh;
    fresh.setCell(1, 1, u"typed");
    EXPECT_FALSE(hasUnwrittenEdits(fresh, TableData{}));
}

// The file changed under the texts of two edited cells: nothing is saved,
// the grid stays as typed, and the log names those cells.
TEST_F(WriteBackFixture, ADrawingChangedElsewhereIsNotSavedAndTheCellsAreNamed)
{
    editCells();
    drawing.changedElsewhere = {idA, idOne};  // "A" is the reference of the new text in (1, 3)
    EXPECT_EQ(writeBack(), CommandOutcome::Completed);
    const std::u16string message =
        u"図面がほかのプログラムで変更されたため保存しませんでした。もう一度「取得」してください。";
    EXPECT_EQ(window.log, (std::vector<std::u16string>{u"変更 1 件、削除 1 件、新規 1 件", message,
                                                       u"Row= 3, Col= 1 : ほかのプログラムで変更されています",
                                                       u"Row= 2, Col= 2 : ほかのプログラムで変更されています"}));
    EXPECT_EQ(window.messages, std::vector<std::u16string>{message});
    EXPECT_EQ(drawing.saves, 0);
    EXPECT_TRUE(data.drawingUnsaved);
    EXPECT_TRUE(hasUnwrittenEdits(grid, data));
    EXPECT_EQ(grid.cell(2, 2), u"10");
    EXPECT_EQ(grid.cell(1, 3), u"B");
}

// The save took in another program's change to texts the edits did not
// touch: "A" became "他", "2" was deleted, "Name" stayed. The grid and the
// snapshot show the drawing as saved, each such cell logged; what was typed
// in a cell it changed while the walk stopped short of it stays, named.
TEST_F(WriteBackFixture, ASaveThatTookInAnOutsideChangeShowsItInTheCells)
{
    grid.setCell(2, 2, u"10");
    drawing.mergedOnSave = [&](std::map<std::int32_t, FakeEntityData>& entities) {
        entities.at(idA).text = u"他";
        entities.erase(idTwo);
    };
    EXPECT_EQ(writeBack(), CommandOutcome::Completed);
    EXPECT_EQ(window.log, (std::vector<std::u16string>{u"変更 1 件、削除 0 件、新規 0 件", u"保存しました: table.dxf",
                                                       u"Row= 2, Col= 1 : ほかのプログラムの変更を読み込みました",
                                                       u"Row= 3, Col= 2 : ほかのプログラムの変更を読み込みました"}));
    for (const StringGrid* shown : {&grid, &snapshot}) {
        EXPECT_EQ(shown->cell(1, 2), u"他");
        EXPECT_EQ(shown->object(1, 2), idA);
        EXPECT_EQ(shown->cell(2, 3), u"");
        EXPECT_EQ(shown->object(2, 3), 0);
        EXPECT_EQ(shown->cell(2, 2), u"10");
    }
    EXPECT_FALSE(hasUnwrittenEdits(grid, data));
    expectAgreement();

    // The next edit of that cell starts from their text.
    grid.setCell(1, 2, u"他と我");
    EXPECT_EQ(writeBack(), CommandOutcome::Completed);
    EXPECT_EQ(drawing.entities.at(idA).text, u"他と我");

    // A walk that stopped in row 1, before the typed cell they changed; the
    // save of an earlier run's changes takes theirs in.
    window = RecordingWindow{};
    grid.setCell(1, 1, u"名前");
    grid.setCell(1, 2, u"打ちかけ");
    drawing.calls.clear();
    drawing.failOperation = "putTextString";
    data.drawingUnsaved = true;
    drawing.mergedOnSave = [&](std::map<std::int32_t, FakeEntityData>& entities) { entities.at(idA).text = u"再び"; };
    EXPECT_EQ(writeBack(), CommandOutcome::Stopped);
    EXPECT_EQ(window.log.back(), u"Row= 2, Col= 1 : ほかのプログラムで変更されています");
    EXPECT_EQ(grid.cell(1, 2), u"打ちかけ");
    EXPECT_TRUE(hasUnwrittenEdits(grid, data));
}

TEST_F(WriteBackFixture, OneCellTableProgress)
{
    data.colPos = {0, 10};
    data.rowPos = {10, 0};
    grid.setColCount(2);
    grid.setRowCount(2);
    writeBack();
    EXPECT_EQ(window.progressMax, 1);
    EXPECT_EQ(window.progressPositions, (std::vector<int>{0, 0}));
}

TEST_F(WriteBackFixture, FailedSaveIsReportedAndRetried)
{
    editCells();
    drawing.saveFails = true;
    EXPECT_EQ(writeBack(), CommandOutcome::Completed);
    const std::u16string line = u"保存できません: /tmp/table.dxf (disk full)";
    EXPECT_EQ(window.log, (std::vector<std::u16string>{u"変更 1 件、削除 1 件、新規 1 件", line}));
    EXPECT_EQ(window.statusMessage, u"変更 1・削除 1・新規 1・保存できません");
    EXPECT_EQ(window.messages, std::vector<std::u16string>{line});
    EXPECT_EQ(drawing.entities.at(idOne).text, u"10");  // the edits stay
    EXPECT_TRUE(data.drawingUnsaved);

    drawing.saveFails = false;
    writeBack();  // nothing left to write, but the drawing still waits to be saved
    EXPECT_EQ(drawing.saves, 1);
    EXPECT_FALSE(data.drawingUnsaved);
    writeBack();
    EXPECT_EQ(drawing.saves, 1);
}

// For a failure at every host operation of a run: the walk stops, textList,
// the slots and the drawing agree, and a second run completes the rest.
TEST_F(WriteBackFixture, EveryInjectedFailureLeavesAgreementAndTheNextRunFinishes)
{
    const FakeDrawing cleanDrawing = drawing;
    const TableData cleanData = data;
    const StringGrid cleanGrid = grid;
    auto edit = [this] {
        editCells();
        grid.setCell(2, 4, u"3");
        grid.setCell(1, 1, u"Name2");
    };
    edit();
    writeBack();
    const auto expected = drawnTexts();
    const std::vector<std::string> operations = drawing.calls;
    ASSERT_GE(operations.size(), 20u);

    for (std::size_t k = 0; k < operations.size(); ++k) {
        SCOPED_TRACE("failing operation " + std::to_string(k) + ": " + operations[k]);
        drawing = cleanDrawing;
        data = cleanData;
        grid = cleanGrid;
        snapshot = cleanGrid;
        window = RecordingWindow{};
        edit();
        drawing.failAtCall = static_cast<int>(k);
        EXPECT_EQ(writeBack(), CommandOutcome::Stopped);
        EXPECT_EQ(window.messages.front(), kStopMessage);
        // At most the failing cell's line, then the counts and the save.
        std::vector<std::u16string> lines = window.log;
        if (!lines.empty() && lines.back() == u"保存しました: table.dxf") lines.pop_back();
        ASSERT_FALSE(lines.empty());
        EXPECT_EQ(lines.back().substr(0, 3), u"変更 ");
        EXPECT_LE(lines.size(), 2u);
        expectAgreement();

        drawing.failAtCall = -1;
        window = RecordingWindow{};
        EXPECT_EQ(writeBack(), CommandOutcome::Completed);
        EXPECT_TRUE(window.messages.empty());
        expectAgreement();
        EXPECT_EQ(drawnTexts(), expected);
    }
}

// After a stop at any host operation, the cells the walk wrote carry their
// new ids in the snapshot too: an undo, a write-back, a retyping and another
// write-back leave the drawing holding exactly the grid each time.
TEST_F(WriteBackFixture, UndoAfterAStoppedRunThenWritingBackAgainKeepsTheDrawingEqualToTheGrid)
{
    const FakeDrawing cleanDrawing = drawing;
    const TableData cleanData = data;
    const StringGrid cleanGrid = grid;
    auto edit = [this] {
        editCells();
        grid.setCell(2, 4, u"3");
        grid.setCell(1, 1, u"Name2");
    };
    edit();
    writeBack();
    const std::vector<std::string> operations = drawing.calls;

    for (std::size_t k = 0; k < operations.size(); ++k) {
        SCOPED_TRACE("failing operation " + std::to_string(k) + ": " + operations[k]);
        drawing = cleanDrawing;
        data = cleanData;
        grid = cleanGrid;
        snapshot = cleanGrid;
        edit();
        drawing.failAtCall = static_cast<int>(k);
        ASSERT_EQ(writeBack(), CommandOutcome::Stopped);
        drawing.failAtCall = -1;

        undoGrid(grid, snapshot, GridRect{1, 1, 1, 1});
        EXPECT_EQ(writeBack(), CommandOutcome::Completed);
        expectDrawingHoldsGrid();
        expectAgreement();

        edit();
        EXPECT_EQ(writeBack(), CommandOutcome::Completed);
        expectDrawingHoldsGrid();
        expectAgreement();
    }
}

// A table drawn by each test, captured with everything picked.
struct WriteBackPlacement : ::testing::Test {
    FakeDrawing drawing;
    FakeLink link{drawing};
    TableData data;
    StringGrid grid;
    StringGrid snapshot;
    RecordingWindow window;

    TableCommandContext context() { return TableCommandContext{link, data, grid, snapshot, window}; }
    CommandOutcome captureAll()
    {
        CaptureEnvironment environment;
        environment.textWidth = [](const std::u16string& s) { return static_cast<int>(s.size()) * 6; };
        environment.tickCount = [] { return 0u; };
        drawing.pick.clear();
        for (const auto& [id, e] : drawing.entities) drawing.pick.push_back(id);
        return captureTable(context(), environment);
    }
};

// Rows of different heights: the reference sits 15 below the top of its
// 20-high row; in a 10-high row that offset would put the new text into the
// row below, over the text there. It is scaled to 7.5 instead, and the next
// capture shows both texts in their own cells.
TEST_F(WriteBackPlacement, ANewTextInAShorterRowStaysInItsCell)
{
    for (double x : {0.0, 40.0}) drawing.addLine(x, 50, x, 0);
    for (double y : {50.0, 40.0, 20.0, 10.0, 0.0}) drawing.addLine(0, y, 40, y);
    drawing.addText(u"head", 5, 45);
    drawing.addText(u"ref", 5, 25);
    drawing.addText(u"below", 5, 5);
    ASSERT_EQ(captureAll(), CommandOutcome::Completed);
    ASSERT_EQ(grid.cell(1, 4), u"below");
    grid.setCell(1, 3, u"new");
    ASSERT_EQ(writeBackTable(context()), CommandOutcome::Completed);
    EXPECT_EQ(data.textList.back().base, (HostPoint{5, 12.5, 0}));

    ASSERT_EQ(captureAll(), CommandOutcome::Completed);
    EXPECT_EQ(grid.cell(1, 3), u"new");
    EXPECT_EQ(grid.cell(1, 4), u"below");
}

// A reference 3e-14 below its cell's top rule: the same offset below the top
// rule at y 1000 rounds to the rule itself, where the next capture would find
// the new text in no cell. It goes just inside instead.
TEST_F(WriteBackPlacement, ACopyThatRoundingPutsOnARuleGoesJustInside)
{
    for (double x : {0.0, 100.0}) drawing.addLine(x, 1000, x, 0);
    for (double y : {1000.0, 500.0, 1.0, 0.0}) drawing.addLine(0, y, 100, y);
    // Of unknown height: its point alone, a hair below the rule, places it.
    drawing.entities[drawing.addText(u"ref", 5, 1 - 3e-14)].height = 0;
    ASSERT_EQ(captureAll(), CommandOutcome::Completed);
    ASSERT_EQ(grid.cell(1, 3), u"ref");
    grid.setCell(1, 1, u"new");
    ASSERT_EQ(writeBackTable(context()), CommandOutcome::Completed);
    EXPECT_LT(data.textList.back().base[1], 1000.0);

    ASSERT_EQ(captureAll(), CommandOutcome::Completed);
    EXPECT_EQ(grid.cell(1, 1), u"new");
}

// A reference standing on its cell's bottom rule (its box above it, as in a
// 求積表): the copy for the empty cell below stands on that cell's bottom
// rule, and both are read back in their cells.
TEST_F(WriteBackPlacement, ACopyOfATextOnARuleStandsOnTheNewCellsRule)
{
    for (double x : {0.0, 100.0}) drawing.addLine(x, 30, x, 0);
    for (double y : {30.0, 20.0, 10.0, 0.0}) drawing.addLine(0, y, 100, y);
    drawing.addText(u"head", 5, 25);
    drawing.addText(u"ref", 5, 10);
    ASSERT_EQ(captureAll(), CommandOutcome::Completed);
    ASSERT_EQ(grid.cell(1, 2), u"ref");
    grid.setCell(1, 3, u"new");
    ASSERT_EQ(writeBackTable(context()), CommandOutcome::Completed);

    ASSERT_EQ(captureAll(), CommandOutcome::Completed);
    EXPECT_EQ(grid.cell(1, 2), u"ref");
    EXPECT_EQ(grid.cell(1, 3), u"new");
}

// A grid larger than the bounds (they were rebuilt but the fill had nothing
// to place) cannot place a new text in its extra rows: the walk stops there.
TEST_F(WriteBackFixture, CellBeyondTheBoundsStopsTheWalk)
{
    data.rowPos.resize(3);
    grid.setCell(1, 4, u"x");
    EXPECT_EQ(writeBack(), CommandOutcome::Stopped);
    EXPECT_EQ(window.log,
              (std::vector<std::u16string>{u"Row= 4, Col= 1 : 参照可能な ObjectID が見つかりません.", kNothingWritten}));
    expectAgreement();
}
