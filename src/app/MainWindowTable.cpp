// The table commands of the main window: opening the drawing, "取得" and "更新".

#include "BusyInputBlocker.h"
#include "CaptureHint.h"
#include "ErrorReport.h"
#include "FormTableWindow.h"
#include "PanelStatusBar.h"
#include "PickView.h"
#include "StringGridWidget.h"
#include "TextExtent.h"
#include "WindowGrowth.h"
#include "MainWindow.h"

#include "grid/GridOps.h"
#include "host/HostError.h"
#include "host/dxf/DxfDrawing.h"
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
#include <QFontMetrics>
#include <QLineEdit>
#include <QLocale>
#include <QMessageBox>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <QTimer>

namespace {

bool isDxfPath(const QString& path) { return QFileInfo(path).suffix().compare(QLatin1String("dxf"), Qt::CaseInsensitive) == 0; }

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

qorvel::PickFunction MainWindow::pickView()
{
    return [this](const qorvel::DxfDrawing& drawing, const qorvel::EntityFilter& filter) {
        const double tolerance = qorvel::toleranceFrom(toleranceEdit->text().toStdU16String(), QLocale().decimalPoint().at(0).unicode());
        return qorvel::PickView::pick(this, drawing, filter, tolerance);
    };
}

bool MainWindow::openDrawing(const QString& path, std::optional<int> namedCodePage)
{
    // The code page item a click checked goes back to the drawing still open.
    if (!settleUnwrittenEdits()) {
        refreshEncodingMenu();
        return false;
    }
    // The question on the code page comes once a drawing, not again when the menu reads it anew.
    const bool again = drawingHost.isOpen() && drawingHost.path() == path;
    try {
        drawingHost.open(path, namedCodePage);
    } catch (const qorvel::DxfError& error) {
        qorvel::reportError(QStringLiteral("図面を開けません: %1\n%2").arg(path, QString::fromUtf8(error.what())));
        refreshEncodingMenu();
        return false;
    }
    // Ids of an earlier capture name nothing in this drawing: its table goes.
    tableData = qorvel::TableData{};
    grid->closeEditor();
    qorvel::resetGrid(grid->grid());
    qorvel::copyGrid(grid->grid(), snapshotGrid->grid());
    setCellUndoEnabled(false);
    writeBackButton->setEnabled(false);
    writeBackAction->setEnabled(false);
    const QString name = QFileInfo(path).fileName();
    logView->clear();
    logView->appendPlainText(QStringLiteral("図面を開きました: %1").arg(name));
    setCaption(QStringLiteral("Qorvel [%1]").arg(name));
    statusPanels->setMessage(QString());
    refreshEncodingMenu();
    logEncoding();
    if (const QString unread = drawingHost.unreadLogLine(); !unread.isEmpty()) logView->appendPlainText(unread);
    logView->setPlaceholderText(qorvel::captureHint(true));
    logView->appendPlainText(QStringLiteral("「取得」を押して、表の中をクリックしてください。"));
    if (!namedCodePage && !again) offerLikelyCodePage();
    return true;
}

void MainWindow::logEncoding()
{
    for (const std::string& line : drawingHost.encodingLogLines()) logView->appendPlainText(QString::fromStdString(line));
}

void MainWindow::onEncodingChosen(std::optional<int> codePage)
{
    if (drawingHost.isOpen()) openDrawing(drawingHost.path(), codePage);
    else refreshEncodingMenu();
}

bool MainWindow::hasUnwrittenEdits() const { return qorvel::hasUnwrittenEdits(grid->grid(), tableData); }

void MainWindow::setCaption(const QString& caption)
{
    caption_ = caption;
    refreshEditMark();
}

void MainWindow::refreshEditMark()
{
    setWindowTitle(hasUnwrittenEdits() ? caption_ + QStringLiteral(" *") : caption_);
}

bool MainWindow::settleUnwrittenEdits()
{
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
    if (box.clickedButton() != update || commandGuard.busy()) return false;
    qorvel::CommandOutcome outcome = qorvel::CommandOutcome::HostNotRunning;
    // A host call that throws is reported; the edits and the window stay.
    runExclusive([&] { qorvel::runReported([&] { outcome = writeBack(); }); });
    return outcome == qorvel::CommandOutcome::Completed && !tableData.drawingUnsaved;
}

bool MainWindow::chooseDrawing()
{
    const QString path = QFileDialog::getOpenFileName(this, QStringLiteral("図面を開く"), QString(),
                                                      QStringLiteral("DXF 図面 (*.dxf *.DXF)"));
    return !path.isEmpty() && openDrawing(path);
}

void MainWindow::runExclusive(const std::function<void()>& command)
{
    qorvel::CommandGuard::Scope scope(commandGuard);
    if (!scope.active()) return;
    struct AfterRun {
        MainWindow& form;
        ~AfterRun()
        {
            form.blockTexts.refresh(form.tableData.textList);
            form.refreshEditMark();
            // A close asked for during the run happens once it has ended.
            if (form.closeRequested_) QTimer::singleShot(0, &form, &QWidget::close);
        }
    } afterRun{*this};
    qorvel::BusyInputBlocker blocker(this);
    // What an earlier command did is no longer news.
    statusPanels->setMessage(QString());
    command();
}

void MainWindow::onCapture()
{
    // The capture rebuilds the grid: its unwritten edits are settled first.
    if (!settleUnwrittenEdits()) return;
    runExclusive([this] {
        // With nothing to work on, "取得" asks for a drawing; cancelling ends the command.
        // The capture begins a new log; the code page of a drawing opened for it stays news.
        auto captureOpened = [this] {
            capture();
            logEncoding();
        };
        if (!drawingHost.link()) {
            if (chooseDrawing()) captureOpened();
            return;
        }
        if (drawingHost.isOpen()) {
            // Settled with 破棄 after a failed save: its edits are still in the drawing.
            if (tableData.drawingUnsaved) captureFromTheFile();
            else capture();
            return;
        }
        QString absence;
        try {
            if (capture() != qorvel::CommandOutcome::HostNotRunning) return;
            absence = qorvel::cadNotRunningMessage();
        } catch (const qorvel::HostNotRegistered& error) {
            logView->appendPlainText(QString::fromUtf8(error.what()));
            absence = qorvel::cadNotRegisteredMessage();
        }
        // Without nanoCAD a DXF drawing is the way on: say so, then offer one.
        QMessageBox::information(this, QStringLiteral("Qorvel"), absence);
        if (chooseDrawing()) captureOpened();
    });
}

qorvel::CommandOutcome MainWindow::capture()
{
    qorvel::FormTableWindow window(*this);
    qorvel::TableCommandContext context{*drawingHost.link(), tableData, grid->grid(), snapshotGrid->grid(), window};
    qorvel::CaptureEnvironment environment;
    qorvel::TextExtent extent(grid->font());
    environment.textWidth = [&extent](const std::u16string& text) { return extent.width(text); };
    environment.lineHeight = QFontMetrics(grid->font()).lineSpacing();
    environment.decimalSeparator = QLocale().decimalPoint().at(0).unicode();
    environment.tickCount = tickCount;
    const qorvel::CommandOutcome outcome = qorvel::captureTable(context, environment);
    if (outcome == qorvel::CommandOutcome::Completed && qorvel::canWriteBack(tableData)) presentTable();
    return outcome;
}

void MainWindow::presentTable()
{
    logView->appendPlainText(QStringLiteral("表を取り込みました: %1 列 × %2 行、文字 %3 件")
                                 .arg(tableData.colPos.size() - 1)
                                 .arg(tableData.rowPos.size() - 1)
                                 .arg(tableData.textList.size()));
    growToShowTable();
}

void MainWindow::growToShowTable()
{
    if (isMaximized() || isFullScreen()) return;
    const QRect available = screen()->availableGeometry();
    const QSize border = frameGeometry().size() - size();
    auto grownFor = [&](QSize extra) {
        return qorvel::grownFrame(frameGeometry(), extra, available);
    };
    const QSize whole = grid->sizeShowingAll();
    QSize extra = whole - grid->size();
    QRect frame = grownFor(extra);
    // Where one direction is cut short by the screen, its scroll bar takes room from the other.
    const int scrollBar = style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, grid);
    const QSize grown = frame.size() - frameGeometry().size();
    if (grown.height() < extra.height()) extra.rwidth() += scrollBar;
    if (grown.width() < extra.width()) extra.rheight() += scrollBar;
    frame = grownFor(extra);
    if (frame == frameGeometry()) return;
    if (size() != grownSize_) sizeBeforeGrowth_ = size();
    grownSize_ = frame.size() - border;
    resize(grownSize_);
    move(frame.topLeft());
}

