/*
 * Turns a drawing into a SheetReading. The tables' reading grids and the drawing's attributes go
 * to findSheetFields, then each table field whose written cell reads differently from its grid
 * string is marked spelled out, and the codec's code-page guess and doubt are copied over. The
 * path overload opens the drawing and turns any std::exception into a reading that carries only
 * its error text. readSheets runs that overload through parallelMap, where index i reads paths[i].
 */
#include "SheetReading.h"

#include "DrawingPaths.h"
#include "ParallelMap.h"

#include <exception>

namespace qorvel {

std::u16string SheetReading::value(const std::u16string& label) const
{
    const SheetField* field = fields.find(label);
    return field ? field->value : std::u16string();
}

namespace {

void markSpelledOut(std::vector<SheetField>& fields, const std::vector<SheetTable>& tables)
{
    for (SheetField& field : fields) {
        if (field.place == ValuePlace::Attribute) continue;
        // field.table counts the grids readSheet built, which follow drawing.tables() one to one,
        // so it indexes these tables too. A field with no value cell (None) is never marked.
        const SheetTable& table = tables[field.table];
        // The value's cell is the one written; for OwnCell that is the label's.
        field.spelledOut = field.place != ValuePlace::None &&
                           table.reading.cell(field.valueCol, field.valueRow) != table.grid.cell(field.valueCol, field.valueRow);
    }
}

}  // namespace

SheetReading readSheet(const SheetDrawing& drawing, const FieldLabels& labels, bool allAttributes)
{
    std::vector<const StringGrid*> grids;
    // Labels are sought in each table's reading grid, so a label drawn one text per character is
    // still found; markSpelledOut later compares that reading with the grid.
    for (const SheetTable& table : drawing.tables()) grids.push_back(&table.reading);
    SheetReading reading;
    reading.fingerprint = drawing.fingerprint();
    reading.fields = findSheetFields(grids, labels, drawing.attributes(), allAttributes);
    // Only the chosen places are marked; the fields in repeated keep spelledOut false.
    markSpelledOut(reading.fields.fields, drawing.tables());
    reading.likelyCodePage = drawing.codec().likelyCodePage();
    reading.doubt = drawing.codec().doubt();
    return reading;
}

SheetReading readSheet(const std::filesystem::path& path, const FieldLabels& labels, const SheetOptions& options)
{
    // Only std::exception is caught; anything else thrown while opening or reading leaves this
    // function.
    try {
        return readSheet(SheetDrawing(utf8Path(path), labels, options.encoding), labels,
                         options.allAttributes);
    } catch (const std::exception& error) {
        SheetReading failed;
        failed.error = error.what();
        return failed;
    }
}

std::vector<SheetReading> readSheets(const std::vector<std::filesystem::path>& paths, const FieldLabels& labels,
                                     const SheetOptions& options)
{
    return parallelMap<SheetReading>(paths.size(), [&](std::size_t i) { return readSheet(paths[i], labels, options); });
}

}  // namespace qorvel
