// Joins of cells that are no rectangle (L, T, U), in every rotation and
// mirror: each is cut into rectangles of its own cells.
#include "table/CellSeparations.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <utility>
#include <vector>

using namespace qorvel;

namespace {

using Cell = std::pair<int, int>;  // column, row
using Shape = std::vector<Cell>;

constexpr int kSize = 6;  // cells each way; the shapes sit one cell in

// Moved so that its smallest column and row are 1.
Shape placed(Shape shape)
{
    int left = kSize, top = kSize;
    for (const auto& [c, r] : shape) {
        left = std::min(left, c);
        top = std::min(top, r);
    }
    for (auto& [c, r] : shape) c += 1 - left, r += 1 - top;
    std::sort(shape.begin(), shape.end());
    return shape;
}

Shape turned(const Shape& shape)
{
    Shape out;
    for (const auto& [c, r] : shape) out.emplace_back(-r, c);
    return placed(out);
}

Shape mirrored(const Shape& shape)
{
    Shape out;
    for (const auto& [c, r] : shape) out.emplace_back(-c, r);
    return placed(out);
}

std::vector<Shape> orientations(const Shape& shape)
{
    std::vector<Shape> all;
    Shape s = placed(shape);
    for (int k = 0; k < 4; ++k, s = turned(s)) {
        all.push_back(s);
        all.push_back(mirrored(s));
    }
    return all;
}

// A table of kSize x kSize cells, 10 units each, ruled on every cell edge
// except those between two cells of one group.
CellRegions regionsOf(const std::vector<Shape>& groups)
{
    auto group = [&](int c, int r) {
        for (std::size_t g = 0; g < groups.size(); ++g)
            if (std::find(groups[g].begin(), groups[g].end(), Cell{c, r}) != groups[g].end()) return static_cast<int>(g);
        return -1;
    };
    auto joined = [&](Cell a, Cell b) { return group(a.first, a.second) >= 0 && group(a.first, a.second) == group(b.first, b.second); };
    TDblAry colPos, rowPos;
    for (int k = 0; k <= kSize; ++k) {
        colPos.push_back(10.0 * k);
        rowPos.push_back(10.0 * (kSize - k));
    }
    std::vector<Rule> rules;
    for (int k = 0; k <= kSize; ++k)
        for (int i = 0; i < kSize; ++i) {
            if (!joined({k - 1, i}, {k, i})) rules.push_back(Rule{true, colPos[k], rowPos[i + 1], rowPos[i], 0});
            if (!joined({i, k - 1}, {i, k})) rules.push_back(Rule{false, rowPos[k], colPos[i], colPos[i + 1], 0});
        }
    return mergedRegions(CellSeparations(colPos, rowPos, rules), CellRegion{0, 0, kSize, kSize});
}

// Each region lies in one group and covers cells no other region covers;
// returns how many cells of each group the regions cover.
std::vector<int> coveredCells(const CellRegions& regions, const std::vector<Shape>& groups)
{
    std::vector<int> covered(groups.size(), 0);
    std::set<Cell> seen;
    for (const CellRegion& region : regions) {
        EXPECT_GE(region.cols * region.rows, 2);
        int owner = -1;
        for (int r = region.row; r < region.row + region.rows; ++r)
            for (int c = region.col; c < region.col + region.cols; ++c) {
                EXPECT_TRUE(seen.insert({c, r}).second) << "cell " << c << "," << r << " in two regions";
                int g = 0;
                while (g < static_cast<int>(groups.size()) &&
                       std::find(groups[g].begin(), groups[g].end(), Cell{c, r}) == groups[g].end())
                    ++g;
                EXPECT_LT(g, static_cast<int>(groups.size())) << "cell " << c << "," << r << " joins nothing";
                if (owner < 0) owner = g;
                EXPECT_EQ(g, owner) << "a region across two groups";
            }
        if (owner >= 0 && owner < static_cast<int>(groups.size())) covered[owner] += region.cols * region.rows;
    }
    return covered;
}

struct ShapeCase {
    const char* name;
    Shape shape;
    int covered;  // cells its rectangles cover, the largest taken first
};

TEST(MergedShapes, EveryRotationAndMirrorGivesTheSameRectangles)
{
    const ShapeCase cases[] = {
        {"L of three", {{0, 0}, {0, 1}, {1, 1}}, 2},
        {"L of four", {{0, 0}, {0, 1}, {0, 2}, {1, 2}}, 3},
        {"T of four", {{0, 0}, {1, 0}, {2, 0}, {1, 1}}, 3},
        {"U of eight", {{0, 0}, {0, 1}, {0, 2}, {1, 2}, {2, 2}, {3, 2}, {3, 1}, {3, 0}}, 8},
    };
    for (const ShapeCase& c : cases)
        for (const Shape& shape : orientations(c.shape)) {
            SCOPED_TRACE(c.name);
            const CellRegions regions = regionsOf({shape});
            EXPECT_EQ(coveredCells(regions, {shape}), std::vector<int>{c.covered});
        }
}

// The box of the L below has its corner cell in the join beside it: that
// join's region must not come twice, nor the L stay unmerged.
TEST(MergedShapes, AJoinWhoseBoxCornerIsAnothersIsMergedOnce)
{
    const std::vector<Shape> groups{{{2, 1}, {1, 2}, {2, 2}}, {{1, 0}, {1, 1}}};
    const CellRegions regions = regionsOf(groups);
    EXPECT_EQ(regions.size(), 2u);
    EXPECT_EQ(coveredCells(regions, groups), (std::vector<int>{2, 2}));
}

}  // namespace
