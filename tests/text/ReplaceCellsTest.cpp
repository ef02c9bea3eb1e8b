/*
 * Tests the replace path: replaceAll rewrites one string for a ReplaceRequest,
 * replaceInSelectedCells applies it to each selected cell after saving a snapshot and undo rect,
 * and replaceCommand first asks a callback, given the top-left selected text, for a request or
 * nullopt to cancel. Whole-grid texts are compared before and after to prove what changed and what
 * undo restores.
 */
#include "text/ReplaceCells.h"

#include "grid/GridOps.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace qorvel;

namespace {

std::vector<std::u16string> texts(const StringGrid& grid)
{
    std::vector<std::u16string> all;
    for (int r = 0; r < grid.rowCount(); ++r)
        for (int c = 0; c < grid.colCount(); ++c) all.push_back(grid.cell(c, r));
    return all;
}

// Row 0 and column 0 stay empty so a selection starting at (1,1) has text all around it.
StringGrid sample()
{
    StringGrid grid(4, 4);
    const char16_t* rows[][4] = {{u"", u"", u"", u""},
                                 {u"", u"ABC", u"abc", u"xAx"},
                                 {u"", u"aaa", u"Ａｂ", u"ab"},
                                 {u"", u"keep", u"keep", u"ab"}};
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c) {
            grid.setCell(c, r, rows[r][c]);
            // Tag 100 + r * 4 + c gives 109 at column 1, row 2, which the command test checks
            // survives the replacement.
            grid.setObject(c, r, 100 + r * 4 + c);
        }
    return grid;
}

struct Replacement {
    std::u16string text;
    ReplaceRequest request;
    std::u16string expected;
};

class ReplaceAll : public testing::TestWithParam<Replacement> {};

TEST_P(ReplaceAll, Replaces)
{
    EXPECT_EQ(replaceAll(GetParam().text, GetParam().request), GetParam().expected);
}

}  // namespace

// Matches run left to right without overlap and inserted text is not searched again: "aaa" with a
// to aa gives six a's, "aaaa" with aa to a gives "aa". An empty search changes nothing. With the
// third field true, case is ignored for ASCII and full-width letters alike but never across
// widths, ä is not matched by Ä, and the replacement keeps its own case.
INSTANTIATE_TEST_SUITE_P(
    Cases, ReplaceAll,
    testing::Values(Replacement{u"aaa", {u"a", u"aa", false}, u"aaaaaa"},
                    Replacement{u"aaaa", {u"aa", u"a", false}, u"aa"},
                    Replacement{u"abcabc", {u"", u"x", false}, u"abcabc"},
                    Replacement{u"a-b-c", {u"-", u"", false}, u"abc"},
                    Replacement{u"ABC abc", {u"abc", u"x", false}, u"ABC x"},
                    Replacement{u"ABC abc Abc", {u"aBc", u"x", true}, u"x x x"},
                    Replacement{u"ＡＢ ａｂ", {u"ａＢ", u"ｘ", true}, u"ｘ ｘ"},
                    Replacement{u"AB ＡＢ", {u"ab", u"-", true}, u"- ＡＢ"},
                    Replacement{u"Ää", {u"ä", u"a", true}, u"Äa"},
                    Replacement{u"aA", {u"a", u"Aa", true}, u"AaAa"},
                    Replacement{u"ガガ", {u"ガ", u"ｶﾞ", true}, u"ｶﾞｶﾞ"}));

TEST(ReplaceCommand, OpensWithTheTopLeftCellOfTheSelection)
{
    StringGrid grid = sample();
    StringGrid snapshot;
    GridRect undoRect;
    grid.setSelection(GridRect{1, 1, 3, 2});
    std::u16string shown;
    // The callback gets the text of cell (1,1), the top-left of the selection; returning nullopt
    // cancels.
    replaceCommand(grid, snapshot, undoRect, [&](const std::u16string& searchText) {
        shown = searchText;
        return std::nullopt;
    });
    EXPECT_EQ(shown, u"ABC");
}

TEST(ReplaceCommand, CancelChangesNothing)
{
    StringGrid grid = sample();
    // Snapshot, its size and undoRect are preset so the test can see a cancel leaves all three as
    // they were.
    StringGrid snapshot(2, 2);
    snapshot.setCell(1, 1, u"old snapshot");
    GridRect undoRect{1, 3, 1, 3};
    grid.setSelection(GridRect{1, 1, 3, 3});
    const std::vector<std::u16string> before = texts(grid);
    replaceCommand(grid, snapshot, undoRect, [](const std::u16string&) { return std::nullopt; });
    EXPECT_EQ(texts(grid), before);
    EXPECT_EQ(snapshot.cell(1, 1), u"old snapshot");
    EXPECT_EQ(snapshot.colCount(), 2);
    EXPECT_EQ(undoRect, (GridRect{1, 3, 1, 3}));
}

TEST(ReplaceCommand, ReplacesInTheSelectionOnlyAndOneUndoTakesItAllBack)
{
    StringGrid grid = sample();
    StringGrid snapshot;
    GridRect undoRect;
    grid.setSelection(GridRect{1, 1, 3, 2});
    const std::vector<std::u16string> before = texts(grid);
    int clicks = 0;
    grid.events.click = [&] { ++clicks; };
    replaceCommand(grid, snapshot, undoRect, [](const std::u16string&) {
        return ReplaceRequest{u"a", u"aa", false};
    });
    // "aaa" becomes six a's while "ABC" stays because case counts, and (3,3) lies outside the
    // selection.
    EXPECT_EQ(grid.cell(1, 2), u"aaaaaa");
    EXPECT_EQ(grid.cell(2, 1), u"aabc");
    EXPECT_EQ(grid.cell(1, 1), u"ABC");
    EXPECT_EQ(grid.cell(3, 3), u"ab");
    EXPECT_EQ(grid.object(1, 2), 109);
    // undoRect takes the selection, and the grid is no longer updating once the command returns.
    EXPECT_EQ(undoRect, (GridRect{1, 1, 3, 2}));
    EXPECT_FALSE(grid.updating());

    undoGrid(grid, snapshot, undoRect);
    EXPECT_EQ(texts(grid), before);
    EXPECT_EQ(grid.selection(), (GridRect{1, 2, 1, 2}));
}

TEST(ReplaceCommand, EmptySearchChangesNoCellButTakesSnapshotAndUndoRect)
{
    StringGrid grid = sample();
    StringGrid snapshot;
    GridRect undoRect;
    grid.setSelection(GridRect{2, 1, 3, 3});
    const std::vector<std::u16string> before = texts(grid);
    // Called directly, with no callback; the snapshot and undo rect are still taken though nothing
    // can match.
    replaceInSelectedCells(grid, snapshot, undoRect, ReplaceRequest{u"", u"x", true});
    EXPECT_EQ(texts(grid), before);
    EXPECT_EQ(texts(snapshot), before);
    EXPECT_EQ(undoRect, (GridRect{2, 1, 3, 3}));
}

TEST(ReplaceCommand, IgnoringCaseMatchesFullWidthLettersToo)
{
    StringGrid grid = sample();
    StringGrid snapshot;
    GridRect undoRect;
    grid.setSelection(GridRect{1, 1, 3, 2});
    replaceInSelectedCells(grid, snapshot, undoRect, ReplaceRequest{u"ａｂ", u"○", true});
    // "Ａｂ" matches the full-width search ignoring case, while half-width "ab" does not match
    // full-width "ａｂ".
    EXPECT_EQ(grid.cell(2, 2), u"○");
    EXPECT_EQ(grid.cell(3, 2), u"ab");
}
