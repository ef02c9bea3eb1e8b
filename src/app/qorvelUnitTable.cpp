// The table commands of the main window: opening the drawing, "取得" and "更新".

#include "BusyInputBlocker.h"
#include "ErrorReport.h"
#include "FormTableWindow.h"
#include "PanelStatusBar.h"
#include "PickView.h"
#include "StringGridWidget.h"
#include "TextExtent.h"
#include "qorvelUnit.h"

#include "host/dxf/DxfError.h"
#include "table/Capture.h"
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
#include <QMimeData>
#include <QPushButton>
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

qorvel::PickFunction TQorvelForm::pickView()
{
    return [this](const qorvel::DxfDrawing& drawing, const qorvel::EntityFilter& filter) {
        const double tolerance = qorvel::toleranceFrom(Edit1->text().toStdU16String(), QLocale().decimalPoint().at(0).unicode());
        return qorvel::PickView::pick(this, drawing, filter, tolerance);
    };
}

bool TQorvelForm::openDrawing(const QString& path)
{
    try {
        drawingHost.open(path);
    } catch (const qorvel::DxfError& error) {
        qorvel::reportError(QStringLiteral("図面を開けません: %1\n%2").arg(path, QString::fromUtf8(error.what())));
        return false;
    }
    // Ids of an earlier capture name nothing in this drawing.
    tableData = qorvel::TableData{};
    Button2->setEnabled(false);
    N6->setEnabled(false);
    setWindowTitle(QStringLiteral("Qorvel [%1]").arg(QFileInfo(path).fileName()));
    StatusBar1->setMessage(QString());
    return true;
}

bool TQorvelForm::chooseDrawing()
{
    const QString path = QFileDialog::getOpenFileName(this, QStringLiteral("図面を開く"), QString(),
                                                      QStringLiteral("DXF 図面 (*.dxf *.DXF)"));
    return !path.isEmpty() && openDrawing(path);
}

void TQorvelForm::runExclusive(const std::function<void()>& command)
{
    qorvel::CommandGuard::Scope scope(commandGuard);
    if (!scope.active()) return;
    struct AfterRun {
        TQorvelForm& form;
        ~AfterRun()
        {
            // A close asked for during the run happens once it has ended.
            if (form.closeRequested_) QTimer::singleShot(0, &form, &QWidget::close);
        }
    } afterRun{*this};
    qorvel::BusyInputBlocker blocker(this);
    // What an earlier command did is no longer news.
    StatusBar1->setMessage(QString());
    command();
}

void TQorvelForm::Button1Click()
{
    runExclusive([this] {
        // With nothing to work on, "取得" asks for a drawing; cancelling ends the command.
        if (!drawingHost.link() && !chooseDrawing()) return;
        qorvel::FormTableWindow window(*this);
        qorvel::TableCommandContext context{*drawingHost.link(), tableData, StringGrid1->grid(), StringGrid2->grid(), window};
        qorvel::CaptureEnvironment environment;
        qorvel::TextExtent extent(StringGrid1->font());
        environment.textWidth = [&extent](const std::u16string& text) { return extent.width(text); };
        environment.decimalSeparator = QLocale().decimalPoint().at(0).unicode();
        environment.tickCount = tickCount;
        qorvel::captureTable(context, environment);
    });
}

void TQorvelForm::Button2Click()
{
    runExclusive([this] {
        qorvel::HostLink* link = drawingHost.link();
        if (!link) return;
        qorvel::FormTableWindow window(*this);
        qorvel::TableCommandContext context{*link, tableData, StringGrid1->grid(), StringGrid2->grid(), window};
        qorvel::writeBackTable(context);
    });
}

void TQorvelForm::N6Click() { Button2Click(); }

void TQorvelForm::onOpenShortcut()
{
    if (!commandGuard.busy()) chooseDrawing();
}

void TQorvelForm::dragEnterEvent(QDragEnterEvent* event)
{
    const QList<QUrl> urls = event->mimeData()->urls();
    if (urls.size() == 1 && urls.front().isLocalFile() && isDxfPath(urls.front().toLocalFile()))
        event->acceptProposedAction();
}

void TQorvelForm::dropEvent(QDropEvent* event)
{
    const QList<QUrl> urls = event->mimeData()->urls();
    if (urls.size() != 1 || !urls.front().isLocalFile()) return;
    event->acceptProposedAction();
    openDrawing(urls.front().toLocalFile());
}
