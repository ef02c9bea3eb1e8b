/*
 * Tests convertSelectedCells, which rewrites the text of each selected cell of a StringGrid with
 * one Conversion after copying the whole grid into a snapshot that undoGrid restores from. The
 * helpers build grids whose cells carry known object tags and flatten texts for whole-grid
 * comparison. EveryPoll gives the conversion a PendingEvents whose callback fires on each poll, so
 * tests can shrink the grid or narrow the selection while a conversion is still running.
 */
#include "text/ConvertCells.h"

#include "grid/GridOps.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

using namespace qorvel;

namespace {

// Each cell gets the same text and the object tag r * 10 + c, e.g. 23 at column 3, row 2, so tests
// can check that a conversion leaves objects alone.
StringGrid filled(int cols, int rows, const std::u16string& text)
{
    StringGrid grid(cols, rows);
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < cols; ++c) {
            grid.setCell(c, r, text);
            grid.setObject(c, r, r * 10 + c);
        }
    return grid;
}

// Row by row, so two grids of equal size compare cell for cell.
std::vector<std::u16string> texts(const StringGrid& grid)
{
    std::vector<std::u16string> all;
    for (int r = 0; r < grid.rowCount(); ++r)
        for (int c = 0; c < grid.colCount(); ++c) all.push_back(grid.cell(c, r));
    return all;
}

// Runs the pending events at every poll.
struct EveryPoll {
    // The clock lambda adds a second at each read, so every check sees time moving on; it captures
    // this, so an EveryPoll must stay where it was built.
    std::chrono::steady_clock::time_point now{};
    PendingEvents events;

    explicit EveryPoll(std::function<void()> process)
        : events(std::move(process), [this] { return now += std::chrono::seconds(1); })
    {
    }
};

}  // namespace

TEST(ConvertSelectedCells, RewritesOnlyTheSelectionAndTakesTheSnapshotFirst)
{
    StringGrid grid = filled(5, 5, u"ｶﾞ1");
    StringGrid snapshot;
    grid.setSelection(GridRect{1, 2, 3, 3});
    convertSelectedCells(grid, snapshot, Conversion::hanKanaToZen);
    for (int r = 0; r < 5; ++r)
        for (int c = 0; c < 5; ++c) {
            // The rect reads as left, top, right, bottom, all inclusive: columns 1 to 3, rows 2
            // and 3.
            const bool selected = c >= 1 && c <= 3 && r >= 2 && r <= 3;
            EXPECT_EQ(grid.cell(c, r), selected ? u"ガ1" : u"ｶﾞ1") << c << "," << r;
            EXPECT_EQ(grid.object(c, r), r * 10 + c);
            // The snapshot holds the whole grid as it was before conversion, not only the
            // selection.
            EXPECT_EQ(snapshot.cell(c, r), u"ｶﾞ1");
        }
}

TEST(ConvertSelectedCells, UndoBringsBackTheTextsForEveryConversion)
{
    for (const Conversion conversion : allConversions) {
        // The text mixes half- and full-width kana, letters, digits and symbols so every
        // conversion changes something; cell (2,2) inside the selection is emptied to show an
        // empty cell stays empty.
        StringGrid grid = filled(4, 4, u"ｶﾞアＡa１1 ”\\");
        grid.setCell(2, 2, u"");
        const std::vector<std::u16string> before = texts(grid);
        StringGrid snapshot;
        grid.setSelection(GridRect{1, 1, 3, 3});
        convertSelectedCells(grid, snapshot, conversion);
        EXPECT_NE(texts(grid), before) << conversionName(conversion);
        EXPECT_EQ(grid.cell(2, 2), u"") << conversionName(conversion);
        // Every text comes back from the snapshot even though the rect passed names a single cell.
        undoGrid(grid, snapshot, GridRect{1, 1, 1, 1});
        EXPECT_EQ(texts(grid), before) << conversionName(conversion);
    }
}

TEST(ConvertSelectedCells, NeverWritesOutsideAGridThatShrinksMeanwhile)
{
    StringGrid grid = filled(6, 6, u"ｱ");
    StringGrid snapshot;
    grid.setSelection(GridRect{1, 1, 5, 5});
    bool shrunk = false;
    EveryPoll pump([&] {
        // Shrinks once, at the first poll, to 3 by 3 while the selection still reaches row and
        // column 5.
        if (!shrunk) grid.setRowCount(3), grid.setColCount(3), shrunk = true;
    });
    EXPECT_NO_THROW(convertSelectedCells(grid, snapshot, Conversion::hanKanaToZen, &pump.events));
    ASSERT_EQ(grid.rowCount(), 3);
    // Cells still inside the grid are converted, and the snapshot keeps the size it had when
    // taken.
    EXPECT_EQ(grid.cell(2, 2), u"ア");
    EXPECT_EQ(snapshot.rowCount(), 6);
}

TEST(ConvertSelectedCells, FollowsASelectionNarrowedMeanwhile)
{
    StringGrid grid = filled(5, 5, u"１");
    StringGrid snapshot;
    grid.setSelection(GridRect{1, 1, 4, 4});
    // The selection is read again during the run, so only column 1 is converted: (1,4) changes
    // while (2,2) keeps its full-width digit.
    EveryPoll pump([&] { grid.setSelection(GridRect{1, 1, 1, 4}); });
    convertSelectedCells(grid, snapshot, Conversion::zenDigitToHan, &pump.events);
    EXPECT_EQ(grid.cell(1, 4), u"1");
    EXPECT_EQ(grid.cell(2, 2), u"１");
}
