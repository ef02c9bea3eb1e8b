// Capture and write-back end to end through COM: the table commands against
// the fake nanoCAD, with the window's side written down.

#include "FakeHost.h"
#include "table/Capture.h"
#include "table/LogOnlyWindow.h"
#include "table/WriteBack.h"

namespace qorvel::com {
namespace {

// Keeps the log and the messages apart, to look at.
class LogWindow : public LogOnlyWindow {
public:
    LogWindow() : LogOnlyWindow(u"0.1") {}

    std::vector<std::u16string> log;
    std::vector<std::u16string> messages;

    // clearLog empties the vector, so a command that starts a new log drops the earlier lines.
    void clearLog() override { log.clear(); }
    void addLogLine(const std::u16string& line) override { log.push_back(line); }
    void showMessage(const std::u16string& text) override { messages.push_back(text); }
};

// Columns at x 100, 140, 180 and rows at y 70, 50, 30, 10: 2 x 3 cells.
//          col 1       col 2
// row 1    品名        数量 (code 1)
// row 2    ボルト      4 (code 1)
// row 3    ナット (code 2)
class TableThroughCom : public FakeHostTest {
public:
    void SetUp() override {
        FakeHostTest::SetUp();
        // Clears the shared sample drawing and pick list, so only the table below is picked, in
        // this order.
        drawing().entities.clear();
        drawing().pick.clear();
        // The closed rectangle gives the outer rules at x 100 and 180 and at y 70 and 10.
        pick(polyline({100, 70, 180, 70, 180, 10, 100, 10}, true));
        // This open polyline at y 50 and the line at y 30 split the rows; the line at x 140 splits
        // the columns.
        pick(polyline({100, 50, 180, 50}, false));
        pick(line({100, 30, 0}, {180, 30, 0}));
        pick(line({140, 70, 0}, {140, 10, 0}));
        pick(text(u"品名", 0, {0, 0, 0}, {105, 67.5, 0}));
        // Texts with alignment 1 give their point as the third argument, the others as the fourth.
        pick(text(u"数量", 1, {145, 67.5, 0}, {0, 0, 0}));
        pick(text(u"ボルト", 0, {0, 0, 0}, {105, 47.5, 0}));
        four = pick(text(u"4", 1, {146, 48, 0}, {0, 0, 0}));
        nut = pick(text(u"ナット", 2, {0, 0, 0}, {105, 27.5, 0}));
        // An MLINE and a CIRCLE are picked as well; the Line and Text counts in the log leave them
        // out.
        pick(entityOf("MLINE", u"AcDbMline"));
        pick(entityOf("CIRCLE", u"AcDbCircle"));
    }

    std::int32_t pick(fake::Entity entity) {
        const std::int32_t id = drawing().add(std::move(entity));
        // Adds the entity to the drawing and to the pick list, and returns its id for later
        // checks.
        drawing().pick.push_back(id);
        return id;
    }

    // Built from the fixture's members, so capture fills grid and data, and write-back later reads
    // them.
    TableCommandContext context() { return TableCommandContext{link, data, grid, snapshot, window}; }

    CommandOutcome capture() {
        CaptureEnvironment environment;
        // Six width units per UTF-16 unit.
        environment.textWidth = [](const std::u16string& s) { return static_cast<int>(s.size()) * 6; };
        // A fixed tick count makes the elapsed time log as 0.000 sec.
        environment.tickCount = [] { return 0u; };
        return captureTable(context(), environment);
    }

