// Cells of several texts and of MTEXT: their lines, the fill, the write-back.
#include "FakeHost.h"
#include "RecordingWindow.h"
#include "table/Capture.h"
#include "table/CellTexts.h"
#include "table/GridFill.h"
#include "table/WriteBack.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

using namespace qorvel;
using namespace qorvel::testing;

namespace {

// Builds a text whose base is (x, y, 0); an objID of 0 marks a text the order tests expect to be
// dropped.
TQorvelText text(std::u16string s, double x, double y, std::int32_t id = 1, bool multiline = false)
{
    TQorvelText t;
    t.base = {x, y, 0};
    t.sText = std::move(s);
    t.objID = id;
    t.multiline = multiline;
    return t;
}

TEST(CellTextOrder, TopToBottomThenLeftToRightWithoutDeletedTexts)
{
    // Order by y: gone (y 30) would come first but has id 0, then top 25, left and right sharing y
    // 20 with x 10 before 30, then low 10.
    const std::vector<TQorvelText> list = {text(u"low", 5, 10), text(u"right", 30, 20), text(u"gone", 5, 30, 0),
                                           text(u"left", 10, 20), text(u"top", 50, 25)};
    const std::vector<int> all = {0, 1, 2, 3, 4};
    const std::vector<int> ordered = cellTextOrder(all, list);
    EXPECT_EQ(ordered, (std::vector<int>{4, 3, 1, 0}));
    EXPECT_EQ(cellString(ordered, list), u"top\nleft\nright\nlow");
    // No indices give an empty string, not a lone line break.
    EXPECT_EQ(cellString({}, list), u"");
}

// Baselines less than half the smaller height apart are one line, read
// left to right; the lines top to bottom.
TEST(CellTextOrder, TextsOnOneVisualLineGoLeftToRight)
{
    auto sized = [](std::u16string s, double x, double y, double height) {
        TQorvelText t = text(std::move(s), x, y);
        t.height = height;
        return t;
    };
    const std::vector<TQorvelText> list = {
        sized(u"管理建築士", 12, 10.05, 2.5), sized(u"印", 2, 4, 2.5), sized(u"承認", 2, 10, 2.5),
        sized(u"小", 30, 9.4, 1.0),  // 0.65 below the line's first: more than half of 1.0
        sized(u"登録", 40, 11.5, 2.5), sized(u"番号", 30, 3.0, 2.0)};
    const std::vector<int> all = {0, 1, 2, 3, 4, 5};
    // 登録 is 1.45 above 管理建築士, more than half of 2.5, so it forms a line alone. 承認 is 0.05 below,
    // so it joins that line and leads it with x 2 against 12. 番号 is 1.0 below 印, not less than
    // half of 2.0, so it forms a line of its own.
    EXPECT_EQ(cellString(cellTextOrder(all, list), list), u"登録\n承認\n管理建築士\n小\n印\n番号");
}

TEST(CellTextOrder, PointsThatAreNoNumberComeLast)
{
    const double nan = std::nan("");
    const std::vector<TQorvelText> list = {text(u"nan y", 5, nan), text(u"low", 5, 10), text(u"nan x", nan, 20),
                                           text(u"top", 5, 20)};
    const std::vector<int> all = {0, 1, 2, 3};
    // The NaN x sorts last only within its line at y 20 and still comes before low at y 10; the
    // NaN y sorts after every text.
    EXPECT_EQ(cellTextOrder(all, list), (std::vector<int>{3, 2, 1, 0}));
}

// strings holds one entry per text in the given order, with nullopt for a text left without a
// line; added holds the lines beyond the last text.
struct PlanCase {
    const char* name;
    std::vector<TQorvelText> texts;
    std::u16string cell;
    std::vector<std::optional<std::u16string>> strings;
    std::vector<std::u16string> added;
};

class PlanCellLines : public ::testing::TestWithParam<PlanCase> {};

TEST_P(PlanCellLines, LineKGoesToTextK)
{
    const PlanCase& c = GetParam();
    // Pointers into the parameter's vector, which outlives the plan.
    std::vector<const TQorvelText*> texts;
    for (const TQorvelText& t : c.texts) texts.push_back(&t);
    const CellLinesPlan plan = planCellLines(c.cell, texts);
    EXPECT_EQ(plan.strings, c.strings);
    EXPECT_EQ(plan.added, c.added);
}

// In both lists the text that comes first is the higher one.
const std::vector<TQorvelText> twoTexts = {text(u"a", 0, 2), text(u"b", 0, 1)};
const std::vector<TQorvelText> oneText = {text(u"a", 0, 2)};
const std::vector<TQorvelText> oneMText = {text(u"a\nb", 0, 2, 1, true)};
const std::vector<TQorvelText> mtextThenText = {text(u"a\nb", 0, 2, 1, true), text(u"c", 0, 1)};

// An empty cell gives nullopt to every text, while an empty first line of "\nb" gives its text an
// empty string. An MTEXT above a TEXT takes as many lines as it has: "a\nb" takes x and y, the
// TEXT takes z and w is added. A lone MTEXT takes every line.
INSTANTIATE_TEST_SUITE_P(
    Cases, PlanCellLines,
    ::testing::Values(PlanCase{"oneTextChanged", oneText, u"x", {u"x"}, {}},
                      PlanCase{"oneTextEmptied", oneText, u"", {std::nullopt}, {}},
                      PlanCase{"oneTextGainsLines", oneText, u"x\ny\nz", {u"x"}, {u"y", u"z"}},
                      PlanCase{"twoTextsOneLineChanged", twoTexts, u"a\nB", {u"a", u"B"}, {}},
                      PlanCase{"twoTextsEmptied", twoTexts, u"", {std::nullopt, std::nullopt}, {}},
                      PlanCase{"twoTextsLoseTheBottom", twoTexts, u"a", {u"a", std::nullopt}, {}},
                      PlanCase{"twoTextsGainALine", twoTexts, u"a\nb\nc", {u"a", u"b"}, {u"c"}},
                      PlanCase{"emptyMiddleLineKeepsItsText", twoTexts, u"\nb", {u"", u"b"}, {}},
                      PlanCase{"mtextTakesEveryLine", oneMText, u"x\ny\nz", {u"x\ny\nz"}, {}},
                      PlanCase{"mtextAboveTakesItsOwnCount", mtextThenText, u"x\ny\nz\nw", {u"x\ny", u"z"}, {u"w"}},
                      PlanCase{"mtextAboveShort", mtextThenText, u"x", {u"x", std::nullopt}, {}}),
    [](const ::testing::TestParamInfo<PlanCase>& info) { return std::string(info.param.name); });

// Measures a string as 6 pixels a code unit.
int sixPerChar(const std::u16string& s) { return static_cast<int>(s.size()) * 6; }

TEST(FillGridLines, SeveralTextsShowAsLinesWithTheTopOnesIdAndWidenAsShown)
{
    TableData data;
    data.colPos = {0, 100, 200};
    data.rowPos = {40, 20};
    // 消 has id 0 and so stays out of cell (1, 1), just as in the order tests.
    data.textList = {text(u"下", 5, 25, 2), text(u"上", 5, 30, 1), text(u"消", 5, 35, 0), text(u"単", 105, 25, 3)};
    StringGrid grid;
    fillGrid(data, grid, sixPerChar);
    EXPECT_EQ(grid.cell(1, 1), u"上\n下");
    // 上 at y 30 is the top text, so its id, 1, stands for the cell.
    EXPECT_EQ(grid.object(1, 1), 1);
    EXPECT_EQ(grid.cell(2, 1), u"単");
    EXPECT_EQ(grid.object(2, 1), 3);
    EXPECT_EQ(grid.colWidth(1), 6 * 5 + 10);  // "上 ⏎ 下"
}

// Columns at x 0, 50, 100; rows at y 60, 40, 20, 0: 2 x 3 cells.
//         col 1                        col 2
// row 1   "品名"                        "数量"
// row 2   TEXT "上" (y 35), "下" (y 31)  MTEXT "一\n二"
// row 3   "単" (y 15)
struct CellLinesWriteBack : ::testing::Test {
    // The fake drawing records every host call; link reaches the drawing, and the commands share
    // data, grid, snapshot and window.
    FakeDrawing drawing;
    FakeLink link{drawing};
    TableData data;
    StringGrid grid;
    StringGrid snapshot;
    RecordingWindow window;
    std::int32_t idTop = 0, idBottom = 0, idMText = 0, idSingle = 0;

