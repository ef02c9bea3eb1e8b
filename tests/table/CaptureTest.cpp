/*
 * Drives captureTable against a fake host and a recording window, and checks what a capture leaves
 * behind: log lines, window states, captured lists, bounds, grid and snapshot. The fixture's
 * capture builds a fresh environment on each call, with six width units per character, a chosen
 * decimal separator and ticks taken from a list. Several tests capture twice to show which
 * outcomes keep the previous capture: a cancelled pick, a pick of rules only, and a host failure
 * at any call. toleranceFrom is tested on its own at the end.
 */
#include "FakeHost.h"
#include "RecordingWindow.h"
#include "table/Capture.h"

#include <gtest/gtest.h>

using namespace qorvel;
using namespace qorvel::testing;

namespace {

// A window, its two grids and its captured data, with a fake host beside it.
struct CaptureFixture : ::testing::Test {
    FakeDrawing drawing;
    FakeLink link{drawing};
    TableData data;
    StringGrid grid;
    StringGrid snapshot;
    RecordingWindow window;
    // Each tickCount call takes the next value and then repeats the last one. The two calls of one
    // capture therefore give 1250 - 1000 = 250 ms, logged as 0.250 sec.
    std::vector<std::uint32_t> ticks{1000, 1250};
    std::size_t tickAt = 0;
    char16_t separator = u'.';

    CommandOutcome capture()
    {
        CaptureEnvironment environment;
        environment.textWidth = [](const std::u16string& s) { return static_cast<int>(s.size()) * 6; };
        environment.decimalSeparator = separator;
        environment.tickCount = [this] { return ticks[std::min(tickAt++, ticks.size() - 1)]; };
        return captureTable(TableCommandContext{link, data, grid, snapshot, window}, environment);
    }

    // A table of 3 x 2 cells: 4 vertical and 3 horizontal lines, 4 texts.
    void drawTable()
    {
        std::vector<std::int32_t>& pick = drawing.pick;
        // Picked ids go to the fake in order: the seven rules first, then the four texts. B1 and
        // A2 pass codes 1 and 2; the others get the fake's default.
        for (double x : {0.0, 40.0, 80.0, 120.0}) pick.push_back(drawing.addLine(x, 0, x, 20));
        for (double y : {0.0, 10.0, 20.0}) pick.push_back(drawing.addLine(0, y, 120, y));
        pick.push_back(drawing.addText(u"A1", 5, 15));
        pick.push_back(drawing.addText(u"B1", 45, 15, 1));
        pick.push_back(drawing.addText(u"A2", 5, 5, 2));
        pick.push_back(drawing.addText(u"C2", 85, 5));
    }
};

}  // namespace

TEST_F(CaptureFixture, HostNotRunningChangesNothing)
{
    // With the host not running, the capture returns before any host call and leaves every window
    // field as it was.
    drawing.running = false;
    window.log = {u"old"};
    EXPECT_EQ(capture(), CommandOutcome::HostNotRunning);
    EXPECT_EQ(window.log, std::vector<std::u16string>{u"old"});
    EXPECT_EQ(window.caption, u"Qorvel");
    EXPECT_FALSE(window.writeBackEnabled.has_value());
    EXPECT_FALSE(window.undoEnabled.has_value());
    EXPECT_TRUE(drawing.calls.empty());
}

TEST_F(CaptureFixture, ConnectionFailureIsNotCaught)
{
    // A failed connection escapes as HostError instead of becoming a Stopped outcome, and nothing
    // is logged.
    drawing.connectFails = true;
    EXPECT_THROW(capture(), HostError);
    EXPECT_TRUE(window.log.empty());
}

