// qorvel-table export (finding the table, and with --all as one grid of every
// rule), and apply with 1 000 changed cells, on a drawing of a 1 000 x 50
// table: 1 001 horizontal and 51 vertical lines, 50 000 texts.

#include "cli/ApplyCommand.h"
#include "cli/ExportCommand.h"

#include "TableDrawing.h"

#include <benchmark/benchmark.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;
using namespace qorvel;
using namespace qorvel::bench;

namespace {

void writeFile(const fs::path& path, const std::string& bytes)
{
    std::ofstream(path, std::ios::binary) << bytes;
}

// The exported table with 1 000 cells changed, one in every row.
std::string editedTable()
{
    std::string tsv;
    for (int r = 0; r < kTableRows; ++r) {
        for (int c = 0; c < kTableCols; ++c) {
            if (c > 0) tsv += '\t';
            tsv += tableCellText(r, c);
            if (c == r % kTableCols) tsv += "改";
        }
        tsv += "\r\n";
    }
    return tsv;
}

struct Files {
    fs::path dir = fs::temp_directory_path() / ("qorvel-table-bench-" + std::to_string(::getpid()));
    fs::path drawing = dir / "table.dxf";
    fs::path tsv = dir / "edited.tsv";
    fs::path out = dir / "out.dxf";

    Files()
    {
        fs::create_directories(dir);
        writeFile(drawing, tableDrawing());
        writeFile(tsv, editedTable());
    }
    ~Files() { fs::remove_all(dir); }
};

Files& files()
{
    static Files instance;
    return instance;
}

// --all: every rule and text as one grid, without looking for tables.
void exportTable(benchmark::State& state, const std::vector<std::string>& options)
{
    const Files& f = files();
    std::vector<std::string> args{f.drawing.string()};
    args.insert(args.end(), options.begin(), options.end());
    for (auto _ : state) {
        std::ostringstream out;
        std::ostringstream err;
        if (runExportCommand(args, out, err) != 0) {
            state.SkipWithError(err.str().c_str());
            break;
        }
        benchmark::DoNotOptimize(out.str().size());
    }
}

void Export(benchmark::State& state) { exportTable(state, {}); }
void ExportAll(benchmark::State& state) { exportTable(state, {"--all"}); }

void Apply(benchmark::State& state)
{
    const Files& f = files();
    std::istringstream in;
    for (auto _ : state) {
        std::ostringstream out;
        std::ostringstream err;
        if (runApplyCommand({f.drawing.string(), f.tsv.string(), "-o", f.out.string()}, in, out, err) != 0) {
            state.SkipWithError(err.str().c_str());
            break;
        }
    }
}

}  // namespace

BENCHMARK(Export)->Unit(benchmark::kMillisecond);
BENCHMARK(ExportAll)->Unit(benchmark::kMillisecond);
BENCHMARK(Apply)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
