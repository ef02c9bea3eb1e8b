#pragma once

#include "GridRect.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace qorvel {

// The cell data, sizes and selection of a string grid, without any drawing.
// Moves of the current cell raise the events a platform string grid raises:
// select-cell before the move, click after it. Setting the selection directly
// raises nothing.
class StringGrid {
public:
    static constexpr int kDefaultColWidth = 40;
    static constexpr int kDefaultRowHeight = 22;

    struct Events {
        std::function<void()> beforeMove;                 // the view closes its cell editor
        std::function<bool(int col, int row)> selectCell;  // false refuses the move
        std::function<void()> afterMove;                  // the view scrolls the current cell into sight
        std::function<void()> click;
        std::function<void()> changed;                    // contents, sizes or selection changed
        std::function<void()> replaced;                   // copyGrid overwrote it whole
    };

    StringGrid(int colCount = 5, int rowCount = 5);

    int colCount() const { return colCount_; }
    int rowCount() const { return rowCount_; }
    // Sizes and contents of surviving cells stay; new rows and columns are empty
    // with default sizes. Fewer rows than fixed rows lowers the fixed count.
    void setColCount(int count);
    void setRowCount(int count);

    int fixedCols() const { return fixedCols_; }
    int fixedRows() const { return fixedRows_; }
    // Throws GridError when the grid would have no non-fixed row or column.
    // A change puts the current cell, the selection and the view's top-left
    // corner on the first non-fixed cell without raising any event.
    void setFixedRows(int count);
    void setFixedCols(int count);

    const std::u16string& cell(int col, int row) const;
    void setCell(int col, int row, std::u16string text);
    std::int32_t object(int col, int row) const;
    void setObject(int col, int row, std::int32_t value);
    bool contains(int col, int row) const;

    // Merged areas of non-fixed cells, none overlapping: each shows and is
    // selected as one cell, its top-left cell holding the text; its other
    // cells stay empty and read-only. A change of the row or column count
    // drops them.
    void setSpans(std::vector<GridRect> spans);
    const std::vector<GridRect>& spans() const { return spans_; }
    // The merged area holding the cell, or the cell alone.
    GridRect spanAt(int col, int row) const;
    // Inside a merged area but not its top-left cell.
    bool covered(int col, int row) const;

    int defaultColWidth() const { return kDefaultColWidth; }
    int defaultRowHeight() const { return kDefaultRowHeight; }
    int colWidth(int col) const;
    void setColWidth(int col, int width);
    int rowHeight(int row) const;
    void setRowHeight(int row, int height);

    int col() const { return current_.col; }
    int row() const { return current_.row; }
    GridCoord anchor() const { return anchor_; }
    // Moves of the current cell: to the same column or row they do nothing.
    // Otherwise they collapse the selection onto the new cell. A move into a
    // merged area lands on its top-left cell; a move within the current one
    // goes on past its far edge in that direction (nowhere beyond the grid).
    void setCol(int col);
    void setRow(int row);
    // A keyboard or mouse move; with extend the anchor stays (Shift+arrow).
    void moveTo(int col, int row, bool extend);
    void raiseClick();

    // Grown to take in every merged area it touches.
    GridRect selection() const;
    // Anchor at (left, top), current cell at (right, bottom); no event, no scroll.
    void setSelection(const GridRect& rect);

    // The first visible non-fixed row and column of the view.
    int topRow() const { return topRow_; }
    int leftCol() const { return leftCol_; }
    void setTopLeft(int leftCol, int topRow);

    void beginUpdate();
    void endUpdate();
    bool updating() const { return updateDepth_ > 0; }

    Events events;

private:
    struct Cell {
        std::u16string text;
        std::int32_t object = 0;
    };

    Cell& at(int col, int row);
    const Cell& at(int col, int row) const;
    void resize(int colCount, int rowCount);
    void keepCurrentInside();
    void notifyChanged();
    void selectionMoved() { selectionCache_.reset(); }
    GridCoord moveTarget(int col, int row) const;

    int colCount_;
    int rowCount_;
    int fixedCols_ = 1;
    int fixedRows_ = 1;
    std::vector<Cell> cells_;  // row-major
    std::vector<int> colWidths_;
    std::vector<int> rowHeights_;
    GridCoord current_{1, 1};
    GridCoord anchor_{1, 1};
    int topRow_ = 1;
    int leftCol_ = 1;
    std::vector<GridRect> spans_;
    std::vector<int> spanOfCell_;  // per cell, row-major; -1 outside every span
    mutable std::optional<GridRect> selectionCache_;
    int updateDepth_ = 0;
    bool changedWhileUpdating_ = false;
};

}  // namespace qorvel