TEST_F(CaptureFixture, ReadsTheTableAndLogsSixLines)
{
    drawTable();
    window.log = {u"previous run"};
    EXPECT_EQ(capture(), CommandOutcome::Completed);
    // Select counts the 7 lines and 4 texts, and Yoko and Tate give 3 horizontal and 4 vertical
    // bounds. The earlier log is cleared.
    EXPECT_EQ(window.log, (std::vector<std::u16string>{u"Select = 11", u"0.250 sec", u"Line = 7", u"Text = 4",
                                                       u"Yoko = 3", u"Tate = 4"}));
    EXPECT_EQ(window.caption, u"Qorvel [table.dwg]");
    EXPECT_EQ(drawing.filterType, std::vector<std::int16_t>{0});
    EXPECT_EQ(drawing.filterData, std::vector<std::u16string>{u"TEXT,*LINE"});
    EXPECT_EQ(drawing.foregroundWindows.size(), 2u);
    EXPECT_EQ(window.broughtToFront, 1);
    // Cells are addressed column first, with row 1 being the top band between y 10 and 20, so A1
    // at y 15 lands in (1, 1).
    EXPECT_EQ(grid.cell(1, 1), u"A1");
    EXPECT_EQ(grid.cell(2, 1), u"B1");
    EXPECT_EQ(grid.cell(1, 2), u"A2");
    EXPECT_EQ(grid.cell(3, 2), u"C2");
    EXPECT_EQ(grid.object(3, 2), drawing.pick.back());
    EXPECT_EQ(snapshot.colCount(), 4);
    EXPECT_EQ(snapshot.cell(3, 2), u"C2");
    EXPECT_EQ(snapshot.object(1, 1), grid.object(1, 1));
    EXPECT_EQ(window.writeBackEnabled, true);
    EXPECT_EQ(window.undoEnabled, false);
    EXPECT_EQ(window.status, u"");
    EXPECT_EQ(window.progress, 0);
}

TEST_F(CaptureFixture, TextBaseComesFromTheInsertionPointForCodeOneOnly)
{
    drawTable();
    capture();
    ASSERT_EQ(data.textList.size(), 4u);
    EXPECT_EQ(data.textList[0].base, (HostPoint{5, 15, 0}));  // code 0
    EXPECT_EQ(data.textList[1].code, 1);
    EXPECT_EQ(data.textList[1].base, (HostPoint{45, 15, 0}));
    EXPECT_EQ(data.textList[2].code, 2);
    EXPECT_EQ(data.textList[2].base, (HostPoint{5, 5, 0}));
    EXPECT_EQ(data.textList[3].sText, u"C2");
    EXPECT_EQ(data.textList[3].objID, drawing.pick.back());
}

TEST_F(CaptureFixture, LocaleSeparatorInTimeAndTolerance)
{
    separator = u',';
    // Unsigned subtraction across the wrap gives 0x100 - 0xFFFFFF00 = 0x200, and the time is
    // written with the locale's comma.
    ticks = {0xFFFFFF00u, 0x00000100u};  // the tick count wrapped: 512 ms
    drawing.pick.push_back(drawing.addLine(0, 0, 0.4, 10));
    drawing.pick.push_back(drawing.addLine(20, 0, 20, 10));
    window.tolerance = u"0,5";
    capture();
    EXPECT_EQ(window.log[1], u"0,512 sec");
    EXPECT_EQ(data.colPos, (TDblAry{0, 20}));  // 0.4 < 0.5: vertical

    window.tolerance = u"0.5";  // no number with a comma separator: 0.1
    capture();
    // The first line's 0.4 x gap is no longer below the tolerance, so only x 20 remains.
    EXPECT_EQ(data.colPos, (TDblAry{20}));
}

TEST_F(CaptureFixture, PolylinesGiveOneRecordPerEdgeClosedOnesOneMore)
{
    FakeEntityData square;
    square.name = u"AcDbPolyline";
    // Four vertices: the closed copy gives four edges ending with (0,10) to (0,0), and the open
    // copy gives three, so 2 picks make 7 records.
    square.xy = {0, 0, 10, 0, 10, 10, 0, 10};
    square.closed = true;
    drawing.pick.push_back(drawing.add(square));
    square.closed = false;
    drawing.pick.push_back(drawing.add(square));
    capture();
    // One picked object already yields more records than N: the list grows.
    ASSERT_EQ(data.lineList.size(), 7u);
    EXPECT_EQ(data.lineList[3].st, (HostPoint{0, 10, 0}));
    EXPECT_EQ(data.lineList[3].ed, (HostPoint{0, 0, 0}));
    EXPECT_EQ(data.lineList[6].st, (HostPoint{10, 10, 0}));
    EXPECT_EQ(data.lineList[6].ed, (HostPoint{0, 10, 0}));
    EXPECT_EQ(window.log[2], u"Line = 7");
}

