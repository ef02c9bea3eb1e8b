/*
 * Opens a DXF drawing and captures every table and attribute the register needs. The constructor
 * runs the ordinary table capture through an UnsavedLink wrapped around a DxfHostLink. Its
 * chooseTable callback records every table found and the sheet's line and text lists, then answers
 * with the first table so that the capture completes. Each found table is then set up again on its
 * own, title block first as searchOrder gives it, and its grid, snapshot and reading grid are
 * filled. writeBack and writeAttribute change the drawing in memory only, and save writes the
 * file.
 */
#include "SheetDrawing.h"

#include "LabelTablesPick.h"
#include "LogWindow.h"
#include "SpelledOutLines.h"
#include "table/Capture.h"
#include "table/CellTexts.h"
#include "table/RegionMap.h"
#include "table/GridFill.h"
#include "grid/GridOps.h"
#include "host/dxf/DxfText.h"
#include "unicode/Utf8.h"

#include <cmath>
#include <limits>

namespace qorvel {

// Hands the connection to the drawing; the register saves once, after every
// table of the drawing is written.
class SheetDrawing::UnsavedLink : public HostLink {
public:
    // Forwards connect, window and pick-filter calls to the wrapped link, which must outlive it.
    // SheetDrawing declares the drawing, then its link, then this wrapper, so they are built in
    // that order and destroyed in reverse.
    explicit UnsavedLink(HostLink& inner) : inner_(inner) {}

