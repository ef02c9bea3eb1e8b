// qorvel-table export, and apply with 1 000 changed cells, on a drawing of a
// 1 000 x 50 table: 51 vertical and 1 001 horizontal lines, 50 000 texts.

#include "cli/ApplyCommand.h"
#include "cli/ExportCommand.h"

#include <benchmark/benchmark.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>

namespace fs = std::filesystem;
using namespace qorvel;

namespace {

constexpr int kRows = 1000;
constexpr int kCols = 50;

// The header, tables and objects of a small drawing ezdxf wrote, around
// entities of our own.
const fs::path kTemplate = fs::path(__FILE__).parent_path().parent_path() / "tests/host_dxf/fixtures/r2010_lf.dxf";

std::string readFile(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    if (!in) throw std::runtime_error("cannot read " + path.string());
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

void writeFile(const fs::path& path, const std::string& bytes)
{
    std::ofstream(path, std::ios::binary) << bytes;
}

std::string cellText(int r, int c) { return "R" + std::to_string(r) + "C" + std::to_string(c); }

std::string tableEntities()
{
    std::ostringstream out;
    unsigned handle = 0x1000;
    auto head = [&](const char* type, const char* subclass) {
        out << "  0\n" << type << "\n  5\n" << std::hex << std::uppercase << handle++ << std::dec
            << "\n330\n17\n100\nAcDbEntity\n  8\n0\n100\n" << subclass << "\n";
    };
    auto line = [&](double x1, double y1, double x2, double y2) {
        head("LINE", "AcDbLine");
        out << " 10\n" << x1 << "\n 20\n" << y1 << "\n 30\n0.0\n 11\n" << x2 << "\n 21\n" << y2 << "\n 31\n0.0\n";
    };
    for (int c = 0; c <= kCols; ++c) line(c * 30, 0, c * 30, -8 * kRows);
    for (int r = 0; r <= kRows; ++r) line(0, -8 * r, 30 * kCols, -8 * r);
    for (int r = 0; r < kRows; ++r)
        for (int c = 0; c < kCols; ++c) {
            head("TEXT", "AcDbText");
            out << " 10\n" << c * 30 + 2 << "\n 20\n" << -8 * r - 6 << "\n 30\n0.0\n 40\n2.5\n  1\n"
                << cellText(r, c) << "\n100\nAcDbText\n";
        }
    return out.str();
}

std::string tableDrawing()
{
    const std::string text = readFile(kTemplate);
    const std::size_t seed = text.find("$HANDSEED\n  5\n");
    const std::size_t seedValue = seed + std::string("$HANDSEED\n  5\n").size();
    const std::size_t seedEnd = text.find('\n', seedValue);
    const std::size_t entities = text.find("ENTITIES\n");
    const std::size_t first = entities + std::string("ENTITIES\n").size();
    const std::size_t end = text.find("  0\nENDSEC\n", first);
    if (seed == std::string::npos || entities == std::string::npos || end == std::string::npos)
        throw std::runtime_error("unexpected template " + kTemplate.string());
    return text.substr(0, seedValue) + "FFFFF" + text.substr(seedEnd, first - seedEnd) + tableEntities() +
           text.substr(end);
}

// The exported table with 1 000 cells changed, one in every row.
std::string editedTable()
{
    std::string tsv;
    for (int r = 0; r < kRows; ++r) {
        for (int c = 0; c < kCols; ++c) {
            if (c > 0) tsv += '\t';
            tsv += cellText(r, c);
            if (c == r % kCols) tsv += "*";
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

void Export(benchmark::State& state)
{
    const Files& f = files();
    for (auto _ : state) {
        std::ostringstream out;
        std::ostringstream err;
        if (runExportCommand({f.drawing.string()}, out, err) != 0) {
            state.SkipWithError(err.str().c_str());
            break;
        }
        benchmark::DoNotOptimize(out.str().size());
    }
}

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
BENCHMARK(Apply)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
