#include "WriteBack.h"

#include "CellLogLine.h"
#include "CellTexts.h"
#include "DrawingRefresh.h"
#include "Numbers.h"
#include "RegionPlacement.h"
#include "UnwrittenEdits.h"
#include "unicode/Utf8.h"
#include "grid/GridOps.h"

#include <exception>
#include <algorithm>
#include <map>
#include <optional>
#include <stdexcept>
#include <string_view>
#include <utility>

namespace qorvel {

namespace {

const std::u16string kStopMessage = u"ObjectID が無効か、参照する TEXT が見つかりません．";

// The walk stopped; the cell's log line, if any, is written already.
// message: what the message box says.
struct WalkStopped {
    std::u16string message = kStopMessage;
};

// What a walk did to the drawing's texts.
struct WrittenTexts {
    int changed = 0;
    int deleted = 0;
    int created = 0;
    int refused = 0;  // cells left as drawn: their texts are a block's
    int contradicted = 0;  // cells left as drawn: their strings would be in the wrong code page
    bool any() const { return changed + deleted + created > 0; }
};

// By object id: the row and column of the cell that touched the text.
using TouchedCells = std::map<std::int32_t, std::pair<int, int>>;

class Walk {
public:
    // written counts each text written to the drawing; touched gets the
    // cell (row, column) of every text the walk changes, deletes or copies.
    Walk(const TableCommandContext& context, HostDocument& document, WrittenTexts& written, TouchedCells& touched,
         const ReferenceFallback& fallback)
        : context_(context), data_(context.data), grid_(context.grid), document_(document),
          index_(data_.textList), regions_(data_.colPos, data_.rowPos, data_.regions),
          regionTexts_(regions_, data_.textList), written_(written), touched_(touched), fallback_(fallback)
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
                if (grid_.covered(c, r)) continue;
                if (grid_.object(c, r) != 0)
                    updateExisting(c, r);
                else if (!grid_.cell(c, r).empty())
                    createNew(c, r);
            }
        }
    }