TEST_F(CaptureFixture, OtherKindsCountButYieldNoRecord)
{
    FakeEntityData circle;
    circle.name = u"AcDbCircle";
    drawing.pick.push_back(drawing.add(circle));
    FakeEntityData lowerCase;
    // Names are matched exactly, so a lower-case line name counts as picked but yields nothing,
    // like the circle.
    lowerCase.name = u"acdbline";
    drawing.pick.push_back(drawing.add(lowerCase));
    capture();
    EXPECT_EQ(window.log[0], u"Select = 2");
    EXPECT_TRUE(data.lineList.empty());
    EXPECT_TRUE(data.textList.empty());
}

TEST_F(CaptureFixture, ProgressEveryTenthObject)
{
    for (int k = 0; k < 25; ++k) drawing.pick.push_back(drawing.addLine(k, 0, k, 5));
    capture();
    // Status and bar move at objects 1, 11 and 21 of 25. Then the status is cleared and the bar
    // reset twice, with one event run per update.
    EXPECT_EQ(window.statusTexts, (std::vector<std::u16string>{u" 1 / 25", u" 11 / 25", u" 21 / 25", u""}));
    EXPECT_EQ(window.progressPositions, (std::vector<int>{1, 11, 21, 0, 0}));
    EXPECT_EQ(window.progressMax, 25);
    EXPECT_EQ(window.pendingEventRuns, 3);
}

TEST_F(CaptureFixture, EmptyPickRebuildsFromThePreviousLists)
{
    drawTable();
    capture();
    grid.setCell(1, 1, u"edited");
    drawing.pick.clear();
    window.tolerance = u"200";  // every rule counts as vertical and merges into one
    capture();
    // With no pick, the Select line is followed directly by the counts, with no time line. One
    // merged bound and no rows come with write-back switched off.
    EXPECT_EQ(window.log, (std::vector<std::u16string>{u"Select = 0", u"Line = 7", u"Text = 4", u"Yoko = 0",
                                                       u"Tate = 1"}));
    EXPECT_EQ(window.writeBackEnabled, false);
    window.tolerance = u"0.1";
    capture();
    // Capturing again with a usual tolerance rebuilds the grid from the kept lists and overwrites
    // the unsaved edit.
    EXPECT_EQ(grid.cell(1, 1), u"A1");
    EXPECT_EQ(window.writeBackEnabled, true);
}

// Esc in the pick: the capture ends with one log line; the lists, the grid
// with its unsaved edit, the snapshot and the enabled states stay.
TEST_F(CaptureFixture, CancelledPickChangesNothing)
{
    drawTable();
    capture();
    grid.setCell(1, 1, u"edited");
    const TableData before = data;
    const StringGrid snapshotBefore = snapshot;
    window = RecordingWindow{};
    window.log = {u"earlier"};
    drawing.pick.clear();
    drawing.pickCancelled = true;
    EXPECT_EQ(capture(), CommandOutcome::Cancelled);
    EXPECT_EQ(window.log, (std::vector<std::u16string>{u"earlier", u"取得を中止しました"}));
    EXPECT_EQ(grid.cell(1, 1), u"edited");
    EXPECT_EQ(grid.object(1, 1), before.textList[0].objID);
    EXPECT_EQ(snapshot.cell(1, 1), snapshotBefore.cell(1, 1));
    EXPECT_EQ(data.lineList.size(), before.lineList.size());
    ASSERT_EQ(data.textList.size(), before.textList.size());
    EXPECT_EQ(data.colPos, before.colPos);
    EXPECT_EQ(data.rowPos, before.rowPos);
    EXPECT_FALSE(window.writeBackEnabled.has_value());
    EXPECT_FALSE(window.undoEnabled.has_value());
    EXPECT_TRUE(window.messages.empty());
}