void MainWindow::captureFromTheFile()
{
    std::unique_ptr<qorvel::DxfDrawing> before;
    try {
        before = drawingHost.readAgain();
    } catch (const qorvel::DxfError& error) {
        qorvel::reportError(QStringLiteral("図面を読み直せません: %1\n%2").arg(drawingHost.path(), QString::fromUtf8(error.what())));
        return;
    }
    // Only a capture that completes takes the drawing read again; otherwise
    // the edits stay in it, unsaved, as キャンセル would have kept them.
    qorvel::CommandOutcome outcome = qorvel::CommandOutcome::Stopped;
    try {
        outcome = capture();
    } catch (...) {
        drawingHost.restore(std::move(before));
        throw;
    }
    if (outcome == qorvel::CommandOutcome::Completed) tableData.drawingUnsaved = false;
    else drawingHost.restore(std::move(before));
}

qorvel::CommandOutcome MainWindow::writeBack()
{
    qorvel::HostLink* link = drawingHost.link();
    if (!link) return qorvel::CommandOutcome::HostNotRunning;
    qorvel::FormTableWindow window(*this);
    qorvel::TableCommandContext context{*link, tableData, grid->grid(), snapshotGrid->grid(), window};
    return qorvel::writeBackTable(context);
}

void MainWindow::onWriteBack()
{
    runExclusive([this] { writeBack(); });
}

void MainWindow::onWriteBackItem() { onWriteBack(); }

void MainWindow::onOpenShortcut()
{
    chooseDrawing();
}

void MainWindow::dragEnterEvent(QDragEnterEvent* event)
{
    const QList<QUrl> urls = event->mimeData()->urls();
    if (urls.size() == 1 && urls.front().isLocalFile() && isDxfPath(urls.front().toLocalFile()))
        event->acceptProposedAction();
}

void MainWindow::dropEvent(QDropEvent* event)
{
    const QList<QUrl> urls = event->mimeData()->urls();
    if (urls.size() != 1 || !urls.front().isLocalFile()) return;
    event->acceptProposedAction();
    // Once the drop has ended: the drag's source waits while a question is open.
    const QString path = urls.front().toLocalFile();
    QTimer::singleShot(0, this, [this, path] { qorvel::runReported([this, path] { openDrawing(path); }); });
}
