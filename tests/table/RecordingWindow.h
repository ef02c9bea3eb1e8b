/*
 * Records, as plain public fields, every report the table commands make to their window, so a test
 * can inspect them after a command has run. Setters that keep a history, for status text and
 * progress, store both the latest value and each value in call order. The counters count calls.
 * The two enable flags stay empty until a command sets them. toleranceText returns whatever the
 * test has put into tolerance.
 */
#pragma once

#include "table/TableCommandWindow.h"

#include <optional>
#include <string>
#include <vector>

namespace qorvel::testing {

// The window as the table commands report to it, written down.
class RecordingWindow : public TableCommandWindow {
public:
    std::vector<std::u16string> log;
    std::vector<std::u16string> statusTexts;
    std::u16string status;
    std::u16string statusMessage;
    std::vector<int> progressPositions;
    int progress = 0;
    int progressMax = 100;
    int pendingEventRuns = 0;
    std::u16string caption = u"Qorvel";
    int broughtToFront = 0;
    std::vector<std::u16string> messages;
    // These stay empty until the matching setter is called, so a test can tell "never set" apart
    // from "set to false".
    std::optional<bool> writeBackEnabled;
    std::optional<bool> undoEnabled;
    std::u16string tolerance = u"0.1";

    void clearLog() override { log.clear(); }
    void addLogLine(const std::u16string& line) override { log.push_back(line); }
    void setStatusText(const std::u16string& text) override
    {
        status = text;
        statusTexts.push_back(text);
    }
    void setStatusMessage(const std::u16string& text) override { statusMessage = text; }
    void setProgressMax(int max) override { progressMax = max; }
    void setProgress(int position) override
    {
        progress = position;
        progressPositions.push_back(position);
    }
    void processPendingEvents() override { ++pendingEventRuns; }
    void setCaption(const std::u16string& text) override { caption = text; }
    void bringToFront() override { ++broughtToFront; }
    void showMessage(const std::u16string& text) override { messages.push_back(text); }
    void setWriteBackEnabled(bool enabled) override { writeBackEnabled = enabled; }
    void setUndoEnabled(bool enabled) override { undoEnabled = enabled; }
    std::u16string toleranceText() override { return tolerance; }
};

}  // namespace qorvel::testing