    std::int32_t four = 0;
    std::int32_t nut = 0;
    TableData data;
    StringGrid grid;
    StringGrid snapshot;
    LogWindow window;
};

TEST_F(TableThroughCom, CapturesEditsAndWritesBack) {
    ASSERT_EQ(capture(), CommandOutcome::Completed);
    // Line = 7 is the frame's four edges, the row rule and the two lines; Yoko = 4 are the rules
    // at y 70, 50, 30 and 10; Tate = 3 are those at x 100, 140 and 180.
    EXPECT_EQ(window.log, (std::vector<std::u16string>{u"Select = 10", u"0.000 sec", u"Line = 7", u"Text = 5",
                                                       u"Yoko = 4", u"Tate = 3"}));
    EXPECT_EQ(drawing().mostLiveEntitiesAtGetItem, 0) << "a picked object outlived the fetch of the next";
    ASSERT_EQ(grid.colCount(), 3);
    // Three vertical and four horizontal rules give colCount 3 and rowCount 4 for 2 by 3 cells,
    // indexed (col, row) from 1.
    ASSERT_EQ(grid.rowCount(), 4);
    EXPECT_EQ(grid.cell(1, 1), u"品名");
    EXPECT_EQ(grid.cell(2, 1), u"数量");
    EXPECT_EQ(grid.cell(2, 2), u"4");
    EXPECT_EQ(grid.object(2, 2), four);
    EXPECT_EQ(grid.cell(1, 3), u"ナット");
    // The empty cell points at object 0.
    EXPECT_EQ(grid.object(2, 3), 0);

    // One change, one deletion and one new text: 4 becomes 8, ナット is cleared, and 12 goes into the
    // empty cell.
    grid.setCell(2, 2, u"8");
    grid.setCell(1, 3, u"");
    grid.setCell(2, 3, u"12");
    ASSERT_EQ(writeBackTable(context()), CommandOutcome::Completed);
    EXPECT_TRUE(window.messages.empty());
    EXPECT_EQ(drawing().find(four)->text, u"8");
    EXPECT_EQ(drawing().find(nut), nullptr);
    const fake::Entity& made = drawing().entities.back();
    EXPECT_EQ(made.text, u"12");
    EXPECT_EQ(made.alignment, 1);
    // The new text has alignment 1 and sits at (146, 28): 20 below the (146, 48) given for 4 in
    // the cell above, 20 being the row pitch from y 50 to y 30.
    EXPECT_EQ(made.insertionPoint, (fake::Point{146, 28, 0}));
    EXPECT_EQ(grid.object(2, 3), made.id);
    // The cleared cell no longer points at an object.
    EXPECT_EQ(grid.object(1, 3), 0);

    drawing().calls.clear();
    ASSERT_EQ(writeBackTable(context()), CommandOutcome::Completed);
    // A second write-back with no edits makes no put, delete or copy call, so nothing counts as
    // changed after the first run.
    for (const std::string& call : drawing().calls) {
        EXPECT_TRUE(call != "putTextString" && call != "deleteObject" && call != "copyObject") << call;
    }
}

TEST_F(TableThroughCom, AFailingPutStopsTheWriteBackWithLogAndMessage) {
    ASSERT_EQ(capture(), CommandOutcome::Completed);
    drawing().failing = "putTextString";
    drawing().failureText = u"ロックされた画層";
    grid.setCell(2, 2, u"8");
    // The put for cell (2, 2) fails, so the run stops with every count at 0 and the drawing text
    // still 4.
    EXPECT_EQ(writeBackTable(context()), CommandOutcome::Stopped);
    // nanoCAD keeps the drawing: the counts close the log, no save follows.
    ASSERT_GE(window.log.size(), 2u);
    EXPECT_EQ(window.log.end()[-2], u"Row= 2, Col= 2 : 無効な ObjectID です.");
    EXPECT_EQ(window.log.back(), u"変更 0 件、削除 0 件、新規 0 件");
    EXPECT_EQ(window.messages, std::vector<std::u16string>{u"ObjectID が無効か、参照する TEXT が見つかりません．"});
    EXPECT_EQ(drawing().find(four)->text, u"4");
}

TEST_F(TableThroughCom, AFailingReadEndsTheCaptureWithTheLinkError) {
    drawing().failing = "getTextString";
    // The read fails during capture, which stops and ends its log with the link error.
    EXPECT_EQ(capture(), CommandOutcome::Stopped);
    EXPECT_EQ(window.log.back(), u"nanoCAD リンクエラー");
}

TEST_F(TableThroughCom, WithoutTheHostWindowNothingHappens) {
    closeHostWindow();
    // A pre-filled log that survives shows that neither command clears or writes it while the host
    // is absent.
    window.log = {u"before"};
    EXPECT_EQ(capture(), CommandOutcome::HostNotRunning);
    EXPECT_EQ(writeBackTable(context()), CommandOutcome::HostNotRunning);
    EXPECT_EQ(window.log, std::vector<std::u16string>{u"before"});
    EXPECT_TRUE(drawing().calls.empty());
}

}  // namespace
}  // namespace qorvel::com
