/*
 * Turns a drawing's placed entities into the text and line records the table finder works on, and
 * maps a found table back to the entity ids and segments a pick returns. pickTableAround bundles
 * both steps into a pick function for one point.
 */
#include "DrawingRecords.h"

#include "host/dxf/DxfHostObjects.h"
#include "host/dxf/DxfPick.h"
#include "host/dxf/DxfPlacements.h"
#include "host/dxf/DxfText.h"

namespace qorvel {

DrawingRecords drawingRecords(const DxfDrawing& drawing, const EntityFilter& filter)
{
    DrawingRecords records;
    const DxfPlacements& placements = drawing.placements();
    // Each placed id is filtered by the type of the entity it comes from, while text records keep
    // the placed id.
    for (const std::int32_t id : placements.world(drawing)) {
        const std::int32_t source = worldSource(drawing, id);
        if (!filter.matches(drawing.typeName(source))) continue;
        const std::u16string name = hostClassName(drawing, source);
        if (name == u"AcDbText" || name == u"AcDbMText" || name == u"AcDbAttribute") {
            const DxfTransform world = placements.transform(id);
            TQorvelText text;
            text.code = textAlignment(drawing, source);
            // Alignment code 1 bases the text on its insertion point and any other code on its
            // alignment point; both are moved into world coordinates by the placement.
            text.base = world.apply(text.code == 1 ? textInsertionPoint(drawing, source) : textAlignmentPoint(drawing, source));
            text.objID = id;
            text.multiline = name == u"AcDbMText";
            text.sText = textString(drawing, source);
            text.height = textHeight(drawing, source);
            text.widthFactor = textWidthFactor(drawing, source);
            text.boxWidth = textBoxWidth(drawing, source);
            records.texts.push_back(std::move(text));
            continue;
        }
        for (const DxfPiece& segment : ruleSegments(drawing, id)) {
            records.lines.push_back(TQorvelLine{segment.st, segment.ed});
            // lineOwners runs parallel to lines, so every segment can be traced back to its
            // entity.
            records.lineOwners.push_back(id);
        }
    }
    return records;
}

DxfPicked tablePick(const DrawingRecords& records, const TableAround& table)
{
    DxfPicked picked;
    for (const int k : table.texts) picked.ids.push_back(records.texts[static_cast<std::size_t>(k)].objID);
    // table.lines and table.pieces are parallel, so each piece is paired with the entity that owns
    // its line.
    for (std::size_t i = 0; i < table.lines.size(); ++i)
        picked.pieces.push_back(DxfPiece{records.lineOwners[static_cast<std::size_t>(table.lines[i])], table.pieces[i].st,
                                         table.pieces[i].ed});
    return picked;
}

PickFunction pickTableAround(double x, double y, double tolerance)
{
    return [x, y, tolerance](const DxfDrawing& drawing, const EntityFilter& filter) {
        const DrawingRecords records = drawingRecords(drawing, filter);
        const std::optional<TableAround> table = TableLocator(records.lines, records.texts, tolerance).around(x, y);
        // When no table lies around the point, the pick is empty.
        return table ? tablePick(records, *table) : DxfPicked();
    };
}

}  // namespace qorvel
