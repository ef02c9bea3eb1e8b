// The register of a drawing set: 100 sheets of about 1 MB each (half R2018
// in UTF-8, half R2000 in Shift-JIS), each an A3 frame with a title block in
// its corner, a parts list and a drawing area of 3 800 lines, 2 500 texts
// and 1 900 circles. Reports the whole `qorvel-table register` on every core
// (the target: 5 s for the set on this machine) and one sheet read on one
// thread, for the speed-up; both as wall time and as the CPU time of every
// thread of the process, which tells what the set costs on a busy machine.

#include "cli/RegisterCommand.h"
#include "sheets/SheetReading.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <thread>

using namespace qorvel;
namespace fs = std::filesystem;

namespace {

constexpr int kSheets = 100;

std::string number(double v)
{
    char text[32];
    std::snprintf(text, sizeof text, "%.4f", v);
    return text;
}

class SheetWriter {
public:
    explicit SheetWriter(bool shiftJis) : shiftJis_(shiftJis)
    {
        out_ += "  0\nSECTION\n  2\nHEADER\n  9\n$ACADVER\n  1\n";
        out_ += shiftJis ? "AC1015" : "AC1032";
        out_ += "\n  9\n$DWGCODEPAGE\n  3\nANSI_932\n  9\n$HANDSEED\n  5\nFFFFF\n  0\nENDSEC\n"
                "  0\nSECTION\n  2\nENTITIES\n";
    }

    void line(double x1, double y1, double x2, double y2)
    {
        head("LINE", "AcDbLine");
        out_ += " 10\n" + number(x1) + "\n 20\n" + number(y1) + "\n 30\n0.0\n 11\n" + number(x2) + "\n 21\n" +
                number(y2) + "\n 31\n0.0\n";
    }

    // utf8 and its Shift-JIS bytes alike: the drawing's code page decides.
    void text(double x, double y, const std::string& utf8, const std::string& shiftJis)
    {
        head("TEXT", "AcDbText");
        out_ += " 10\n" + number(x) + "\n 20\n" + number(y) + "\n 30\n0.0\n 40\n2.5\n  1\n" +
                (shiftJis_ ? shiftJis : utf8) + "\n100\nAcDbText\n";
    }

    void circle(double x, double y, double r)
    {
        head("CIRCLE", "AcDbCircle");
        out_ += " 10\n" + number(x) + "\n 20\n" + number(y) + "\n 30\n0.0\n 40\n" + number(r) + "\n";
    }

    std::string finish() { return out_ + "  0\nENDSEC\n  0\nEOF\n"; }

private:
    void head(const char* type, const char* subclass)
    {
        char h[16];
        std::snprintf(h, sizeof h, "%X", handle_++);
        out_ += std::string("  0\n") + type + "\n  5\n" + h + "\n330\n1F\n100\nAcDbEntity\n  8\n0\n100\n" + subclass + "\n";
    }

