/*
 * Test doubles for the grid editing code: a clipboard that fails on demand, and a window that
 * implements GridForm and ClipboardWindow with plain public fields. Tests set options through
 * those fields and read back the log, messages, status panels, repaint counts and requested waits.
 * The window owns grid1, the grid being edited, and grid2, used as the undo snapshot. It hands
 * GridHandlers references to its position fields and rectangles, so handler state shows up
 * directly as fields. The constructor connects grid1's selectCell and click events to the
 * handlers, so grid1.moveTo runs the same handling a user's move would.
 */
#pragma once

#include "app/GridHandlers.h"
#include "grid/ClipboardCommands.h"
#include "grid/GridOps.h"

#include <chrono>
#include <map>
#include <string>
#include <vector>

namespace qorvel::testing_support {

// A clipboard that can be held by "another program" for a number of tries.
class FakeClipboard : public Clipboard {
public:
    // Every call counts in setTries, even a failing one. busyTries makes that many calls fail and
    // then lets the next one through; busyForever makes every call fail.
    void setText(const std::u16string& text) override
    {
        ++setTries;
        if (busyForever || busyTries > 0) {
            if (busyTries > 0) --busyTries;
            throw ClipboardError("clipboard held by another program");
        }
        content = text;
    }
    std::u16string text() override
    {
        if (unreadable) throw ClipboardError("clipboard cannot be read");
        return content;
    }

    std::u16string content;
    int busyTries = 0;
    bool busyForever = false;
    bool unreadable = false;
    int setTries = 0;
};

// The main window as the handlers and commands see it: two grids wired as the
// form wires them, the option boxes, the log, the status panels.
class FakeWindow : public GridForm, public ClipboardWindow {
public:
    // handlers and commands are declared after the grids, the position fields, the rectangles and
    // the clipboard they are given, so all of those are initialised first. The wait function
    // records each requested delay in waits.
    explicit FakeWindow(int cols = 5, int rows = 5)
        : grid1(cols, rows), grid2(cols, rows),
          handlers(grid1, grid2,
                   {startCol, startRow, moveCol, moveRow, clickCol, edtCol, edtRow, edtColOld, edtRowOld, editRect,
                    undoRect},
                   *this),
          commands(clipboard, *this, undoRect, [this](std::chrono::milliseconds d) { waits.push_back(d); })
    {
        // The events are connected here, once handlers exists; grid1's selectCell result comes
        // from the handler.
        grid1.events.selectCell = [this](int c, int r) { return handlers.selectCell(c, r); };
        grid1.events.click = [this] { handlers.click(); };
    }
    // Copying is deleted because handlers, commands and the event lambdas hold references and this
    // pointers into this object.
    FakeWindow(const FakeWindow&) = delete;
    FakeWindow& operator=(const FakeWindow&) = delete;

    bool enterMovesRight() const override { return enterRight; }
    bool enterMovesDown() const override { return enterDown; }
    bool upperCaseTyping() const override { return upperCase; }
    void appendLog(const std::u16string& line) override { log.push_back(line); }
    std::u16string statusText(int panel) const override { return panels[panel]; }
    void setStatusText(int panel, const std::u16string& text) override
    {
        panels[panel] = text;
        ++panelWrites[panel];
    }
    bool undoCellEditor() override
    {
        ++editorUndos;
        return editorCanUndo;
    }
    void repaintGrid() override { ++repaints; }
    std::u16string blockOfCell(int col, int row) const override
    {
        const auto found = blockCells.find({col, row});
        return found == blockCells.end() ? std::u16string() : found->second;
    }

    void replaceLog(const std::u16string& text) override { log = {text}; }
    void showMessage(const std::u16string& text) override { messages.push_back(text); }
    // undoEnabled records that undo ran. grid1 is restored from grid2 over undoRect.
    void undo() override
    {
        undoEnabled = true;
        undoGrid(grid1, grid2, undoRect);
    }

    // Typing into the current cell: the grid stores the text, then its editor reports.
    void typeIntoCurrent(const std::u16string& text)
    {
        // The text is stored in the cell before setEditText runs, the same order in which the
        // grid's editor reports an edit.
        grid1.setCell(grid1.col(), grid1.row(), text);
        handlers.setEditText(grid1.col(), grid1.row());
    }
    char16_t press(char16_t key)
    {
        // keyPress can change the key in place (with upperCase set, 'a' becomes 'A'), so the
        // returned value is what the grid would receive.
        handlers.keyPress(key);
        return key;
    }
    void keyUp(std::uint16_t key, KeyModifiers modifiers = {})
    {
        commands.gridKeyUp(grid1, grid2, key, modifiers);
    }
    // rows[r][c] goes to cell (fromCol + c, fromRow + r).
    void setCells(const std::vector<std::vector<std::u16string>>& rows, int fromCol = 1, int fromRow = 1)
    {
        for (std::size_t r = 0; r < rows.size(); ++r)
            for (std::size_t c = 0; c < rows[r].size(); ++c)
                grid1.setCell(fromCol + int(c), fromRow + int(r), rows[r][c]);
    }
    // grid1 is copied into grid2, which undo then restores from.
    void takeSnapshot() { copyGrid(grid1, grid2); }

    StringGrid grid1;
    StringGrid grid2;
    // -1 in startCol and startRow means no drag is in progress; the drag tests check that both are
    // back at -1 after mouseUp.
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
    GridRect undoRect;
    FakeClipboard clipboard;
    GridHandlers handlers;
    ClipboardCommands commands;

    bool enterRight = false;
    bool enterDown = false;
    bool upperCase = false;
    bool editorCanUndo = true;
    bool undoEnabled = false;
    std::vector<std::u16string> log;
    std::vector<std::u16string> messages;
    std::u16string panels[2];
    int panelWrites[2] = {0, 0};
    int editorUndos = 0;
    int repaints = 0;
    std::vector<std::chrono::milliseconds> waits;
    std::map<std::pair<int, int>, std::u16string> blockCells;  // (col, row) -> block holding its text
};

}  // namespace qorvel::testing_support
