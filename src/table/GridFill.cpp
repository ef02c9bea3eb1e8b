#include "GridFill.h"

#include "Bounds.h"
#include "CellTexts.h"
#include "Numbers.h"
#include "RegionMap.h"
#include "grid/GridOps.h"
#include "grid/GridUpdateScope.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>

namespace qorvel {

namespace {

// size / scale rounded half to even, plus 2; none when it is no pixel count
// at all (a NaN or infinite scale from a NaN or infinite rule).
std::optional<int> scaledSize(double size, double scale)
{
    const double pixels = std::nearbyint(size / scale) + 2;
    if (!(pixels >= std::numeric_limits<int>::min() && pixels <= std::numeric_limits<int>::max()))
        return std::nullopt;
    return static_cast<int>(pixels);
}

// The text beside its column's rules, and the lines below and above a cell's rules.
constexpr int textPadding = 10;
constexpr int linePadding = 4;

// Column widths or row heights of the grid, with the rules that bound them.
struct Axis {
    const TDblAry& pos;
    int (StringGrid::*size)(int) const;
    void (StringGrid::*setSize)(int, int);
};

Axis columnsOf(const TableData& data) { return Axis{data.colPos, &StringGrid::colWidth, &StringGrid::setColWidth}; }
Axis rowsOf(const TableData& data) { return Axis{data.rowPos, &StringGrid::rowHeight, &StringGrid::setRowHeight}; }

int totalSize(const StringGrid& grid, const Axis& axis, int first, int last)
{
    int total = 0;
    for (int i = first; i <= last; ++i) total += (grid.*axis.size)(i);
    return total;
}

// Sizes first .. last together at least `need`, each holding its share of it
// in the drawing's proportions; a single one simply at least `need`.
void holdAtLeast(StringGrid& grid, const Axis& axis, int first, int last, int need)
{
    const auto at = [&](int i) { return axis.pos[static_cast<std::size_t>(i)]; };
    const double drawn = std::abs(at(last) - at(first - 1));
    const int count = last - first + 1;
    int given = 0;
    for (int i = first; i <= last; ++i) {
        const double part = drawn > 0 ? std::abs(at(i) - at(i - 1)) / drawn : 1.0 / count;
        const int share = i == last ? need - given : static_cast<int>(std::lround(need * part));
        given += share;
        (grid.*axis.setSize)(i, std::max((grid.*axis.size)(i), share));
    }
}

// The region's columns, if together no wider than w, widened to w in the
// proportions of the drawing.
bool widenToText(StringGrid& grid, const Axis& columns, const CellRegion& region, int w)
{
    const int first = region.col + 1;
    const int last = region.col + region.cols;
    if (totalSize(grid, columns, first, last) > w) return false;
    holdAtLeast(grid, columns, first, last, w);
    return true;
}

// What a region's text needs: its widest line, and its lines up to the readable ones.
struct TextNeed {
    CellRegion region;
    int width;
    int lines;
};

TextNeed textNeed(const CellRegion& region, const std::u16string& text, const TextWidthFunction& textWidth)
{
    TextNeed need{region, 0, 0};
    std::size_t start = 0;
    while (true) {
        const std::size_t end = text.find(u'\n', start);
        const std::u16string line = text.substr(start, end == std::u16string::npos ? std::u16string::npos : end - start);
        need.width = std::max(need.width, textWidth(line) + textPadding);
        ++need.lines;
        if (end == std::u16string::npos) break;
        start = end + 1;
    }
    need.lines = std::min(need.lines, readableCellLines);
    return need;
}

// Scaled to the drawing, a row or column can come out too small for a line
// of text: each keeps what its header and texts need.
void holdReadable(const TableData& data, StringGrid& grid, const std::vector<TextNeed>& needs,
                  const TextWidthFunction& textWidth, int lineHeight)
{
    const int rows = grid.rowCount();
    const int cols = grid.colCount();
    for (int r = 0; r < rows; ++r) grid.setRowHeight(r, std::max(grid.rowHeight(r), lineHeight + linePadding));
    grid.setColWidth(0, std::max(grid.colWidth(0), textWidth(decimalText(rows - 1)) + textPadding));
    for (int c = 1; c < cols; ++c) grid.setColWidth(c, std::max(grid.colWidth(c), textWidth(decimalText(c)) + textPadding));
    const Axis columns = columnsOf(data);
    const Axis rowAxis = rowsOf(data);
    for (const TextNeed& need : needs) {
        const CellRegion& region = need.region;
        holdAtLeast(grid, columns, region.col + 1, region.col + region.cols, need.width);
        holdAtLeast(grid, rowAxis, region.row + 1, region.row + region.rows, need.lines * lineHeight + linePadding);
    }
}

std::vector<GridRect> gridSpans(const CellRegions& regions)
{
    std::vector<GridRect> spans;
    spans.reserve(regions.size());
    for (const CellRegion& r : regions)
        spans.push_back(GridRect{r.col + 1, r.row + 1, r.col + r.cols, r.row + r.rows});
    return spans;
}

}  // namespace

void fillGrid(const TableData& data, StringGrid& grid, const TextWidthFunction& textWidth, int lineHeight)
{
    const TDblAry& colPos = data.colPos;
    const TDblAry& rowPos = data.rowPos;
    if (data.textList.empty() || rowPos.size() < 2 || colPos.size() < 2) return;
    GridUpdateScope update(grid);
    const int rows = static_cast<int>(rowPos.size());
    const int cols = static_cast<int>(colPos.size());
    grid.setRowCount(rows);
    grid.setColCount(cols);
    clearGrid(grid);
    for (int r = 1; r < rows; ++r) grid.setCell(0, r, decimalText(r));
    for (int c = 1; c < cols; ++c) grid.setCell(c, 0, decimalText(c));

    grid.setSpans(gridSpans(data.regions));
    const RegionMap regions(colPos, rowPos, data.regions);
    const RegionTexts assigned(regions, data.textList);
    const Axis columns = columnsOf(data);
    std::vector<TextNeed> needs;
    double scale = 0;
    // Each region is filled once, in the list's order of its last text.
    for (std::size_t t = 0; t < data.textList.size(); ++t) {
        const int k = assigned.regionOf(t);
        if (k < 0 || assigned.textsOf(k).back() != static_cast<int>(t)) continue;
        std::u16string text;
        const std::int32_t object = regionString(assigned.textsOf(k), data.textList, text);
        const CellRegion region = regions.region(k);
        needs.push_back(textNeed(region, text, textWidth));
        grid.setCell(region.col + 1, region.row + 1, std::move(text));
        grid.setObject(region.col + 1, region.row + 1, object);
        if (widenToText(grid, columns, region, needs.back().width)) scale = regions.width(region) / needs.back().width;
    }

    if (scale > 0) {
        const int limit = grid.defaultRowHeight();
        for (int r = 1; r < rows; ++r) {
            const std::optional<int> h = scaledSize(rowPos[r - 1] - rowPos[r], scale);
            if (h && *h < limit) grid.setRowHeight(r, *h);
        }
        // Columns are held against the default row height too, not the column width.
        for (int c = 1; c < cols; ++c) {
            const std::optional<int> w = scaledSize(colPos[c] - colPos[c - 1], scale);
            if (w && *w < limit) grid.setColWidth(c, *w);
        }
    }
    holdReadable(data, grid, needs, textWidth, lineHeight);
}

}  // namespace qorvel
