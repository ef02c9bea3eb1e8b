/*
 * Tests the grid's clipboard commands through FakeWindow, a key-up on grid1 standing in for the
 * user. Copying writes the selection as tab-separated text with CR LF after each row, quoting the
 * cells that need it. Pasting writes that block back into the selection. A change first stores the
 * cells in grid2 and the changed rectangle in undoRect, so Ctrl+Z can bring them back. A busy
 * clipboard is retried with waits between attempts before a message is shown.
 */
#include "FakeWindow.h"

#include "grid/ClipboardCommands.h"
#include "grid/TabText.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace qorvel;
using qorvel::testing_support::FakeWindow;

namespace {

using Rows = std::vector<std::vector<std::u16string>>;

// A cell as it reads back from the clipboard: CR LF and CR inside quotes
// are line breaks.
std::u16string withLineBreaks(const std::u16string& cell)
{
    // CR LF and a lone CR both become LF. For example, "a\r\nb\rc" becomes "a\nb\nc".
    std::u16string out;
    for (std::size_t i = 0; i < cell.size(); ++i) {
        if (cell[i] != u'\r') out += cell[i];
        else if (i + 1 == cell.size() || cell[i + 1] != u'\n') out += u'\n';
    }
    return out;
}

// Every non-fixed cell as text, "." for an empty one, rows joined by "|".
std::u16string picture(const StringGrid& g)
{
    std::u16string out;
    // Row 0 and column 0 are the fixed cells and are left out.
    for (int r = 1; r < g.rowCount(); ++r) {
        if (r > 1) out += u'|';
        for (int c = 1; c < g.colCount(); ++c) {
            if (c > 1) out += u' ';
            out += g.cell(c, r).empty() ? u"." : g.cell(c, r);
        }
    }
    return out;
}

TEST(Copy, TwoByTwoGivesTabsAndCrLfAndFillsTheLog)
{
    FakeWindow w;
    // The block is placed with its top-left cell at column 2, row 2, which is why the selection
    // starts there.
    w.setCells({{u"a", u"b"}, {u"c", u"d"}}, 2, 2);
    w.grid1.setSelection({2, 2, 3, 3});
    w.keyUp(vk::C, {.ctrl = true});
    // Every row ends in CR LF, the last one too.
    EXPECT_EQ(w.clipboard.content, u"a\tb\r\nc\td\r\n");
    EXPECT_EQ(w.log, std::vector<std::u16string>{u"a\tb\r\nc\td\r\n"});
}

TEST(Copy, CtrlShiftCCopiesAndCWithoutCtrlDoesNot)
{
    FakeWindow w;
    w.setCells({{u"x"}});
    w.grid1.setSelection({1, 1, 1, 1});
    // Without Ctrl the clipboard is not even tried.
    w.keyUp(vk::C);
    EXPECT_EQ(w.clipboard.setTries, 0);
    w.keyUp(vk::C, {.shift = true, .ctrl = true});
    EXPECT_EQ(w.clipboard.content, u"x\r\n");
}

// There is one 250 ms wait after each failed attempt, the tenth included. After that the message
// is shown and the log is left as it was.
TEST(Copy, BusyClipboardIsTriedTenTimesThenReported)
{
    FakeWindow w;
    w.log = {u"before"};
    w.setCells({{u"x"}});
    w.grid1.setSelection({1, 1, 1, 1});
    w.clipboard.busyForever = true;
    w.commands.copySelection(w.grid1);
    EXPECT_EQ(w.clipboard.setTries, 10);
    EXPECT_EQ(w.waits, std::vector<std::chrono::milliseconds>(10, std::chrono::milliseconds(250)));
    EXPECT_EQ(w.messages, std::vector<std::u16string>{u"クリップボードへのコピーに失敗しました．"});
    EXPECT_EQ(w.log, std::vector<std::u16string>{u"before"});
}

TEST(Copy, ClipboardFreedDuringTheRetriesTakesTheText)
{
    FakeWindow w;
    w.setCells({{u"x"}});
    w.grid1.setSelection({1, 1, 1, 1});
    // Three busy attempts and then a free one make four tries with three waits.
    w.clipboard.busyTries = 3;
    w.commands.copySelection(w.grid1);
    EXPECT_EQ(w.clipboard.setTries, 4);
    EXPECT_EQ(w.waits.size(), 3u);
    EXPECT_EQ(w.clipboard.content, u"x\r\n");
    EXPECT_TRUE(w.messages.empty());
}

TEST(PutClipboardText, ZeroAttemptsTriesNothing)
{
    FakeWindow w;
    EXPECT_FALSE(w.commands.putClipboardText(u"x", 0));
    EXPECT_EQ(w.clipboard.setTries, 0);
}

// An exception that is not a clipboard failure leaves at the first attempt instead of being
// retried.
TEST(PutClipboardText, OtherFailuresAreNotRetried)
{
    struct Broken : Clipboard {
        int tries = 0;
        void setText(const std::u16string&) override
        {
            ++tries;
            throw std::logic_error("not a clipboard failure");
        }
        std::u16string text() override { return {}; }
    } broken;
    // The wait callback does nothing, so the test does not sleep.
    EXPECT_THROW(putClipboardText(broken, u"x", 10, [](auto) {}), std::logic_error);
    EXPECT_EQ(broken.tries, 1);
}

struct PasteCase {
    const char* name;
    std::u16string clipboard;
    GridRect selection;
    std::u16string expected;  // picture() of a 5 x 6 grid after the paste
};

void PrintTo(const PasteCase& c, std::ostream* os) { *os << c.name; }

class Paste : public testing::TestWithParam<PasteCase> {};

// Before the paste every non-fixed cell holds "o".
TEST_P(Paste, WritesTheBlock)
{
    // Five columns and six rows, the fixed ones included, leave 4 x 5 cells, which is what each
    // expected picture shows.
    FakeWindow w(5, 6);
    for (int r = 1; r < 6; ++r)
        for (int c = 1; c < 5; ++c) {
            w.grid1.setCell(c, r, u"o");
            // Each cell's object is set to 7, to check below that pasting leaves objects alone.
            w.grid1.setObject(c, r, 7);
        }
    w.clipboard.content = GetParam().clipboard;
    w.grid1.setSelection(GetParam().selection);
    w.keyUp(vk::V, {.ctrl = true});
    EXPECT_EQ(picture(w.grid1), GetParam().expected);
    // A paste never grows the grid, because a block is clipped at its edge.
    EXPECT_EQ(w.grid1.colCount(), 5);
    EXPECT_EQ(w.grid1.rowCount(), 6);
    EXPECT_EQ(w.grid1.object(4, 5), 7);
}

// The lines repeat down to the selection's bottom, but the columns do not repeat across it. For
// example, three lines into four rows give 1, 3, 5 and then 1 again.
INSTANTIATE_TEST_SUITE_P(
    Cases, Paste,
    testing::Values(
        PasteCase{"two values onto one cell fill it and its right neighbour", u"a\tb", {1, 1, 1, 1},
                  u"a b o o|o o o o|o o o o|o o o o|o o o o"},
        PasteCase{"one value fills a one-column selection", u"v", {2, 1, 2, 4},
                  u"o v o o|o v o o|o v o o|o v o o|o o o o"},
        PasteCase{"two lines repeat every two rows to the bottom", u"1\r\n2\r\n", {1, 1, 1, 5},
                  u"1 o o o|2 o o o|1 o o o|2 o o o|1 o o o"},
        PasteCase{"columns are not repeated", u"v", {1, 1, 3, 1}, u"v o o o|o o o o|o o o o|o o o o|o o o o"},
        PasteCase{"CR LF at the end adds no row", u"a\r\n", {1, 1, 1, 2},
                  u"a o o o|a o o o|o o o o|o o o o|o o o o"},
        PasteCase{"a last line of spaces is dropped", u"a\r\n  \t ", {1, 1, 1, 2},
                  u"a o o o|a o o o|o o o o|o o o o|o o o o"},
        PasteCase{"an empty middle line leaves its row", u"a\r\n\r\nb\r\n", {1, 1, 1, 1},
                  u"a o o o|o o o o|b o o o|o o o o|o o o o"},
        PasteCase{"a trailing TAB empties the next cell", u"a\t\r\n", {2, 2, 2, 2},
                  u"o o o o|o a . o|o o o o|o o o o|o o o o"},
        PasteCase{"the block is clipped at the grid's edge", u"a\tb\tc\r\nd\te\tf\r\n", {3, 4, 3, 4},
                  u"o o o o|o o o o|o o o o|o o a b|o o d e"},
        PasteCase{"the last repetition is cut at the selection's bottom", u"1\t2\r\n3\t4\r\n5\t6\r\n",
                  {1, 1, 1, 4}, u"1 2 o o|3 4 o o|5 6 o o|1 2 o o|o o o o"},
        PasteCase{"no text changes nothing", u"", {1, 1, 4, 5}, u"o o o o|o o o o|o o o o|o o o o|o o o o"},
        PasteCase{"a quoted cell keeps its TAB and line break", u"\"x\ty\r\nz\"\tw\r\n", {1, 1, 1, 1},
                  u"x\ty\nz w o o|o o o o|o o o o|o o o o|o o o o"}),
    [](const auto& info) { return "case" + std::to_string(info.index); });

// Even without text a paste takes its snapshot. Ctrl+Z then brings back the typed cell, not the
// older snapshot.
TEST(Paste, WithoutTextStillTakesTheSnapshot)
{
    FakeWindow w;
    w.setCells({{u"old"}});
    w.takeSnapshot();
    w.grid1.setCell(1, 1, u"typed");
    w.grid1.setSelection({2, 2, 3, 3});
    w.keyUp(vk::V, {.ctrl = true});
    EXPECT_EQ(w.undoRect, (GridRect{2, 2, 3, 3}));
    w.keyUp(vk::Z, {.ctrl = true});
    EXPECT_EQ(w.grid1.cell(1, 1), u"typed");
}

// When the clipboard cannot be read, the error propagates before any cell or the snapshot in grid2
// is touched.
TEST(Paste, UnreadableClipboardChangesNoCellAndReports)
{
    FakeWindow w;
    w.setCells({{u"a"}});
    w.grid1.setSelection({1, 1, 1, 1});
    w.clipboard.unreadable = true;
    EXPECT_THROW(w.commands.pasteClipboard(w.grid1, w.grid2), ClipboardError);
    EXPECT_EQ(w.grid1.cell(1, 1), u"a");
    EXPECT_EQ(w.grid2.cell(1, 1), u"a");
}

struct CutCase {
    const char* name;
    GridRect selection;
    GridCoord currentAfterUndo;
};

void PrintTo(const CutCase& c, std::ostream* os) { *os << c.name; }

class CutThenUndo : public testing::TestWithParam<CutCase> {};

// The cell that is current after Ctrl+Z depends on the selection. Columns 2 to 4 with rows 3 to 4
// give column 2, row 4, while a single column gives its top cell.
TEST_P(CutThenUndo, RestoresTextsAndSelectsAsUndoDoes)
{
    FakeWindow w(6, 6);
    for (int r = 1; r < 6; ++r)
        for (int c = 1; c < 6; ++c) w.grid1.setCell(c, r, std::u16string{char16_t(u'a' + c), char16_t(u'0' + r)});
    const StringGrid before = w.grid1;
    w.grid1.setSelection(GetParam().selection);
    w.keyUp(vk::X, {.ctrl = true});
    EXPECT_EQ(w.grid1.cell(GetParam().selection.left, GetParam().selection.top), u"");
    EXPECT_FALSE(w.undoEnabled);
    w.keyUp(vk::Z, {.ctrl = true});
    EXPECT_TRUE(w.undoEnabled);
    EXPECT_EQ(picture(w.grid1), picture(before));
    const GridCoord at = GetParam().currentAfterUndo;
    EXPECT_EQ(w.grid1.col(), at.col);
    EXPECT_EQ(w.grid1.row(), at.row);
    EXPECT_EQ(w.grid1.selection(), (GridRect{at.col, at.row, at.col, at.row}));
}

INSTANTIATE_TEST_SUITE_P(Cases, CutThenUndo,
                         testing::Values(CutCase{"columns 2 to 4, rows 3 to 4", {2, 3, 4, 4}, {2, 4}},
                                         CutCase{"one column, rows 3 to 5", {2, 3, 2, 5}, {2, 3}},
                                         CutCase{"one cell", {4, 2, 4, 2}, {4, 2}}),
                         [](const auto& info) { return "case" + std::to_string(info.index); });

// The cells are emptied although the copy failed, and their objects are kept. Ctrl+Z still
// restores the texts.
TEST(Cut, EmptiesTheCellsAlsoWhenTheCopyFailedAndUndoBringsThemBack)
{
    FakeWindow w;
    w.setCells({{u"a", u"b"}});
    w.grid1.setObject(1, 1, 42);
    w.grid1.setSelection({1, 1, 2, 1});
    w.clipboard.busyForever = true;
    w.keyUp(vk::X, {.ctrl = true});
    EXPECT_EQ(w.messages.size(), 1u);
    EXPECT_EQ(w.grid1.cell(1, 1), u"");
    EXPECT_EQ(w.grid1.cell(2, 1), u"");
    EXPECT_EQ(w.grid1.object(1, 1), 42);
    w.keyUp(vk::Z, {.ctrl = true});
    EXPECT_EQ(w.grid1.cell(1, 1), u"a");
    EXPECT_EQ(w.grid1.cell(2, 1), u"b");
}

// Delete works with any modifiers. It empties the selection and stores the old cells in grid2
// first.
TEST(Delete, AnyModifiersEmptyTheSelectionWithASnapshot)
{
    for (KeyModifiers m : {KeyModifiers{}, KeyModifiers{.shift = true}, KeyModifiers{.ctrl = true, .alt = true}}) {
        FakeWindow w;
        w.setCells({{u"a", u"b"}, {u"c", u"d"}});
        w.grid1.setSelection({2, 1, 2, 2});
        w.keyUp(vk::Delete, m);
        EXPECT_EQ(picture(w.grid1), u"a . . .|c . . .|. . . .|. . . .");
        EXPECT_EQ(w.undoRect, (GridRect{2, 1, 2, 2}));
        EXPECT_EQ(w.grid2.cell(2, 2), u"d");
    }
}

// Other keys change nothing, with Ctrl or without. They touch no clipboard and store no snapshot,
// so grid2 stays empty.
TEST(KeyUp, OtherKeysDoNothing)
{
    FakeWindow w;
    w.setCells({{u"a"}});
    w.grid1.setSelection({1, 1, 1, 1});
    for (std::uint16_t key : {std::uint16_t('A'), std::uint16_t(8), std::uint16_t('c')}) {
        w.keyUp(key, {.ctrl = true});
        w.keyUp(key);
    }
    EXPECT_EQ(w.grid1.cell(1, 1), u"a");
    EXPECT_EQ(w.clipboard.setTries, 0);
    EXPECT_EQ(w.grid2.cell(1, 1), u"");
}

// Cells that plain tab-separated text cannot carry come back unchanged.
TEST(CopyPaste, AwkwardCellsRoundTrip)
{
    const std::vector<std::u16string> awkward = {
        u"\"",        u"\"quoted\"", u"a\tb",    u"line\r\nbreak", u"lf\nonly", u"cr\ronly", u"\"\t\"\"\n",
        u"",          u" ",          u"tail\"",  u"5\" pipe",      u"全角　テキスト", u"\t",       u"\r\n",
        u"a\"\"b\"c", u"\"open",     u"x\x01y"};
    const int cols = 4;
    // This rounds up, so the 17 cells need 5 rows of 4.
    const int rows = int(awkward.size() + cols - 1) / cols;
    FakeWindow w(cols + 1, rows + 1);
    for (std::size_t i = 0; i < awkward.size(); ++i) w.grid1.setCell(1 + int(i) % cols, 1 + int(i) / cols, awkward[i]);
    const StringGrid before = w.grid1;
    w.grid1.setSelection({1, 1, cols, rows});
    w.keyUp(vk::C, {.ctrl = true});
    // The text is copied, the selection emptied and the text pasted back into the same place. Only
    // line breaks change, with CR LF and lone CR coming back as LF.
    w.keyUp(vk::Delete);
    w.keyUp(vk::V, {.ctrl = true});
    for (int r = 1; r <= rows; ++r)
        for (int c = 1; c <= cols; ++c) EXPECT_EQ(w.grid1.cell(c, r), withLineBreaks(before.cell(c, r))) << c << "," << r;
}

// readTabText must give back the whole 2 x 2 block, its last row of blanks included.
TEST(CopyPaste, ALastRowOfBlanksSurvives)
{
    FakeWindow w;
    w.setCells({{u"a", u" "}, {u" ", u" "}});
    w.grid1.setSelection({1, 1, 2, 2});
    w.keyUp(vk::C, {.ctrl = true});
    EXPECT_EQ(readTabText(w.clipboard.content), (TabRows{{u"a", u" "}, {u" ", u" "}}));
}

TEST(CopyPaste, ACellOfSeveralLinesIsQuotedWithLfAndPastesBack)
{
    FakeWindow w;
    w.setCells({{u"上段\n下段", u"x"}, {u"", u""}});
    w.grid1.setSelection({1, 1, 2, 1});
    w.keyUp(vk::C, {.ctrl = true});
    // A cell holding a line feed is quoted with the LF kept inside. The row still ends in CR LF.
    EXPECT_EQ(w.clipboard.content, u"\"上段\n下段\"\tx\r\n");
    w.grid1.setSelection({1, 2, 1, 2});
    w.keyUp(vk::V, {.ctrl = true});
    EXPECT_EQ(w.grid1.cell(1, 2), u"上段\n下段");
    EXPECT_EQ(w.grid1.cell(2, 2), u"x");
}

TEST(CopyPaste, PlainTextIsWrittenAsIs)
{
    FakeWindow w;
    w.setCells({{u"5\" pipe", u"日本語"}});
    w.grid1.setSelection({1, 1, 2, 1});
    w.keyUp(vk::C, {.ctrl = true});
    // A quote that does not begin a cell causes no quoting.
    EXPECT_EQ(w.clipboard.content, u"5\" pipe\t日本語\r\n");
}

}  // namespace

