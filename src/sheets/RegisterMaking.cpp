/*
 * Builds a new register from drawings that have already been read, and words the log lines for
 * each reading. makeRegister takes its columns from the caller's names or, if there are none, from
 * labelsInOrderFound. It then gives each readable drawing a row holding its values for those
 * columns and its fingerprint. readingNotes compares a reading's fields with the register's
 * columns and, through placeOf, says where a repeated label's value was taken from.
 */
#include "RegisterMaking.h"

#include "table/Numbers.h"
#include "unicode/Utf8.h"

#include <algorithm>

namespace qorvel {

namespace {

// A label drawn beside an attribute is no column of its own: its tag's is.
std::vector<std::u16string> labelsInOrderFound(const std::vector<SheetReading>& readings)
{
    // Readings are walked in order, so a label first seen in the second drawing comes after every
    // label of the first. Fields with a tagLabel are an attribute reached through a drawn label
    // and are skipped here.
    std::vector<std::u16string> labels;
    for (const SheetReading& reading : readings)
        for (const SheetField& field : reading.fields.fields)
            if (field.tagLabel.empty() && std::find(labels.begin(), labels.end(), field.label) == labels.end())
                labels.push_back(field.label);
    return labels;
}

// Where a field was found, as a drafter names it.
std::u16string placeOf(const SheetField& field, const SheetFields& fields)
{
    if (field.place == ValuePlace::Attribute) return u"ブロック「" + field.blockName + u"」の属性";
    // A cell field is placed by table index: the title block's table, or else any other table.
    return field.table == fields.titleBlock ? u"表題欄" : u"図面内のほかの表";
}

}  // namespace

Register makeRegister(const std::vector<std::u16string>& paths, const std::vector<SheetReading>& readings,
                      const std::vector<std::u16string>& named)
{
    Register table;
    table.labels = named.empty() ? labelsInOrderFound(readings) : named;
    table.hasFingerprints = true;
    // paths and readings are matched by index, so paths needs an entry for every reading,
    // including the unreadable ones that get no row.
    for (std::size_t k = 0; k < readings.size(); ++k) {
        const SheetReading& reading = readings[k];
        if (!reading.error.empty()) continue;
        Register::Row& row = table.rows.emplace_back();
        row.path = paths[k];
        for (const std::u16string& label : table.labels) row.values.push_back(reading.value(label));
        // The fingerprint is stored as UTF-16 text, decoded leniently from its UTF-8 form.
        row.fingerprint = fromUtf8Lenient(reading.fingerprint);
    }
    return table;
}

std::vector<std::u16string> readingNotes(const SheetReading& reading, const std::vector<std::u16string>& columns,
                                         bool verbose)
{
    if (!reading.error.empty()) return {u"読めません: " + fromUtf8Lenient(reading.error)};
    // One line says more than one per column for a drawing that is no sheet of the set.
    if (reading.fields.fields.empty()) return {u"ラベルも属性も見つかりません (表題欄のない図面です)"};
    std::vector<std::u16string> missing;
    for (const std::u16string& label : columns)
        if (!reading.fields.find(label)) missing.push_back(u"「" + label + u"」がありません (空欄にしました)");
    std::vector<std::u16string> repeated;
    for (const SheetField& field : reading.fields.fields) {
        // Only the register's columns are reported as repeated. others counts the entries in
        // repeated that share the label, so a label found in three places reports 2.
        if (std::find(columns.begin(), columns.end(), field.label) == columns.end()) continue;
        const auto others = std::count_if(reading.fields.repeated.begin(), reading.fields.repeated.end(),
                                          [&field](const SheetField& again) { return again.label == field.label; });
        if (others == 0) continue;
        // Appended piece by piece: GCC 12 takes a literal + temporary string for an overlapping copy (-Wrestrict).
        std::u16string line = field.label;
        line += u": ";
        line += placeOf(field, reading.fields);
        line += u"の値を使います（ほかに ";
        line += decimalText(others);
        line += u" か所）";
        repeated.push_back(std::move(line));
    }
    // In verbose mode the lines for missing columns come first, then those for repeated ones.
    if (verbose) {
        missing.insert(missing.end(), repeated.begin(), repeated.end());
        return missing;
    }
    std::u16string line;
    // With 2 missing columns and 1 repeated label, the line gives both counts, 2 then 1, joined by
    // a comma. A count of zero leaves its part out.
    for (const auto& [count, what] : {std::pair{missing.size(), u"見つからない欄 "}, std::pair{repeated.size(), u"何か所にもある欄 "}}) {
        if (count == 0) continue;
        if (!line.empty()) line += u"、";
        line += what;
        line += decimalText(static_cast<long long>(count));
        line += u" 件";
    }
    // Nothing missing and nothing repeated gives no line at all.
    if (line.empty()) return {};
    line += u" (--verbose で一覧)";
    return {line};
}

}  // namespace qorvel