    bool shiftJis_;
    std::string out_;
    unsigned handle_ = 0x100;
};

std::string sheet(int k)
{
    SheetWriter w(k % 2 == 1);
    std::mt19937 random(static_cast<unsigned>(k));
    std::uniform_real_distribution<double> x(15, 375);
    std::uniform_real_distribution<double> y(70, 255);
    std::uniform_real_distribution<double> length(2, 30);
    for (const auto& [a, b] : {std::pair{0, 1}, {1, 2}, {2, 3}, {3, 0}}) {
        const double corners[4][2] = {{0, 0}, {420, 0}, {420, 297}, {0, 297}};
        w.line(corners[a][0], corners[a][1], corners[b][0], corners[b][1]);
    }
    // The title block in the corner, on the frame's rules: 図面番号 | value | 日付 | value ...
    const double cols[] = {250, 275, 335, 360, 420};
    const double rows[] = {40, 30, 20, 10, 0};
    w.line(cols[0], rows[0], cols[4], rows[0]);
    for (int r = 1; r < 4; ++r) w.line(cols[0], rows[r], cols[4], rows[r]);
    for (int c = 0; c < 4; ++c) w.line(cols[c], rows[0], cols[c], rows[4]);
    const char* labels[][2] = {{"図面番号", "\x90\x7D\x96\xCA\x94\xD4\x8D\x86"}, {"日付", "\x93\xFA\x95\x74"},
                               {"設計", "\x90\xDD\x8C\x76"}, {"照査", "\x8F\xC6\x8D\xB8"},
                               {"縮尺", "\x8F\x6B\x8E\xDA"}, {"改訂", "\x89\xFC\x92\xF9"}};
    for (int f = 0; f < 6; ++f) {
        const double left = cols[(f % 2) * 2];
        const double bottom = rows[f / 2 + 1];
        w.text(left + 1.5, bottom + 3, labels[f][0], labels[f][1]);
        const std::string value = std::string(f == 0 ? "D-" : "A").append(std::to_string(f == 0 ? k : f));
        w.text(left + 26.5, bottom + 3, value, value);
    }
    // The drawing area: lines at every angle, many crossing, texts and circles.
    for (int n = 0; n < 3800; ++n) {
        const double x0 = x(random);
        const double y0 = y(random);
        const double d = length(random);
        if (n % 3 == 0)
            w.line(x0, y0, x0 + d, y0);
        else if (n % 3 == 1)
            w.line(x0, y0, x0, y0 + d);
        else
            w.line(x0, y0, x0 + d, y0 + d / 2);
    }
    for (int n = 0; n < 2500; ++n) {
        const std::string count = std::to_string(n);
        w.text(x(random), y(random), std::string("寸法").append(count), std::string("\x90\xA1\x96\x40").append(count));
    }
    for (int n = 0; n < 1900; ++n) w.circle(x(random), y(random), length(random) / 4);
    return w.finish();
}

// The set, written once per run of the program.
const fs::path& drawingSet()
{
    static const fs::path folder = [] {
        const fs::path where = fs::temp_directory_path() / "qorvel-register-bench";
        fs::remove_all(where);
        fs::create_directories(where);
        for (int k = 1; k <= kSheets; ++k) {
            char name[32];
            std::snprintf(name, sizeof name, "S-%03d.dxf", k);
            std::ofstream(where / name, std::ios::binary) << sheet(k);
        }
        return where;
    }();
    return folder;
}

void RegisterOfTheSet(benchmark::State& state)
{
    const fs::path& folder = drawingSet();
    const std::string output = (folder / "set.csv").string();
    std::uintmax_t bytes = 0;
    for (const auto& entry : fs::directory_iterator(folder))
        if (entry.path().extension() == ".dxf") bytes += entry.file_size();
    for (auto _ : state) {
        std::ostringstream out;
        std::ostringstream err;
        if (runRegisterCommand({folder.string(), "-o", output}, out, err) != 0) state.SkipWithError(err.str().c_str());
    }
    state.counters["sheets"] = kSheets;
    state.counters["MB"] = static_cast<double>(bytes) / 1e6;
    state.counters["threads"] = std::thread::hardware_concurrency();
}

void OneSheetOnOneThread(benchmark::State& state)
{
    const fs::path path = drawingSet() / "S-001.dxf";
    const FieldLabels labels;
    SheetOptions options;
    options.encoding.undeclared = 932;
    for (auto _ : state) benchmark::DoNotOptimize(readSheet(path, labels, options).fields.fields.size());
    state.counters["MB"] = static_cast<double>(fs::file_size(path)) / 1e6;
}

}  // namespace

BENCHMARK(RegisterOfTheSet)->Unit(benchmark::kSecond)->Iterations(3)->MeasureProcessCPUTime()->UseRealTime();
BENCHMARK(OneSheetOnOneThread)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->UseRealTime();
BENCHMARK_MAIN();
