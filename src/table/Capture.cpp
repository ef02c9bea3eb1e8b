#include "Capture.h"

#include "Bounds.h"
#include "UnwrittenEdits.h"
#include "Numbers.h"
#include "TextBox.h"
#include "grid/GridOps.h"
#include "unicode/Utf8.h"

#include <algorithm>
#include <chrono>
#include <exception>
#include <iterator>
#include <new>
#include <system_error>
#include <thread>

namespace qorvel {

namespace {

struct PickedRecords {
    std::vector<TQorvelLine> lines;
    std::vector<TQorvelText> texts;
};

void readPolyline(HostEntity& item, std::vector<TQorvelLine>& lines)
{
    const std::unique_ptr<HostPolyline> polyline = item.queryPolyline();
    const HostCoordinates xy = polyline->getCoordinates();
    appendPolylineSegments(xy, polyline->getClosed(), lines);
}

void readLine(HostEntity& item, std::vector<TQorvelLine>& lines)
{
    const std::unique_ptr<HostLine> line = item.queryLine();
    TQorvelLine record;
    record.st = line->getStartPoint();
    record.ed = line->getEndPoint();
    lines.push_back(record);
}

void readText(HostEntity& item, bool multiline, std::vector<TQorvelText>& texts)
{
    const std::unique_ptr<HostText> text = item.queryText();
    TQorvelText record;
    record.multiline = multiline;
    record.code = text->getAlignment();
    record.objID = text->getObjectId();
    record.sText = text->getTextString();
    record.base = record.code == 1 ? text->getInsertionPoint() : text->getAlignmentPoint();
    record.setOrigin(text->getBlockName(), text->getAttributeTag());
    try {
        record.height = text->getHeight();
        record.widthFactor = text->getWidthFactor();
        record.boxWidth = text->getBoxWidth();
    } catch (const HostUnsupported&) {
        // Texts of unknown height are one line only where their baselines meet.
    }
    texts.push_back(std::move(record));
}

// " i / N" in the status panel. Appended piece by piece: GCC 12 takes a
// literal + temporary string for an overlapping copy (-Wrestrict).
std::u16string progressText(std::int32_t done, std::int32_t count)
{
    std::u16string text = u" ";
    text += decimalText(done);
    text += u" / ";
    text += decimalText(count);
    return text;
}

// Items read before the host hears they are done with, and the size of the
// pieces the second thread hands over.
constexpr std::int32_t pieceItems = 4096;

// Reads items first .. last - 1 of the selection into picked; with a
// window, shows the progress, scaled to the whole of count.
void readRange(HostSelection& selection, std::int32_t first, std::int32_t last, PickedRecords& picked,
               TableCommandWindow* window, std::int32_t count)
{
    std::int32_t notDone = first;
    for (std::int32_t i = first; i < last; ++i) {
        if (i - notDone == pieceItems) {
            selection.doneWith(notDone, i);
            notDone = i;
        }
        if (window && i % 10 == 0) {
            const auto shown = static_cast<std::int32_t>(static_cast<std::int64_t>(i + 1) * count / last);
            window->setStatusText(progressText(shown, count));
            window->setProgress(shown);
            window->processPendingEvents();
        }
        const std::unique_ptr<HostEntity> item = selection.getItem(i);
        const std::u16string name = item->getObjectName();
        if (name == u"AcDbPolyline")
            readPolyline(*item, picked.lines);
        else if (name == u"AcDbLine")
            readLine(*item, picked.lines);
        else if (name == u"AcDbText" || name == u"AcDbMText" || name == u"AcDbAttribute")
            readText(*item, name == u"AcDbMText", picked.texts);
    }
    selection.doneWith(notDone, last);
}

template <class T>
void append(std::vector<T>& list, std::vector<T>&& more)
{
    list.insert(list.end(), std::make_move_iterator(more.begin()), std::make_move_iterator(more.end()));
    std::vector<T>().swap(more);  // its room goes now, not with the last piece
}

// A second thread costs more than it saves below this.
constexpr std::int32_t concurrentFrom = 20000;

// Reads the N picked objects into new lists; the caller's lists are replaced
// only once every object has been read. Where the host lets two threads read,
// the second half of a large pick is read on a second thread meanwhile, in
// pieces that join the lists one by one, so that nothing is held twice; the
// lists keep the pick's order.
PickedRecords readPicked(HostSelection& selection, std::int32_t count, TableCommandWindow& window)
{
    PickedRecords picked;
    window.setProgressMax(count);
    std::int32_t half = count;
    std::vector<PickedRecords> later;
    std::exception_ptr failure;
    std::jthread worker;  // joined however this ends
    if (count >= concurrentFrom && selection.readsConcurrently()) {
        half = count / 2;
        // An item gives a text at most: room the texts may not fill is only
        // reserved, not touched.
        picked.texts.reserve(static_cast<std::size_t>(count));
        later.resize(static_cast<std::size_t>((count - half + pieceItems - 1) / pieceItems));
        try {
            worker = std::jthread([&] {
                try {
                    for (std::size_t k = 0; k < later.size(); ++k) {
                        const auto first = half + static_cast<std::int32_t>(k) * pieceItems;
                        readRange(selection, first, std::min(first + pieceItems, count), later[k], nullptr, count);
                    }
                } catch (...) {
                    failure = std::current_exception();
                }
            });
        } catch (const std::system_error&) {
            half = count;
            later.clear();
        }
    }
    readRange(selection, 0, half, picked, &window, count);
    if (worker.joinable()) worker.join();
    if (failure) std::rethrow_exception(failure);
    for (PickedRecords& piece : later) {
        append(picked.lines, std::move(piece.lines));
        append(picked.texts, std::move(piece.texts));
    }
    return picked;
}

// A drawing read again for the pick stays only for a capture that completes:
// a cancelled or failed one leaves the drawing as it was, with its edits not
// yet saved and the check of the file before the next save.
class RefreshScope {
public:
    explicit RefreshScope(HostLink& link) : link_(link), reread_(link.refreshDrawing()) {}
    ~RefreshScope()
    {
        if (reread_) link_.endRefresh(completed_);
    }
    RefreshScope(const RefreshScope&) = delete;
    RefreshScope& operator=(const RefreshScope&) = delete;
    bool reread() const { return reread_; }
    void complete() { completed_ = true; }

private:
    HostLink& link_;
    bool reread_;
    bool completed_ = false;
};

// The link to the CAD program logs its link error, with the cause of a
// drawing it refuses; a drawing read here names the cause alone.
void logFailure(const TableCommandContext& context, const std::exception& failure)
{
    const bool outOfMemory = dynamic_cast<const std::bad_alloc*>(&failure) != nullptr;
    const std::u16string cause = outOfMemory ? u"メモリが足りません" : fromUtf8Lenient(failure.what());
    if (!context.link.reportsLinkErrors()) {
        context.window.addLogLine(u"取得できません: " + cause);
        return;
    }
    context.window.addLogLine(u"nanoCAD リンクエラー");
    if (dynamic_cast<const HostDrawingRefused*>(&failure)) context.window.addLogLine(cause);
}

void runGuarded(const TableCommandContext& context, const CaptureEnvironment& environment, HostApplication& app)
{
    TableCommandWindow& window = context.window;
    TableData& data = context.data;
    context.link.setForegroundWindow(app.getHostWindow());
    const std::unique_ptr<HostDocument> document = app.getActiveDocument();
    const std::u16string name = document->getDocumentName();
    window.setCaption(u"Qorvel [" + name + u"]");
    RefreshScope refresh(context.link);
    const std::unique_ptr<HostSelection> selection = document->getActiveSelection();
    selection->clearSelection();
    const std::vector<std::int16_t> filterType{0};
    const std::vector<std::u16string> filterData{context.link.pickFilter()};
    context.link.setForegroundWindow(app.getHostWindow());
    selection->selectOnScreen(filterType, filterData);
    window.bringToFront();

    const std::int32_t count = selection->getCount();
    window.clearLog();
    if (refresh.reread()) window.addLogLine(u"図面を読み直しました: " + name);
    window.addLogLine(u"Select = " + decimalText(count));
    if (count >= 1) {
        const std::uint32_t start = environment.tickCount();
        PickedRecords picked = readPicked(*selection, count, window);
        data.lineList = std::move(picked.lines);
        data.textList = std::move(picked.texts);
        window.setProgress(0);
        window.addLogLine(formatSeconds(environment.tickCount() - start, environment.decimalSeparator));
    }
    window.addLogLine(u"Line = " + decimalText(static_cast<long long>(data.lineList.size())));
    window.addLogLine(u"Text = " + decimalText(static_cast<long long>(data.textList.size())));

    const double tolerance = toleranceFrom(window.toleranceText(), environment.decimalSeparator);
    const std::size_t pickedTexts = data.textList.size();
    layOutTable(data, tolerance, environment.chooseTable);
    if (data.textList.size() < pickedTexts)
        window.addLogLine(u"表の外の文字 " + decimalText(static_cast<long long>(pickedTexts - data.textList.size())) +
                          u" 件は取り込みませんでした");
    window.addLogLine(u"Yoko = " + decimalText(static_cast<long long>(data.rowPos.size())));
    window.addLogLine(u"Tate = " + decimalText(static_cast<long long>(data.colPos.size())));

    if (environment.fillsGrid) {
        fillGrid(data, context.grid, environment.textWidth, environment.lineHeight);
        copyGrid(context.grid, context.snapshot);
    } else {
        context.snapshot = StringGrid();
    }
    window.setProgress(0);
    window.setStatusText(std::u16string());
    // Edits a failed save kept in memory went with the drawing read again.
    if (refresh.reread()) data.drawingUnsaved = false;
    refresh.complete();
}

}  // namespace

void appendPolylineSegments(HostCoordinates xy, bool closed, std::vector<TQorvelLine>& lines)
{
    if (closed && xy.size() >= 2) {
        xy.push_back(xy[0]);
        xy.push_back(xy[1]);
    }
    const std::size_t vertices = xy.size() / 2;
    for (std::size_t k = 0; k + 1 < vertices; ++k)
        lines.push_back(TQorvelLine{{xy[2 * k], xy[2 * k + 1], 0}, {xy[2 * k + 2], xy[2 * k + 3], 0}});
}

std::uint32_t steadyTickCount()
{
    const auto now = std::chrono::steady_clock::now().time_since_epoch();
    return static_cast<std::uint32_t>(std::chrono::duration_cast<std::chrono::milliseconds>(now).count());
}

std::optional<std::size_t> theOnlyTable(const std::vector<FoundTable>& tables)
{
    if (tables.size() != 1) return std::nullopt;
    return 0;
}

void layOutTable(TableData& data, double tolerance, const TableChoice& chooseTable)
{
    if (chooseTable && !data.lineList.empty()) {
        const std::vector<FoundTable> tables = findTables(data.lineList, data.textList, tolerance);
        const std::optional<std::size_t> chosen = chooseTable(tables);
        if (chosen && *chosen < tables.size()) {
            useFoundTable(data, tables[*chosen], tolerance);
            return;
        }
    }
    // Without rules the bounds and regions of the previous capture stay.
    if (!data.lineList.empty()) data.regions.clear();
    classifyLines(data, tolerance);
    sortAndMergeBounds(data, tolerance);
    markTextsOnRules(data, tolerance);
}

double toleranceFrom(const std::u16string& text, char16_t decimalSeparator)
{
    return parseDecimal(text, decimalSeparator).value_or(0.1);
}

CommandOutcome captureTable(const TableCommandContext& context, const CaptureEnvironment& environment)
{
    const std::unique_ptr<HostApplication> app = context.link.connect();
    if (!app) return CommandOutcome::HostNotRunning;

    CommandOutcome outcome = CommandOutcome::Completed;
    try {
        runGuarded(context, environment, *app);
    } catch (const HostPickCancelled&) {
        context.window.addLogLine(u"取得を中止しました");
        return CommandOutcome::Cancelled;
    } catch (const std::exception& failure) {
        logFailure(context, failure);
        outcome = CommandOutcome::Stopped;
    }
    context.window.setWriteBackEnabled(canWriteBack(context.data));
    context.window.setUndoEnabled(false);
    return outcome;
}

}  // namespace qorvel
