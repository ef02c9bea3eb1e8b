#include "GridFill.h"

#include "Bounds.h"
#include "Numbers.h"
#include "grid/GridUpdateScope.h"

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

}  // namespace

void clearGrid(StringGrid& grid)
{
    GridUpdateScope update(grid);
    for (int r = 0; r < grid.rowCount(); ++r)
        for (int c = 0; c < grid.colCount(); ++c) {
            grid.setCell(c, r, std::u16string());
            grid.setObject(c, r, 0);
        }
}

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

    const IntervalFinder colFinder(colPos, IntervalFinder::Order::Ascending);
    const IntervalFinder rowFinder(rowPos, IntervalFinder::Order::Descending);
    double scale = 0;
    for (const TQorvelText& text : data.textList) {
        // The first cell in row-major order: the first row interval, then the first column interval.
        const int j = rowFinder.find(text.base[1]);
        const int i = j < 0 ? -1 : colFinder.find(text.base[0]);
        if (i < 0) continue;
        grid.setCell(i + 1, j + 1, text.sText);
        grid.setObject(i + 1, j + 1, text.objID);
        const int w = textWidth(text.sText) + 10;
        if (grid.colWidth(i + 1) <= w) {
            grid.setColWidth(i + 1, w);
            scale = (colPos[i + 1] - colPos[i]) / w;
        }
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