private:
    void updateExisting(int c, int r)
    {
        const std::u16string s = grid_.cell(c, r);
        const int i = index_.findTextIndex(grid_.object(c, r));
        if (i < 0) return;
        const std::vector<int> texts = textsOfCell(regions_, regionTexts_, data_.textList, c, r, i);
        if (s == cellString(texts, data_.textList)) return;
        std::vector<const TQorvelText*> records;
        for (const int t : texts) records.push_back(&data_.textList[static_cast<std::size_t>(t)]);
        const CellLinesPlan plan = planCellLines(s, records);
        for (std::size_t k = 0; k < texts.size(); ++k)
            if (!records[k]->blockName().empty() && (!plan.strings[k] || *plan.strings[k] != records[k]->sText)) {
                refuseBlockText(c, r, records[k]->blockName());
                return;
            }
        for (std::size_t k = 0; k < texts.size(); ++k)
            if (plan.strings[k] && *plan.strings[k] != records[k]->sText && !writable(c, r, *plan.strings[k])) return;
        for (const std::u16string& line : plan.added)
            if (!writable(c, r, line)) return;
        // Before anything of the cell is written: lines that do not fit stop the walk here.
        const TQorvelText& last = *records.back();
        const double textPitch = records.size() >= 2 ? records[records.size() - 2]->base[1] - last.base[1] : 0;
        const double pitch = plan.added.empty() ? 0 : linePitch(c, r, last.base, textPitch, last.objID, plan.added.size());
        for (std::size_t k = 0; k < texts.size(); ++k)
            if (plan.strings[k] && *plan.strings[k] != records[k]->sText) putString(c, r, texts[k], *plan.strings[k]);
        // Lines taken away take their texts from the bottom.
        for (std::size_t k = texts.size(); k-- > 0;)
            if (!plan.strings[k]) deleteText(c, r, texts[k]);
        if (!plan.added.empty()) addLines(c, r, texts.back(), pitch, plan.added);
    }

    std::unique_ptr<HostText> openText(std::int32_t id)
    {
        try {
            return document_.getObjectById(id)->queryText();
        } catch (const std::exception&) {
            throw WalkStopped{};
        }
    }

    void putString(int c, int r, int t, const std::u16string& s)
    {
        TQorvelText& record = data_.textList[static_cast<std::size_t>(t)];
        touched_.emplace(record.objID, std::make_pair(r, c));
        const std::unique_ptr<HostText> text = openText(record.objID);
        try {
            text->putTextString(s);
            record.sText = s;
            ++written_.changed;
        } catch (const HostUnwritableString&) {
            context_.window.addLogLine(cellPrefix(r, c) + u" : 図面の文字コードで表せない文字があります");
            throw WalkStopped{cellPrefix(r, c) + u" の文字列に図面の文字コードで表せない文字があるため中断しました．"};
        } catch (const std::exception&) {
            stopWithInvalidId(c, r);
        }
    }

    // Whether the cell may hold text; the walk goes on past a cell that may not.
    bool writable(int c, int r, const std::u16string& text)
    {
        try {
            document_.checkWritable(text);
            return true;
        } catch (const HostContradictedCodePage& e) {
            context_.window.addLogLine(cellPrefix(r, c) + u" : " + fromUtf8Lenient(e.what()));
            ++written_.contradicted;
            return false;
        }
    }

    // The walk goes on: the rest of the table is written.
    void refuseBlockText(int c, int r, const std::u16string& blockName)
    {
        context_.window.addLogLine(cellPrefix(r, c) + u" : ブロック内の文字は変更できません（ブロック名: " + blockName + u"）");
        ++written_.refused;
    }

    void deleteText(int c, int r, int t)
    {
        TQorvelText& record = data_.textList[static_cast<std::size_t>(t)];
        // An INSERT keeps its attributes: an emptied one holds an empty value.
        if (!record.attributeTag().empty()) {
            putString(c, r, t, std::u16string());
            return;
        }
        const std::int32_t id = record.objID;
        touched_.emplace(id, std::make_pair(r, c));
        const std::unique_ptr<HostText> text = openText(id);
        try {
            text->deleteObject();
            record.sText.clear();
            record.objID = 0;
            index_.recordDeleted(t, id);
            if (grid_.object(c, r) == id) setSlot(c, r, 0);
            ++written_.deleted;
        } catch (const std::exception&) {
            stopWithInvalidId(c, r);
        }
    }

    [[noreturn]] void stopWithInvalidId(int c, int r)
    {
        context_.window.addLogLine(cellPrefix(r, c) + u" : 無効な ObjectID です.");
        throw WalkStopped{};
    }

    [[noreturn]] void stopWithoutReference(int c, int r)
    {
        context_.window.addLogLine(cellPrefix(r, c) + u" : 参照可能な ObjectID が見つかりません.");
        throw WalkStopped{};
    }

    [[noreturn]] void stopWithoutRoom(int c, int r)
    {
        context_.window.addLogLine(cellPrefix(r, c) + u" : 行がセルに収まりません.");
        throw WalkStopped{cellPrefix(r, c) + u" の行がセルに収まらないため中断しました．"};
    }

    void createNew(int c, int r)
    {
        const std::u16string s = grid_.cell(c, r);
        if (!writable(c, r, s)) return;
        ReferenceText reference = findReferenceText(grid_, c, data_, index_, regions_);
        if (reference.id == 0 && fallback_) reference = referenceTextOf(fallback_(c, r), data_, index_, regions_);
        if (reference.id == 0) stopWithoutReference(c, r);
        TQorvelText kind;
        kind.multiline = data_.textList[static_cast<std::size_t>(index_.findTextIndex(reference.id))].multiline;
        const CellLinesPlan plan = planCellLines(s, {&kind});
        HostPoint first{};
        try {
            first = insideCell(c, r, placeNew(c, r, reference));
        } catch (const std::exception&) {
            stopWithoutReference(c, r);
        }
        const double pitch = plan.added.empty() ? 0 : linePitch(c, r, first, 0, reference.id, plan.added.size());
        const int t = copyText(c, r, reference.id, *plan.strings.front(), first);
        setSlot(c, r, data_.textList[static_cast<std::size_t>(t)].objID);
        if (!plan.added.empty()) addLines(c, r, t, pitch, plan.added);
    }

    // How far apart the count new lines of a cell go below from: the pitch
    // of its last two texts (textPitch), else 1.5 times the text height;
    // closer where they would leave the cell, but never closer than the text
    // height, or they would overlap. Lines that cannot fit so, or lines of a
    // text whose height the host cannot tell, stop the walk at the cell.
    double linePitch(int c, int r, const HostPoint& from, double textPitch, std::int32_t heightSource, std::size_t count)
    {
        double height = 0;
        try {
            height = openText(heightSource)->getHeight();
        } catch (const std::exception&) {
            stopWithoutReference(c, r);
        }
        if (!(height > 0)) height = 0;
        double pitch = std::max(textPitch > 0 ? textPitch : 1.5 * height, height);
        const int k = regions_.regionOfCell(c - 1, r - 1);
        if (k < 0) return pitch;
        const CellRegion region = regions_.region(k);
        const double room = from[1] - data_.rowPos.at(static_cast<std::size_t>(region.row + region.rows));
        const auto steps = static_cast<double>(count);
        if (!(pitch > 0 && pitch * steps < room)) pitch = std::max(room / (steps + 1), height);
        if (!(pitch > 0 && pitch >= height && pitch * steps < room)) stopWithoutRoom(c, r);
        return pitch;
    }

    // New texts for the lines, copied from the cell's last text (an index
    // into textList), each pitch below the one before.
    void addLines(int c, int r, int lastText, double pitch, const std::vector<std::u16string>& lines)
    {
        const std::int32_t source = data_.textList[static_cast<std::size_t>(lastText)].objID;
        const HostPoint from = data_.textList[static_cast<std::size_t>(lastText)].base;
        for (std::size_t j = 0; j < lines.size(); ++j)
            copyText(c, r, source, lines[j], HostPoint{from[0], from[1] - pitch * static_cast<double>(j + 1), 0});
    }

    // A copy of the text source holding s, placed at point, or just inside
    // the cell where point lies on its edge; its record is appended. Returns
    // the record's index.
    int copyText(int c, int r, std::int32_t source, const std::u16string& s, const HostPoint& point)
    {
        std::unique_ptr<HostText> copy;
        touched_.emplace(source, std::make_pair(r, c));
        try {
            const HostPoint at = insideCell(c, r, point);
            const std::unique_ptr<HostText> original = document_.getObjectById(source)->queryText();
            const std::unique_ptr<HostEntity> copied = original->copyObject();
            try {
                copy = copied->queryText();
            } catch (...) {
                discard(*copied);
                throw;
            }
            copy->putTextString(s);
            if (copy->getAlignment() == 1)
                copy->putInsertionPoint(at);
            else
                copy->putAlignmentPoint(at);
            TQorvelText record;
            record.objID = copy->getObjectId();
            record.code = copy->getAlignment();
            record.sText = copy->getTextString();
            record.base = at;
            const TQorvelText& sourceRecord = data_.textList[static_cast<std::size_t>(index_.findTextIndex(source))];
            record.multiline = sourceRecord.multiline;
            record.height = sourceRecord.height;
            data_.textList.push_back(std::move(record));
            const int t = static_cast<int>(data_.textList.size() - 1);
            index_.recordAppended(t, data_.textList.back().objID);
            ++written_.created;
            return t;
        } catch (...) {
            if (copy) discard(*copy);
            stopWithoutReference(c, r);
        }
    }

    // Where the next capture finds the point in the cell (c, r): floating
    // rounding may put a point computed inside exactly on a rule.
    HostPoint insideCell(int c, int r, const HostPoint& point) const
    {
        const int k = regions_.regionOfCell(c - 1, r - 1);
        const std::optional<HostPoint> inside = k < 0 ? std::nullopt : regions_.pullInside(k, point);
        if (!inside) throw std::out_of_range("no place inside the cell");
        return *inside;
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
        const CellRegion to = regions_.region(target);
        const CellRegion from = regions_.region(reference.region);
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
    RegionTexts regionTexts_;  // as the walk began; it visits each region once
    WrittenTexts& written_;
    TouchedCells& touched_;
    const ReferenceFallback& fallback_;
};

}  // namespace

