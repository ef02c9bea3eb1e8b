#pragma once

#include "GridFill.h"
#include "TableCommand.h"
#include "TableFinder.h"

#include <cstdint>
#include <functional>
#include <optional>

namespace qorvel {

// One segment per edge of a polyline with vertices x0, y0, x1, y1, ...; a
// closed one also from the last vertex back to the first. z is 0.
void appendPolylineSegments(HostCoordinates xy, bool closed, std::vector<TQorvelLine>& lines);

// Milliseconds of a steady clock, wrapping at 2^32 like the system tick count.
std::uint32_t steadyTickCount();

// Which of the tables found among the captured rules and texts to show;
// none: every rule and text as one grid.
using TableChoice = std::function<std::optional<std::size_t>(const std::vector<FoundTable>& tables)>;

// The one table, when exactly one is found.
std::optional<std::size_t> theOnlyTable(const std::vector<FoundTable>& tables);

struct CaptureEnvironment {
    TextWidthFunction textWidth;       // the grid's font metrics
    int lineHeight = 0;                // of the grid's font; 0 where the grid is not shown
    char16_t decimalSeparator = u'.';  // the user's locale
    std::function<std::uint32_t()> tickCount = steadyTickCount;
    // Empty: the tables are not looked for, every rule and text is one grid.
    TableChoice chooseTable = theOnlyTable;
    // False where no write-back follows (a shell's export or list): the
    // grid is not filled, the snapshot a write-back would compare against
    // is left blank, and the cells are read from the lists (TableCells).
    bool fillsGrid = true;
};

// "取得": lets the user pick the table in the host, reads the picked lines,
// polylines and texts, rebuilds the grid from them (from the chosen table
// among them, with its merged regions, keeping only its rules and texts) and
// takes the snapshot.
// A failure after the connection logs "nanoCAD リンクエラー" (a host that
// reads the drawing itself logs the cause instead) and keeps the previous
// capture whole; either way the write-back is enabled only for a
// usable table and undoAction ends disabled. A cancelled pick is logged and
// touches nothing else: lists, grid, snapshot and enabled states stay, and
// so do edits not yet written back. A failure to connect propagates.
CommandOutcome captureTable(const TableCommandContext& context, const CaptureEnvironment& environment);

// Bounds and regions of the captured lists: those of the chosen table, or
// every rule as a bound of one grid without regions.
void layOutTable(TableData& data, double tolerance, const TableChoice& chooseTable);

// The tolerance that toleranceEdit's text gives: 0.1 where it is no number.
double toleranceFrom(const std::u16string& text, char16_t decimalSeparator);

}  // namespace qorvel
