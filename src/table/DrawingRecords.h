#pragma once

#include "TableAround.h"
#include "TableData.h"
#include "host/dxf/DxfHostLink.h"

#include <cstdint>
#include <vector>

namespace qorvel {

// The model-space lines, polylines and texts of a DXF drawing that pass the
// filter, read as the capture reads them.
struct DrawingRecords {
    std::vector<TQorvelLine> lines;
    std::vector<std::int32_t> lineOwners;  // the entity each segment comes from
    std::vector<TQorvelText> texts;        // objID: the entity
};

DrawingRecords drawingRecords(const DxfDrawing& drawing, const EntityFilter& filter);

// The pick that takes a table around a point: its texts whole, its rules as
// the pieces inside its outline.
DxfPicked tablePick(const DrawingRecords& records, const TableAround& table);

// Picks the table around (x, y) as a click there in the pick view does;
// nothing where there is none.
PickFunction pickTableAround(double x, double y, double tolerance);

}  // namespace qorvel
