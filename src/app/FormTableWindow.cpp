/*
 * Carries the table commands' window calls to the main window's controls, converting each UTF-16
 * string to a QString. Event processing goes through a PendingEvents built around
 * QApplication::processEvents. The frequent processPendingEvents calls from a command's loop
 * therefore reach the event loop only as often as PendingEvents lets them.
 */
#include "FormTableWindow.h"

#include "PanelStatusBar.h"
#include "MainWindow.h"

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>

namespace qorvel {

namespace {

QString qt(const std::u16string& text) { return QString::fromStdU16String(text); }

}  // namespace

FormTableWindow::FormTableWindow(MainWindow& form) : form_(form), pendingEvents_([] { QApplication::processEvents(); })
{
}

void FormTableWindow::clearLog() { form_.logView->clear(); }

void FormTableWindow::addLogLine(const std::u16string& line) { form_.logView->appendPlainText(qt(line)); }

// Panel 0 holds the status text; setStatusMessage uses the bar's separate message instead.
void FormTableWindow::setStatusText(const std::u16string& text) { form_.statusPanels->setPanelText(0, qt(text)); }

void FormTableWindow::setStatusMessage(const std::u16string& text) { form_.statusPanels->setMessage(qt(text)); }

void FormTableWindow::setProgressMax(int max) { form_.progressBar->setMaximum(max); }

void FormTableWindow::setProgress(int position) { form_.progressBar->setValue(position); }

void FormTableWindow::processPendingEvents() { pendingEvents_.poll(); }

void FormTableWindow::setCaption(const std::u16string& caption) { form_.setCaption(qt(caption)); }

void FormTableWindow::bringToFront()
{
    // raise puts the window on top of the application's windows, and activateWindow gives it
    // keyboard focus.
    form_.raise();
    form_.activateWindow();
}

void FormTableWindow::showMessage(const std::u16string& text)
{
    QMessageBox::information(&form_, QStringLiteral("Qorvel"), qt(text));
}

// The button and the menu action always change together, so neither offers a write-back the other
// refuses.
void FormTableWindow::setWriteBackEnabled(bool enabled)
{
    form_.writeBackButton->setEnabled(enabled);
    form_.writeBackAction->setEnabled(enabled);
}

void FormTableWindow::setUndoEnabled(bool enabled) { form_.setCellUndoEnabled(enabled); }

// The raw text of the edit box; the caller parses it.
std::u16string FormTableWindow::toleranceText() { return form_.toleranceEdit->text().toStdU16String(); }

}  // namespace qorvel
