// qorvel-table export (finding the table, and with --all as one grid of every
// rule), and apply with 1 000 changed cells, on a drawing of a 1 000 x 50
// table: 1 001 horizontal and 51 vertical lines, 50 000 texts.

#include "cli/ApplyCommand.h"
#include "cli/ExportCommand.h"

#include <benchmark/benchmark.h>

#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;
using namespace qorvel;

namespace {

constexpr int kRows = 1000;
constexpr int kCols = 50;
constexpr double kCellWidth = 30.0;
constexpr double kCellHeight = 8.0;

void writeFile(const fs::path& path, const std::string& bytes)
{
    std::ofstream(path, std::ios::binary) << bytes;
}

std::string number(double v)
{
    char text[32];
    std::snprintf(text, sizeof text, "%.4f", v);
    return text;
}

std::string cellText(int r, int c) { return "品番" + std::to_string(r * kCols + c) + "号"; }

// The table the DXF host is measured on (R2010, about 8.6 MB): rules on layer
// RULES, texts on TEXTS, every other column centred on its alignment point.
std::string tableDrawing()
{
    std::string out;
    out.reserve(9 << 20);
    out += "  0\nSECTION\n  2\nHEADER\n  9\n$ACADVER\n  1\nAC1024\n  9\n$DWGCODEPAGE\n  3\nANSI_932\n"
           "  9\n$HANDSEED\n  5\nFFFFF\n  0\nENDSEC\n  0\nSECTION\n  2\nENTITIES\n";
    unsigned handle = 0x100;
    auto head = [&](const char* type, const char* layer, const char* subclass) {
        char h[16];
        std::snprintf(h, sizeof h, "%X", handle++);
        out += std::string("  0\n") + type + "\n  5\n" + h + "\n330\n1F\n100\nAcDbEntity\n  8\n" + layer + "\n100\n" +
               subclass + "\n";
    };
    auto line = [&](double x1, double y1, double x2, double y2) {
        head("LINE", "RULES", "AcDbLine");
        out += " 10\n" + number(x1) + "\n 20\n" + number(y1) + "\n 30\n0.0\n 11\n" + number(x2) + "\n 21\n" +
               number(y2) + "\n 31\n0.0\n";
    };
    for (int r = 0; r <= kRows; ++r) line(0, -r * kCellHeight, kCols * kCellWidth, -r * kCellHeight);
    for (int c = 0; c <= kCols; ++c) line(c * kCellWidth, 0, c * kCellWidth, -kRows * kCellHeight);
    for (int r = 0; r < kRows; ++r)
        for (int c = 0; c < kCols; ++c) {
            const double x = c * kCellWidth + 1.5;
            const double y = -(r + 1) * kCellHeight + 2.0;
            head("TEXT", "TEXTS", "AcDbText");
            out += " 10\n" + number(x) + "\n 20\n" + number(y) + "\n 30\n0.0\n 40\n2.5\n  1\n" + cellText(r, c) + "\n";
            if (c % 2)
                out += " 72\n     1\n 11\n" + number(x + 13.5) + "\n 21\n" + number(y + 2.0) +
                       "\n 31\n0.0\n100\nAcDbText\n 73\n     2\n";
            else
                out += "100\nAcDbText\n";
        }
    out += "  0\nENDSEC\n  0\nEOF\n";
    return out;
}

// The exported table with 1 000 cells changed, one in every row.
std::string editedTable()
{
    std::string tsv;
    for (int r = 0; r < kRows; ++r) {
        for (int c = 0; c < kCols; ++c) {
            if (c > 0) tsv += '\t';
            tsv += cellText(r, c);
            if (c == r % kCols) tsv += "改";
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
