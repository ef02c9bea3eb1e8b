/*
 * A text grid kept as one row-major vector of cells, each with text and an integer object slot,
 * plus column widths, row heights, fixed counts, merged areas, a current cell and an anchor. The
 * selection is the rectangle between anchor and current, widened over merged areas and cached.
 * Every method that moves these calls selectionMoved. Changes go through notifyChanged, which
 * defers the changed event while an update is open. Moves raise beforeMove, selectCell, afterMove
 * and click in that order.
 */
#include "StringGrid.h"

#include "GridError.h"

#include <algorithm>
#include <stdexcept>

namespace qorvel {

StringGrid::StringGrid(int colCount, int rowCount) : colCount_(0), rowCount_(0)
{
    // The counts start at 0, so this first resize never returns early, and each count is at least
    // 1.
    resize(std::max(colCount, 1), std::max(rowCount, 1));
}

void StringGrid::resize(int colCount, int rowCount)
{
    if (colCount == colCount_ && rowCount == rowCount_) return;
    // The part shared by the old and new sizes moves over at its new row-major index; every other
    // cell starts default.
    std::vector<Cell> cells(static_cast<std::size_t>(colCount) * static_cast<std::size_t>(rowCount));
    const int keepCols = std::min(colCount, colCount_);
    const int keepRows = std::min(rowCount, rowCount_);
    // at() still indexes with the old colCount_, which is why the counts are updated only after
    // the move; growing 3×2 to 4×2 moves cell (1,1) from index 4 to 5.
    for (int r = 0; r < keepRows; ++r)
        for (int c = 0; c < keepCols; ++c)
            cells[static_cast<std::size_t>(r) * colCount + c] = std::move(at(c, r));
    cells_ = std::move(cells);
    colWidths_.resize(static_cast<std::size_t>(colCount), kDefaultColWidth);
    rowHeights_.resize(static_cast<std::size_t>(rowCount), kDefaultRowHeight);
    colCount_ = colCount;
    rowCount_ = rowCount;
    // Any resize drops every merged area, since spanOfCell_ indices no longer fit.
    spans_.clear();
    spanOfCell_.clear();
    selectionMoved();
}

void StringGrid::setColCount(int count)
{
    count = std::max(count, 1);
    if (count == colCount_) return;
    resize(count, rowCount_);
    // Keeps at least one column non-fixed.
    if (fixedCols_ >= colCount_) fixedCols_ = colCount_ - 1;
    keepCurrentInside();
    notifyChanged();
}

void StringGrid::setRowCount(int count)
{
    count = std::max(count, 1);
    if (count == rowCount_) return;
    resize(colCount_, count);
    if (fixedRows_ >= rowCount_) fixedRows_ = rowCount_ - 1;
    keepCurrentInside();
    notifyChanged();
}

void StringGrid::keepCurrentInside()
{
    auto clampCoord = [this](GridCoord& p) {
        p.col = std::clamp(p.col, std::min(fixedCols_, colCount_ - 1), colCount_ - 1);
        p.row = std::clamp(p.row, std::min(fixedRows_, rowCount_ - 1), rowCount_ - 1);
    };
    clampCoord(current_);
    clampCoord(anchor_);
    selectionMoved();
    GridCoord topLeft{leftCol_, topRow_};
    clampCoord(topLeft);
    leftCol_ = topLeft.col;
    topRow_ = topLeft.row;
}

void StringGrid::setFixedRows(int count)
{
    // A count not below the row count throws GridError; a negative count becomes 0.
    if (count >= rowCount_) throw GridError("固定行の数は行数より小さくなければなりません");
    if (count < 0) count = 0;
    if (count == fixedRows_) return;
    fixedRows_ = count;
    // A new fixed count puts the current cell and the anchor on the first non-fixed cell and
    // scrolls there.
    current_ = anchor_ = GridCoord{fixedCols_, fixedRows_};
    selectionMoved();
    leftCol_ = fixedCols_;
    topRow_ = fixedRows_;
    notifyChanged();
}

void StringGrid::setFixedCols(int count)
{
    if (count >= colCount_) throw GridError("固定列の数は列数より小さくなければなりません");
    if (count < 0) count = 0;
    if (count == fixedCols_) return;
    fixedCols_ = count;
    current_ = anchor_ = GridCoord{fixedCols_, fixedRows_};
    selectionMoved();
    leftCol_ = fixedCols_;
    topRow_ = fixedRows_;
    notifyChanged();
}

bool StringGrid::contains(int col, int row) const
{
    return col >= 0 && row >= 0 && col < colCount_ && row < rowCount_;
}

StringGrid::Cell& StringGrid::at(int col, int row)
{
    if (!contains(col, row)) throw std::out_of_range("grid cell index out of range");
    return cells_[static_cast<std::size_t>(row) * colCount_ + col];
}

const StringGrid::Cell& StringGrid::at(int col, int row) const
{
    if (!contains(col, row)) throw std::out_of_range("grid cell index out of range");
    return cells_[static_cast<std::size_t>(row) * colCount_ + col];
}

const std::u16string& StringGrid::cell(int col, int row) const { return at(col, row).text; }

void StringGrid::setCell(int col, int row, std::u16string text)
{
    at(col, row).text = std::move(text);
    notifyChanged();
}

std::int32_t StringGrid::object(int col, int row) const { return at(col, row).object; }

// Unlike setCell, this raises no changed event.
void StringGrid::setObject(int col, int row, std::int32_t value) { at(col, row).object = value; }

int StringGrid::colWidth(int col) const { return colWidths_.at(static_cast<std::size_t>(col)); }

void StringGrid::setColWidth(int col, int width)
{
    colWidths_.at(static_cast<std::size_t>(col)) = width;
    notifyChanged();
}

int StringGrid::rowHeight(int row) const { return rowHeights_.at(static_cast<std::size_t>(row)); }

void StringGrid::setRowHeight(int row, int height)
{
    rowHeights_.at(static_cast<std::size_t>(row)) = height;
    notifyChanged();
}

void StringGrid::setCol(int col)
{
    if (col == current_.col) return;
    moveTo(col, current_.row, false);
}

void StringGrid::setRow(int row)
{
    if (row == current_.row) return;
    moveTo(current_.col, row, false);
}

void StringGrid::moveTo(int col, int row, bool extend)
{
    if (!contains(col, row)) throw std::out_of_range("grid cell index out of range");
    const GridCoord target = moveTarget(col, row);
    // With merged areas, a move that resolves to the current cell raises nothing.
    if (!spans_.empty() && target == current_) return;
    if (events.beforeMove) events.beforeMove();
    // selectCell can veto the move after beforeMove has already been raised.
    if (events.selectCell && !events.selectCell(target.col, target.row)) return;
    current_ = target;
    // Without extend the anchor follows, collapsing the selection to one cell.
    if (!extend) anchor_ = current_;
    selectionMoved();
    if (events.afterMove) events.afterMove();
    notifyChanged();
    raiseClick();
}

GridCoord StringGrid::moveTarget(int col, int row) const
{
    if (spans_.empty()) return GridCoord{col, row};
    const GridRect here = spanAt(current_.col, current_.row);
    if (col >= here.left && col <= here.right && row >= here.top && row <= here.bottom &&
        GridCoord{col, row} != current_) {
        // A target inside the current merged area is pushed past its edge in the move's direction;
        // if that leaves the grid or enters fixed cells, the move stays put.
        if (col > current_.col) col = here.right + 1;
        if (col < current_.col) col = here.left - 1;
        if (row > current_.row) row = here.bottom + 1;
        if (row < current_.row) row = here.top - 1;
        if (!contains(col, row) || col < fixedCols_ || row < fixedRows_) return current_;
    }
    const GridRect there = spanAt(col, row);
    // Snaps to the top-left of the target's merged area, but not left of or above the first
    // non-fixed cell when the target itself is non-fixed.
    return GridCoord{std::max(there.left, std::min(col, fixedCols_)), std::max(there.top, std::min(row, fixedRows_))};
}

void StringGrid::setSpans(std::vector<GridRect> spans)
{
    spans_ = std::move(spans);
    // Each cell holds its area index or -1; the map stays empty with no areas, which spanAt reads
    // as no spans.
    spanOfCell_.assign(spans_.empty() ? 0 : cells_.size(), -1);
    for (std::size_t k = 0; k < spans_.size(); ++k) {
        const GridRect& span = spans_[k];
        // Parts outside the grid are cut off; a later overlapping area takes the shared cells.
        for (int r = std::max(span.top, 0); r <= span.bottom && r < rowCount_; ++r)
            for (int c = std::max(span.left, 0); c <= span.right && c < colCount_; ++c)
                spanOfCell_[static_cast<std::size_t>(r) * colCount_ + c] = static_cast<int>(k);
    }
    selectionMoved();
    notifyChanged();
}

GridRect StringGrid::spanAt(int col, int row) const
{
    if (!spanOfCell_.empty() && contains(col, row)) {
        const int k = spanOfCell_[static_cast<std::size_t>(row) * colCount_ + col];
        if (k >= 0) return spans_[static_cast<std::size_t>(k)];
    }
    return GridRect{col, row, col, row};
}

bool StringGrid::covered(int col, int row) const
{
    const GridRect span = spanAt(col, row);
    // Every cell of a merged area except its top-left counts as covered; a plain cell never does.
    return col != span.left || row != span.top;
}

void StringGrid::raiseClick()
{
    if (events.click) events.click();
}

GridRect StringGrid::selection() const
{
    GridRect rect{std::min(anchor_.col, current_.col), std::min(anchor_.row, current_.row),
                  std::max(anchor_.col, current_.col), std::max(anchor_.row, current_.row)};
    if (spans_.empty()) return rect;
    if (selectionCache_) return *selectionCache_;
    // Each merged area that overlaps the rectangle widens it, until none is left half inside.
    for (bool grown = true; grown;) {
        // Example: cell (1,1) with areas (1,1)-(2,3) and (2,3)-(4,3) grows to (1,1)-(4,3), and a
        // further pass that finds nothing new ends the loop.
        grown = false;
        for (const GridRect& span : spans_) {
            if (span.right < rect.left || span.left > rect.right || span.bottom < rect.top || span.top > rect.bottom)
                continue;
            const GridRect wider{std::min(rect.left, span.left), std::min(rect.top, span.top),
                                 std::max(rect.right, span.right), std::max(rect.bottom, span.bottom)};
            if (wider != rect) {
                rect = wider;
                grown = true;
            }
        }
    }
    selectionCache_ = rect;
    return rect;
}

void StringGrid::setSelection(const GridRect& rect)
{
    // The rectangle's top-left becomes the anchor and its bottom-right the current cell; no move
    // events are raised.
    anchor_ = GridCoord{rect.left, rect.top};
    current_ = GridCoord{rect.right, rect.bottom};
    selectionMoved();
    notifyChanged();
}

void StringGrid::setTopLeft(int leftCol, int topRow)
{
    leftCol_ = leftCol;
    topRow_ = topRow;
    notifyChanged();
}

void StringGrid::beginUpdate() { ++updateDepth_; }

void StringGrid::endUpdate()
{
    // An unmatched endUpdate is ignored, so the depth cannot go negative.
    if (updateDepth_ == 0) return;
    // Only the outermost end raises changed, and only when something changed meanwhile.
    if (--updateDepth_ == 0 && changedWhileUpdating_) {
        changedWhileUpdating_ = false;
        if (events.changed) events.changed();
    }
}

void StringGrid::notifyChanged()
{
    if (updateDepth_ > 0) {
        changedWhileUpdating_ = true;
        return;
    }
    if (events.changed) events.changed();
}

}  // namespace qorvel
