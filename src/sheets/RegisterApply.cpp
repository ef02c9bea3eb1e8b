/*
 * Plans and carries out a register row's values on its drawing. planDrawing opens the drawing,
 * reads its fields with readSheet and lets planRow sort each changed column into a change or a
 * reason to refuse. dryRunRow reports the plan, while applyRow writes it with writeChanges and
 * saves only when every table was written back. Each outcome is a RowReport whose lines start with
 * the row's path.
 */
#include "RegisterApply.h"

#include "DrawingPaths.h"
#include "grid/CellText.h"
#include "table/Numbers.h"
#include "unicode/Utf8.h"

#include <algorithm>
#include <exception>
#include <map>
#include <memory>
#include <optional>

namespace qorvel {

namespace {

std::u16string joined(const std::vector<std::u16string>& parts, std::u16string_view separator)
{
    std::u16string text;
    for (const std::u16string& part : parts) {
        if (!text.empty()) text += separator;
        text += part;
    }
    return text;
}

// The line of a row whose plan is refused; none when it is not.
std::u16string refusal(const Register::Row& row, const RowPlan& plan)
{
    // Call only for a refused plan: the checks run in this order, report only the first kind
    // found, and the last line assumes the multiline list is what is left.
    if (!plan.conflicts.empty())
        return row.path + u": 台帳を作ったあとでほかのプログラムが図面を変更しています (" + joined(plan.conflicts, u"、") +
               u")。書き込みませんでした。台帳を作り直してください";
    if (!plan.unplaceable.empty())
        return row.path + u": 書き込む欄が図面にありません (" + joined(plan.unplaceable, u"、") + u")。書き込みませんでした";
    if (!plan.contradictions.empty())
        return row.path + u": 同じ属性の欄に違う値があります (" + joined(plan.contradictions, u"、") + u")。書き込みませんでした";
    if (!plan.inBlocks.empty())
        return row.path + u": ブロック内の文字の欄は書き換えられません (" + joined(plan.inBlocks, u"、") +
               u")。書き込みませんでした";
    if (!plan.spelledOut.empty())
        return row.path + u": 1 文字ずつの文字で書かれた欄は書き換えられません (" + joined(plan.spelledOut, u"、") +
               u")。書き込みませんでした";
    return row.path + u": 属性には複数行の値を書き込めません (" + joined(plan.multiline, u"、") + u")。書き込みませんでした";
}

// Every error and refusal path builds its report here with true as the first member; the reports
// that went through pass false.
RowReport failure(std::u16string line) { return RowReport{true, {std::move(line)}}; }


// What a row's line adds for the fields left as they are.
std::u16string readOnlyNote(const RowPlan& plan)
{
    if (plan.readOnly.empty()) return {};
    return u"。値を書く欄が決まらないため書き込まない欄: " + joined(plan.readOnly, u"、");
}

TextEdits allEdits(const std::vector<FieldChange>& changes)
{
    TextEdits edits;
    for (const FieldChange& change : changes) edits += change.edits;
    return edits;
}

// What writing the change does to the texts of a drawing read so.
TextEdits editsOf(const SheetField& field, const std::vector<SheetTable>& tables, const std::u16string& to)
{
    // An attribute change is not traced through a table and gets a fixed TextEdits{1, {}, {}}; a
    // cell change is measured on the table as read.
    if (field.place == ValuePlace::Attribute) return TextEdits{1, {}, {}};
    return textEditsOf(tables.at(field.table), field.valueCol, field.valueRow, valueCellText(field, to));
}

// Puts the changes into the attributes and value cells and writes each table
// touched back; empty when all went through, else why it stopped.
std::vector<std::u16string> writeChanges(SheetDrawing& drawing, const SheetReading& reading,
                                         const std::vector<FieldChange>& changes)
{
    // By table: for each value cell, the label text a new value is copied from.
    std::map<std::size_t, std::map<std::pair<int, int>, std::int32_t>> touched;
    for (const FieldChange& change : changes) {
        // find is dereferenced unchecked: planRow only puts a change in the plan for a label whose
        // field it found.
        const SheetField& field = *reading.fields.find(change.label);
        if (field.place == ValuePlace::Attribute) {
            try {
                // Attributes are written at once, one by one; a later failure returns before
                // applyRow saves, so none of it is saved.
                drawing.writeAttribute(field.attribute, change.to);
            } catch (const HostUnwritableString&) {
                return {u"「" + change.label + u"」: 図面の文字コードで表せない文字があります"};
            } catch (const HostError& error) {
                return {u"「" + change.label + u"」: " + fromUtf8Lenient(error.what())};
            }
            continue;
        }
        StringGrid& grid = drawing.tables()[field.table].grid;
        auto& labelTexts = touched[field.table];
        // For a value not in a cell of its own, the label's text object is remembered at the value
        // cell, so writeBack can take a new text from it there.
        if (field.place != ValuePlace::OwnCell)
            labelTexts[{field.valueCol, field.valueRow}] = grid.object(field.labelCol, field.labelRow);
        grid.setCell(field.valueCol, field.valueRow, valueCellText(field, change.to));
    }
    // touched is a std::map, so tables are written back in ascending index and the first that
    // fails stops the rest.
    for (const auto& [table, labelTexts] : touched) {
        const ReferenceFallback labelText = [&labelTexts](int col, int row) {
            const auto found = labelTexts.find({col, row});
            return found == labelTexts.end() ? 0 : found->second;
        };
        std::vector<std::u16string> log;
        if (!drawing.writeBack(table, labelText, log)) {
            // The count is of what was written in memory only: nothing is saved.
            std::erase_if(log, [](const std::u16string& line) { return line.rfind(u"変更 ", 0) == 0; });
            // The log is headed by which table failed: the title block or another table in the
            // drawing.
            log.insert(log.begin(), std::u16string(table == reading.fields.titleBlock ? u"表題欄" : u"図面内のほかの表"));
            return log;
        }
    }
    return {};
}

}  // namespace

RowPlan planRow(const Register& table, const Register::Row& row, const SheetReading& reading,
                const std::vector<SheetTable>& tables)
{
    RowPlan plan;
    // A row is stale only when the register carries fingerprints, the row has one, and it differs
    // from the drawing's current fingerprint.
    const bool stale = table.hasFingerprints && row.fingerprint && *row.fingerprint != fromUtf8Lenient(reading.fingerprint);
    std::map<std::int32_t, std::size_t> changeOfAttribute;  // the column that changes it
    for (std::size_t k = 0; k < table.labels.size(); ++k) {
        const std::u16string& label = table.labels[k];
        // row.values needs one value per register label; at throws std::out_of_range if the row is
        // shorter.
        FieldChange change{label, reading.value(label), row.values.at(k), {}};
        // Unchanged columns are skipped before any check, so a stale or unwritable field refuses
        // the row only when its value differs.
        if (change.to == change.from) continue;
        if (stale) {
            plan.conflicts.push_back(label);
            continue;
        }
        const SheetField* field = reading.fields.find(label);
        if (!field) {
            plan.unplaceable.push_back(label);
            continue;
        }
        if (field->place == ValuePlace::None) {
            plan.readOnly.push_back(label);
            continue;
        }
        if (field->spelledOut) {
            plan.spelledOut.push_back(label);
            continue;
        }
        if (field->place == ValuePlace::Attribute) {
            // A multiline value is noted but the column goes on being planned, so its other
            // problems are listed too.
            if (change.to.find(u'\n') != std::u16string::npos) plan.multiline.push_back(label);
            // Its tag and a label drawn beside it name one attribute.
            const auto [given, first] = changeOfAttribute.emplace(field->attribute, k);
            if (!first) {
                // A tag column and a label column naming one attribute with the same new value are
                // planned once; different values list both labels, each once, as contradictions.
                if (row.values.at(given->second) == change.to) continue;
                for (const std::u16string* name : {&table.labels[given->second], &label})
                    if (std::find(plan.contradictions.begin(), plan.contradictions.end(), *name) ==
                        plan.contradictions.end())
                        plan.contradictions.push_back(*name);
            }
        }
        change.edits = editsOf(*field, tables, change.to);
        // A change that would edit text inside a block is refused even though its field was found.
        if (change.edits.blockText) {
            plan.inBlocks.push_back(label);
            continue;
        }
        plan.changes.push_back(std::move(change));
    }
    return plan;
}

std::vector<std::u16string> unknownColumns(const Register& table, const std::vector<SheetReading>& readings)
{
    std::vector<std::u16string> unknown;
    // A column is unknown only when none of the readings finds its label; one drawing that has the
    // field is enough.
    for (const std::u16string& label : table.labels) {
        const bool found = std::any_of(readings.begin(), readings.end(),
                                       [&](const SheetReading& reading) { return reading.fields.find(label); });
        if (!found) unknown.push_back(label);
    }
    return unknown;
}

namespace {

// A row's drawing opened, read and its changes planned, or the report that
// ends the row there: the drawing unreadable, refused, or nothing to change.
struct PlannedRow {
    std::unique_ptr<SheetDrawing> drawing;
    SheetReading reading;
    RowPlan plan;
    // Set when the row ends here; dryRunRow and applyRow return it as it stands.
    std::optional<RowReport> ended;
};

PlannedRow planDrawing(const Register& table, const Register::Row& row, const std::filesystem::path& path,
                       const FieldLabels& labels, const SheetOptions& options)
{
    PlannedRow planned;
    try {
        planned.drawing = std::make_unique<SheetDrawing>(utf8Path(path), labels, options.encoding);
    } catch (const std::exception& error) {
        planned.ended = failure(row.path + u": 読めません: " + fromUtf8Lenient(error.what()));
        return planned;
    }
    planned.reading = readSheet(*planned.drawing, labels, options.allAttributes);
    planned.plan = planRow(table, row, planned.reading, planned.drawing->tables());
    // A refused plan ends as a failure; a plan with nothing to write ends as a report that is not
    // a failure, noting the fields left unwritten.
    if (planned.plan.refused())
        planned.ended = failure(refusal(row, planned.plan));
    else if (planned.plan.changes.empty())
        planned.ended = RowReport{false, {row.path + u": 変更なし" + readOnlyNote(planned.plan)}};
    return planned;
}

}  // namespace

RowReport dryRunRow(const Register& table, const Register::Row& row, const std::filesystem::path& path,
                    const FieldLabels& labels, const SheetOptions& options)
{
    const PlannedRow planned = planDrawing(table, row, path, labels, options);
    if (planned.ended) return *planned.ended;
    const RowPlan& plan = planned.plan;
    // The first line counts all the plan's edits; each change then gets its old and new value and
    // the texts it would delete and create.
    RowReport report{false,
                     {row.path + u": " + editCounts(allEdits(plan.changes)) + u" (書き込みません)" + readOnlyNote(plan)}};
    for (const FieldChange& change : plan.changes) {
        report.lines.push_back(u"  " + change.label + u": " + shownCellText(change.from) + u" → " +
                               shownCellText(change.to));
        for (const std::u16string& text : change.edits.deleted)
            report.lines.push_back(u"    削除する文字: " + shownCellText(text));
        for (const std::u16string& text : change.edits.created)
            report.lines.push_back(u"    新しく書く文字: " + shownCellText(text));
    }
    return report;
}

RowReport applyRow(const Register& table, const Register::Row& row, const std::filesystem::path& path,
                   const FieldLabels& labels, const SheetOptions& options)
{
    PlannedRow planned = planDrawing(table, row, path, labels, options);
    if (planned.ended) return *planned.ended;
    SheetDrawing& drawing = *planned.drawing;
    const RowPlan& plan = planned.plan;
    const std::vector<std::u16string> stopped = writeChanges(drawing, planned.reading, plan.changes);
    // The drawing is not saved when any table could not be written back, so attribute and cell
    // changes made in memory are dropped with it.
    if (!stopped.empty()) return failure(row.path + u": 書き戻せません: " + joined(stopped, u"; ") + u"。保存しませんでした");
    try {
        drawing.save();
    } catch (const HostDrawingChanged&) {
        return failure(row.path + u": 図面がほかのプログラムで変更されたため保存しませんでした。台帳を作り直してください");
    } catch (const HostSaveError& error) {
        return failure(row.path + u": 保存できません: " + fromUtf8Lenient(error.path()) + u" (" +
                       fromUtf8Lenient(error.reason()) + u")");
    }
    return RowReport{false, {row.path + u": " + editCounts(allEdits(plan.changes)) + u" 保存しました" + readOnlyNote(plan)}};
}

}  // namespace qorvel
