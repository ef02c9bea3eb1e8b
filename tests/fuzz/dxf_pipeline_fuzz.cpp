// Any bytes, as a user would handle a drawing: open, pick everything,
// capture, change, empty and fill a few cells (lines added and taken away
// too), write back (which saves), open the saved file again and capture. The reader may refuse the bytes with
// DxfError; anything else must reopen and capture to exactly the grid the
// write-back wrote: every edit where the run completed, the edits before the
// cell it stopped at where it stopped, less the cells it refused.
#include "host/dxf/DxfHostLink.h"
#include "host/dxf/DxfPick.h"
#include "table/Bounds.h"
#include "table/Capture.h"
#include "table/TextBox.h"
#include "table/WriteBack.h"
#include "unicode/Utf8.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <set>
#include <string>
#include <unistd.h>

using namespace qorvel;

namespace {

// Large grids cost time and find nothing small ones do not.
constexpr int maxCells = 4096;

// Memory-backed where there is such a folder: a save syncs its file to the disk.
std::string scratchPath(const char* name)
{
    const std::filesystem::path folder = std::filesystem::is_directory("/dev/shm") ? std::filesystem::path("/dev/shm")
                                                                                 : std::filesystem::temp_directory_path();
    return (folder / ("qorvel-pipeline-" + std::to_string(::getpid()) + "-" + name)).string();
}

int sevenPerChar(const std::u16string& text) { return static_cast<int>(text.size()) * 7; }

// A window that remembers where the write-back's walk was when it ended,
// and the cells it named in the log: cells it refused and left as they were.
class QuietWindow : public TableCommandWindow {
public:
    void clearLog() override {}
    void addLogLine(const std::u16string& line) override
    {
        int r = 0;
        int c = 0;
        if (std::sscanf(toUtf8(line).c_str(), "Row= %d, Col= %d :", &r, &c) == 2) namedCells.insert({c, r});
    }
    void setStatusText(const std::u16string&) override {}
    void setStatusMessage(const std::u16string&) override {}
    void setProgressMax(int) override {}
    void setProgress(int position) override
    {
        if (position != 0 || lastCell < 0) lastCell = position;
    }
    void processPendingEvents() override {}
    void setCaption(const std::u16string&) override {}
    void bringToFront() override {}
    void showMessage(const std::u16string&) override {}
    void setWriteBackEnabled(bool) override {}
    void setUndoEnabled(bool) override {}
    std::u16string toleranceText() override { return u"0.1"; }

    int lastCell = -1;  // walk index of the last cell the walk looked at
    std::set<std::pair<int, int>> namedCells;  // column, row
};

// One drawing open with the table commands' state, as the window holds it.
struct Session {
    explicit Session(const std::string& path)
        : drawing(DxfDrawing::open(path)), link(*drawing, pickAll)
    {
    }
    TableCommandContext context() { return {link, data, grid, snapshot, window}; }
    // chooseTable: which of the tables found to take, as the window would.
    CommandOutcome capture(const TableChoice& chooseTable)
    {
        CaptureEnvironment environment;
        environment.textWidth = sevenPerChar;
        environment.tickCount = [] { return std::uint32_t{0}; };
        environment.chooseTable = chooseTable;
        return captureTable(context(), environment);
    }
    bool hasTable() const { return data.rowPos.size() >= 2 && data.colPos.size() >= 2 && !data.textList.empty(); }

