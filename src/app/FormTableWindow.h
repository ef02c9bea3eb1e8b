#pragma once

#include "table/TableCommandWindow.h"

class TQorvelForm;

namespace qorvel {

// The main window as the capture and the write-back report to it.
class FormTableWindow : public TableCommandWindow {
public:
    explicit FormTableWindow(TQorvelForm& form) : form_(form) {}

    void clearLog() override;
    void addLogLine(const std::u16string& line) override;
    void setStatusText(const std::u16string& text) override;
    void setProgressMax(int max) override;
    void setProgress(int position) override;
    void processPendingEvents() override;
    void setCaption(const std::u16string& caption) override;
    void bringToFront() override;
    void showMessage(const std::u16string& text) override;
    void setWriteBackEnabled(bool enabled) override;
    void setUndoEnabled(bool enabled) override;
    std::u16string toleranceText() override;

private:
    TQorvelForm& form_;
};

}  // namespace qorvel