    void SetUp() override
    {
        // The rules are picked with the texts, as lines spanning the table, three upright and four
        // across.
        for (double x : {0.0, 50.0, 100.0}) drawing.pick.push_back(drawing.addLine(x, 60, x, 0));
        for (double y : {60.0, 40.0, 20.0, 0.0}) drawing.pick.push_back(drawing.addLine(0, y, 100, y));
        drawing.pick.push_back(drawing.addText(u"品名", 5, 55));
        drawing.pick.push_back(drawing.addText(u"数量", 55, 55));
        // Code 0 places these texts by their alignment point (5, 35) and (5, 31); the layers tell
        // a copy's source apart.
        drawing.pick.push_back(idTop = drawing.addText(u"上", 5, 35, 0, "TOP"));
        drawing.pick.push_back(idBottom = drawing.addText(u"下", 5, 31, 0, "BOTTOM"));
        // Code 1 places this MTEXT by its insertion point (55, 38), inside column 2, row 2.
        FakeEntityData mtext;
        mtext.name = u"AcDbMText";
        mtext.text = u"一\n二";
        mtext.code = 1;
        mtext.insertion = {55, 38, 0};
        mtext.layer = "MTEXT";
        drawing.pick.push_back(idMText = drawing.add(mtext));
        // 単 has code 1, so its insertion point (5, 15) places it, 15 above the rule at y 0.
        drawing.pick.push_back(idSingle = drawing.addText(u"単", 5, 15, 1));
        // Clearing calls and the window after capture leaves each test only the write-back's
        // operations and messages.
        ASSERT_EQ(capture(), CommandOutcome::Completed);
        drawing.calls.clear();
        window = RecordingWindow{};
    }

