// Opens a generated 1000 x 50 table (50 000 TEXT, R2010, about 8.6 MB) and
// reads every entity the capture reads, through the host interfaces.
// Reports the time per run and the peak heap during a run against the file size.

#include "host/dxf/DxfHostLink.h"
#include "host/dxf/DxfPick.h"

#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <malloc.h>
#include <new>
#include <string>

namespace {

std::atomic<std::size_t> heapNow{0};
std::atomic<std::size_t> heapPeak{0};

void counted(void* p)
{
    std::size_t now = heapNow += malloc_usable_size(p);
    std::size_t peak = heapPeak.load();
    while (now > peak && !heapPeak.compare_exchange_weak(peak, now)) {}
}

}  // namespace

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
    heapNow -= malloc_usable_size(p);
    std::free(p);
}

void operator delete(void* p, std::size_t) noexcept
{
    operator delete(p);
}

namespace {

using namespace qorvel;

constexpr int rows = 1000;
constexpr int cols = 50;
constexpr double cellWidth = 30.0;
constexpr double cellHeight = 8.0;

std::string number(double v)
{
    char text[32];
    std::snprintf(text, sizeof text, "%.4f", v);
    return text;
}

void line(std::string& out, unsigned& handle, double x1, double y1, double x2, double y2)
{
    char h[16];
    std::snprintf(h, sizeof h, "%X", handle++);
    out += "  0\nLINE\n  5\n" + std::string(h) + "\n330\n1F\n100\nAcDbEntity\n  8\nRULES\n100\nAcDbLine\n 10\n" + number(x1)
           + "\n 20\n" + number(y1) + "\n 30\n0.0\n 11\n" + number(x2) + "\n 21\n" + number(y2) + "\n 31\n0.0\n";
}

std::filesystem::path generateTable()
{
    std::string out;
    out.reserve(9 << 20);
    out += "  0\nSECTION\n  2\nHEADER\n  9\n$ACADVER\n  1\nAC1024\n  9\n$DWGCODEPAGE\n  3\nANSI_932\n"
           "  9\n$HANDSEED\n  5\nFFFFF\n  0\nENDSEC\n  0\nSECTION\n  2\nENTITIES\n";
    unsigned handle = 0x100;
    for (int r = 0; r <= rows; ++r) line(out, handle, 0, -r * cellHeight, cols * cellWidth, -r * cellHeight);
    for (int c = 0; c <= cols; ++c) line(out, handle, c * cellWidth, 0, c * cellWidth, -rows * cellHeight);
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < cols; ++c) {
            char h[16];
            std::snprintf(h, sizeof h, "%X", handle++);
            double x = c * cellWidth + 1.5, y = -(r + 1) * cellHeight + 2.0;
            out += "  0\nTEXT\n  5\n" + std::string(h) + "\n330\n1F\n100\nAcDbEntity\n  8\nTEXTS\n100\nAcDbText\n 10\n"
                   + number(x) + "\n 20\n" + number(y) + "\n 30\n0.0\n 40\n2.5\n  1\n品番" + std::to_string(r * cols + c)
                   + "号\n";
            if (c % 2) {
                out += " 72\n     1\n 11\n" + number(x + 13.5) + "\n 21\n" + number(y + 2.0) + "\n 31\n0.0\n"
                       + "100\nAcDbText\n 73\n     2\n";
            } else {
                out += "100\nAcDbText\n";
            }
        }
    out += "  0\nENDSEC\n  0\nEOF\n";
    auto path = std::filesystem::temp_directory_path() / "qorvel-bench-table-1000x50.dxf";
    std::ofstream(path, std::ios::binary) << out;
    return path;
}

void capture(const DxfDrawing& drawing, HostDocument& document, std::size_t& records)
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
            benchmark::DoNotOptimize(code == 1 ? text->getInsertionPoint() : text->getAlignmentPoint());
            ++records;
        }
    }
    (void)drawing;
}

void BM_OpenAndCaptureTable(benchmark::State& state)
{
    static const std::filesystem::path path = generateTable();
    const auto fileSize = static_cast<double>(std::filesystem::file_size(path));
    std::size_t peak = 0;
    std::size_t records = 0;
    for (auto _ : state) {
        std::size_t before = heapNow.load();
        heapPeak = before;
        auto drawing = DxfDrawing::open(path.string());
        DxfHostLink link(*drawing, [](const DxfDrawing& d, const EntityFilter& f) { return pickAll(d, f); });
        auto document = link.connect()->getActiveDocument();
        records = 0;
        capture(*drawing, *document, records);
        peak = std::max(peak, heapPeak.load() - before);
    }
    state.counters["file_MB"] = fileSize / 1e6;
    state.counters["peak_heap_MB"] = static_cast<double>(peak) / 1e6;
    state.counters["peak_per_file"] = static_cast<double>(peak) / fileSize;
    state.counters["records"] = static_cast<double>(records);
}

BENCHMARK(BM_OpenAndCaptureTable)->Unit(benchmark::kMillisecond)->MinTime(2.0);

}  // namespace

BENCHMARK_MAIN();
