/*
 * Decides which neighbouring cells of a table its rules separate, and groups the cells that no
 * rule separates into merged regions. The constructor snaps each rule to a column or row bound and
 * marks the cell edges it covers in per-bound difference arrays. accumulate turns these into the
 * coverage counts that acrossRow and acrossCol read. mergedRegions unites unseparated neighbours
 * in a window with a union-find and records the bounding box of each join of two or more cells. It
 * hands each box, with its cell mask, to JoinSplitter, which peels off rectangles largest first.
 */
#include "CellSeparations.h"

#include <algorithm>
#include <functional>
#include <numeric>

namespace qorvel {

namespace {

// Midpoints of consecutive bounds, one per cell: bounds 0, 10, 30 give 5, 20, and fewer than two
// bounds give none.
std::vector<double> middles(const TDblAry& bounds)
{
    std::vector<double> m;
    for (std::size_t k = 0; k + 1 < bounds.size(); ++k) m.push_back((bounds[k] + bounds[k + 1]) / 2);
    return m;
}

// Adds +1 over the cells [first, last) of one bound's difference array.
void cover(std::vector<int>& diff, std::size_t offset, std::ptrdiff_t first, std::ptrdiff_t last)
{
    // Each bound owns cells + 1 slots, so the decrement at last (at most cells) stays inside that
    // bound's own slice.
    if (first >= last) return;
    ++diff[offset + static_cast<std::size_t>(first)];
    --diff[offset + static_cast<std::size_t>(last)];
}

// Prefix sums of each bound's slice (stride cells + 1) into counts (stride cells): counts[k *
// cells + i] is how many rules cover cell i along bound k.
void accumulate(std::vector<int>& counts, std::vector<int>& diff, int bounds, int cells)
{
    counts.assign(static_cast<std::size_t>(bounds) * cells, 0);
    for (int k = 0; k < bounds; ++k) {
        int running = 0;
        for (int i = 0; i < cells; ++i) {
            running += diff[static_cast<std::size_t>(k) * (cells + 1) + i];
            counts[static_cast<std::size_t>(k) * cells + i] = running;
        }
    }
}

}  // namespace

CellSeparations::CellSeparations(const TDblAry& colPos, const TDblAry& rowPos, const std::vector<Rule>& rules)
    : cols_(std::max(0, static_cast<int>(colPos.size()) - 1)), rows_(std::max(0, static_cast<int>(rowPos.size()) - 1))
{
    const std::vector<double> rowMiddles = middles(rowPos);  // descending
    const std::vector<double> colMiddles = middles(colPos);  // ascending
    // One slice of rows_ + 1 entries per column bound, and one of cols_ + 1 entries per row bound;
    // the extra slot takes cover's closing decrement.
    std::vector<int> acrossDiff(colPos.size() * static_cast<std::size_t>(rows_ + 1), 0);
    std::vector<int> downDiff(rowPos.size() * static_cast<std::size_t>(cols_ + 1), 0);
    for (const Rule& rule : rules) {
        if (rule.vertical) {
            // The bound whose cluster holds the rule: the last one not beyond it.
            const auto k = std::upper_bound(colPos.begin(), colPos.end(), rule.at) - colPos.begin() - 1;
            if (k < 0) continue;
            // The covered rows are those whose middle lies within from .. to (rowMiddles
            // descending). With columns 0, 10, 20, rows 20, 10, 0 and a vertical rule at x 10 from
            // y 0 to 12, k is 1, first is 1 (middle 5) and last is 2. So only row 1 is separated
            // at column bound 1.
            const auto first = std::lower_bound(rowMiddles.begin(), rowMiddles.end(), rule.to, std::greater<double>());
            const auto last = std::upper_bound(rowMiddles.begin(), rowMiddles.end(), rule.from, std::greater<double>());
            cover(acrossDiff, static_cast<std::size_t>(k) * (rows_ + 1), first - rowMiddles.begin(),
                  last - rowMiddles.begin());
        } else {
            // Rows descend, so k is the last row bound at or above the rule; a rule above the top
            // bound gives k -1 and is skipped.
            const auto k = std::upper_bound(rowPos.begin(), rowPos.end(), rule.at, std::greater<double>()) -
                           rowPos.begin() - 1;
            if (k < 0) continue;
            // The covered columns are those whose middle lies within from .. to.
            const auto first = std::lower_bound(colMiddles.begin(), colMiddles.end(), rule.from);
            const auto last = std::upper_bound(colMiddles.begin(), colMiddles.end(), rule.to);
            cover(downDiff, static_cast<std::size_t>(k) * (cols_ + 1), first - colMiddles.begin(),
                  last - colMiddles.begin());
        }
    }
    accumulate(across_, acrossDiff, static_cast<int>(colPos.size()), rows_);
    accumulate(down_, downDiff, static_cast<int>(rowPos.size()), cols_);
}

namespace {

// The cells of one join, in a mask over its bounding box, cut into rectangles.
class JoinSplitter {
public:
    JoinSplitter(const CellSeparations& separations, const CellRegion& box, std::vector<char> inJoin)
        : separations_(separations), box_(box), remaining_(std::move(inJoin))
    {
    }

    void split(CellRegions& out)
    {
        // Stops at the first pass whose best rectangle has one cell or none, so single cells left
        // over in the join get no region.
        for (;;) {
            const CellRegion best = largestRectangle();
            if (best.cols * best.rows <= 1) return;
            out.push_back(best);
            for (int r = best.row; r < best.row + best.rows; ++r)
                for (int c = best.col; c < best.col + best.cols; ++c) at(c, r) = 0;
        }
    }

private:
    char& at(int c, int r)
    {
        return remaining_[static_cast<std::size_t>(r - box_.row) * box_.cols + (c - box_.col)];
    }

