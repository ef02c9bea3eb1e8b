// Opens a generated 1000 x 50 table (50 000 TEXT, R2010, about 8.6 MB) and
// reads every entity the capture reads, through the host interfaces.
// Reports the time per run and the peak heap during a run against the file size.

#include "host/dxf/DxfHostLink.h"
#include "host/dxf/DxfPick.h"

#include "TableDrawing.h"

#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <malloc.h>
#include <new>
#include <string>

namespace {

// heapNow is the usable bytes now allocated through the replaced operator new; heapPeak is the
// highest value of heapNow since it was last reset.
std::atomic<std::size_t> heapNow{0};
std::atomic<std::size_t> heapPeak{0};

// Counts malloc_usable_size, which may exceed the requested size. compare_exchange_weak reloads
// peak whenever it fails, so the loop stops once the stored peak is at least now.
void counted(void* p)
{
    std::size_t now = heapNow += malloc_usable_size(p);
    std::size_t peak = heapPeak.load();
    while (now > peak && !heapPeak.compare_exchange_weak(peak, now)) {}
}

}  // namespace

// A zero-byte request is given 1 byte so a non-null pointer comes back; a failed malloc throws
// bad_alloc instead of returning null.
void* operator new(std::size_t size)
{
    void* p = std::malloc(size ? size : 1);
    if (!p) throw std::bad_alloc();
    counted(p);
    return p;
}

// GCC takes the free below for a mismatch with the new above; both are ours.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void operator delete(void* p) noexcept
{
    if (!p) return;
    // Subtracts the same usable size that new added, so each freed block takes heapNow back down
    // by exactly what its allocation added.
    heapNow -= malloc_usable_size(p);
    std::free(p);
}

void operator delete(void* p, std::size_t) noexcept
{
    // The sized form forwards, so both deletes update the count.
    operator delete(p);
}

namespace {

using namespace qorvel;

// The file sits at a fixed name in the temp directory and is rewritten on every call.
std::filesystem::path generateTable(bool shiftJis)
{
    auto path = std::filesystem::temp_directory_path()
                / (shiftJis ? "qorvel-bench-table-1000x50-sjis.dxf" : "qorvel-bench-table-1000x50.dxf");
    std::ofstream(path, std::ios::binary) << bench::tableDrawing(shiftJis ? bench::TableEncoding::shiftJis
                                                                          : bench::TableEncoding::utf8);
    return path;
}

// records counts one per line or text, and for a polyline one per vertex plus one if closed: a
// closed polyline with 8 coordinates gives 4 + 1 = 5.
void capture(HostDocument& document, std::size_t& records)
{
    auto selection = document.getActiveSelection();
    selection->clearSelection();
    selection->selectOnScreen({0}, {u"TEXT,*LINE"});
    std::int32_t count = selection->getCount();
    for (std::int32_t i = 0; i < count; ++i) {
        auto entity = selection->getItem(i);
        std::u16string name = entity->getObjectName();
        if (name == u"AcDbPolyline") {
            auto polyline = entity->queryPolyline();
            records += polyline->getCoordinates().size() / 2 + polyline->getClosed();
        } else if (name == u"AcDbLine") {
            auto line = entity->queryLine();
            benchmark::DoNotOptimize(line->getStartPoint());
            benchmark::DoNotOptimize(line->getEndPoint());
            ++records;
        } else if (name == u"AcDbText") {
            auto text = entity->queryText();
            std::int32_t code = text->getAlignment();
            benchmark::DoNotOptimize(text->getObjectId());
            benchmark::DoNotOptimize(text->getTextString());
            // Alignment code 1 reads the insertion point; any other code reads the alignment
            // point.
            benchmark::DoNotOptimize(code == 1 ? text->getInsertionPoint() : text->getAlignmentPoint());
            ++records;
        }
    }
}

void reportMemory(benchmark::State& state, const std::filesystem::path& path, std::size_t peak)
{
    const auto fileSize = static_cast<double>(std::filesystem::file_size(path));
    state.counters["file_MB"] = fileSize / 1e6;
    state.counters["peak_heap_MB"] = static_cast<double>(peak) / 1e6;
    // Peak heap divided by file size: a 20 MB peak on an 8.6 MB file reports 2.33.
    state.counters["peak_per_file"] = static_cast<double>(peak) / fileSize;
}

void openAndCapture(benchmark::State& state, bool shiftJis)
{
    const std::filesystem::path path = generateTable(shiftJis);
    std::size_t peak = 0;
    std::size_t records = 0;
    for (auto _ : state) {
        // heapPeak is reset to the current heap, so heapPeak - before is this run's highest
        // growth; peak keeps the largest growth over all runs.
        std::size_t before = heapNow.load();
        heapPeak = before;
        auto drawing = DxfDrawing::open(path.string());
        DxfHostLink link(*drawing, [](const DxfDrawing& d, const EntityFilter& f) { return pickAll(d, f); });
        auto document = link.connect()->getActiveDocument();
        records = 0;
        capture(*document, records);
        peak = std::max(peak, heapPeak.load() - before);
    }
    reportMemory(state, path, peak);
    state.counters["records"] = static_cast<double>(records);
}

void BM_OpenAndCaptureTable(benchmark::State& state) { openAndCapture(state, false); }
void BM_OpenAndCaptureShiftJisTable(benchmark::State& state) { openAndCapture(state, true); }

// The validating pass alone, for comparison with the whole capture.
void BM_OpenOnly(benchmark::State& state)
{
    const std::filesystem::path path = generateTable(false);
    std::size_t peak = 0;
    for (auto _ : state) {
        std::size_t before = heapNow.load();
        heapPeak = before;
        auto drawing = DxfDrawing::open(path.string());
        // Using the model space size keeps the open from being optimized away.
        benchmark::DoNotOptimize(drawing->modelSpace().size());
        peak = std::max(peak, heapPeak.load() - before);
    }
    reportMemory(state, path, peak);
}

BENCHMARK(BM_OpenAndCaptureTable)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_OpenAndCaptureShiftJisTable)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_OpenOnly)->Unit(benchmark::kMillisecond)->MinTime(2.0);

}  // namespace

BENCHMARK_MAIN();
