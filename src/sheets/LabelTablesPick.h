#pragma once

#include "FieldLabels.h"
#include "host/dxf/DxfHostLink.h"

namespace qorvel {

// What a register needs picked of a sheet: every text, and the rules of the
// groups of touching rules (within tolerance) whose outline holds a text
// that is or starts with a label, with the small groups lying inside such an outline (a box in a cell
// keeps its text out of the cell). The drawing area's rules, however many
// cross there, never reach the table finding, whose time grows with the
// cells of a group.
PickFunction labelTablesPick(const FieldLabels& labels, double tolerance);

}  // namespace qorvel