    // Every pair of columns, rows scanned downward: the tallest stretch of
    // rows whose cells c1 .. c2 remain and are joined with no rule between.
    CellRegion largestRectangle()
    {
        // Starts at area 0. A later rectangle replaces the best only when it is strictly larger,
        // so ties keep the smallest c1, then the smallest c2, then the topmost end row.
        CellRegion best{0, 0, 0, 0};
        const int top = box_.row, bottom = box_.row + box_.rows;
        std::vector<char> rowOk(static_cast<std::size_t>(box_.rows));
        std::vector<char> linkOk(static_cast<std::size_t>(box_.rows));  // row r joined to row r - 1
        for (int c1 = box_.col; c1 < box_.col + box_.cols; ++c1) {
            std::fill(rowOk.begin(), rowOk.end(), 1);
            std::fill(linkOk.begin(), linkOk.end(), 1);
            for (int c2 = c1; c2 < box_.col + box_.cols; ++c2) {
                int run = 0;
                for (int r = top; r < bottom; ++r) {
                    const auto i = static_cast<std::size_t>(r - top);
                    // Row r qualifies for c1 .. c2 while each of its cells remains and no column
                    // bound inside the span separates them; acrossRow(c2, r) is the bound left of
                    // c2.
                    rowOk[i] = rowOk[i] && at(c2, r) && (c2 == c1 || !separations_.acrossRow(c2, r));
                    if (r > top) linkOk[i] = linkOk[i] && !separations_.acrossCol(r, c2);
                    // run counts the qualifying rows ending at r that are also linked across their
                    // row bounds; a broken link restarts it at 1.
                    run = rowOk[i] ? (run > 0 && linkOk[i] ? run + 1 : 1) : 0;
                    const int area = run * (c2 - c1 + 1);
                    if (area > best.cols * best.rows) best = CellRegion{c1, r - run + 1, c2 - c1 + 1, run};
                }
            }
        }
        return best;
    }

    const CellSeparations& separations_;
    CellRegion box_;
    std::vector<char> remaining_;
};

}  // namespace

CellRegions mergedRegions(const CellSeparations& separations, const CellRegion& window)
{
    const int cols = window.cols, rows = window.rows;
    // Cells are indexed row-major within the window, while separations are queried at window.col +
    // c and window.row + r.
    auto index = [&](int c, int r) { return static_cast<std::size_t>(r) * cols + c; };
    std::vector<int> parent(static_cast<std::size_t>(cols) * rows);
    std::iota(parent.begin(), parent.end(), 0);
    auto find = [&](int a) {
        while (parent[static_cast<std::size_t>(a)] != a) {
            int& up = parent[static_cast<std::size_t>(a)];
            up = parent[static_cast<std::size_t>(up)];
            a = up;
        }
        return a;
    };
    auto join = [&](std::size_t a, std::size_t b) {
        const int x = find(static_cast<int>(a)), y = find(static_cast<int>(b));
        // The smaller root becomes the parent, so each root is the lowest row-major index in its
        // set: its topmost row, leftmost cell there.
        if (x != y) parent[static_cast<std::size_t>(std::max(x, y))] = std::min(x, y);
    };
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < cols; ++c) {
            if (c + 1 < cols && !separations.acrossRow(window.col + c + 1, window.row + r)) join(index(c, r), index(c + 1, r));
            if (r + 1 < rows && !separations.acrossCol(window.row + r + 1, window.col + c)) join(index(c, r), index(c, r + 1));
        }

    struct Join {
        int root, left, top, right, bottom;
    };
    // Cells counted first: a large table is mostly cells alone, which need no record.
    std::vector<int> cellsOfRoot(parent.size(), 0);
    for (std::size_t k = 0; k < parent.size(); ++k) ++cellsOfRoot[static_cast<std::size_t>(find(static_cast<int>(k)))];
    std::vector<int> joinOfRoot(parent.size(), -1);
    std::vector<Join> joins;
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < cols; ++c) {
            const auto root = static_cast<std::size_t>(find(static_cast<int>(index(c, r))));
            if (cellsOfRoot[root] < 2) continue;
            // Row-major scanning meets a join first at its root, so top is fixed here and only
            // left, right and bottom widen.
            if (joinOfRoot[root] < 0) {
                joinOfRoot[root] = static_cast<int>(joins.size());
                joins.push_back(Join{static_cast<int>(root), c, r, c, r});
            }
            Join& j = joins[static_cast<std::size_t>(joinOfRoot[root])];
            j.left = std::min(j.left, c);
            j.right = std::max(j.right, c);
            j.bottom = std::max(j.bottom, r);
        }

    CellRegions regions;
    for (const Join& j : joins) {
        const CellRegion box{window.col + j.left, window.row + j.top, j.right - j.left + 1, j.bottom - j.top + 1};
        std::vector<char> mask(static_cast<std::size_t>(box.cols) * box.rows, 0);
        // The box's corner cell need not be the join's (an L, a U).
        for (int r = j.top; r <= j.bottom; ++r)
            for (int c = j.left; c <= j.right; ++c)
                if (find(static_cast<int>(index(c, r))) == j.root)
                    mask[static_cast<std::size_t>(r - j.top) * box.cols + (c - j.left)] = 1;
        JoinSplitter(separations, box, std::move(mask)).split(regions);
    }
    // Back to coordinates counted from the window's corner.
    for (CellRegion& region : regions) {
        region.col -= window.col;
        region.row -= window.row;
    }
    std::sort(regions.begin(), regions.end(), [](const CellRegion& a, const CellRegion& b) {
        return a.row != b.row ? a.row < b.row : a.col < b.col;
    });
    return regions;
}

}  // namespace qorvel