ReferenceText referenceTextOf(std::int32_t id, const TableData& data, const TextIndex& index, const RegionMap& regions)
{
    if (id == 0) return {};
    const int i = index.findTextIndex(id);
    if (i < 0) return {};
    const TQorvelText& text = data.textList[static_cast<std::size_t>(i)];
    const HostPoint& base = text.base;
    const int k = regions.locateText(text);
    if (k < 0) return {};
    const CellRegion region = regions.region(k);
    return ReferenceText{id, base[0] - data.colPos[static_cast<std::size_t>(region.col)],
                         base[1] - data.rowPos[static_cast<std::size_t>(region.row)], k};
}

namespace {

// "変更 3 件、削除 1 件、新規 2 件" for the log, "変更 3・削除 1・新規 2" for the
// status bar. Appended piece by piece: GCC 12 takes a literal + temporary
// string for an overlapping copy (-Wrestrict).
std::u16string writtenText(const WrittenTexts& written, std::u16string_view unit, std::u16string_view separator)
{
    const std::pair<std::u16string_view, int> parts[] = {
        {u"変更 ", written.changed}, {u"削除 ", written.deleted}, {u"新規 ", written.created}};
    std::u16string text;
    for (const auto& [label, count] : parts) {
        if (!text.empty()) text += separator;
        text += label;
        text += decimalText(count);
        text += unit;
    }
    return text;
}

// Logs the save, and the cells it brought another program's change into;
// the status part of the report: empty when the host keeps the drawing
// itself.
std::u16string saveDrawing(const TableCommandContext& context, HostApplication& app, const TouchedCells& touched)
{
    try {
        const SavedDrawing saved = context.link.saveDrawing();
        context.data.drawingUnsaved = false;
        if (saved.name.empty()) return {};
        context.window.addLogLine(u"保存しました: " + saved.name);
        if (saved.tookOutsideChange) refreshCellsFromDrawing(context, *app.getActiveDocument());
        return u"・保存しました";
    } catch (const HostDrawingChanged& changed) {
        context.data.drawingUnsaved = true;
        const std::u16string message =
            u"図面がほかのプログラムで変更されたため保存しませんでした。もう一度「取得」してください。";
        context.window.addLogLine(message);
        for (const std::int32_t id : changed.ids())
            if (const auto cell = touched.find(id); cell != touched.end())
                context.window.addLogLine(cellPrefix(cell->second.first, cell->second.second) +
                                          u" : ほかのプログラムで変更されています");
        context.window.showMessage(message);
        return u"・保存せず";
    } catch (const HostSaveError& error) {
        context.data.drawingUnsaved = true;
        const std::u16string line =
            u"保存できません: " + fromUtf8Lenient(error.path()) + u" (" + fromUtf8Lenient(error.reason()) + u")";
        context.window.addLogLine(line);
        context.window.showMessage(line);
        return u"・保存できません";
    }
}

}  // namespace

