#include "SheetFields.h"

#include <optional>
#include <set>
#include <unordered_map>

namespace qorvel {

namespace {

std::u16string firstLine(std::u16string_view cell) { return std::u16string(cell.substr(0, cell.find(u'\n'))); }

// The cell's rest after its first line; empty for a cell of one line.
std::u16string otherLines(std::u16string_view cell)
{
    const std::size_t lineEnd = cell.find(u'\n');
    return lineEnd == std::u16string_view::npos ? std::u16string() : std::u16string(cell.substr(lineEnd + 1));
}

class TableReader {
public:
    TableReader(const StringGrid& grid, const FieldLabels& labels) : grid_(grid), labels_(labels) {}

    std::optional<std::u16string> labelAt(int col, int row) const
    {
        return labels_.match(firstLine(grid_.cell(col, row)));
    }

    SheetField fieldAt(int col, int row, std::u16string label) const
    {
        SheetField field;
        field.label = std::move(label);
        field.labelCol = col;
        field.labelRow = row;
        const std::u16string& cell = grid_.cell(col, row);
        if (cell.find(u'\n') != std::u16string::npos) {
            place(field, ValuePlace::OwnCell, GridCoord{col, row});
            field.value = otherLines(cell);
            return field;
        }
        const GridRect span = grid_.spanAt(col, row);
        if (const auto right = valueCell(span.right + 1, row))
            place(field, ValuePlace::Right, *right);
        else if (const auto below = valueCell(col, span.bottom + 1))
            place(field, ValuePlace::Below, *below);
        if (field.place != ValuePlace::None) field.value = grid_.cell(field.valueCol, field.valueRow);
        return field;
    }

private:
    // The top-left cell of the (merged) cell there, unless it is a label or
    // outside the table.
    std::optional<GridCoord> valueCell(int col, int row) const
    {
        if (col >= grid_.colCount() || row >= grid_.rowCount()) return std::nullopt;
        const GridRect span = grid_.spanAt(col, row);
        if (labelAt(span.left, span.top)) return std::nullopt;
        return GridCoord{span.left, span.top};
    }

    static void place(SheetField& field, ValuePlace where, GridCoord cell)
    {
        field.place = where;
        field.valueCol = cell.col;
        field.valueRow = cell.row;
    }

    const StringGrid& grid_;
    const FieldLabels& labels_;
};

}  // namespace

const SheetField* SheetFields::find(const std::u16string& label) const
{
    for (const SheetField& field : fields)
        if (field.label == label) return &field;
    return nullptr;
}

SheetFields findSheetFields(const std::vector<const StringGrid*>& grids, const FieldLabels& labels,
                            const std::vector<SheetAttribute>& attributes)
{
    SheetFields found;
    std::set<std::u16string> seen;
    std::unordered_map<std::int32_t, std::size_t> fieldOfAttribute;
    const auto add = [&](SheetField field) {
        (seen.insert(field.label).second ? found.fields : found.repeated).push_back(std::move(field));
    };
    for (const SheetAttribute& attribute : attributes) {
        std::u16string label = labels.match(attribute.tag).value_or(labelKey(attribute.tag));
        if (label.empty()) continue;
        SheetField field;
        field.label = std::move(label);
        field.place = ValuePlace::Attribute;
        field.value = attribute.value;
        field.attribute = attribute.id;
        field.blockName = attribute.blockName;
        if (!seen.count(field.label)) fieldOfAttribute.emplace(attribute.id, found.fields.size());
        add(std::move(field));
    }
    for (std::size_t t = 0; t < grids.size(); ++t) {
        const StringGrid& grid = *grids[t];
        const TableReader reader(grid, labels);
        for (int r = 1; r < grid.rowCount(); ++r)
            for (int c = 1; c < grid.colCount(); ++c) {
                if (grid.covered(c, r) || grid.cell(c, r).empty()) continue;
                std::optional<std::u16string> label = reader.labelAt(c, r);
                if (!label) continue;
                SheetField field = reader.fieldAt(c, r, std::move(*label));
                field.table = t;
                const bool besideValue = field.place == ValuePlace::Right || field.place == ValuePlace::Below;
                const auto shown = besideValue ? fieldOfAttribute.find(grid.object(field.valueCol, field.valueRow))
                                               : fieldOfAttribute.end();
                if (shown != fieldOfAttribute.end()) {
                    const SheetField& attribute = found.fields[shown->second];
                    if (attribute.label == field.label) continue;
                    std::u16string drawn = std::move(field.label);
                    field = attribute;
                    field.tagLabel = field.label;
                    field.label = std::move(drawn);
                }
                add(std::move(field));
            }
    }
    return found;
}

std::u16string valueCellText(const SheetField& field, const StringGrid& grid, const std::u16string& value)
{
    if (field.place != ValuePlace::OwnCell) return value;
    std::u16string cell = firstLine(grid.cell(field.labelCol, field.labelRow));
    if (!value.empty()) cell += u'\n' + value;
    return cell;
}

}  // namespace qorvel
