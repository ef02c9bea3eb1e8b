#pragma once

#include <string>

namespace qorvel {

// What the capture and the write-back see of the main window.
class TableCommandWindow {
public:
    virtual ~TableCommandWindow() = default;

    virtual void clearLog() = 0;                                 // logView
    virtual void addLogLine(const std::u16string& line) = 0;
    virtual void setStatusText(const std::u16string& text) = 0;  // statusPanels, panel 0
    // What a command did, in short: statusPanels, right of its panels.
    virtual void setStatusMessage(const std::u16string& text) = 0;
    virtual void setProgressMax(int max) = 0;                    // progressBar
    virtual void setProgress(int position) = 0;
    virtual void processPendingEvents() = 0;
    virtual void setCaption(const std::u16string& caption) = 0;
    virtual void bringToFront() = 0;                             // the tool's own main window
    virtual void showMessage(const std::u16string& text) = 0;    // modal, OK button
    virtual void setWriteBackEnabled(bool enabled) = 0;          // writeBackButton and writeBackAction
    virtual void setUndoEnabled(bool enabled) = 0;               // undoAction
    virtual std::u16string toleranceText() = 0;                  // toleranceEdit, read when it is used
};

}  // namespace qorvel
