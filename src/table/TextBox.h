#pragma once

#include "TableData.h"

namespace qorvel {

// The middle of the box a text fills, from its placement point: for a TEXT
// or ATTRIB by its alignment, height, width factor and string length (each
// character as wide as high, times the width factor); for an MTEXT by its
// attachment, its box width (else its longest line) and the height of the
// line at its attachment point. A text of unknown height is its placement
// point.
HostPoint textBoxMiddle(const TQorvelText& text);

// Marks the texts whose placement point lies on a rule of the table, within
// the tolerance of a bound and inside the table's span along it.
void markTextsOnRules(TableData& data, double tolerance);

}  // namespace qorvel
