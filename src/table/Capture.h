#pragma once

#include "TableCommand.h"

namespace qorvel {

struct CaptureEnvironment {
    TextWidthFunction textWidth;             // the grid's font metrics
    char16_t decimalSeparator = u'.';        // the user's locale
    std::function<std::uint32_t()> tickCount;  // milliseconds, wrapping at 2^32
};

// "取得": lets the user pick the table in the host, reads the picked lines,
// polylines and texts, rebuilds the grid from them and takes the snapshot.
// A failure after the connection logs "nanoCAD リンクエラー" and keeps the
// previous capture whole; either way the write-back is enabled only for a
// usable table and UNDO1 ends disabled. A failure to connect propagates.
CommandOutcome captureTable(const TableCommandContext& context, const CaptureEnvironment& environment);

// The tolerance that Edit1's text gives: 0.1 where it is no number.
double toleranceFrom(const std::u16string& text, char16_t decimalSeparator);

}  // namespace qorvel
