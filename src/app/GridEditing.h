#pragma once

#include "GridHandlers.h"
#include "QtClipboard.h"
#include "grid/ClipboardCommands.h"

#include <QObject>

class MainWindow;

namespace qorvel {

// The main window's grid editing: the handlers of its grid events and its
// clipboard commands, with what they reach on the form (the option boxes,
// the log, the status panels, the cell editor, the undo command). A child of
// the form, made once its controls exist.
class GridEditing : public QObject, private GridForm, private ClipboardWindow {
public:
    explicit GridEditing(MainWindow& form);

private:
    bool enterMovesRight() const override;
    bool enterMovesDown() const override;
    bool upperCaseTyping() const override;
    void appendLog(const std::u16string& line) override;
    std::u16string statusText(int panel) const override;
    void setStatusText(int panel, const std::u16string& text) override;
    bool undoCellEditor() override;
    void repaintGrid() override;
    std::u16string blockOfCell(int col, int row) const override;

    void replaceLog(const std::u16string& text) override;
    void showMessage(const std::u16string& text) override;
    void undo() override;

    MainWindow& form_;
    QtClipboard clipboard_;

public:
    GridHandlers handlers;
    ClipboardCommands commands;
};

}  // namespace qorvel
