#pragma once

// TEXT entities as the host reports them. The alignment code folds the DXF
// groups 72 (horizontal) and 73 (vertical) into one number:
//
//   72 \ 73   0 baseline  1 bottom  2 middle  3 top
//   0 left        1          13        10       7
//   1 center      2          14        11       8
//   2 right       3          15        12       9
//   3 aligned     4
//   4 middle      5
//   5 fit         6
//
// and every other pair (h, v) is 100 + 10 h + v. Code 1, left on the
// baseline, is placed by its insertion point (10/20/30); every other code by
// its alignment point (11/21/31).
//
// MTEXT entities answer the same reads and edits: their string is the plain
// text of their content (DxfMText.h), their code the attachment point (71),
// and both points are their insertion point, the one point that places them.
//
// A multi-line attribute (an ATTRIB embedding an MTEXT) reads as the plain
// text of its MTEXT; an edit writes that and the attribute's own string.

#include "DxfDrawing.h"

namespace qorvel {

std::int32_t textAlignmentCode(std::int64_t horizontal, std::int64_t vertical);

std::int32_t textAlignment(const DxfDrawing& drawing, std::int32_t id);
std::u16string textString(const DxfDrawing& drawing, std::int32_t id);
HostPoint textInsertionPoint(const DxfDrawing& drawing, std::int32_t id);
// The alignment point; the insertion point when the text has none.
HostPoint textAlignmentPoint(const DxfDrawing& drawing, std::int32_t id);
double textHeight(const DxfDrawing& drawing, std::int32_t id);
double textWidthFactor(const DxfDrawing& drawing, std::int32_t id);
double textBoxWidth(const DxfDrawing& drawing, std::int32_t id);

// An MTEXT keeps the formatting codes before its first character.
void putTextString(DxfDrawing& drawing, std::int32_t id, std::u16string_view text);
// Each moves the other point by the same offset, so that every reader,
// whichever point it trusts, draws the text at the new place.
void putTextInsertionPoint(DxfDrawing& drawing, std::int32_t id, const HostPoint& point);
void putTextAlignmentPoint(DxfDrawing& drawing, std::int32_t id, const HostPoint& point);

}  // namespace qorvel
