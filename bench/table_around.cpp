// The table around a click on an A1 sheet of 10 000 entities drawn at 1:50:
// a double frame with zone marks, the title block in its corner sharing the
// frame's lines, and a drawing area of 2 400 boxes, 200 lines ending on the
// frame and 1 000 notes. Measured: making the locator (the pick view does it
// once when it opens; --at once per run) and the click itself. Then a table
// of 150 x 150 and of 1 000 x 1 000 cells, each with its text: a click in
// its corner takes the whole of it.

#include "table/TableAround.h"

#include <benchmark/benchmark.h>

#include <map>

using namespace qorvel;

namespace {

struct Sheet {
    std::vector<TQorvelLine> lines;
    std::vector<TQorvelText> texts;
};

Sheet sheet()
{
    Sheet s;
    auto line = [&](double x1, double y1, double x2, double y2) { s.lines.push_back(TQorvelLine{{x1, y1, 0}, {x2, y2, 0}}); };
    auto rect = [&](double l, double b, double r, double t) {
        line(l, b, r, b);
        line(r, b, r, t);
        line(r, t, l, t);
        line(l, t, l, b);
    };
    auto text = [&](double x, double y) {
        TQorvelText t;
        t.base = {x, y, 0};
        t.sText = u"注記";
        t.code = 1;
        s.texts.push_back(t);
    };
    rect(0, 0, 42000, 29700);
    rect(1000, 1000, 41000, 28700);
    for (double x = 5000; x < 42000; x += 5000) line(x, 0, x, 1000);
    // The title block in the bottom-right corner.
    const double x0 = 32000, y0 = 1000;
    line(x0, y0 + 3000, 40980, y0 + 3000);
    for (double x : {0.0, 1500.0}) line(x0 + x, y0, x0 + x, y0 + 3000);
    for (double y : {1000.0, 2000.0}) line(x0 + 1500, y0 + y, 41000, y0 + y);
    for (double x : {3000.0, 4000.0, 4500.0, 6500.0}) line(x0 + x, y0, x0 + x, y0 + 1000);
    for (double y : {300.0, 1300.0, 2300.0}) text(x0 + 1700, y0 + y);
    // The drawing area.
    for (int i = 0; i < 60; ++i)
        for (int j = 0; j < 40; ++j) rect(2000 + 480 * i, 5000 + 500 * j, 2300 + 480 * i, 5300 + 500 * j);
    for (int i = 0; i < 200; ++i) line(1000, 5000 + 100 * i + 50, 1800, 5000 + 100 * i + 50);
    for (int i = 0; i < 1000; ++i) text(2100 + 28 * i, 4500);
    return s;
}

const Sheet& theSheet()
{
    static const Sheet s = sheet();
    return s;
}

void makeLocator(benchmark::State& state)
{
    const Sheet& s = theSheet();
    for (auto _ : state) benchmark::DoNotOptimize(TableLocator(s.lines, s.texts, 0.1));
    state.counters["entities"] = static_cast<double>(s.lines.size() + s.texts.size());
}

void clickInTheTitleBlock(benchmark::State& state)
{
    const Sheet& s = theSheet();
    const TableLocator locator(s.lines, s.texts, 0.1);
    for (auto _ : state) {
        const std::optional<TableAround> table = locator.around(37000, 1500);
        if (!table || table->texts.size() != 3) state.SkipWithError("the title block was not found");
        benchmark::DoNotOptimize(table);
    }
}

void atAPointFromScratch(benchmark::State& state)
{
    const Sheet& s = theSheet();
    for (auto _ : state) benchmark::DoNotOptimize(TableLocator(s.lines, s.texts, 0.1).around(37000, 1500));
}

Sheet largeTable(int side)
{
    Sheet s;
    for (int k = 0; k <= side; ++k) {
        s.lines.push_back(TQorvelLine{{k * 20.0, 0, 0}, {k * 20.0, side * 8.0, 0}});
        s.lines.push_back(TQorvelLine{{0, k * 8.0, 0}, {side * 20.0, k * 8.0, 0}});
    }
    s.texts.reserve(static_cast<std::size_t>(side) * side);
    for (int r = 0; r < side; ++r)
        for (int c = 0; c < side; ++c) {
            TQorvelText t;
            t.base = {c * 20.0 + 1, r * 8.0 + 2, 0};
            t.code = 1;
            s.texts.push_back(t);
        }
    return s;
}

const Sheet& theLargeTable(int side)
{
    static std::map<int, Sheet> made;
    auto found = made.find(side);
    if (found == made.end()) found = made.emplace(side, largeTable(side)).first;
    return found->second;
}

void makeLocatorOfALargeTable(benchmark::State& state)
{
    const Sheet& s = theLargeTable(static_cast<int>(state.range(0)));
    for (auto _ : state) benchmark::DoNotOptimize(TableLocator(s.lines, s.texts, 0.1));
}

void clickInALargeTable(benchmark::State& state)
{
    const Sheet& s = theLargeTable(static_cast<int>(state.range(0)));
    const TableLocator locator(s.lines, s.texts, 0.1);
    for (auto _ : state) {
        const std::optional<TableAround> table = locator.around(10, 4);
        if (!table || table->texts.size() != s.texts.size()) state.SkipWithError("the table was not found whole");
        benchmark::DoNotOptimize(table);
    }
    state.counters["cells"] = static_cast<double>(s.texts.size());
}

}  // namespace

BENCHMARK(makeLocator)->Unit(benchmark::kMillisecond);
BENCHMARK(clickInTheTitleBlock)->Unit(benchmark::kMillisecond);
BENCHMARK(atAPointFromScratch)->Unit(benchmark::kMillisecond);
BENCHMARK(makeLocatorOfALargeTable)->Arg(150)->Arg(1000)->Unit(benchmark::kMillisecond);
BENCHMARK(clickInALargeTable)->Arg(150)->Arg(1000)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
