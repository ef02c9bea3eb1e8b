#include "RegisterMaking.h"

#include "table/Numbers.h"
#include "unicode/Utf8.h"

#include <algorithm>

namespace qorvel {

namespace {

// A label drawn beside an attribute is no column of its own: its tag's is.
std::vector<std::u16string> labelsInOrderFound(const std::vector<SheetReading>& readings)
{
    std::vector<std::u16string> labels;
    for (const SheetReading& reading : readings)
        for (const SheetField& field : reading.fields.fields)
            if (field.tagLabel.empty() && std::find(labels.begin(), labels.end(), field.label) == labels.end())
                labels.push_back(field.label);
    return labels;
}

// Where a field was found, as the log names it.
std::u16string placeOf(const SheetField& field)
{
    if (field.place == ValuePlace::Attribute) return u"ブロック「" + field.blockName + u"」の属性";
    return u"表 " + decimalText(static_cast<long long>(field.table + 1));
}

}  // namespace

Register makeRegister(const std::vector<std::u16string>& paths, const std::vector<SheetReading>& readings,
                      const std::vector<std::u16string>& named)
{
    Register table;
    table.labels = named.empty() ? labelsInOrderFound(readings) : named;
    table.hasFingerprints = true;
    for (std::size_t k = 0; k < readings.size(); ++k) {
        const SheetReading& reading = readings[k];
        if (!reading.error.empty()) continue;
        Register::Row& row = table.rows.emplace_back();
        row.path = paths[k];
        for (const std::u16string& label : table.labels) row.values.push_back(reading.value(label));
        row.fingerprint = fromUtf8Lenient(reading.fingerprint);
    }
    return table;
}

std::vector<std::u16string> readingNotes(const SheetReading& reading, const std::vector<std::u16string>& columns)
{
    if (!reading.error.empty()) return {u"読めません: " + fromUtf8Lenient(reading.error)};
    // One line says more than one per column for a drawing that is no sheet of the set.
    if (reading.fields.fields.empty()) return {u"ラベルも属性も見つかりません (表題欄のない図面です)"};
    std::vector<std::u16string> notes;
    for (const std::u16string& label : columns)
        if (!reading.fields.find(label)) notes.push_back(u"「" + label + u"」がありません (空欄にしました)");
    for (const SheetField& again : reading.fields.repeated)
        if (std::find(columns.begin(), columns.end(), again.label) != columns.end())
            notes.push_back(u"「" + again.label + u"」が" + placeOf(again) + u"にもあります (" +
                            placeOf(*reading.fields.find(again.label)) + u"のものを使います)");
    return notes;
}

}  // namespace qorvel
