// fillGrid then the snapshot copy for 50 000 texts in a 1 000 x 50 table.

#include "grid/GridOps.h"
#include "table/GridFill.h"

#include <benchmark/benchmark.h>

#include <string>

using namespace qorvel;

namespace {

// Column rules sit at multiples of 30 (51 of them) and row rules at multiples of -8 (1 001). Each
// text is placed 2 right and 6 below its cell's top rule, so it lies inside that cell. objID runs
// from 1 to 50 000.
TableData bigTable()
{
    TableData data;
    for (int c = 0; c <= 50; ++c) data.colPos.push_back(c * 30.0);
    for (int r = 0; r <= 1000; ++r) data.rowPos.push_back(-r * 8.0);
    for (int r = 0; r < 1000; ++r)
        for (int c = 0; c < 50; ++c) {
            TQorvelText text;
            text.base = {c * 30.0 + 2, -r * 8.0 - 6, 0};
            const std::string s = std::string("R").append(std::to_string(r)).append("C").append(std::to_string(c));
            text.sText.assign(s.begin(), s.end());
            text.objID = 1 + r * 50 + c;
            data.textList.push_back(std::move(text));
        }
    return data;
}

int sevenPerChar(const std::u16string& s) { return static_cast<int>(s.size()) * 7; }

void FillGridThenCopyGrid(benchmark::State& state)
{
    const TableData data = bigTable();
    StringGrid grid;
    StringGrid snapshot;
    for (auto _ : state) {
        fillGrid(data, grid, sevenPerChar);
        copyGrid(grid, snapshot);
        // Reading the last cell's object keeps the copy from being elided.
        benchmark::DoNotOptimize(snapshot.object(50, 1000));
    }
}

}  // namespace

BENCHMARK(FillGridThenCopyGrid)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
