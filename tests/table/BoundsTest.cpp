/*
 * Tests the rule-line helpers of a captured table: classifyLines, which sorts segments into column
 * and row bounds by a tolerance; sortAndMergeBounds, which orders and thins those bounds; and the
 * column, row and IntervalFinder lookups. Results are compared as raw bit patterns, so NaNs and
 * signed zeros count. Slow reference versions of the sort and the lookup are kept here, and random
 * rounds require the real routines to match them exactly.
 */
#include "table/Bounds.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <limits>
#include <random>

using namespace qorvel;

namespace {

const double kNaN = std::numeric_limits<double>::quiet_NaN();

TableData withLines(std::vector<TQorvelLine> lines)
{
    TableData data;
    data.lineList = std::move(lines);
    return data;
}

TQorvelLine segment(double x1, double y1, double x2, double y2) { return TQorvelLine{{x1, y1, 0}, {x2, y2, 0}}; }

// Bit patterns make a NaN equal to itself and tell 0.0 from -0.0, which comparing the doubles with
// == would not.
std::vector<std::uint64_t> bits(const TDblAry& values)
{
    std::vector<std::uint64_t> out;
    for (double v : values) out.push_back(std::bit_cast<std::uint64_t>(v));
    return out;
}

// The routine as first written: a quadratic exchange sort and a merge against
// the last kept value, every test passing when a NaN takes part.
void referenceSortAndMerge(TDblAry& v, double tol, bool ascending)
{
    if (v.size() < 2) return;
    // The negated comparisons make before true whenever a NaN is on either side, so a NaN is
    // swapped by every exchange it takes part in.
    auto before = [ascending](double a, double b) { return ascending ? !(a >= b) : !(a <= b); };
    for (std::size_t i = 0; i + 1 < v.size(); ++i)
        for (std::size_t j = i + 1; j < v.size(); ++j)
            if (before(v[j], v[i])) std::swap(v[i], v[j]);
    TDblAry kept{v[0]};
    for (std::size_t k = 1; k < v.size(); ++k) {
        const double gap = ascending ? v[k] - kept.back() : kept.back() - v[k];
        // The gap is measured to the last kept value, not the last one seen. A NaN gap passes the
        // negated test, so that value is kept.
        if (!(gap <= tol)) kept.push_back(v[k]);
    }
    v = kept;
}

int referenceFind(const TDblAry& b, double v, bool ascending)
{
    if (b.size() < 2) return -1;
    for (std::size_t i = 0; i + 1 < b.size(); ++i) {
        // A value equal to a bound is outside. The negations let a NaN query or a NaN bound pass,
        // so with bounds {0, 10} a NaN value gives 0.
        const bool inside = ascending ? !(b[i] >= v) && !(b[i + 1] <= v) : !(b[i] <= v) && !(b[i + 1] >= v);
        if (inside) return static_cast<int>(i);
    }
    return -1;
}

}  // namespace

struct ClassifyCase {
    const char* name;
    TQorvelLine line;
    double tolerance;
    TDblAry colPos;
    TDblAry rowPos;
};

class ClassifyLines : public ::testing::TestWithParam<ClassifyCase> {};

TEST_P(ClassifyLines, SortsASegmentByItsDirection)
{
    const ClassifyCase& c = GetParam();
    TableData data = withLines({c.line});
    // Starting values that appear in no expected result show that a non-empty line list replaces
    // the old bounds.
    data.colPos = {1, 2, 3};
    data.rowPos = {9};
    classifyLines(data, c.tolerance);
    EXPECT_EQ(bits(data.colPos), bits(c.colPos));
    EXPECT_EQ(bits(data.rowPos), bits(c.rowPos));
}

