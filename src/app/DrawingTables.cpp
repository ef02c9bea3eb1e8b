/*
 * Reads the model-space lines, polylines and texts that pass the filter into the capture's line
 * and text records, in world coordinates. It then runs the capture's table finder on them and maps
 * each found table back to drawing ids. lineOwners runs parallel to lines, so a line index from
 * the finder gives the id that produced it, and each text carries its id in objID. tableAt then
 * picks the table under a point.
 */
#include "DrawingTables.h"

#include "host/dxf/DxfPlacements.h"
#include "host/dxf/DxfText.h"
#include "table/Capture.h"
#include "table/TableFinder.h"

#include <algorithm>

namespace qorvel {

std::vector<DrawingTable> drawingTables(const DxfDrawing& drawing, const EntityFilter& filter, double tolerance)
{
    std::vector<TQorvelLine> lines;
    std::vector<std::int32_t> lineOwners;
    std::vector<TQorvelText> texts;
    const DxfPlacements& placements = drawing.placements();
    for (const std::int32_t id : placements.world(drawing)) {
        // The filter and the class tests read the source entity. The id recorded for the table is
        // the placement id.
        const std::int32_t source = worldSource(drawing, id);
        if (!filter.matches(drawing.typeName(source))) continue;
        const DxfTransform world = placements.transform(id);
        const std::u16string name = drawing.className(source);
        if (name == u"AcDbPolyline" || name == u"AcDb2dPolyline") {
            // Bit 1 of group code 70 is passed on as the polyline's closed flag.
            appendPolylineSegments(worldVertices(drawing, id), (drawing.integer(source, 70).value_or(0) & 1) != 0, lines);
        } else if (name == u"AcDbLine") {
            lines.push_back(TQorvelLine{world.apply(drawing.point(source, 10).value_or(HostPoint{})),
                                        world.apply(drawing.point(source, 11).value_or(HostPoint{}))});
        } else if (name == u"AcDbText" || name == u"AcDbMText" || name == u"AcDbAttribute") {
            TQorvelText text;
            text.code = textAlignment(drawing, source);
            // Alignment code 1 anchors the text at its insertion point; any other code anchors it
            // at its alignment point.
            text.base = world.apply(text.code == 1 ? textInsertionPoint(drawing, source) : textAlignmentPoint(drawing, source));
            text.objID = id;
            texts.push_back(std::move(text));
        }
        // Tags every segment this entity just added with its id. Texts add no lines, so lines and
        // lineOwners always stay the same length.
        lineOwners.resize(lines.size(), id);
    }

    std::vector<DrawingTable> tables;
    for (const FoundTable& found : findTables(lines, texts, tolerance)) {
        DrawingTable& table = tables.emplace_back();
        table.outline = DxfBox::spanning({found.left(), found.bottom()}, {found.right(), found.top()});
        for (const int k : found.lines) table.ids.push_back(lineOwners[static_cast<std::size_t>(k)]);
        for (const int k : found.texts) table.ids.push_back(texts[static_cast<std::size_t>(k)].objID);
        std::sort(table.ids.begin(), table.ids.end());
        // A frame polyline gives several segments with the same id, so sorting and unique keep
        // each id once.
        table.ids.erase(std::unique(table.ids.begin(), table.ids.end()), table.ids.end());
    }
    return tables;
}

const DrawingTable* tableAt(const std::vector<DrawingTable>& tables, DxfPoint2 p)
{
    const DrawingTable* innermost = nullptr;
    auto area = [](const DxfBox& b) { return (b.maxX - b.minX) * (b.maxY - b.minY); };
    for (const DrawingTable& table : tables) {
        const DxfBox& b = table.outline;
        // The comparisons are strict, so a point lying exactly on an outline's edge is in no
        // table.
        if (!(b.minX < p.x && p.x < b.maxX && b.minY < p.y && p.y < b.maxY)) continue;
        // With nested outlines of 100×50 and 20×10 around p, the 20×10 table is returned. On equal
        // areas the earlier table is kept.
        if (!innermost || area(b) < area(innermost->outline)) innermost = &table;
    }
    return innermost;
}

}  // namespace qorvel