TEST_F(CaptureFixture, ADrawingSavedElsewhereIsReadAgainAndLogged)
{
    drawTable();
    drawing.savedElsewhere = true;
    capture();
    ASSERT_GE(window.log.size(), 2u);
    // The reread notice heads the log only on the first capture after the drawing was saved
    // elsewhere.
    EXPECT_EQ(window.log[0], u"図面を読み直しました: table.dwg");
    EXPECT_EQ(window.log[1], u"Select = 11");
    capture();
    EXPECT_EQ(window.log[0], u"Select = 11");
}

TEST_F(CaptureFixture, RulesWithoutTextsKeepTheGridAndDisableWriteBack)
{
    drawTable();
    capture();
    // Keeping the first seven ids leaves only the rules.
    drawing.pick.resize(7);
    capture();
    EXPECT_EQ(window.log[3], u"Text = 0");
    EXPECT_EQ(grid.cell(1, 1), u"A1");
    EXPECT_EQ(window.writeBackEnabled, false);
}

// A failure at any host operation after the connection: the link error line,
// the previous capture whole (lists, bounds, grid, snapshot), the enabling
// judged from it, undoAction off.
TEST_F(CaptureFixture, FailureAtAnyOperationKeepsThePreviousCapture)
{
    drawTable();
    capture();
    const std::size_t operations = drawing.calls.size();
    const TableData before = data;
    const StringGrid gridBefore = grid;
    FakeEntityData polyline;
    polyline.name = u"AcDbPolyline";
    polyline.xy = {0, 0, 120, 0, 120, 20};
    // The second run also reads a polyline and a new text, so it makes more host calls than the
    // first, and the loop fails each of its calls once.
    drawing.pick.insert(drawing.pick.begin() + 3, drawing.add(polyline));
    drawing.pick.push_back(drawing.addText(u"new", 85, 15));

    drawing.calls.clear();
    capture();
    const std::size_t secondRun = drawing.calls.size();
    ASSERT_GT(secondRun, operations);
    for (std::size_t k = 0; k < secondRun; ++k) {
        SCOPED_TRACE("failing operation " + std::to_string(k) + ": " + drawing.calls[k]);
        data = before;
        grid = gridBefore;
        snapshot = gridBefore;
        window = RecordingWindow{};
        drawing.calls.clear();
        // Each pass restores the first capture and makes call k fail.
        drawing.failAtCall = static_cast<int>(k);
        EXPECT_EQ(capture(), CommandOutcome::Stopped);
        EXPECT_EQ(window.log.back(), u"nanoCAD リンクエラー");
        EXPECT_TRUE(window.messages.empty());
        ASSERT_EQ(data.lineList.size(), before.lineList.size());
        ASSERT_EQ(data.textList.size(), before.textList.size());
        for (std::size_t i = 0; i < data.textList.size(); ++i) EXPECT_EQ(data.textList[i].sText, before.textList[i].sText);
        EXPECT_EQ(data.colPos, before.colPos);
        EXPECT_EQ(data.rowPos, before.rowPos);
        EXPECT_EQ(grid.cell(1, 1), u"A1");
        EXPECT_EQ(snapshot.cell(1, 1), u"A1");
        EXPECT_EQ(window.writeBackEnabled, true);
        EXPECT_EQ(window.undoEnabled, false);
    }
}

TEST(ToleranceFrom, ParsesLocaleDecimalsElsePointOne)
{
    // Surrounding spaces, a sign and an exponent are accepted; a comma counts only when it is the
    // given separator.
    EXPECT_EQ(toleranceFrom(u"0.25", u'.'), 0.25);
    EXPECT_EQ(toleranceFrom(u" 2 ", u'.'), 2.0);
    EXPECT_EQ(toleranceFrom(u"-1.5e1", u'.'), -15.0);
    EXPECT_EQ(toleranceFrom(u"0,25", u','), 0.25);
    // Empty, partial, double-pointed, non-finite and overflowing texts all give 0.1.
    for (const char16_t* bad : {u"", u"abc", u"0,25", u"1.2.3", u"nan", u"inf", u"1e", u"1e999", u"."})
        EXPECT_EQ(toleranceFrom(bad, u'.'), 0.1) << std::string(bad, bad + std::char_traits<char16_t>::length(bad));
}