// The cases imply that a segment is vertical when its x gap is below the tolerance, and that this
// is tested before the y gap; the start point's coordinate is the one recorded. So 5 to 5.5 with
// tolerance 0.5 is not vertical, but its 0.25 y gap makes it a row at 3. A NaN gap or a NaN
// tolerance passes, and a zero or negative tolerance lets nothing through.
INSTANTIATE_TEST_SUITE_P(
    Cases, ClassifyLines,
    ::testing::Values(
        ClassifyCase{"vertical", segment(5, 0, 5, 10), 0.1, {5}, {}},
        ClassifyCase{"horizontal", segment(0, 7, 10, 7), 0.1, {}, {7}},
        ClassifyCase{"oblique", segment(0, 0, 10, 10), 0.1, {}, {}},
        ClassifyCase{"zeroToleranceNoneAtAll", segment(5, 0, 5, 10), 0.0, {}, {}},
        ClassifyCase{"negativeTolerance", segment(0, 7, 10, 7), -1.0, {}, {}},
        ClassifyCase{"xGapEqualToToleranceIsNotVertical", segment(5, 0, 5.5, 10), 0.5, {}, {}},
        ClassifyCase{"xGapEqualButFlat", segment(5, 3, 5.5, 3.25), 0.5, {}, {3}},
        ClassifyCase{"shortSegmentIsVerticalOnly", segment(4, 3, 4.01, 3.01), 0.1, {4}, {}},
        ClassifyCase{"startPointOnly", segment(5, 0, 5.05, 10), 0.1, {5}, {}},
        ClassifyCase{"nanXPassesAsVertical", segment(kNaN, 0, 5, 10), 0.1, {kNaN}, {}},
        ClassifyCase{"nanYPassesAsHorizontal", segment(0, kNaN, 10, 7), 0.1, {}, {kNaN}},
        ClassifyCase{"nanToleranceMakesAllVertical", segment(0, 0, 10, 10), kNaN, {0}, {}}),
    [](const auto& info) { return std::string(info.param.name); });

// Unlike a non-empty list, no lines at all leave both bound lists untouched.
TEST(ClassifyLinesList, EmptyLineListKeepsPreviousBounds)
{
    TableData data;
    data.colPos = {1, 2};
    data.rowPos = {8, 7};
    classifyLines(data, 0.1);
    EXPECT_EQ(data.colPos, (TDblAry{1, 2}));
    EXPECT_EQ(data.rowPos, (TDblAry{8, 7}));
}

struct MergeCase {
    const char* name;
    TDblAry colIn;
    double tolerance;
    TDblAry colOut;
};

class SortAndMerge : public ::testing::TestWithParam<MergeCase> {};

TEST_P(SortAndMerge, KeepsTheFirstOfEachCluster)
{
    const MergeCase& c = GetParam();
    TableData data;
    data.colPos = c.colIn;
    // The same values as rows, mirrored: the merge runs from the top down.
    for (double v : c.colIn) data.rowPos.push_back(-v);
    sortAndMergeBounds(data, c.tolerance);
    EXPECT_EQ(bits(data.colPos), bits(c.colOut));
    TDblAry rowsExpected;
    for (double v : c.colOut) rowsExpected.push_back(-v);
    EXPECT_EQ(bits(data.rowPos), bits(rowsExpected));
}

// Sorted, againstLastKept reads 10.0, 10.05, 10.12, 10.3. 10.05 lies within 0.1 of 10.0 and is
// dropped; 10.12 lies 0.12 from the last kept 10.0 and stays. In the NaN case the exchanges turn
// {3, NaN, 1} into {1, NaN, 3}, and both NaN gaps are kept.
INSTANTIATE_TEST_SUITE_P(
    Cases, SortAndMerge,
    ::testing::Values(MergeCase{"againstLastKept", {10.3, 10.05, 10.0, 10.12}, 0.1, {10.0, 10.12, 10.3}},
                      MergeCase{"chainOfSmallSteps", {0.16, 0.08, 0}, 0.1, {0, 0.16}},
                      MergeCase{"equalGapIsDropped", {0, 0.5, 1.5}, 0.5, {0, 1.5}},
                      MergeCase{"negativeToleranceKeepsDuplicates", {2, 1, 2}, -1, {1, 2, 2}},
                      MergeCase{"singleValueUntouched", {3}, 0.1, {3}},
                      // The exchange sort swaps whenever a NaN takes part; the merge keeps it and what follows it.
                      MergeCase{"nanMovesByTheExchanges", {3, kNaN, 1}, 0.1, {1, kNaN, 3}}),
    [](const auto& info) { return std::string(info.param.name); });

