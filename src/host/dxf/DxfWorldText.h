#pragma once

// New texts of model space made from a text that a block reference places
// (an entity of a block definition or an ATTRIB): the same string, layer,
// style, height, width factor, alignment and rotation as the world sees
// them, behind the model-space INSERT that places the original.

#include "DxfDrawing.h"

namespace qorvel {

// A TEXT (an MTEXT for an MTEXT) copied from the text id; returns its id.
std::int32_t addWorldText(DxfDrawing& drawing, std::int32_t id);

}  // namespace qorvel
