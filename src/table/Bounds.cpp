/*
 * Derives a table's column and row rules from captured segments and finds which interval a point
 * falls in. classifyLines collects the x of near-vertical and the y of near-horizontal segments.
 * sortAndMergeBounds orders columns ascending and rows descending and drops each value within the
 * tolerance of the last one kept, and IntervalFinder answers lookups over the result. Comparisons
 * let a NaN pass, so results match an exchange sort and a linear scan; std::sort and binary search
 * are used only where they give the same answer.
 */
#include "Bounds.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <utility>

namespace qorvel {

namespace {

// Strict tests that a NaN on either side passes.
bool less(double a, double b) { return !(a >= b); }
bool greater(double a, double b) { return !(a <= b); }

// Where every two values that compare equal are the same bits (no NaN, not
// both signs of zero), any correct sort gives what the exchange sort gives.
bool sortsLikeExchange(const TDblAry& values)
{
    // Zeros of both signs compare equal yet differ in bits, so std::sort could leave them in an
    // order the exchange sort would not.
    bool positiveZero = false;
    bool negativeZero = false;
    for (double v : values) {
        if (std::isnan(v)) return false;
        if (v == 0) (std::signbit(v) ? negativeZero : positiveZero) = true;
    }
    return !(positiveZero && negativeZero);
}

// The exchange sort itself: its result with NaNs or mixed zeros depends on
// the exact swaps. comesFirst(a, b): a belongs before b.
template <typename ComesFirst>
void exchangeSort(TDblAry& values, ComesFirst comesFirst)
{
    const std::size_t n = values.size();
    // Swaps position i with every later value that comesFirst over the value then at i; quadratic,
    // and the result follows the exact sequence of swaps.
    for (std::size_t i = 0; i + 1 < n; ++i)
        for (std::size_t j = i + 1; j < n; ++j)
            if (comesFirst(values[j], values[i])) std::swap(values[i], values[j]);
}

template <typename Beyond>
void mergeAgainstLastKept(TDblAry& values, Beyond beyond)
{
    // Compared with the last value kept, not the previous input: ascending 0, 0.06, 0.12 at
    // tolerance 0.1 keeps 0 and 0.12, since 0.06 is dropped and 0.12 - 0 > 0.1.
    TDblAry kept;
    kept.reserve(values.size());
    kept.push_back(values.front());
    for (std::size_t k = 1; k < values.size(); ++k)
        if (beyond(values[k], kept.back())) kept.push_back(values[k]);
    values = std::move(kept);
}

void sortAndMerge(TDblAry& values, double tolerance, bool ascending)
{
    // Fewer than two values need no sorting or merging; this also keeps values.front() valid in
    // mergeAgainstLastKept.
    if (values.size() < 2) return;
    if (sortsLikeExchange(values)) {
        if (ascending)
            std::sort(values.begin(), values.end());
        else
            std::sort(values.begin(), values.end(), std::greater<double>());
    } else if (ascending) {
        exchangeSort(values, [](double a, double b) { return less(a, b); });
    } else {
        exchangeSort(values, [](double a, double b) { return greater(a, b); });
    }
    // Each difference is taken so that it is positive in the sort order; greater lets a NaN
    // difference keep its value.
    if (ascending)
        mergeAgainstLastKept(values, [tolerance](double v, double last) { return greater(v - last, tolerance); });
    else
        mergeAgainstLastKept(values, [tolerance](double v, double last) { return greater(last - v, tolerance); });
}

}  // namespace

void classifyLines(TableData& data, double tolerance)
{
    if (data.lineList.empty()) return;
    data.colPos.clear();
    data.rowPos.clear();
    for (const TQorvelLine& line : data.lineList) {
        // A segment shorter than the tolerance both ways counts as a column only; one long both
        // ways is ignored, and a NaN in x makes it a column.
        if (less(std::abs(line.st[0] - line.ed[0]), tolerance))
            data.colPos.push_back(line.st[0]);
        else if (less(std::abs(line.st[1] - line.ed[1]), tolerance))
            data.rowPos.push_back(line.st[1]);
    }
}

void sortAndMergeBounds(TableData& data, double tolerance)
{
    sortAndMerge(data.colPos, tolerance, true);
    sortAndMerge(data.rowPos, tolerance, false);
}

IntervalFinder::IntervalFinder(const TDblAry& bounds, Order order) : bounds_(bounds), order_(order), ordered_(true)
{
    // Stops at the first NaN or out-of-order pair; equal neighbours still count as ordered.
    for (std::size_t k = 0; k < bounds.size() && ordered_; ++k) {
        if (std::isnan(bounds[k])) ordered_ = false;
        else if (k > 0) ordered_ = order == Order::Ascending ? bounds[k - 1] <= bounds[k] : bounds[k - 1] >= bounds[k];
    }
}

int IntervalFinder::find(double v) const
{
    const std::size_t n = bounds_.size();
    // Fewer than two bounds make no interval.
    if (n < 2) return -1;
    const bool ascending = order_ == Order::Ascending;
    // Without order binary search has no meaning, so the bounds are scanned; a NaN v passes both
    // strict tests and lands in interval 0.
    if (!ordered_ || std::isnan(v)) {
        for (std::size_t i = 0; i + 1 < n; ++i) {
            const bool inside = ascending ? less(bounds_[i], v) && greater(bounds_[i + 1], v)
                                          : greater(bounds_[i], v) && less(bounds_[i + 1], v);
            if (inside) return static_cast<int>(i);
        }
        return -1;
    }
    // The first bound beyond v; the interval before it holds v unless v sits on its rule.
    const auto beyond = ascending ? std::upper_bound(bounds_.begin(), bounds_.end(), v)
                                  : std::upper_bound(bounds_.begin(), bounds_.end(), v, std::greater<double>());
    // Ascending bounds 0, 10, 20: v 5 gives k 1 and interval 0; v 25 gives k 3 == n and -1; v -1
    // gives k 0 and -1.
    const auto k = static_cast<std::size_t>(beyond - bounds_.begin());
    if (k == 0 || k == n) return -1;
    // A v equal to a bound lies on a rule and belongs to no interval, as the strict scan finds.
    if (bounds_[k - 1] == v) return -1;
    return static_cast<int>(k - 1);
}

int findColIndex(const TableData& data, double x)
{
    return IntervalFinder(data.colPos, IntervalFinder::Order::Ascending).find(x);
}

int findRowIndex(const TableData& data, double y)
{
    // sortAndMergeBounds keeps rowPos descending, so rows are looked up in that order.
    return IntervalFinder(data.rowPos, IntervalFinder::Order::Descending).find(y);
}

}  // namespace qorvel