// A list of fewer than two values comes back as it went in, even a lone NaN.
TEST(SortAndMergeBounds, ShortListsAreLeftAsTheyAre)
{
    TableData data;
    data.colPos = {kNaN};
    data.rowPos = {};
    sortAndMergeBounds(data, 0.1);
    EXPECT_EQ(data.colPos.size(), 1u);
    EXPECT_TRUE(data.rowPos.empty());
}

// Random lists of rules, with the values that make sorting hard: NaNs, both
// zeros, infinities, repeats. The result must be the exchange sort's, bit for bit.
TEST(SortAndMergeBounds, GivesTheExchangeSortsResultBitForBit)
{
    // A fixed seed makes every round repeatable, and the round number in the message identifies
    // the failing list.
    std::mt19937 random(7);
    const double specials[] = {kNaN, 0.0, -0.0, std::numeric_limits<double>::infinity(), -1.5, 2.25};
    for (int round = 0; round < 3000; ++round) {
        const std::size_t n = random() % 12;
        const bool withSpecials = round % 2 == 0;
        TDblAry values;
        for (std::size_t k = 0; k < n; ++k) {
            if (withSpecials && random() % 4 == 0)
                values.push_back(specials[random() % std::size(specials)]);
            else
                values.push_back(static_cast<int>(random() % 20) * 0.05 - 0.3);
        }
        // Tolerances cycle through 0, 0.06 and 0.12.
        const double tolerance = (round % 3) * 0.06;
        TableData data;
        data.colPos = values;
        data.rowPos = values;
        sortAndMergeBounds(data, tolerance);
        TDblAry cols = values;
        TDblAry rows = values;
        referenceSortAndMerge(cols, tolerance, true);
        referenceSortAndMerge(rows, tolerance, false);
        ASSERT_EQ(bits(data.colPos), bits(cols)) << "round " << round;
        ASSERT_EQ(bits(data.rowPos), bits(rows)) << "round " << round;
    }
}

TEST(FindIndex, OpenIntervalsOnly)
{
    TableData data;
    data.colPos = {0, 10, 20};
    data.rowPos = {50, 30, 10};
    EXPECT_EQ(findColIndex(data, 5), 0);
    EXPECT_EQ(findColIndex(data, 15), 1);
    // Bound values themselves belong to no interval, and a single bound forms none.
    EXPECT_EQ(findColIndex(data, 10), -1);
    EXPECT_EQ(findColIndex(data, -1), -1);
    EXPECT_EQ(findColIndex(data, 20), -1);
    EXPECT_EQ(findRowIndex(data, 40), 0);
    EXPECT_EQ(findRowIndex(data, 29.9), 1);
    EXPECT_EQ(findRowIndex(data, 30), -1);
    EXPECT_EQ(findRowIndex(data, 51), -1);
    data.colPos = {0};
    EXPECT_EQ(findColIndex(data, 0.5), -1);
}

// Ordered bounds are searched, others scanned; both must give the scan's first match.
TEST(FindIndex, SearchGivesTheScansFirstMatch)
{
    std::mt19937 random(11);
    for (int round = 0; round < 3000; ++round) {
        TDblAry bounds;
        const std::size_t n = random() % 8;
        for (std::size_t k = 0; k < n; ++k)
            bounds.push_back(random() % 9 == 0 ? kNaN : static_cast<int>(random() % 10));
        // Rounds cycle through ascending, descending and unsorted lists.
        if (round % 3 == 0) std::sort(bounds.begin(), bounds.end());
        if (round % 3 == 1) std::sort(bounds.begin(), bounds.end(), std::greater<double>());
        for (int q = 0; q < 12; ++q) {
            // Queries step by 0.5 from -0.5 with a random 0.25 added, so they hit both bounds and
            // gaps; the last query is NaN.
            const double v = q == 11 ? kNaN : q * 0.5 - 0.5 + (random() % 2) * 0.25;
            ASSERT_EQ(IntervalFinder(bounds, IntervalFinder::Order::Ascending).find(v), referenceFind(bounds, v, true));
            ASSERT_EQ(IntervalFinder(bounds, IntervalFinder::Order::Descending).find(v), referenceFind(bounds, v, false));
        }
    }
}