    std::unique_ptr<HostApplication> connect() override { return inner_.connect(); }
    void setForegroundWindow(std::int32_t window) override { inner_.setForegroundWindow(window); }
    std::u16string pickFilter() const override { return inner_.pickFilter(); }

private:
    HostLink& inner_;
};

namespace {

// No font from a shell or a register; any width keeps the cells as they are.
int columnsOfText(const std::u16string& text) { return static_cast<int>(text.size()) * 7; }

// The title block first: the table whose bottom-right corner lies nearest to
// the sheet's (the rightmost and lowest reach of its rules); then the others
// in the order found.
std::vector<std::size_t> searchOrder(const std::vector<FoundTable>& tables, const std::vector<TQorvelLine>& lines)
{
    // right is the largest x over both ends of every finite line, and bottom is the smallest y.
    double right = -std::numeric_limits<double>::infinity();
    double bottom = std::numeric_limits<double>::infinity();
    for (const TQorvelLine& line : lines)
        for (const HostPoint& p : {line.st, line.ed}) {
            if (!std::isfinite(p[0]) || !std::isfinite(p[1])) continue;
            right = std::max(right, p[0]);
            bottom = std::min(bottom, p[1]);
        }
    std::size_t titleBlock = 0;
    double nearest = std::numeric_limits<double>::infinity();
    for (std::size_t k = 0; k < tables.size(); ++k) {
        // A later table replaces the current pick only at a strictly smaller distance, so on a tie
        // the earlier table wins. With no finite line, every distance is infinite and table 0
        // stays the title block.
        const double distance = std::hypot(right - tables[k].right(), tables[k].bottom() - bottom);
        if (distance < nearest) {
            nearest = distance;
            titleBlock = k;
        }
    }
    std::vector<std::size_t> order;
    // With no tables the order is empty, even though titleBlock was set to 0.
    if (tables.empty()) return order;
    order.push_back(titleBlock);
    for (std::size_t k = 0; k < tables.size(); ++k)
        if (k != titleBlock) order.push_back(k);
    return order;
}

void fillReadingGrid(SheetTable& table)
{
    // The reading grid starts as a copy of the display grid. Only regions holding two or more
    // texts, as cellTextOrder orders them, are replaced with spelledOutCellString.
    copyGrid(table.grid, table.reading);
    const TableData& data = table.data;
    // With no texts, or fewer than two rule positions on either axis, there is no region to fill,
    // so the plain copy stands.
    if (data.textList.empty() || data.rowPos.size() < 2 || data.colPos.size() < 2) return;
    const RegionMap regions(data.colPos, data.rowPos, data.regions);
    const RegionTexts assigned(regions, data.textList);
    for (int k = 0; k < regions.count(); ++k) {
        const std::vector<int> ordered = cellTextOrder(assigned.textsOf(k), data.textList);
        if (ordered.size() < 2) continue;
        const CellRegion region = regions.region(k);
        // Grid cells start at column and row 1, which is why the region's 0-based indexes get +1.
        table.reading.setCell(region.col + 1, region.row + 1, spelledOutCellString(ordered, data.textList));
    }
}

std::vector<SheetAttribute> attributesOf(const DxfDrawing& drawing)
{
    std::vector<SheetAttribute> attributes;
    std::u16string blockName;
    std::int32_t reference = 0;
    // Model space is walked with attributes included. Each entity that is not an attribute becomes
    // the current reference, and the attributes that follow are assigned to it. Group code 2 is an
    // INSERT's block name and an ATTRIB's tag; any other kind of entity gives the attributes after
    // it an empty block name.
    for (const std::int32_t id : drawing.modelSpace(true)) {
        if (!drawing.isAttribute(id)) {
            reference = id;
            blockName = drawing.typeName(id) == "INSERT" ? drawing.string(id, 2).value_or(std::u16string()) : u"";
            continue;
        }
        attributes.push_back(SheetAttribute{id, reference, blockName, drawing.string(id, 2).value_or(std::u16string()),
                                            textString(drawing, id)});
    }
    return attributes;
}

std::string joined(const std::vector<std::u16string>& lines)
{
    std::string text;
    for (const std::u16string& line : lines) {
        // Log lines are joined with "; " into one UTF-8 message for HostError.
        if (!text.empty()) text += "; ";
        text += toUtf8(line);
    }
    return text;
}

}  // namespace

SheetDrawing::SheetDrawing(const std::string& path, const FieldLabels& labels, const DxfEncoding& encoding)
    : drawing_(DxfDrawing::open(path, encoding)),
      dxfLink_(std::make_unique<DxfHostLink>(*drawing_, labelTablesPick(labels, LogWindow::kTolerance))),
      link_(std::make_unique<UnsavedLink>(*dxfLink_))
{
    TableData picked;
    StringGrid grid;
    StringGrid snapshot;
    std::vector<std::u16string> log;
    LogWindow window(log);
    std::vector<FoundTable> found;
    TableData everything;
    CaptureEnvironment environment;
    environment.textWidth = columnsOfText;
    // Keeps every table offered and the line and text lists as they stand at that moment; the loop
    // below hands those lists to every table. Returning 0 lets the capture finish on the first
    // table.
    environment.chooseTable = [&](const std::vector<FoundTable>& tables) -> std::optional<std::size_t> {
        found = tables;
        everything.lineList = picked.lineList;
        everything.textList = picked.textList;
        if (!tables.empty()) return 0;
        // Without a table no grid of every rule of the sheet is wanted.
        picked.textList.clear();
        return std::nullopt;
    };
    // Any outcome other than a completed capture throws, with the log as the message.
    if (captureTable(TableCommandContext{*link_, picked, grid, snapshot, window}, environment) !=
        CommandOutcome::Completed)
        throw HostError(joined(log));

    tables_.resize(found.size());
    const std::vector<std::size_t> order = searchOrder(found, everything.lineList);
    for (std::size_t k = 0; k < order.size(); ++k) {
        // tables_[k] is built from found[order[k]], so tables_[0] is the title block. Each table
        // starts from the whole sheet's lines and texts and is narrowed by useFoundTable. Its grid
        // is then filled and copied into snapshot before the reading grid is made.
        SheetTable& table = tables_[k];
        table.data.lineList = everything.lineList;
        table.data.textList = everything.textList;
        useFoundTable(table.data, found[order[k]], LogWindow::kTolerance);
        fillGrid(table.data, table.grid, columnsOfText);
        copyGrid(table.grid, table.snapshot);
        fillReadingGrid(table);
    }
    // Attributes are read from the drawing itself, not from the capture.
    attributes_ = attributesOf(*drawing_);
}

SheetDrawing::~SheetDrawing() = default;

const DxfTextCodec& SheetDrawing::codec() const { return drawing_->codec(); }

std::string SheetDrawing::fingerprint() const
{
    static const char digits[] = "0123456789abcdef";
    std::string text = "fnv1a:";
    const std::uint64_t hash = drawing_->contentHash();
    // The 64-bit content hash becomes 16 lowercase hex digits after the prefix, most significant
    // first. Shifts of 60, 56, …, 0 each take one nibble.
    for (int shift = 60; shift >= 0; shift -= 4) text += digits[(hash >> shift) & 0xF];
    return text;
}

bool SheetDrawing::writeBack(std::size_t table, const ReferenceFallback& fallback, std::vector<std::u16string>& log)
{
    // at() throws for an index outside tables_. Index 0 is the title block.
    SheetTable& t = tables_.at(table);
    LogWindow window(log);
    return writeBackTable(TableCommandContext{*link_, t.data, t.grid, t.snapshot, window}, fallback) ==
           CommandOutcome::Completed;
}

// Changes the in-memory drawing only; nothing reaches the file until save.
void SheetDrawing::writeAttribute(std::int32_t id, const std::u16string& value)
{
    putTextString(*drawing_, id, value);
}

void SheetDrawing::save() { drawing_->save(); }

}  // namespace qorvel
