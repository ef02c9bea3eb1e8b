// The table commands of the main window: opening the drawing, "取得" and "更新".

#include "BusyInputBlocker.h"
#include "ErrorReport.h"
#include "FormTableWindow.h"
#include "PickView.h"
#include "StringGridWidget.h"
#include "qorvelUnit.h"

#include "host/dxf/DxfError.h"
#include "table/Capture.h"
#include "table/UnwrittenEdits.h"
#include "table/WriteBack.h"

#include <QAction>
#include <QCloseEvent>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QElapsedTimer>
#include <QFileDialog>
#include <QFileInfo>
#include <QLineEdit>
#include <QLocale>
#include <QMessageBox>
#include <QMimeData>
#include <QPushButton>
#include <QTimer>

namespace {

// Compares only the text after the last dot, case-insensitively: "plan.DXF" passes, "plan.dxf.bak"
// does not.
bool isDxfPath(const QString& path) { return QFileInfo(path).suffix().compare(QLatin1String("dxf"), Qt::CaseInsensitive) == 0; }

// Milliseconds since the first call, from one static timer started on that call; cut to 32 bits,
// the count wraps after about 49.7 days (2^32 ms).
std::uint32_t tickCount()
{
    static QElapsedTimer clock = [] {
        QElapsedTimer timer;
        timer.start();
        return timer;
    }();
    return static_cast<std::uint32_t>(clock.elapsed());
}

}  // namespace

qorvel::PickFunction TQorvelForm::pickView()
{
    return [this](const qorvel::DxfDrawing& drawing, const qorvel::EntityFilter& filter) {
        // The tolerance is read from Edit1 each time a pick runs, not when the function is made,
        // with the locale's decimal point.
        const double tolerance = qorvel::toleranceFrom(Edit1->text().toStdU16String(), QLocale().decimalPoint().at(0).unicode());
        return qorvel::PickView::pick(this, drawing, filter, tolerance);
    };
}

bool TQorvelForm::openDrawing(const QString& path)
{
    // Unwritten edits are settled before the current drawing is replaced; a cancel leaves
    // everything as it was.
    if (!settleUnwrittenEdits()) return false;
    try {
        drawingHost.open(path);
    } catch (const qorvel::DxfError& error) {
        // After a failed open, tableData and the buttons stay as they were.
        qorvel::reportError(QStringLiteral("図面を開けません: %1\n%2").arg(path, QString::fromUtf8(error.what())));
        return false;
    }
    // Ids of an earlier capture name nothing in this drawing.
    tableData = qorvel::TableData{};
    // Button2 and N6 both lead to write-back, which has no capture to write until "取得" runs again.
    Button2->setEnabled(false);
    N6->setEnabled(false);
    // Clearing tableData can change hasUnwrittenEdits, so the title is recomputed.
    refreshEditMark();
    return true;
}

bool TQorvelForm::hasUnwrittenEdits() const { return qorvel::hasUnwrittenEdits(StringGrid1->grid(), tableData); }

void TQorvelForm::setCaption(const QString& caption)
{
    caption_ = caption;
    refreshEditMark();
}

void TQorvelForm::refreshEditMark()
{
    // For example, caption "a.dxf" with edits pending gives "a.dxf *".
    setWindowTitle(hasUnwrittenEdits() ? caption_ + QStringLiteral(" *") : caption_);
}

bool TQorvelForm::settleUnwrittenEdits()
{
    // True means the caller may go on: nothing pending, the user discarded, or the write-back
    // completed.
    if (!hasUnwrittenEdits()) return true;
    QMessageBox box(QMessageBox::Question, QStringLiteral("Qorvel"),
                    QStringLiteral("変更が図面に書き込まれていません。更新しますか？"), QMessageBox::NoButton, this);
    QPushButton* update = box.addButton(QStringLiteral("更新"), QMessageBox::AcceptRole);
    QPushButton* discard = box.addButton(QStringLiteral("破棄"), QMessageBox::DestructiveRole);
    QPushButton* cancel = box.addButton(QStringLiteral("キャンセル"), QMessageBox::RejectRole);
    box.setDefaultButton(update);
    box.setEscapeButton(cancel);
    box.exec();
    if (box.clickedButton() == discard) return true;
    // Cancel, Escape or a closed box gives false, as does "更新" while another command holds the
    // guard.
    if (box.clickedButton() != update || commandGuard.busy()) return false;
    // This value stands if runExclusive does not run the command.
    qorvel::CommandOutcome outcome = qorvel::CommandOutcome::HostNotRunning;
    runExclusive([&] { outcome = writeBack(); });
    // Edits written into the drawing but not saved to disk still count as unsettled.
    return outcome == qorvel::CommandOutcome::Completed && !tableData.drawingUnsaved;
}