namespace {

// Random cells made of the characters that matter to the format.
TEST(CopyPaste, RandomCellsOfQuotesTabsAndLineBreaksReadBack)
{
    // Quotes, spaces, tabs, CR and LF are what the format has to escape. A character outside ASCII
    // is added as well.
    const std::u16string alphabet = u"a\" \t\r\n表";
    std::uint32_t seed = 12345;
    auto next = [&seed] {
        // A fixed seed and fixed multipliers give the same cells on every run, so a failing round
        // can be repeated.
        seed = seed * 1103515245u + 12345u;
        return (seed >> 16) & 0x7fff;
    };
    for (int round = 0; round < 300; ++round) {
        StringGrid grid(4, 4);
        for (int r = 1; r < 4; ++r)
            for (int c = 1; c < 4; ++c) {
                std::u16string cell;
                // Each cell gets 0 to 4 characters, so empty cells occur as well.
                for (unsigned n = next() % 5; n > 0; --n) cell += alphabet[next() % alphabet.size()];
                grid.setCell(c, r, cell);
            }
        grid.setSelection({1, 1, 3, 3});
        // The text goes straight from selectionText to readTabText, with no clipboard in between.
        const TabRows rows = readTabText(selectionText(grid));
        ASSERT_EQ(rows.size(), 3u);
        for (int r = 1; r < 4; ++r)
            for (int c = 1; c < 4; ++c)
                ASSERT_EQ(rows[r - 1].at(c - 1), withLineBreaks(grid.cell(c, r))) << "round " << round;
    }
}

}  // namespace
