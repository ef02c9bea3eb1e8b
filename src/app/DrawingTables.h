#pragma once

#include "host/dxf/DxfShapes.h"

#include <cstdint>
#include <vector>

namespace qorvel {

// A table of a drawing as the pick view offers it: its outline and the ids
// of its rules (frame included) and texts.
struct DrawingTable {
    DxfBox outline;
    std::vector<std::int32_t> ids;  // each once
};

// The tables among the model-space lines, polylines and texts that pass the
// filter, read as the capture reads them, found as the capture finds them.
std::vector<DrawingTable> drawingTables(const DxfDrawing& drawing, const EntityFilter& filter, double tolerance);

// The innermost table whose outline holds p; nullptr when none does.
const DrawingTable* tableAt(const std::vector<DrawingTable>& tables, DxfPoint2 p);

}  // namespace qorvel
