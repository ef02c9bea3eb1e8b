/*
 * Runs the table capture and write-back from the command line on a DXF drawing opened from a file.
 * The constructor opens the drawing and wraps it in a DXF host link that picks entities by --at,
 * by --window or everything. That link is wrapped in turn by OutputLink, so a save goes to -o OUT
 * when one is given; the codec's log lines and any code-page warning reach the console window
 * first. capture() fills data_, and also the grid and snapshot when it is for write-back.
 * cellRow() and cells() read from that grid or from the captured lists, while setCells() and
 * writeBack() work on the grid that capture(true) filled.
 */
#include "ShellTable.h"

#include "CodePageWarning.h"
#include "host/dxf/DxfFile.h"
#include "host/dxf/DxfPick.h"
#include "table/Capture.h"
#include "table/DrawingRecords.h"
#include "table/TableCells.h"
#include "table/WriteBack.h"
#include "unicode/Utf8.h"


namespace qorvel {

// Hands the connection to the DXF link; saves to -o OUT when there is one.
class ShellTable::OutputLink : public HostLink {
public:
    // inner and drawing are held by reference; ShellTable declares drawing_ and dxfLink_ before
    // link_, so both are built before this link and destroyed after it.
    OutputLink(HostLink& inner, DxfDrawing& drawing, std::string output)
        : inner_(inner), drawing_(drawing), output_(std::move(output))
    {
    }

    std::unique_ptr<HostApplication> connect() override { return inner_.connect(); }
    void setForegroundWindow(std::int32_t window) override { inner_.setForegroundWindow(window); }
    SavedDrawing saveDrawing() override
    {
        // saved_ is set before the save is tried, so writeOutputUnlessSaved() treats any attempted
        // save, even one that throws, as done.
        saved_ = true;
        // Without -o the inner DXF link saves the drawing over itself.
        if (output_.empty()) return inner_.saveDrawing();
        drawing_.saveAs(output_);
        // The reported name is only the output file's name, converted from UTF-8 leniently.
        return SavedDrawing{fromUtf8Lenient(fileName(output_))};
    }

    std::u16string pickFilter() const override { return inner_.pickFilter(); }
    bool reportsLinkErrors() const override { return inner_.reportsLinkErrors(); }

    // Covers the case where the write-back did not save, such as an unchanged table, so that -o
    // OUT is still written; without -o this does nothing.
    void writeOutputUnlessSaved()
    {
        if (!output_.empty() && !saved_) saveDrawing();
    }

private:
    HostLink& inner_;
    DxfDrawing& drawing_;
    std::string output_;
    bool saved_ = false;
};

namespace {

PickFunction pickFor(const TableArguments& arguments)
{
    // The tolerance text is parsed with '.' as the decimal point; parseTableArguments rejects --at
    // together with --window, so the order of these checks does not hide a window.
    if (arguments.at)
        return pickTableAround((*arguments.at)[0], (*arguments.at)[1], toleranceFrom(arguments.toleranceText, u'.'));
    if (!arguments.window) return pickAll;
    const std::array<double, 4> corners = *arguments.window;
    // The corners are copied into the lambda, so the pick function does not depend on arguments
    // outliving it.
    return [corners](const DxfDrawing& drawing, const EntityFilter& filter) {
        return pickCutByWindow(drawing, filter, corners[0], corners[1], corners[2], corners[3]);
    };
}

// The grid's font is nowhere to be seen from a shell; any rule keeps the
// table's cells as they are.
int columnsOfText(const std::u16string& text) { return static_cast<int>(text.size()) * 7; }

}  // namespace

ShellTable::ShellTable(const TableArguments& arguments, std::ostream& log)
    : drawing_(DxfDrawing::open(arguments.files.at(0), arguments.encoding)),
      dxfLink_(std::make_unique<DxfHostLink>(*drawing_, pickFor(arguments))),
      link_(std::make_unique<OutputLink>(*dxfLink_, *drawing_, arguments.output)),
      window_(log, arguments.toleranceText), tableNumber_(arguments.table), all_(arguments.all)
{
    for (const std::string& line : drawing_->codec().logLines()) window_.addLogLine(fromUtf8Lenient(line));
    if (const std::string warning = codePageWarning(drawing_->codec()); !warning.empty())
        window_.addLogLine(fromUtf8Lenient(warning));
}

ShellTable::~ShellTable() = default;

TableCommandContext ShellTable::context() { return TableCommandContext{*link_, data_, grid_, snapshot_, window_}; }

CommandOutcome ShellTable::capture(bool forWriteBack)
{
    CaptureEnvironment environment;
    // columnsOfText counts 7 per UTF-16 unit, so "AB" is 14 wide.
    environment.textWidth = columnsOfText;
    environment.fillsGrid = forWriteBack;
    // Records which source cellRow() reads: the grid for write-back, else the captured lists.
    gridFilled_ = forWriteBack;
    // Drops the TableCells of an earlier capture so cells are rebuilt from the new data_.
    readCells_.reset();
    if (!forWriteBack) drawing_->readOnce();
    if (all_) {
        environment.chooseTable = nullptr;
    } else {
        // Keeps the found tables for tables(); --table N is counted from 1, so --table 1 chooses
        // index 0, and without --table theOnlyTable decides. With --all nothing is stored.
        environment.chooseTable = [this](const std::vector<FoundTable>& tables) -> std::optional<std::size_t> {
            tables_ = tables;
            if (!tableNumber_) return theOnlyTable(tables);
            return *tableNumber_ - 1;
        };
    }
    return captureTable(context(), environment);
}

bool ShellTable::hasTable() const
{
    // Needs at least two row and two column rule positions, i.e. one cell, plus a text.
    return data_.rowPos.size() >= 2 && data_.colPos.size() >= 2 && !data_.textList.empty();
}

TsvRows ShellTable::cells() const
{
    TsvRows rows;
    // emplace_back appends an empty row that cellRow() then fills.
    for (int r = 0; r < this->rows(); ++r) cellRow(r, rows.emplace_back());
    return rows;
}

void ShellTable::cellRow(int r, std::vector<std::u16string>& row) const
{
    if (!gridFilled_) {
        // Built from data_ at the first row asked for and reused for every later row of this
        // capture.
        if (!readCells_) readCells_ = std::make_unique<TableCells>(data_);
        readCells_->row(r, row);
        return;
    }
    // Grid row and column 0 are headers, so grid cell (c, r + 1) goes to row[c - 1]: r = 0, c = 1
    // reads grid (1, 1) into row[0].
    row.resize(static_cast<std::size_t>(cols()));
    for (int c = 1; c < grid_.colCount(); ++c) row[static_cast<std::size_t>(c - 1)] = grid_.cell(c, r + 1);
}

void ShellTable::setCells(const TsvRows& rows)
{
    // Covered cells, the parts of a merged cell other than its top-left, are skipped, so the
    // values the rows hold there are ignored; rows smaller than the grid make at() throw
    // std::out_of_range.
    for (int r = 1; r < grid_.rowCount(); ++r)
        for (int c = 1; c < grid_.colCount(); ++c)
            if (!grid_.covered(c, r)) grid_.setCell(c, r, rows.at(static_cast<std::size_t>(r - 1)).at(static_cast<std::size_t>(c - 1)));
}

CommandOutcome ShellTable::writeBack() { return writeBackTable(context()); }

void ShellTable::writeOutputUnlessSaved() { link_->writeOutputUnlessSaved(); }

}  // namespace qorvel