// With nothing to work on, "取得" asks for a drawing; cancelling ends the command.
bool TQorvelForm::ensureDrawing()
{
    const QString path = QFileDialog::getOpenFileName(this, QStringLiteral("図面を開く"), QString(),
                                                      QStringLiteral("DXF 図面 (*.dxf *.DXF)"));
    // A cancelled dialog gives an empty path and ends the command without opening anything.
    return !path.isEmpty() && openDrawing(path);
}

void TQorvelForm::runExclusive(const std::function<void()>& command)
{
    // A second command started while one runs, for example from a nested event loop, returns here
    // without running.
    qorvel::CommandGuard::Scope scope(commandGuard);
    if (!scope.active()) return;
    // Declared before the blocker, so its destructor runs after the blocker is gone, also when the
    // command throws; the deferred close then finds input unblocked.
    struct AfterRun {
        TQorvelForm& form;
        ~AfterRun()
        {
            form.refreshEditMark();
            // A close asked for during the run happens once it has ended.
            if (form.closeRequested_) QTimer::singleShot(0, &form, &QWidget::close);
        }
    } afterRun{*this};
    qorvel::BusyInputBlocker blocker(this);
    command();
}

void TQorvelForm::Button1Click()
{
    runExclusive([this] {
        // With no drawing linked, the user is asked for one; cancelling ends the command.
        if (!drawingHost.link() && !ensureDrawing()) return;
        qorvel::FormTableWindow window(*this);
        qorvel::TableCommandContext context{*drawingHost.link(), tableData, StringGrid1->grid(), StringGrid2->grid(), window};
        qorvel::CaptureEnvironment environment;
        environment.textWidth = [this](const std::u16string& text) { return StringGrid1->textWidth(text); };
        environment.decimalSeparator = QLocale().decimalPoint().at(0).unicode();
        environment.tickCount = tickCount;
        qorvel::captureTable(context, environment);
    });
}

qorvel::CommandOutcome TQorvelForm::writeBack()
{
    qorvel::HostLink* link = drawingHost.link();
    // Both Button2 and settleUnwrittenEdits rely on this outcome when no drawing is open.
    if (!link) return qorvel::CommandOutcome::HostNotRunning;
    qorvel::FormTableWindow window(*this);
    qorvel::TableCommandContext context{*link, tableData, StringGrid1->grid(), StringGrid2->grid(), window};
    return qorvel::writeBackTable(context);
}

void TQorvelForm::Button2Click()
{
    runExclusive([this] { writeBack(); });
}

void TQorvelForm::N6Click() { Button2Click(); }

void TQorvelForm::dragEnterEvent(QDragEnterEvent* event)
{
    const QList<QUrl> urls = event->mimeData()->urls();
    // Only a drag of exactly one local file ending in .dxf is accepted.
    if (urls.size() == 1 && urls.front().isLocalFile() && isDxfPath(urls.front().toLocalFile()))
        event->acceptProposedAction();
}

void TQorvelForm::dropEvent(QDropEvent* event)
{
    const QList<QUrl> urls = event->mimeData()->urls();
    if (urls.size() != 1 || !urls.front().isLocalFile()) return;
    event->acceptProposedAction();
    // Once the drop has ended: the drag's source waits while a question is open.
    const QString path = urls.front().toLocalFile();
    // The path is captured by value, since the event is gone by the time the timer fires.
    QTimer::singleShot(0, this, [this, path] { qorvel::runReported([this, path] { openDrawing(path); }); });
}
