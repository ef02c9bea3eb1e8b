// Finding the table and its merged regions, against today's bounds from every
// rule, on a 1 000 x 50 table with 50 000 texts: the capture's work after
// reading the picked objects (bounds or tables, then the fill and the
// snapshot). Rules drawn whole (1 001 + 51 lines) or cell by cell (101 050
// segments), the latter with the first two cells of every tenth row merged.

#include "grid/GridOps.h"
#include "table/Capture.h"

#include <benchmark/benchmark.h>

#include <string>

using namespace qorvel;

namespace {

// The table is 1 000 rows of 50 columns, each cell 30 wide and 8 high, laid out downward from y =
// 0 so that row r spans y = −8r to −8(r + 1).
constexpr int kRows = 1000;
constexpr int kCols = 50;
constexpr double kWidth = 30.0;
constexpr double kHeight = 8.0;

// Cell by cell, the vertical rule at x = 30 is left out in rows 0, 10, 20 and so on, so that there
// columns 0 and 1 form one region.
bool mergedAt(int r, int c) { return r % 10 == 0 && c == 1; }

// Whole rules run across the full table; cell by cell, every cell edge is its own segment, except
// the vertical edges left out at the merges.
TableData picked(bool cellByCell)
{
    TableData data;
    auto line = [&](double x1, double y1, double x2, double y2) {
        data.lineList.push_back(TQorvelLine{{x1, y1, 0}, {x2, y2, 0}});
    };
    if (cellByCell) {
        for (int r = 0; r <= kRows; ++r)
            for (int c = 0; c < kCols; ++c) line(c * kWidth, -r * kHeight, (c + 1) * kWidth, -r * kHeight);
        for (int c = 0; c <= kCols; ++c)
            for (int r = 0; r < kRows; ++r)
                if (!mergedAt(r, c)) line(c * kWidth, -r * kHeight, c * kWidth, -(r + 1) * kHeight);
    } else {
        for (int r = 0; r <= kRows; ++r) line(0, -r * kHeight, kCols * kWidth, -r * kHeight);
        for (int c = 0; c <= kCols; ++c) line(c * kWidth, 0, c * kWidth, -kRows * kHeight);
    }
    for (int r = 0; r < kRows; ++r)
        for (int c = 0; c < kCols; ++c) {
            // A merged region keeps only the text of its column 0; the cell of column 1 gets none.
            if (cellByCell && mergedAt(r, c)) continue;
            TQorvelText text;
            // Each text is placed 2 units in from its cell's bottom-left corner, so it lies inside
            // the cell; row 0, column 0 has its base at (2, −6).
            text.base = {c * kWidth + 2, -(r + 1) * kHeight + 2, 0};
            const std::string s = std::string("R").append(std::to_string(r)).append("C").append(std::to_string(c));
            text.sText.assign(s.begin(), s.end());
            // Object IDs start at 1 and run row by row: row 2, column 3 gets 1 + 100 + 3 = 104.
            text.objID = 1 + r * kCols + c;
            data.textList.push_back(std::move(text));
        }
    return data;
}

// The measure handed to fillGrid: seven units for each UTF-16 code unit, so "R0C0" measures 28.
int sevenPerChar(const std::u16string& s) { return static_cast<int>(s.size()) * 7; }

void layOutAndFill(benchmark::State& state, bool cellByCell, bool findTable)
{
    const TableData source = picked(cellByCell);
    StringGrid grid;
    StringGrid snapshot;
    // theOnlyTable makes layOutTable look for the table; the default choice lays out every rule as
    // one grid.
    const TableChoice choice = findTable ? TableChoice(theOnlyTable) : TableChoice();
    for (auto _ : state) {
        // Each iteration starts from a fresh copy of the picked data, made while timing is paused,
        // so only layout, fill and snapshot are measured.
        state.PauseTiming();
        TableData data = source;
        state.ResumeTiming();
        layOutTable(data, 0.1, choice);
        fillGrid(data, grid, sevenPerChar);
        copyGrid(grid, snapshot);
        benchmark::DoNotOptimize(snapshot.object(1, 1));
    }
    // The counters read the grid of the last iteration, and row 0 is not counted.
    state.counters["rows"] = grid.rowCount() - 1;
    state.counters["merged"] = static_cast<double>(grid.spans().size());
}

void EveryRuleOneGrid(benchmark::State& state) { layOutAndFill(state, false, false); }
void OnlyTableFound(benchmark::State& state) { layOutAndFill(state, false, true); }
void EveryRuleOneGridCellByCell(benchmark::State& state) { layOutAndFill(state, true, false); }
void OnlyTableFoundCellByCell(benchmark::State& state) { layOutAndFill(state, true, true); }

}  // namespace

BENCHMARK(EveryRuleOneGrid)->Unit(benchmark::kMillisecond);
BENCHMARK(OnlyTableFound)->Unit(benchmark::kMillisecond);
BENCHMARK(EveryRuleOneGridCellByCell)->Unit(benchmark::kMillisecond);
BENCHMARK(OnlyTableFoundCellByCell)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
