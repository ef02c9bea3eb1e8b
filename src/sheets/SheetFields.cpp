/*
 * Finds a sheet's fields, meaning the labels FieldLabels knows, located in table grids or as
 * attribute tags, each with the value it shows. TableReader scans one grid for cells whose first
 * line is a label. It takes the value from the same cell after the label if there is one;
 * otherwise it gives the label a free cell to its right, then below. findSheetFields adds
 * attribute fields first, then table fields ranked by how well they show a value and by whether
 * they lie in the title block, so the first field of each label goes to fields and later ones to
 * repeated. A table label whose value cell is an attribute already listed becomes that attribute's
 * field under the drawn label. Finally, fields are ordered by where their label was first met.
 */
#include "SheetFields.h"

#include <algorithm>
#include <map>
#include <optional>
#include <set>
#include <unordered_map>

namespace qorvel {

namespace {

std::u16string_view firstLine(std::u16string_view cell) { return cell.substr(0, cell.find(u'\n')); }

// The labels of one table and the value cell each gets.
class TableReader {
public:
    TableReader(const StringGrid& grid, const FieldLabels& labels) : grid_(grid), labels_(labels) {}

    std::vector<SheetField> fields() const
    {
        std::vector<SheetField> found;
        // Row and column 0 are not scanned. Covered cells, the parts of a merged cell other than
        // its top-left, are skipped so that a merged label is matched once.
        for (int r = 1; r < grid_.rowCount(); ++r)
            for (int c = 1; c < grid_.colCount(); ++c)
                if (!grid_.covered(c, r))
                    if (std::optional<LabelMatch> label = labelAt(c, r)) found.push_back(ownCellField(c, r, *label));
        // Each rule in turn over every label still without a cell: a cell
        // goes to the first rule, and in one rule to the first label, that reaches it.
        std::set<std::pair<int, int>> taken;
        // All fields try Right before any tries Below. So if labels A and B, in row-major order,
        // both reach one cell to their right, A gets it and B then looks below.
        for (const ValuePlace rule : {ValuePlace::Right, ValuePlace::Below})
            for (SheetField& field : found) {
                if (field.place != ValuePlace::None) continue;
                // The span is the label's merged cell, so Right looks just past its right edge and
                // Below just under its bottom edge.
                const GridRect span = grid_.spanAt(field.labelCol, field.labelRow);
                const auto cell = rule == ValuePlace::Right ? valueCell(span.right + 1, field.labelRow)
                                                            : valueCell(field.labelCol, span.bottom + 1);
                if (!cell || !taken.insert({cell->col, cell->row}).second) continue;
                field.place = rule;
                field.valueCol = cell->col;
                field.valueRow = cell->row;
                field.value = grid_.cell(cell->col, cell->row);
            }
        return found;
    }

private:
    std::optional<LabelMatch> labelAt(int col, int row) const
    {
        const std::u16string& cell = grid_.cell(col, row);
        if (cell.empty()) return std::nullopt;
        // Only the first line is matched, so a cell holding a label line and then a value line
        // still counts as a label.
        return labels_.matchLine(firstLine(cell));
    }

    SheetField ownCellField(int col, int row, LabelMatch label) const
    {
        SheetField field;
        field.label = std::move(label.field);
        field.labelCol = col;
        field.labelRow = row;
        const std::u16string& cell = grid_.cell(col, row);
        // The value starts where matchLine says or, failing that, after the first line break. A
        // one-line cell with no valueStart keeps place None, so the rules look for a separate
        // value cell.
        const std::size_t valueStart =
            label.valueStart != std::u16string::npos ? label.valueStart : cell.find(u'\n');
        if (valueStart == std::u16string::npos) return field;
        field.place = ValuePlace::OwnCell;
        field.valueCol = col;
        field.valueRow = row;
        // With a valueStart the label part ends there. With a line break it includes the break, so
        // "A\nB" gives labelPart "A\n" and value "B".
        field.labelPart = cell.substr(0, label.valueStart != std::u16string::npos ? valueStart : valueStart + 1);
        field.value = cell.substr(field.labelPart.size());
        return field;
    }

    // The top-left cell of the (merged) cell there, unless it is a label or
    // outside the table.
    std::optional<GridCoord> valueCell(int col, int row) const
    {
        // Right and Below can only run past the far edges, so only those are checked.
        if (col >= grid_.colCount() || row >= grid_.rowCount()) return std::nullopt;
        const GridRect span = grid_.spanAt(col, row);
        // A cell that holds a label of its own is left to that label.
        if (labelAt(span.left, span.top)) return std::nullopt;
        return GridCoord{span.left, span.top};
    }

