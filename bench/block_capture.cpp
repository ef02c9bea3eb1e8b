// The whole capture ("取得" through the DXF host: open, pick, read, find the
// table, fill the grid) of the 1000 x 50 table of TableDrawing.h drawn in
// model space, against the same table as the definition of a block that one
// INSERT places (turned half round and scaled, so that every point goes through the
// transform). Run by hand: build/bench/block_capture; compare the CPU column
// on a busy machine.

#include "CaptureWholeDrawing.h"
#include "TableDrawing.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace {

using namespace qorvel;

// The drawing's entities moved into block TABLE, placed by one INSERT.
std::string asBlock(const std::string& drawing)
{
    const std::string entities = "  0\nSECTION\n  2\nENTITIES\n";
    const std::string end = "  0\nENDSEC\n  0\nEOF\n";
    const std::size_t begin = drawing.find(entities);
    const std::size_t last = drawing.rfind(end);
    std::string out = drawing.substr(0, begin);
    out += "  0\nSECTION\n  2\nBLOCKS\n  0\nBLOCK\n  5\n20\n100\nAcDbEntity\n  8\n0\n100\nAcDbBlockBegin\n  2\nTABLE\n"
           " 70\n0\n 10\n0.0\n 20\n0.0\n 30\n0.0\n  3\nTABLE\n";
    out += drawing.substr(begin + entities.size(), last - begin - entities.size());
    out += "  0\nENDBLK\n  5\n21\n100\nAcDbEntity\n  8\n0\n100\nAcDbBlockEnd\n  0\nENDSEC\n";
    out += entities;
    out += "  0\nINSERT\n  5\n22\n330\n1F\n100\nAcDbEntity\n  8\n0\n100\nAcDbBlockReference\n  2\nTABLE\n"
           " 10\n100.0\n 20\n200.0\n 30\n0.0\n 41\n2.0\n 42\n2.0\n 43\n2.0\n 50\n180.0\n";
    out += end;
    return out;
}

std::filesystem::path writeDrawing(bool block)
{
    const std::string model = bench::tableDrawing();
    auto path = std::filesystem::temp_directory_path() /
                (std::string("qorvel-bench-1000x50-") + (block ? "insert" : "model") + ".dxf");
    std::ofstream(path, std::ios::binary) << (block ? asBlock(model) : model);
    return path;
}

void capture(benchmark::State& state, bool block)
{
    const std::filesystem::path path = writeDrawing(block);
    std::size_t texts = 0;
    for (auto _ : state) {
        TableData data;
        StringGrid grid;
        if (bench::captureWholeDrawing(path, data, grid) != CommandOutcome::Completed)
            state.SkipWithError("the capture stopped");
        texts = data.textList.size();
        if (grid.rowCount() != bench::kTableRows + 1 || grid.colCount() != bench::kTableCols + 1)
            state.SkipWithError("the table was not found whole");
    }
    state.counters["texts"] = static_cast<double>(texts);
}

void BM_CaptureTableInModelSpace(benchmark::State& state) { capture(state, false); }
void BM_CaptureTableAsOneInsert(benchmark::State& state) { capture(state, true); }

BENCHMARK(BM_CaptureTableInModelSpace)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_CaptureTableAsOneInsert)->Unit(benchmark::kMillisecond)->MinTime(2.0);

}  // namespace

BENCHMARK_MAIN();