    std::unique_ptr<DxfDrawing> drawing;
    DxfHostLink link;
    TableData data;
    StringGrid grid;
    StringGrid snapshot;
    QuietWindow window;
};

// Choices driven by the input, so that each input makes the same edits.
class Choices {
public:
    Choices(const std::uint8_t* data, std::size_t size)
    {
        for (std::size_t i = 0; i < size; ++i) state_ = (state_ ^ data[i]) * 1099511628211ULL;
    }
    std::size_t below(std::size_t n)
    {
        state_ = state_ * 6364136223846793005ULL + 1442695040888963407ULL;
        return static_cast<std::size_t>(state_ >> 33) % n;
    }

private:
    std::uint64_t state_ = 14695981039346656037ULL;
};

struct Cell {
    int c = 0;
    int r = 0;
};

struct Edit {
    Cell cell;
    std::u16string before;
    std::u16string after;
};

// A cell the write-back fills lands where the capture finds it: the copy of
// the column's reference at the reference's offset lies strictly inside.
bool fillLandsInside(const Session& s, Cell cell, std::int32_t emptiedId)
{
    const TextIndex index(s.data.textList);
    const RegionMap regions(s.data.colPos, s.data.rowPos, s.data.regions);
    const ReferenceText reference = findReferenceText(s.grid, cell.c, s.data, index, regions);
    if (reference.id == 0 || reference.id == emptiedId) return false;
    const double x = s.data.colPos[static_cast<std::size_t>(cell.c - 1)] + reference.dx;
    const double y = s.data.rowPos[static_cast<std::size_t>(cell.r - 1)] + reference.dy;
    return findColIndex(s.data, x) == cell.c - 1 && findRowIndex(s.data, y) == cell.r - 1;
}

std::u16string withoutLastLine(const std::u16string& text)
{
    const std::size_t end = text.rfind(u'\n');
    return end == std::u16string::npos ? std::u16string() : text.substr(0, end);
}

std::vector<Edit> chooseEdits(const Session& s, Choices& choices)
{
    static const std::u16string added[] = {u"改", u"€", u"\\U+0041", u"ｶﾅ", u"\t", u"\\", u"😀", u"{\\P}", u"\n行"};
    std::vector<Cell> withText, empty;
    // The covered cells of a merged area take no typing.
    for (int r = 1; r < s.grid.rowCount(); ++r)
        for (int c = 1; c < s.grid.colCount(); ++c) {
            if (s.grid.covered(c, r)) continue;
            if (s.grid.object(c, r) != 0) withText.push_back({c, r});
            else if (s.grid.cell(c, r).empty()) empty.push_back({c, r});
        }
    std::vector<Edit> edits;
    auto text = [&](Cell cell) { return s.grid.cell(cell.c, cell.r); };
    auto taken = [&](Cell cell) {
        return std::any_of(edits.begin(), edits.end(), [&](const Edit& e) { return e.cell.c == cell.c && e.cell.r == cell.r; });
    };
    if (!withText.empty()) {
        const Cell cell = withText[choices.below(withText.size())];
        const std::u16string& extra = added[choices.below(std::size(added))];
        edits.push_back({cell, text(cell), text(cell) + extra});
    }
    std::int32_t emptiedId = 0;
    if (withText.size() > 1) {
        const Cell cell = withText[choices.below(withText.size())];
        if (!taken(cell)) {
            // Emptied, or, for a cell of several lines, its last line taken away.
            const bool lines = text(cell).find(u'\n') != std::u16string::npos && choices.below(2) == 0;
            edits.push_back({cell, text(cell), lines ? withoutLastLine(text(cell)) : u""});
            if (!lines) emptiedId = s.grid.object(cell.c, cell.r);
        }
    }
    if (!empty.empty()) {
        const Cell cell = empty[choices.below(empty.size())];
        if (fillLandsInside(s, cell, emptiedId)) edits.push_back({cell, u"", choices.below(2) ? u"新" : u"新\n二行"});
    }
    return edits;
}

[[noreturn]] void fail(const char* what, Cell cell, const std::u16string& expected, const std::u16string& found)
{
    std::fprintf(stderr, "%s at column %d, row %d: expected \"%s\", found \"%s\"\n", what, cell.c, cell.r,
                 toUtf8(expected).c_str(), toUtf8(found).c_str());
    std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static const std::string path = scratchPath("drawing.dxf");
    {
        std::ofstream file(path, std::ios::binary | std::ios::trunc);
        file.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    std::unique_ptr<Session> first;
    try {
        first = std::make_unique<Session>(path);
    } catch (const DxfError&) {
        return 0;
    }
    // Texts decide which rule groups are tables: one emptied or filled can
    // change the tables found. The saved drawing is captured as the same
    // table, or as every rule where the first capture took every rule.
    bool choseATable = false;
    const TableChoice firstChoice = [&](const std::vector<FoundTable>& tables) {
        const std::optional<std::size_t> only = theOnlyTable(tables);
        choseATable = only.has_value();
        return only;
    };
    if (first->capture(firstChoice) != CommandOutcome::Completed || !first->hasTable()) return 0;
    const TDblAry chosenCols = first->data.colPos;
    const TDblAry chosenRows = first->data.rowPos;
    const CellRegions chosenRegions = first->data.regions;
    const int cols = first->grid.colCount();
    const int rows = first->grid.rowCount();
    if ((cols - 1) * (rows - 1) > maxCells) return 0;

    Choices choices(data, size);
    const std::vector<Edit> edits = chooseEdits(*first, choices);
    for (const Edit& edit : edits) first->grid.setCell(edit.cell.c, edit.cell.r, edit.after);
    first->window.lastCell = -1;
    const CommandOutcome outcome = writeBackTable(first->context());
    if (std::getenv("QORVEL_FUZZ_VERBOSE")) {
        for (const Edit& edit : edits)
            std::fprintf(stderr, "edit column %d, row %d: \"%s\" -> \"%s\"\n", edit.cell.c, edit.cell.r,
                         toUtf8(edit.before).c_str(), toUtf8(edit.after).c_str());
        std::fprintf(stderr, "outcome %d, last cell %d\n", static_cast<int>(outcome), first->window.lastCell);
    }
    if (outcome == CommandOutcome::HostNotRunning) std::abort();
    if (first->data.drawingUnsaved) {
        std::fprintf(stderr, "the write-back could not save\n");
        std::abort();
    }

    // The edits the drawing holds: all of them, or those the walk passed.
    StringGrid expected = first->grid;
    if (outcome == CommandOutcome::Stopped)
        for (const Edit& edit : edits) {
            const int walkIndex = (edit.cell.r - 1) * (cols - 1) + (edit.cell.c - 1);
            if (walkIndex >= first->window.lastCell) expected.setCell(edit.cell.c, edit.cell.r, edit.before);
        }
    // A cell refused (a block's text, a string the drawing's code page is in doubt for) keeps its text.
    for (const Edit& edit : edits)
        if (first->window.namedCells.count({edit.cell.c, edit.cell.r}))
            expected.setCell(edit.cell.c, edit.cell.r, edit.before);
    first.reset();

    std::unique_ptr<Session> second;
    try {
        second = std::make_unique<Session>(path);
    } catch (const DxfError& e) {
        std::fprintf(stderr, "the saved drawing does not open: %s\n", e.what());
        std::abort();
    }
    const TableChoice sameTable = [&](const std::vector<FoundTable>& tables) -> std::optional<std::size_t> {
        for (std::size_t k = 0; k < tables.size(); ++k)
            if (tables[k].colPos == chosenCols && tables[k].rowPos == chosenRows && tables[k].regions == chosenRegions)
                return k;
        return std::nullopt;
    };
    if (second->capture(choseATable ? sameTable : TableChoice()) != CommandOutcome::Completed)
        fail("the capture of the saved drawing stopped", {}, {}, {});
    if (second->data.colPos != chosenCols || second->data.rowPos != chosenRows || second->data.regions != chosenRegions) {
        // No table of the same bounds and regions: texts also decide how far
        // a table's frame is trimmed and which cells are merged. Every saved
        // text is placed on the first capture's layout.
        second->data.colPos = chosenCols;
        second->data.rowPos = chosenRows;
        second->data.regions = chosenRegions;
        markTextsOnRules(second->data, 0.1);
        fillGrid(second->data, second->grid, sevenPerChar);
    }
    if (second->grid.colCount() != cols || second->grid.rowCount() != rows) fail("the grid changed its size", {}, {}, {});
    for (int r = 1; r < rows; ++r)
        for (int c = 1; c < cols; ++c)
            if (second->grid.cell(c, r) != expected.cell(c, r))
                fail("the saved drawing captures another text", {c, r}, expected.cell(c, r), second->grid.cell(c, r));
    return 0;
}