    const StringGrid& grid_;
    const FieldLabels& labels_;
};

// How well a place of a label shows its value: a value, an empty value
// cell, no value cell.
int standing(const SheetField& field)
{
    if (field.place == ValuePlace::None) return 2;
    return field.value.empty() ? 1 : 0;
}

// The fields of attributes of references that have a tag labels knows.
std::vector<const SheetAttribute*> titleAttributes(const std::vector<SheetAttribute>& attributes,
                                                   const FieldLabels& labels, bool all)
{
    // First collects every reference that has an attribute whose tag matches a label. It then
    // keeps all attributes of those references, even ones with unknown tags, or every attribute
    // when all is set, in input order.
    std::set<std::int32_t> titled;
    for (const SheetAttribute& attribute : attributes)
        if (labels.match(attribute.tag)) titled.insert(attribute.reference);
    std::vector<const SheetAttribute*> kept;
    for (const SheetAttribute& attribute : attributes)
        if (all || titled.count(attribute.reference)) kept.push_back(&attribute);
    return kept;
}

}  // namespace

const SheetField* SheetFields::find(const std::u16string& label) const
{
    // Searches fields only, never repeated, so it returns the label's chosen field.
    for (const SheetField& field : fields)
        if (field.label == label) return &field;
    return nullptr;
}

SheetFields findSheetFields(const std::vector<const StringGrid*>& grids, const FieldLabels& labels,
                            const std::vector<SheetAttribute>& attributes, bool allAttributes)
{
    SheetFields found;
    std::set<std::u16string> seen;
    std::unordered_map<std::int32_t, std::size_t> fieldOfAttribute;
    // Where each field was first met, which keeps the columns in reading order.
    std::map<std::u16string, std::size_t> firstMet;
    const auto add = [&](SheetField field, std::size_t met) {
        // emplace never overwrites, so firstMet keeps each label's earliest position. The first
        // field of a label goes to fields and later ones to repeated.
        firstMet.emplace(field.label, met);
        (seen.insert(field.label).second ? found.fields : found.repeated).push_back(std::move(field));
    };
    for (const SheetAttribute* attribute : titleAttributes(attributes, labels, allAttributes)) {
        // A tag that matches no label still gives a field, named by its labelKey; an empty key
        // gives none.
        std::u16string label = labels.match(attribute->tag).value_or(labelKey(attribute->tag));
        if (label.empty()) continue;
        SheetField field;
        field.label = std::move(label);
        field.place = ValuePlace::Attribute;
        field.value = attribute->value;
        field.attribute = attribute->id;
        field.blockName = attribute->blockName;
        // Only an attribute that becomes the first field of its label is indexed, by its position
        // in fields.
        if (!seen.count(field.label)) fieldOfAttribute.emplace(attribute->id, found.fields.size());
        // Attributes are met at 0, before every table field, whose positions start at 1.
        add(std::move(field), 0);
    }

    std::vector<SheetField> cells;
    std::size_t mostLabels = 0;
    for (std::size_t t = 0; t < grids.size(); ++t) {
        std::vector<SheetField> fields = TableReader(*grids[t], labels).fields();
        // The title block is the table with the most labels; on a tie, the earlier table.
        if (fields.size() > mostLabels) {
            mostLabels = fields.size();
            found.titleBlock = t;
        }
        for (SheetField& field : fields) {
            field.table = t;
            cells.push_back(std::move(field));
        }
    }
    std::vector<std::size_t> order(cells.size());
    for (std::size_t k = 0; k < order.size(); ++k) order[k] = k;
    // A stable sort on (standing, not title block) puts fields with a value first and, at equal
    // standing, the title block first. A label's entry in fields is therefore its best showing,
    // and ties keep scan order.
    std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
        const auto rank = [&](const SheetField& f) { return std::make_pair(standing(f), f.table != found.titleBlock); };
        return rank(cells[a]) < rank(cells[b]);
    });
    std::map<std::u16string, std::size_t> firstInTables;
    // Records each label's first scan position plus 1, so the final order follows reading order
    // rather than the rank used above.
    for (std::size_t k = 0; k < cells.size(); ++k) firstInTables.emplace(cells[k].label, k + 1);
    for (const std::size_t k : order) {
        SheetField field = cells[k];
        const StringGrid& grid = *grids[field.table];
        const bool besideValue = field.place == ValuePlace::Right || field.place == ValuePlace::Below;
        // Only a value beside the label can be an attribute the table shows; the cell's object id
        // is looked up among the indexed attributes.
        const auto shown = besideValue ? fieldOfAttribute.find(grid.object(field.valueCol, field.valueRow))
                                       : fieldOfAttribute.end();
        if (shown != fieldOfAttribute.end()) {
            const SheetField& attribute = found.fields[shown->second];
            // If the drawn label equals the attribute's own label, the field is already present
            // and this one is dropped. Otherwise the attribute's field is copied under the drawn
            // label, with tagLabel holding the tag's label.
            if (attribute.label == field.label) continue;
            std::u16string drawn = std::move(field.label);
            field = attribute;
            field.tagLabel = field.label;
            field.label = std::move(drawn);
        }
        const std::size_t met = firstInTables.at(cells[k].label);
        add(std::move(field), met);
    }
    // A stable sort by first-met position: attribute labels come first in their own order, then
    // table labels in scan order.
    std::stable_sort(found.fields.begin(), found.fields.end(), [&](const SheetField& a, const SheetField& b) {
        return firstMet.at(a.label) < firstMet.at(b.label);
    });
    return found;
}

std::u16string valueCellText(const SheetField& field, const std::u16string& value)
{
    // Only an OwnCell value shares its cell with the label, so the new text is the label part plus
    // the value. An empty value also drops the line break that ends the label part, so "A\n" with
    // "" gives "A".
    if (field.place != ValuePlace::OwnCell) return value;
    if (value.empty() && field.labelPart.ends_with(u'\n')) return field.labelPart.substr(0, field.labelPart.size() - 1);
    return field.labelPart + value;
}

}  // namespace qorvel
