// The text tools over a selection of 50 000 cells of mixed Japanese text:
// each of the ten width conversions, and a replacement, as one command each
// (snapshot included). Target: under 300 ms per command.
#include "grid/StringGrid.h"
#include "text/ConvertCells.h"
#include "text/ReplaceCells.h"

#include <benchmark/benchmark.h>

#include <array>
#include <string>

using namespace qorvel;

namespace {

// 100 columns by 500 rows make the 50 000 cells.
constexpr int kCols = 100;
constexpr int kRows = 500;

StringGrid mixedTable()
{
    // The samples are spread by (r × 7 + c) mod 10, so row 1, column 1 gets the empty sample,
    // index 8.
    static const std::array<std::u16string, 10> samples{
        u"ｶﾞｽ管 Ａ-１２３", u"配管ｻｲｽﾞ 50A", u"ステンレス　ＳＵＳ３０４", u"（仮）設置 No.12",
        u"ﾊﾟｲﾌﾟ φ100", u"ＰＶＣ ｴﾙﾎﾞ 90°", u"コンクリート 200mm", u"\"ﾊﾞﾙﾌﾞ\" ￥1,200",
        u"", u"ガラス戸　Ｗ１８００×Ｈ２０００"};
    // Cells are addressed from 1, so the grid is one larger each way; setCell takes the column
    // before the row.
    StringGrid grid(kCols + 1, kRows + 1);
    for (int r = 1; r <= kRows; ++r)
        for (int c = 1; c <= kCols; ++c) grid.setCell(c, r, samples[(r * 7 + c) % samples.size()]);
    grid.setSelection(GridRect{1, 1, kCols, kRows});
    return grid;
}

void convertBench(benchmark::State& state, Conversion conversion)
{
    const StringGrid table = mixedTable();
    // An events object whose callback does nothing, passed to every conversion.
    PendingEvents events([] {});
    for (auto _ : state) {
        state.PauseTiming();
        // The copy of the table and an empty snapshot are made with timing paused, so each command
        // starts on the unconverted cells and filling the snapshot is timed.
        StringGrid grid = table;
        StringGrid snapshot;
        state.ResumeTiming();
        convertSelectedCells(grid, snapshot, conversion, &events);
        // Reading the last cell keeps the result of the conversion from being dropped.
        benchmark::DoNotOptimize(grid.cell(kCols, kRows).data());
    }
    // The items count is iterations × 50 000 cells.
    state.SetItemsProcessed(state.iterations() * kCols * kRows);
}

void replaceBench(benchmark::State& state, ReplaceRequest request)
{
    const StringGrid table = mixedTable();
    for (auto _ : state) {
        state.PauseTiming();
        StringGrid grid = table;
        StringGrid snapshot;
        // An empty rectangle for the command to fill with the undo area.
        GridRect undoRect;
        state.ResumeTiming();
        replaceInSelectedCells(grid, snapshot, undoRect, request);
        benchmark::DoNotOptimize(grid.cell(kCols, kRows).data());
    }
    state.SetItemsProcessed(state.iterations() * kCols * kRows);
}

}  // namespace

int main(int argc, char** argv)
{
    // One benchmark is registered for each entry of allConversions, named "convert/" followed by
    // its name.
    for (const Conversion conversion : allConversions) {
        benchmark::RegisterBenchmark(("convert/" + std::string(conversionName(conversion))).c_str(), convertBench,
                                     conversion)
            ->Unit(benchmark::kMillisecond);
    }
    // The two replacement benchmarks differ in their search and replacement texts and in the
    // request's last flag.
    benchmark::RegisterBenchmark("replace/ignoreCase", replaceBench, ReplaceRequest{u"ｓｕｓ", u"SUS", true})
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("replace/exact", replaceBench, ReplaceRequest{u"ｶﾞ", u"ガ", false})
        ->Unit(benchmark::kMillisecond);
    // Initialize reads flags such as the benchmark filter, and RunSpecifiedBenchmarks then runs
    // the registered benchmarks that match.
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