    CommandOutcome capture()
    {
        CaptureEnvironment environment;
        environment.textWidth = sixPerChar;
        // A constant tick count keeps capture's timing out of the results.
        environment.tickCount = [] { return 0u; };
        return captureTable(TableCommandContext{link, data, grid, snapshot, window}, environment);
    }
    CommandOutcome writeBack() { return writeBackTable(TableCommandContext{link, data, grid, snapshot, window}); }
    // The write-back's report counts texts, not cells.
    void expectWritten(const std::u16string& counts) const
    {
        EXPECT_EQ(window.log, (std::vector<std::u16string>{counts, u"保存しました: table.dxf"}));
    }

    // The texts now in the drawing, picked again and captured afresh.
    StringGrid recaptured()
    {
        drawing.pick.clear();
        // Picks every entity, rules and new copies included, so what was written is read back as a
        // user would capture it.
        for (const auto& [id, e] : drawing.entities) drawing.pick.push_back(id);
        EXPECT_EQ(capture(), CommandOutcome::Completed);
        return grid;
    }

    const FakeEntityData& entity(std::int32_t id) const { return drawing.entities.at(id); }
    // Ids only grow and entities is a std::map, so the result lists the new entities in creation
    // order.
    std::vector<std::int32_t> newIds(std::int32_t after) const
    {
        std::vector<std::int32_t> ids;
        for (const auto& [id, e] : drawing.entities)
            if (id > after) ids.push_back(id);
        return ids;
    }
};

TEST_F(CellLinesWriteBack, CaptureShowsEveryLineAndPicksMText)
{
    EXPECT_EQ(grid.cell(1, 2), u"上\n下");
    EXPECT_EQ(grid.object(1, 2), idTop);
    EXPECT_EQ(grid.cell(2, 2), u"一\n二");
    EXPECT_EQ(grid.object(2, 2), idMText);
    const auto mtext = std::find_if(data.textList.begin(), data.textList.end(),
                                    [&](const TQorvelText& t) { return t.objID == idMText; });
    ASSERT_NE(mtext, data.textList.end());
    EXPECT_TRUE(mtext->multiline);
    // The MTEXT's base is its insertion point, as code 1 places it.
    EXPECT_EQ(mtext->base, (HostPoint{55, 38, 0}));
}

TEST_F(CellLinesWriteBack, EmptiedCellDeletesEveryText)
{
    grid.setCell(1, 2, u"");
    EXPECT_EQ(writeBack(), CommandOutcome::Completed);
    EXPECT_FALSE(drawing.entities.count(idTop));
    EXPECT_FALSE(drawing.entities.count(idBottom));
    // With both texts gone the cell holds no id.
    EXPECT_EQ(grid.object(1, 2), 0);
    expectWritten(u"変更 0 件、削除 2 件、新規 0 件");
    EXPECT_EQ(recaptured().cell(1, 2), u"");
}

TEST_F(CellLinesWriteBack, ChangedLineGoesToItsTextOnly)
{
    grid.setCell(1, 2, u"上\n底");
    EXPECT_EQ(writeBack(), CommandOutcome::Completed);
    EXPECT_EQ(entity(idTop).text, u"上");
    EXPECT_EQ(entity(idBottom).text, u"底");
    // Only the bottom text's string differs, so exactly one string is written.
    EXPECT_EQ(drawing.count("putTextString"), 1);
    expectWritten(u"変更 1 件、削除 0 件、新規 0 件");
}

TEST_F(CellLinesWriteBack, LineTakenAwayDeletesTheBottomText)
{
    grid.setCell(1, 2, u"上");
    EXPECT_EQ(writeBack(), CommandOutcome::Completed);
    EXPECT_EQ(entity(idTop).text, u"上");
    EXPECT_FALSE(drawing.entities.count(idBottom));
    EXPECT_EQ(grid.object(1, 2), idTop);
    // Deleting the bottom text needs no string written to the top one.
    EXPECT_EQ(drawing.count("putTextString"), 0);
}

TEST_F(CellLinesWriteBack, ThirdLineIsACopyOfTheLastTextOnePitchLower)
{
    const std::int32_t before = drawing.nextId;
    grid.setCell(1, 2, u"上\n下\n三");
    EXPECT_EQ(writeBack(), CommandOutcome::Completed);
    // before - 1 keeps ids from before onward, which are only the copies this write-back made.
    const std::vector<std::int32_t> added = newIds(before - 1);
    ASSERT_EQ(added.size(), 1u);
    EXPECT_EQ(entity(added[0]).text, u"三");
    EXPECT_EQ(entity(added[0]).layer, "BOTTOM");
    // The texts sit at y 35 and 31, a pitch of 4, so the copy of 下 goes to y 31 - 4 = 27.
    EXPECT_EQ(entity(added[0]).placement(), (HostPoint{5, 27, 0}));
    EXPECT_EQ(grid.object(1, 2), idTop);
    expectWritten(u"変更 0 件、削除 0 件、新規 1 件");
    drawing.calls.clear();
    EXPECT_EQ(writeBack(), CommandOutcome::Completed);
    // Only the query calls may remain; the copy is now a known text of the cell, so nothing is
    // written again.
    EXPECT_TRUE(drawing.calls.size() <= 2u) << "a second run writes nothing";
    EXPECT_EQ(recaptured().cell(1, 2), u"上\n下\n三");
}

TEST_F(CellLinesWriteBack, OneTextGainsLinesOneAndAHalfHeightsApart)
{
    const std::int32_t before = drawing.nextId;
    grid.setCell(1, 3, u"単\n追加");
    EXPECT_EQ(writeBack(), CommandOutcome::Completed);
    const std::vector<std::int32_t> added = newIds(before - 1);
    ASSERT_EQ(added.size(), 1u);
    // With no text above, the pitch is 1.5 heights: 15 - 1.5 × 2.5 = 11.25.
    EXPECT_EQ(entity(added[0]).placement(), (HostPoint{5, 15 - 1.5 * 2.5, 0}));
    EXPECT_EQ(recaptured().cell(1, 3), u"単\n追加");
}

TEST_F(CellLinesWriteBack, LinesThatWouldLeaveTheCellComeCloserTogether)
{
    const std::int32_t before = drawing.nextId;
    grid.setCell(1, 3, u"単\na\nb\nc\nd\ne");
    EXPECT_EQ(writeBack(), CommandOutcome::Completed);
    const std::vector<std::int32_t> added = newIds(before - 1);
    ASSERT_EQ(added.size(), 5u);
    for (std::size_t k = 0; k < added.size(); ++k)
        EXPECT_DOUBLE_EQ(entity(added[k]).placement()[1], 15 - 2.5 * static_cast<double>(k + 1));
    EXPECT_EQ(recaptured().cell(1, 3), u"単\na\nb\nc\nd\ne");
}

TEST_F(CellLinesWriteBack, NewLineKeepsAtLeastTheTextHeightBelowTheTextAbove)
{
    drawing.entities.at(idBottom).height = 6;  // drawn closer than their height: 4 apart
    const std::int32_t before = drawing.nextId;
    grid.setCell(1, 2, u"上\n下\n三");
    EXPECT_EQ(writeBack(), CommandOutcome::Completed);
    const std::vector<std::int32_t> added = newIds(before - 1);
    ASSERT_EQ(added.size(), 1u);
    // A pitch of 4 would put the copy 4 below a text 6 high; the step grows to the height, 31 - 6
    // = 25.
    EXPECT_EQ(entity(added[0]).placement(), (HostPoint{5, 31 - 6, 0}));
}

// A 12-high text 15 above its cell's bottom rule: one more line fits just
// below it, two would overlap it or leave the cell. The walk stops at the
// cell, which keeps what was typed.
TEST_F(CellLinesWriteBack, LinesThatCannotFitWithoutOverlapStopTheWalkAtTheirCell)
{
    drawing.entities.at(idSingle).height = 12;
    const std::int32_t before = drawing.nextId;
    grid.setCell(1, 3, u"単\n追加\n三");
    EXPECT_EQ(writeBack(), CommandOutcome::Stopped);
    EXPECT_EQ(window.log, (std::vector<std::u16string>{u"Row= 3, Col= 1 : 行がセルに収まりません.",
                                                       u"変更 0 件、削除 0 件、新規 0 件"}));
    EXPECT_EQ(window.messages, std::vector<std::u16string>{u"Row= 3, Col= 1 の行がセルに収まらないため中断しました．"});
    // No copy is made for any line, the fitting one included.
    EXPECT_TRUE(newIds(before - 1).empty());
    EXPECT_EQ(grid.cell(1, 3), u"単\n追加\n三");
    // The write-back stops before 単 is rewritten.
    EXPECT_EQ(entity(idSingle).text, u"単");
}

TEST_F(CellLinesWriteBack, TextOfNoHeightSpreadsItsNewLinesOverTheRoomBelow)
{
    drawing.entities.at(idSingle).height = 0;
    const std::int32_t before = drawing.nextId;
    grid.setCell(1, 3, u"単\na\nb");
    EXPECT_EQ(writeBack(), CommandOutcome::Completed);
    const std::vector<std::int32_t> added = newIds(before - 1);
    ASSERT_EQ(added.size(), 2u);
    // With no height to go by, the 15 units between y 15 and the rule at y 0 split into three
    // steps of 5.
    EXPECT_EQ(entity(added[0]).placement()[1], 10.0);
    EXPECT_EQ(entity(added[1]).placement()[1], 5.0);
    EXPECT_EQ(recaptured().cell(1, 3), u"単\na\nb");
}

TEST_F(CellLinesWriteBack, MTextTakesEveryLineOfItsCell)
{
    grid.setCell(2, 2, u"一\n二\n三");
    EXPECT_EQ(writeBack(), CommandOutcome::Completed);
    EXPECT_EQ(entity(idMText).text, u"一\n二\n三");
    // An MTEXT takes a third line into its own string instead of getting a copy below it.
    EXPECT_EQ(drawing.count("copyObject"), 0);
}

TEST_F(CellLinesWriteBack, NewCellOfAnMTextColumnIsOneMTextCopy)
{
    const std::int32_t before = drawing.nextId;
    grid.setCell(2, 3, u"甲\n乙");
    EXPECT_EQ(writeBack(), CommandOutcome::Completed);
    const std::vector<std::int32_t> added = newIds(before - 1);
    ASSERT_EQ(added.size(), 1u);
    EXPECT_EQ(entity(added[0]).name, u"AcDbMText");
    EXPECT_EQ(entity(added[0]).layer, "MTEXT");
    EXPECT_EQ(entity(added[0]).text, u"甲\n乙");
    // The new cell is one row lower, so the copy moves from y 38 by the row's 20 to 18.
    EXPECT_EQ(entity(added[0]).insertion, (HostPoint{55, 18, 0}));
    EXPECT_EQ(grid.object(2, 3), added[0]);
    EXPECT_EQ(recaptured().cell(2, 3), u"甲\n乙");
}

TEST_F(CellLinesWriteBack, HeightTheHostCannotTellStopsWithTheCellNamed)
{
    // The first getHeight throws, which stops the write-back at the line added to row 3, column 1.
    drawing.failOperation = "getHeight";
    grid.setCell(1, 3, u"単\n追加");
    EXPECT_EQ(writeBack(), CommandOutcome::Stopped);
    EXPECT_EQ(window.log, (std::vector<std::u16string>{u"Row= 3, Col= 1 : 参照可能な ObjectID が見つかりません.",
                                                       u"変更 0 件、削除 0 件、新規 0 件"}));
    EXPECT_EQ(grid.cell(1, 3), u"単\n追加");
    drawing.failOperation.clear();
    // With the failure cleared the same typed text is written, which shows the stopped run left
    // the drawing and the grid able to be written again.
    EXPECT_EQ(writeBack(), CommandOutcome::Completed);
    EXPECT_EQ(recaptured().cell(1, 3), u"単\n追加");
}

}  // namespace
