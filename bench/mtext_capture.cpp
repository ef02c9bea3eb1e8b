// The whole capture ("取得" through the DXF host: open, pick, read, find the
// table, fill the grid) of a generated 1000 x 50 table whose cells are
// MTEXT with font and height codes and two paragraphs, against the same
// table in single TEXTs and in pairs of TEXTs (two lines a cell). Run by
// hand: build/bench/mtext_capture; compare the CPU column on a busy machine.

#include "CaptureWholeDrawing.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

using namespace qorvel;

// The same dimensions as the table in TableDrawing.h.
constexpr int rows = 1000;
constexpr int cols = 50;
constexpr double cellWidth = 30.0;
constexpr double cellHeight = 8.0;

enum class Cells { MText, Text, TwoTexts };

std::string number(double v)
{
    char text[32];
    std::snprintf(text, sizeof text, "%.4f", v);
    return text;
}

// Puts every entity on layer 0. The handle is taken by reference, so one counter numbers all the
// entities of a drawing.
std::string entityHead(const char* type, unsigned& handle, const char* subclass)
{
    char h[16];
    std::snprintf(h, sizeof h, "%X", handle++);
    return std::string("  0\n") + type + "\n  5\n" + h + "\n330\n1F\n100\nAcDbEntity\n  8\n0\n100\n" + subclass + "\n";
}

// A single TEXT with only an insertion point and no alignment groups.
std::string text(unsigned& handle, double x, double y, const std::string& s)
{
    return entityHead("TEXT", handle, "AcDbText") + " 10\n" + number(x) + "\n 20\n" + number(y) +
           "\n 30\n0.0\n 40\n2.5\n  1\n" + s + "\n100\nAcDbText\n";
}

std::filesystem::path generateTable(Cells cells)
{
    std::string out;
    // Reserves 12 MiB up front.
    out.reserve(12 << 20);
    // The header names no code page, and the texts are written in UTF-8.
    out += "  0\nSECTION\n  2\nHEADER\n  9\n$ACADVER\n  1\nAC1024\n  9\n$HANDSEED\n  5\nFFFFF\n  0\nENDSEC\n"
           "  0\nSECTION\n  2\nENTITIES\n";
    unsigned handle = 0x100;
    for (int r = 0; r <= rows; ++r)
        out += entityHead("LINE", handle, "AcDbLine") + " 10\n0.0\n 20\n" + number(-r * cellHeight) + "\n 30\n0.0\n 11\n" +
               number(cols * cellWidth) + "\n 21\n" + number(-r * cellHeight) + "\n 31\n0.0\n";
    for (int c = 0; c <= cols; ++c)
        out += entityHead("LINE", handle, "AcDbLine") + " 10\n" + number(c * cellWidth) + "\n 20\n0.0\n 30\n0.0\n 11\n" +
               number(c * cellWidth) + "\n 21\n" + number(-rows * cellHeight) + "\n 31\n0.0\n";
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < cols; ++c) {
            const double x = c * cellWidth + 1.5;
            // top is 1 below the cell's top rule. A single TEXT goes 3 lower; in a pair the second
            // goes 6.5 lower. For row 0 the texts land at -4.0 and -7.5, both inside the cell that
            // runs from 0 to -8.
            const double top = -r * cellHeight - 1.0;
            const std::string n = std::to_string(r * cols + c);
            switch (cells) {
            case Cells::MText:
                // The width in group 41 is 27, inside the 30-wide cell. The content sets font and
                // height codes, then \P breaks it into two paragraphs.
                out += entityHead("MTEXT", handle, "AcDbMText") + " 10\n" + number(x) + "\n 20\n" + number(top) +
                       "\n 30\n0.0\n 40\n2.5\n 41\n27.0\n 71\n     1\n  1\n{\\fMS Gothic|b0|i0|c128;\\H2.5;品番" + n +
                       "\\P号}\n";
                break;
            case Cells::Text: out += text(handle, x, top - 3.0, "品番" + n); break;
            case Cells::TwoTexts:
                out += text(handle, x, top - 3.0, "品番" + n) + text(handle, x, top - 6.5, "号");
                break;
            }
        }
    out += "  0\nENDSEC\n  0\nEOF\n";
    // Indexed by the enum value, so the names must stay in the order of Cells.
    const char* names[] = {"mtext", "text", "two-texts"};
    auto path = std::filesystem::temp_directory_path() /
                (std::string("qorvel-bench-1000x50-") + names[static_cast<int>(cells)] + ".dxf");
    std::ofstream(path, std::ios::binary) << out;
    return path;
}

void capture(benchmark::State& state, Cells cells)
{
    const std::filesystem::path path = generateTable(cells);
    std::u16string corner;
    for (auto _ : state) {
        TableData data;
        StringGrid grid;
        if (bench::captureWholeDrawing(path, data, grid) != CommandOutcome::Completed)
            state.SkipWithError("the capture stopped");
        // Keeps the bottom-right filled cell, column cols and row rows, from the last run.
        corner = grid.cell(cols, rows);
    }
    state.counters["file_MB"] = static_cast<double>(std::filesystem::file_size(path)) / 1e6;
    // The line count is one more than the number of newlines, so "a\nb" reports 2.
    state.counters["last_cell_lines"] = static_cast<double>(std::count(corner.begin(), corner.end(), u'\n') + 1);
}

void BM_CaptureMTextTable(benchmark::State& state) { capture(state, Cells::MText); }
void BM_CaptureTextTable(benchmark::State& state) { capture(state, Cells::Text); }
void BM_CaptureTwoTextsACellTable(benchmark::State& state) { capture(state, Cells::TwoTexts); }

BENCHMARK(BM_CaptureMTextTable)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_CaptureTextTable)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_CaptureTwoTextsACellTable)->Unit(benchmark::kMillisecond)->MinTime(2.0);

}  // namespace

BENCHMARK_MAIN();
