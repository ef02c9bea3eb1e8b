#include "RegisterApply.h"

#include "DrawingPaths.h"
#include "grid/CellText.h"
#include "table/Numbers.h"
#include "unicode/Utf8.h"

#include <algorithm>
#include <exception>
#include <map>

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
    if (!plan.conflicts.empty())
        return row.path + u": 台帳を作ったあとでほかのプログラムが図面を変更しています (" + joined(plan.conflicts, u"、") +
               u")。書き込みませんでした。台帳を作り直してください";
    if (!plan.unplaceable.empty())
        return row.path + u": 書き込む欄が図面にありません (" + joined(plan.unplaceable, u"、") + u")。書き込みませんでした";
    if (!plan.contradictions.empty())
        return row.path + u": 同じ属性の欄に違う値があります (" + joined(plan.contradictions, u"、") + u")。書き込みませんでした";
    if (!plan.spelledOut.empty())
        return row.path + u": 1 文字ずつの文字で書かれた欄は書き換えられません (" + joined(plan.spelledOut, u"、") +
               u")。書き込みませんでした";
    return row.path + u": 属性には複数行の値を書き込めません (" + joined(plan.multiline, u"、") + u")。書き込みませんでした";
}

RowReport failure(std::u16string line) { return RowReport{true, {std::move(line)}}; }

std::u16string counts(const std::vector<FieldChange>& changes)
{
    int changed = 0;
    int deleted = 0;
    int created = 0;
    for (const FieldChange& change : changes) {
        if (change.to.empty())
            ++deleted;
        else if (change.from.empty())
            ++created;
        else
            ++changed;
    }
    return u"変更 " + decimalText(changed) + u" 件、削除 " + decimalText(deleted) + u" 件、新規 " +
           decimalText(created) + u" 件";
}

// Puts the changes into the attributes and value cells and writes each table
// touched back; empty when all went through, else why it stopped.
std::vector<std::u16string> writeChanges(SheetDrawing& drawing, const SheetReading& reading,
                                         const std::vector<FieldChange>& changes)
{
    // By table: for each value cell, the label text a new value is copied from.
    std::map<std::size_t, std::map<std::pair<int, int>, std::int32_t>> touched;
    for (const FieldChange& change : changes) {
        const SheetField& field = *reading.fields.find(change.label);
        if (field.place == ValuePlace::Attribute) {
            try {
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
        if (field.place != ValuePlace::OwnCell)
            labelTexts[{field.valueCol, field.valueRow}] = grid.object(field.labelCol, field.labelRow);
        grid.setCell(field.valueCol, field.valueRow, valueCellText(field, grid, change.to));
    }
    for (const auto& [table, labelTexts] : touched) {
        const ReferenceFallback labelText = [&labelTexts](int col, int row) {
            const auto found = labelTexts.find({col, row});
            return found == labelTexts.end() ? 0 : found->second;
        };
        std::vector<std::u16string> log;
        if (!drawing.writeBack(table, labelText, log)) {
            // The last line counts what was written before the stop, in memory only.
            if (log.size() > 1) log.pop_back();
            log.insert(log.begin(), u"表 " + decimalText(static_cast<long long>(table + 1)));
            return log;
        }
    }
    return {};
}

}  // namespace

RowPlan planRow(const Register& table, const Register::Row& row, const SheetReading& reading)
{
    RowPlan plan;
    const bool stale = table.hasFingerprints && row.fingerprint && *row.fingerprint != fromUtf8Lenient(reading.fingerprint);
    std::map<std::int32_t, std::size_t> changeOfAttribute;  // the column that changes it
    for (std::size_t k = 0; k < table.labels.size(); ++k) {
        const std::u16string& label = table.labels[k];
        FieldChange change{label, reading.value(label), row.values.at(k)};
        if (change.to == change.from) continue;
        if (stale) {
            plan.conflicts.push_back(label);
            continue;
        }
        const SheetField* field = reading.fields.find(label);
        if (!field || field->place == ValuePlace::None) {
            plan.unplaceable.push_back(label);
        } else if (field->spelledOut) {
            plan.spelledOut.push_back(label);
        } else if (field->place == ValuePlace::Attribute) {
            if (change.to.find(u'\n') != std::u16string::npos) plan.multiline.push_back(label);
            // Its tag and a label drawn beside it name one attribute.
            const auto [given, first] = changeOfAttribute.emplace(field->attribute, k);
            if (!first) {
                if (row.values.at(given->second) == change.to) continue;
                for (const std::u16string* name : {&table.labels[given->second], &label})
                    if (std::find(plan.contradictions.begin(), plan.contradictions.end(), *name) ==
                        plan.contradictions.end())
                        plan.contradictions.push_back(*name);
            }
        }
        plan.changes.push_back(std::move(change));
    }
    return plan;
}

std::vector<std::u16string> unknownColumns(const Register& table, const std::vector<SheetReading>& readings)
{
    std::vector<std::u16string> unknown;
    for (const std::u16string& label : table.labels) {
        const bool found = std::any_of(readings.begin(), readings.end(),
                                       [&](const SheetReading& reading) { return reading.fields.find(label); });
        if (!found) unknown.push_back(label);
    }
    return unknown;
}

RowReport dryRunReport(const Register::Row& row, const SheetReading& reading, const RowPlan& plan)
{
    if (!reading.error.empty()) return failure(row.path + u": 読めません: " + fromUtf8Lenient(reading.error));
    if (plan.refused()) return failure(refusal(row, plan));
    if (plan.changes.empty()) return RowReport{false, {row.path + u": 変更なし"}};
    RowReport report{false, {row.path + u": " + counts(plan.changes) + u" (書き込みません)"}};
    for (const FieldChange& change : plan.changes)
        report.lines.push_back(u"  " + change.label + u": " + shownCellText(change.from) + u" → " +
                               shownCellText(change.to));
    return report;
}

RowReport applyRow(const Register& table, const Register::Row& row, const std::filesystem::path& path,
                   const FieldLabels& labels, const DxfEncoding& encoding)
{
    std::unique_ptr<SheetDrawing> drawing;
    try {
        drawing = std::make_unique<SheetDrawing>(utf8Path(path), labels, encoding);
    } catch (const std::exception& error) {
        return failure(row.path + u": 読めません: " + fromUtf8Lenient(error.what()));
    }
    const SheetReading reading = readSheet(*drawing, labels);
    const RowPlan plan = planRow(table, row, reading);
    if (plan.refused()) return failure(refusal(row, plan));
    if (plan.changes.empty()) return RowReport{false, {row.path + u": 変更なし"}};
    const std::vector<std::u16string> stopped = writeChanges(*drawing, reading, plan.changes);
    if (!stopped.empty()) return failure(row.path + u": 書き戻せません: " + joined(stopped, u"; ") + u"。保存しませんでした");
    try {
        drawing->save();
    } catch (const HostDrawingChanged&) {
        return failure(row.path + u": 図面がほかのプログラムで変更されたため保存しませんでした。台帳を作り直してください");
    } catch (const HostSaveError& error) {
        return failure(row.path + u": 保存できません: " + fromUtf8Lenient(error.path()) + u" (" +
                       fromUtf8Lenient(error.reason()) + u")");
    }
    return RowReport{false, {row.path + u": " + counts(plan.changes) + u" 保存しました"}};
}

}  // namespace qorvel
