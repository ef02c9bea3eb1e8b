#include "WriteBack.h"

#include "CellWrite.h"
#include "Numbers.h"
#include "RegionPlacement.h"
#include "unicode/Utf8.h"
#include "grid/GridOps.h"

#include <exception>
#include <stdexcept>

namespace qorvel {

namespace {

const std::u16string kStopMessage = u"ObjectID が無効か、参照する TEXT が見つかりません．";

// The walk stopped; the cell's log line, if any, is written already.
struct WalkStopped {};

std::u16string cellPrefix(int row, int col)
{
    return u"Row= " + decimalText(row) + u", Col= " + decimalText(col);
}

class Walk {
public:
    // changed is set once a cell has been written to the drawing.
    Walk(const TableCommandContext& context, HostDocument& document, bool& changed)
        : context_(context), data_(context.data), grid_(context.grid), document_(document),
          index_(data_.textList), regions_(data_.colPos, data_.rowPos, data_.regions), changed_(changed)
    {
    }

    void run()
    {
        const int rows = grid_.rowCount();
        const int cols = grid_.colCount();
        TableCommandWindow& window = context_.window;
        window.setProgressMax((rows - 1) * (cols - 1));
        for (int r = 1; r < rows; ++r) {
            for (int c = 1; c < cols; ++c) {
                window.setProgress((r - 1) * (cols - 1) + (c - 1));
                window.processPendingEvents();
                switch (cellWrite(grid_, c, r, data_, index_)) {
                case CellWrite::None: break;
                case CellWrite::Create: createNew(c, r); break;
                case CellWrite::Put:
                case CellWrite::Delete: updateExisting(c, r); break;
                }
            }
        }
    }

private:
    void updateExisting(int c, int r)
    {
        const std::int32_t id = grid_.object(c, r);
        const std::u16string s = grid_.cell(c, r);
        const int i = index_.findTextIndex(id);
        std::unique_ptr<HostText> text;
        try {
            text = document_.getObjectById(id)->queryText();
        } catch (const std::exception&) {
            throw WalkStopped{};
        }
        TQorvelText& record = data_.textList[static_cast<std::size_t>(i)];
        try {
            if (!s.empty()) {
                text->putTextString(s);
                record.sText = s;
            } else {
                text->deleteObject();
                record.sText.clear();
                record.objID = 0;
                index_.recordDeleted(i, id);
                setSlot(c, r, 0);
            }
            changed_ = true;
        } catch (const std::exception&) {
            context_.window.addLogLine(cellPrefix(r, c) + u" : 無効な ObjectID です.");
            throw WalkStopped{};
        }
    }

    void createNew(int c, int r)
    {
        const std::u16string s = grid_.cell(c, r);
        const ReferenceText reference = findReferenceText(grid_, c, data_, index_, regions_);
        std::unique_ptr<HostText> copy;
        try {
            if (reference.id == 0) throw WalkStopped{};
            const std::unique_ptr<HostText> source = document_.getObjectById(reference.id)->queryText();
            const std::unique_ptr<HostEntity> copied = source->copyObject();
            try {
                copy = copied->queryText();
            } catch (...) {
                discard(*copied);
                throw;
            }
            copy->putTextString(s);
            const HostPoint point = placeNew(c, r, reference);
            if (copy->getAlignment() == 1)
                copy->putInsertionPoint(point);
            else
                copy->putAlignmentPoint(point);
            TQorvelText record;
            record.objID = copy->getObjectId();
            record.code = copy->getAlignment();
            record.sText = copy->getTextString();
            record.base = point;
            data_.textList.push_back(std::move(record));
            index_.recordAppended(static_cast<int>(data_.textList.size() - 1), data_.textList.back().objID);
            setSlot(c, r, data_.textList.back().objID);
            changed_ = true;
        } catch (...) {
            if (copy) discard(*copy);
            context_.window.addLogLine(cellPrefix(r, c) + u" : 参照可能な ObjectID が見つかりません.");
            throw WalkStopped{};
        }
    }

