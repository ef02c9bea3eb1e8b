#pragma once

#include "grid/GridRect.h"
#include "grid/StringGrid.h"

#include <string>

namespace qorvel {

inline constexpr char16_t kUndoFailedLine[] = u"UNDO 失敗";
inline constexpr char16_t kNoNewTextHint[] = u"新規作成不可";

std::u16string blockTextHint(const std::u16string& blockName);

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
    // The block whose definition holds the text the cell shows: the
    // write-back leaves such a text as drawn. Empty for other cells.
    virtual std::u16string blockOfCell(int col, int row) const = 0;
};

// The window fields the handlers work on; the window owns them.
struct GridWindowFields {
    int& startCol;  // anchor of the drag in progress, -1 when none
    int& startRow;
    int& moveCol;  // cell under the pointer when the drag last selected
    int& moveRow;
    int& clickCol;  // column last offered to select-cell
    int& edtCol;    // cell of the last cell-editor report
    int& edtRow;
    int& edtColOld;  // edtCol, edtRow at the last click; 0: nothing to fold
    int& edtRowOld;
    GridRect& editRect;  // the selection at the last cell-editor report
    GridRect& undoRect;
};

// The main window's answers to the events of its visible grid: Enter movement,
// header and drag selection, the status panels, and the tracking of in-place
// edits that keeps the snapshot one edit behind. A full snapshot takes in
// every edit at once, so it clears the pending one: folded later, the old
// text would overwrite what the snapshot holds since. Qt-free; the form
// forwards its grid events here. Cells come in grid coordinates, −1 for a position
// outside all cells.
class GridHandlers {
public:
    GridHandlers(StringGrid& grid, StringGrid& snapshot, GridWindowFields fields, GridForm& form);
    GridHandlers(const GridHandlers&) = delete;  // the snapshot's replaced event names this one
    GridHandlers& operator=(const GridHandlers&) = delete;

    // The character typed; it may be replaced.
    void keyPress(char16_t& key);
    void fixedCellClick(int col, int row);
    void mouseDown(bool leftButton, int col, int row);
    void mouseMove(int col, int row);
    void mouseUp();
    // Never refuses the move. The hint panel says why a cell's text cannot
    // be changed, else whether its column can have new texts.
    bool selectCell(int col, int row);
    void setEditText(int col, int row);
    void click();
    // Whether the draw handler paints the cell button-face grey.
    bool paintsGrey(int col, bool fixedCell) const;

private:
    void enterRight();
    void enterDown();
    void foldEdit();
    void forgetPendingEdit();

    StringGrid& grid_;
    StringGrid& snapshot_;
    GridWindowFields f_;
    GridForm& form_;
    bool blockHintShown_ = false;
};

}  // namespace qorvel
