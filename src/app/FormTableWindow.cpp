#include "FormTableWindow.h"

#include "PanelStatusBar.h"
#include "qorvelUnit.h"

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

FormTableWindow::FormTableWindow(TQorvelForm& form) : form_(form), pendingEvents_([] { QApplication::processEvents(); })
{
}

void FormTableWindow::clearLog() { form_.Memo1->clear(); }

void FormTableWindow::addLogLine(const std::u16string& line) { form_.Memo1->appendPlainText(qt(line)); }

void FormTableWindow::setStatusText(const std::u16string& text) { form_.StatusBar1->setPanelText(0, qt(text)); }

void FormTableWindow::setStatusMessage(const std::u16string& text) { form_.StatusBar1->setMessage(qt(text)); }

void FormTableWindow::setProgressMax(int max) { form_.ProgressBar1->setMaximum(max); }

void FormTableWindow::setProgress(int position) { form_.ProgressBar1->setValue(position); }

void FormTableWindow::processPendingEvents() { pendingEvents_.poll(); }

void FormTableWindow::setCaption(const std::u16string& caption) { form_.setCaption(qt(caption)); }

void FormTableWindow::bringToFront()
{
    form_.raise();
    form_.activateWindow();
}

void FormTableWindow::showMessage(const std::u16string& text)
{
    QMessageBox::information(&form_, QStringLiteral("Qorvel"), qt(text));
}

void FormTableWindow::setWriteBackEnabled(bool enabled)
{
    form_.Button2->setEnabled(enabled);
    form_.N6->setEnabled(enabled);
}

void FormTableWindow::setUndoEnabled(bool enabled) { form_.UNDO1->setEnabled(enabled); }

std::u16string FormTableWindow::toleranceText() { return form_.Edit1->text().toStdU16String(); }

}  // namespace qorvel