    // The region's top-left corner plus the reference's offset, fitted into
    // the region. at(): a grid that does not match the bounds fails here
    // like any other creation step.
    HostPoint placeNew(int c, int r, const ReferenceText& reference) const
    {
        const double left = data_.colPos.at(static_cast<std::size_t>(c - 1));
        const double top = data_.rowPos.at(static_cast<std::size_t>(r - 1));
        const int target = regions_.regionOfCell(c - 1, r - 1);
        if (target < 0) throw std::out_of_range("cell outside the table");
        const CellRegion& to = regions_.region(target);
        const CellRegion& from = regions_.region(reference.region);
        const RegionBox fromBox{0, 0, regions_.width(from), regions_.height(from)};
        const RegionBox toBox{left, top, regions_.width(to), regions_.height(to)};
        return placeInRegion(reference.dx, reference.dy, fromBox, toBox);
    }

    // Both grids: an undo after a stopped walk must not bring back the id of
    // a text this walk deleted, nor an empty slot where it made one.
    void setSlot(int c, int r, std::int32_t id)
    {
        grid_.setObject(c, r, id);
        if (context_.snapshot.contains(c, r)) context_.snapshot.setObject(c, r, id);
    }

    // A copy whose making failed half-way leaves the drawing again, as far as the host lets it.
    static void discard(HostEntity& copy)
    {
        try {
            copy.deleteObject();
        } catch (const std::exception&) {
        }
    }

    const TableCommandContext& context_;
    TableData& data_;
    StringGrid& grid_;
    HostDocument& document_;
    TextIndex index_;
    RegionMap regions_;
    bool& changed_;
};

void saveDrawing(const TableCommandContext& context)
{
    try {
        context.link.saveDrawing();
        context.data.drawingUnsaved = false;
    } catch (const HostSaveError& error) {
        context.data.drawingUnsaved = true;
        const std::u16string line =
            u"保存できません: " + fromUtf8Lenient(error.path()) + u" (" + fromUtf8Lenient(error.reason()) + u")";
        context.window.addLogLine(line);
        context.window.showMessage(line);
    }
}

}  // namespace

ReferenceText findReferenceText(const StringGrid& grid, int col, const TableData& data, const TextIndex& index,
                                const RegionMap& regions)
{
    if (grid.rowCount() <= 2) return {};
    for (int r = 2; r < grid.rowCount(); ++r) {
        const std::int32_t id = grid.object(col, r);
        if (id == 0) continue;
        const int i = index.findTextIndex(id);
        if (i < 0) continue;
        const HostPoint& base = data.textList[static_cast<std::size_t>(i)].base;
        const int k = regions.locate(base[0], base[1]);
        if (k < 0) continue;
        const CellRegion& region = regions.region(k);
        return ReferenceText{id, base[0] - data.colPos[static_cast<std::size_t>(region.col)],
                             base[1] - data.rowPos[static_cast<std::size_t>(region.row)], k};
    }
    return {};
}

CommandOutcome writeBackTable(const TableCommandContext& context)
{
    const std::unique_ptr<HostApplication> app = context.link.connect();
    if (!app) {
        context.window.setProgress(0);
        return CommandOutcome::HostNotRunning;
    }

    CommandOutcome outcome = CommandOutcome::Completed;
    bool changed = false;
    try {
        const std::unique_ptr<HostDocument> document = app->getActiveDocument();
        Walk(context, *document, changed).run();
        copyGrid(context.grid, context.snapshot);
    } catch (const std::exception&) {
        outcome = CommandOutcome::Stopped;
    } catch (const WalkStopped&) {
        outcome = CommandOutcome::Stopped;
    }
    if (outcome == CommandOutcome::Stopped) context.window.showMessage(kStopMessage);
    if (changed || context.data.drawingUnsaved) saveDrawing(context);
    context.window.setProgress(0);
    return outcome;
}

}  // namespace qorvel
