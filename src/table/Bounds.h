#pragma once

#include "TableData.h"

namespace qorvel {

// Every comparison of coordinates here is strict, and one with a NaN on
// either side counts as passed, as the routines have always behaved.

// Rebuilds colPos (x of near-vertical segments) and rowPos (y of
// near-horizontal ones) from lineList; an empty lineList keeps both.
void classifyLines(TableData& data, double tolerance);

// colPos ascending, rowPos descending, each merged against the last kept
// value: a value within the tolerance of it is dropped.
void sortAndMergeBounds(TableData& data, double tolerance);

// The open interval of the bounds that holds a coordinate: the first i with
// bounds[i] < v < bounds[i+1] (ascending) or bounds[i+1] < v < bounds[i]
// (descending). Built once, then each lookup is a binary search when the
// bounds are ordered and NaN-free, a scan otherwise; same answer either way.
class IntervalFinder {
public:
    enum class Order { Ascending, Descending };
    IntervalFinder(const TDblAry& bounds, Order order);
    int find(double v) const;  // -1 when no interval holds v

private:
    const TDblAry& bounds_;
    Order order_;
    bool ordered_;
};

// Column interval of x in colPos, row interval of y in rowPos; -1 when none.
int findColIndex(const TableData& data, double x);
int findRowIndex(const TableData& data, double y);

}  // namespace qorvel
