#include "GridFill.h"

#include "Bounds.h"
#include "CellTexts.h"
#include "Numbers.h"
#include "RegionMap.h"
#include "grid/CellText.h"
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

// The region's columns, if together no wider than w, widened to w in the
// proportions of the drawing; a single column simply takes w.
bool widenToText(StringGrid& grid, const TDblAry& colPos, const CellRegion& region, int w)
{
    const int first = region.col + 1;
    const int last = region.col + region.cols;
    int total = 0;
    for (int c = first; c <= last; ++c) total += grid.colWidth(c);
    if (total > w) return false;
    if (first == last) {
        grid.setColWidth(first, w);
        return true;
    }
    const double drawn = colPos[static_cast<std::size_t>(last)] - colPos[static_cast<std::size_t>(first - 1)];
    int given = 0;
    for (int c = first; c <= last; ++c) {
        const double part = colPos[static_cast<std::size_t>(c)] - colPos[static_cast<std::size_t>(c - 1)];
        const int share = c == last ? w - given : static_cast<int>(std::lround(w * part / drawn));
        given += share;
        grid.setColWidth(c, std::max(grid.colWidth(c), share));
    }
    return true;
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

void fillGrid(const TableData& data, StringGrid& grid, const TextWidthFunction& textWidth)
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
    double scale = 0;
    // Each region is filled once, in the list's order of its last text.
    for (std::size_t t = 0; t < data.textList.size(); ++t) {
        const int k = assigned.regionOf(t);
        if (k < 0 || assigned.textsOf(k).back() != static_cast<int>(t)) continue;
        std::u16string text;
        const std::int32_t object = regionString(assigned.textsOf(k), data.textList, text);
        const CellRegion region = regions.region(k);
        const bool oneLine = text.find(u'\n') == std::u16string::npos;
        const int w = (oneLine ? textWidth(text) : textWidth(shownCellText(text))) + 10;
        grid.setCell(region.col + 1, region.row + 1, std::move(text));
        grid.setObject(region.col + 1, region.row + 1, object);
        if (widenToText(grid, colPos, region, w)) scale = regions.width(region) / w;
    }

    if (scale <= 0) return;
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

}  // namespace qorvel