ReferenceText findReferenceText(const StringGrid& grid, int col, const TableData& data, const TextIndex& index,
                                const RegionMap& regions)
{
    if (grid.rowCount() <= 2) return {};
    for (int r = 2; r < grid.rowCount(); ++r) {
        const ReferenceText reference = referenceTextOf(grid.object(col, r), data, index, regions);
        if (reference.id != 0) return reference;
    }
    return {};
}

CommandOutcome writeBackTable(const TableCommandContext& context, const ReferenceFallback& fallback)
{
    const std::unique_ptr<HostApplication> app = context.link.connect();
    if (!app) {
        context.window.setProgress(0);
        return CommandOutcome::HostNotRunning;
    }

    CommandOutcome outcome = CommandOutcome::Completed;
    std::u16string stopMessage = kStopMessage;
    WrittenTexts written;
    TouchedCells touched;
    try {
        const std::unique_ptr<HostDocument> document = app->getActiveDocument();
        Walk(context, *document, written, touched, fallback).run();
        copyGrid(context.grid, context.snapshot);
    } catch (const std::exception&) {
        outcome = CommandOutcome::Stopped;
    } catch (const WalkStopped& stopped) {
        outcome = CommandOutcome::Stopped;
        stopMessage = stopped.message;
    }
    if (outcome == CommandOutcome::Stopped) context.window.showMessage(stopMessage);
    context.window.addLogLine(writtenText(written, u" 件", u"、"));
    std::u16string status = writtenText(written, u"", u"・");
    if (outcome == CommandOutcome::Stopped) status += u"・中断";
    if (written.refused > 0) {
        context.window.addLogLine(u"ブロック内の文字のため変更しなかったセル: " + decimalText(written.refused) + u" 件");
        status += u"・ブロック内のため変更せず " + decimalText(written.refused);
        if (outcome == CommandOutcome::Completed) outcome = CommandOutcome::Refused;
    }
    if (written.contradicted > 0) {
        context.window.addLogLine(u"図面の文字コードと合わないため変更しなかったセル: " + decimalText(written.contradicted) + u" 件");
        status += u"・文字コードのため変更せず " + decimalText(written.contradicted);
        if (outcome == CommandOutcome::Completed) outcome = CommandOutcome::Refused;
    }
    if (written.any() || context.data.drawingUnsaved) status += saveDrawing(context, *app, touched);
    context.window.setStatusMessage(status);
    context.window.setProgress(0);
    return outcome;
}

}  // namespace qorvel
