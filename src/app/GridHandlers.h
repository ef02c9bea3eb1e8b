#pragma once

#include "grid/GridRect.h"
#include "grid/StringGrid.h"

#include <string>

namespace qorvel {

inline constexpr char16_t kUndoFailedLine[] = u"UNDO 失敗";
inline constexpr char16_t kNoNewTextHint[] = u"新規作成不可";

// What the grid handlers read and write on the main window.
class GridForm {
public:
    virtual ~GridForm() = default;
    virtual bool enterMovesRight() const = 0;  // "[Enter] →"
    virtual bool enterMovesDown() const = 0;   // "[Enter] ↓"
    virtual bool upperCaseTyping() const = 0;  // "a -> A"
    virtual void appendLog(const std::u16string& line) = 0;
    virtual std::u16string statusText(int panel) const = 0;
    virtual void setStatusText(int panel, const std::u16string& text) = 0;
    // The cell editor's own one-step undo; false when no cell has been edited
    // yet or the undo fails.
    virtual bool undoCellEditor() = 0;
    virtual void repaintGrid() = 0;
};

// The main window's answers to the events of its visible grid: Enter movement,
// header and drag selection, the status panels, and the tracking of in-place
// edits that keeps the snapshot one edit behind. Qt-free; the form forwards
// its grid events here. Cells come in grid coordinates, −1 for a position
// outside all cells.
class GridHandlers {
public:
    GridHandlers(StringGrid& grid, StringGrid& snapshot, GridRect& undoRect, GridForm& form);

    // The character typed; it may be replaced.
    void keyPress(char16_t& key);
    void fixedCellClick(int col, int row);
    void mouseDown(bool leftButton, int col, int row);
    void mouseMove(int col, int row);
    void mouseUp();
    // Never refuses the move.
    bool selectCell(int col, int row);
    void setEditText(int col, int row);
    void click();
    // Whether the draw handler paints the cell button-face grey.
    bool paintsGrey(int col, bool fixedCell) const;

    int startCol = -1;
    int startRow = -1;
    int moveCol = 0;
    int moveRow = 0;
    int clickCol = 0;
    int edtCol = 0;
    int edtRow = 0;
    int edtColOld = 0;
    int edtRowOld = 0;
    GridRect editRect;

private:
    void enterRight();
    void enterDown();
    void foldEdit();

    StringGrid& grid_;
    StringGrid& snapshot_;
    GridRect& undoRect_;
    GridForm& form_;
};

}  // namespace qorvel
