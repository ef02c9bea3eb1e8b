// Copy, paste, cut and undo over all cells of a 1 000 x 50 table.
#include "grid/ClipboardCommands.h"
#include "grid/GridOps.h"

#include <benchmark/benchmark.h>

#include <string>

namespace {

using namespace qorvel;

constexpr int kRows = 1000;
constexpr int kCols = 50;

// Holds the clipboard text in memory, so copy and paste never leave the process and BM_Copy can
// read the copied size.
class MemoryClipboard : public Clipboard {
public:
    void setText(const std::u16string& text) override { content = text; }
    std::u16string text() override { return content; }
    std::u16string content;
};

// Keeps only the log and drops messages; undo does nothing, so a benchmark measures the commands
// alone.
class QuietWindow : public ClipboardWindow {
public:
    void replaceLog(const std::u16string& text) override { log = text; }
    void showMessage(const std::u16string&) override {}
    void undo() override {}
    std::u16string log;
};

struct Table {
    // Row 0 and column 0 are left empty, and cells 1..kCols by 1..kRows are filled; setCell and
    // setObject take the column first. The object number is r * kCols + c.
    Table() : grid(kCols + 1, kRows + 1), snapshot(kCols + 1, kRows + 1), commands(clipboard, window, undoRect)
    {
        for (int r = 1; r <= kRows; ++r)
            for (int c = 1; c <= kCols; ++c) {
                const std::string label = std::string("R").append(std::to_string(r)).append("C").append(std::to_string(c));
                // Widens the ASCII label one char at a time onto the prefix, giving e.g. 表R1C1.
                grid.setCell(c, r, std::u16string(u"表").append(label.begin(), label.end()));
                grid.setObject(c, r, r * kCols + c);
            }
        selectAll();
    }
    // Selects every filled cell, from (1, 1) to (kCols, kRows).
    void selectAll() { grid.setSelection({1, 1, kCols, kRows}); }

    StringGrid grid;
    StringGrid snapshot;
    GridRect undoRect;
    MemoryClipboard clipboard;
    QuietWindow window;
    // Declared after clipboard, window and undoRect, so the members handed to its constructor
    // already exist.
    ClipboardCommands commands;
};

void BM_Copy(benchmark::State& state)
{
    Table t;
    for (auto _ : state) {
        t.commands.copySelection(t.grid);
        benchmark::DoNotOptimize(t.clipboard.content.data());
    }
    state.counters["chars"] = double(t.clipboard.content.size());
}

void BM_PasteBack(benchmark::State& state)
{
    Table t;
    // Copies once before the loop, so every iteration pastes the same text over the same
    // selection.
    t.commands.copySelection(t.grid);
    for (auto _ : state) t.commands.pasteClipboard(t.grid, t.snapshot);
}

void BM_Cut(benchmark::State& state)
{
    Table t;
    const StringGrid full = t.grid;
    for (auto _ : state) {
        t.commands.copySelection(t.grid);
        t.commands.cutSelection(t.grid, t.snapshot);
        // Restoring the full grid and the selection is left out of the timing, so each cut starts
        // from a filled table.
        state.PauseTiming();
        t.grid = full;
        t.selectAll();
        state.ResumeTiming();
    }
}

void BM_Undo(benchmark::State& state)
{
    Table t;
    // A first cut fills snapshot and undoRect for undo; each later cut, untimed, refills them for
    // the next undo.
    t.commands.cutSelection(t.grid, t.snapshot);
    for (auto _ : state) {
        undoGrid(t.grid, t.snapshot, t.undoRect);
        state.PauseTiming();
        t.commands.cutSelection(t.grid, t.snapshot);
        state.ResumeTiming();
    }
}

BENCHMARK(BM_Copy)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PasteBack)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Cut)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Undo)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
