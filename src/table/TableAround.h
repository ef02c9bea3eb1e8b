#pragma once

#include "PointIndex.h"
#include "RuleAnchors.h"
#include "TableData.h"

#include <memory>
#include <optional>
#include <vector>

namespace qorvel {

// The table a drafter means by a point inside it, with its rules cut at its
// outline: what a click in the pick view and --at take.
struct TableAround {
    double left = 0, bottom = 0, right = 0, top = 0;
    std::vector<int> lines;           // the segments that rule it, ascending
    std::vector<TQorvelLine> pieces;  // for each of them, its stretch inside the outline
    std::vector<int> texts;           // the texts inside its cells, ascending
};

// Finds tables around points among segments and texts; made once for many
// points (a click each).
//
// The rule: the table starts as the cell under the point, bounded by the
// rules that touch or cross the ones around it (a rule counts as far as rules
// across it hold it, so stray strokes in a cell and lines of the drawing area
// that end on the table split no cell; two rules closer than touching with
// no text between are a line drawn double). Neighbouring cells join, smallest
// first, except a cell 40 times larger than the table's middle-sized cell
// (the sheet's drawing area) and, on a sheet frame (whose middle is one cell
// holding more than half of it and 40 times the cell clicked), a cell beyond
// a frame line (a line running 90 % of the frame's length whose ends are
// corners, where no line across goes on past it): zone marks and tables in
// the other corners stay out, while the rows of a title strip along a whole
// side, whose rules end on the frame's sides, stay together. Tables drawn
// against each other on a line that is no frame line (a parts list on the
// title block) are one. A point in the drawing area, or in
// a lone box, has no table.
class TableLocator {
public:
    TableLocator(const std::vector<TQorvelLine>& lines, const std::vector<TQorvelText>& texts, double tolerance);
    ~TableLocator();
    TableLocator(TableLocator&&) noexcept;
    TableLocator& operator=(TableLocator&&) noexcept;

    std::optional<TableAround> around(double x, double y) const;

private:
    struct Group;
    struct Cell;
    class CellSides;
    std::vector<int> frameLinesOf(const Group& group) const;
    bool holdsText(const Cell& cell) const;
    std::optional<Cell> cellAt(const Group& group, double x, double y) const;
    std::optional<TableAround> aroundIn(const Group& group, double x, double y) const;
    TableAround outlined(const Group& group, const std::vector<Cell>& cells) const;

    std::vector<TQorvelLine> lines_;
    std::vector<HostPoint> textBases_;
    PointIndex textIndex_;    // of textBases_
    PointIndex middleIndex_;  // of the boxes (TextBox.h) of the texts placed on a rule's line
    double tolerance_;
    std::vector<AnchoredRule> rules_;
    std::vector<Group> groups_;
};

}  // namespace qorvel
