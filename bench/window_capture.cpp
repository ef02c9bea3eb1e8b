// The window's capture against the command line's, on the 1 000 x 50 table
// (50 000 texts): the real main window, offscreen, opens the drawing, "取得"
// brings up the pick view, a window drag picks everything, and the time runs
// from the Enter that finishes the pick until the grid is filled. Beside it,
// `qorvel-table export` of the same file (reading the file included).
// Prints the best of a few runs of each and their ratio.
//   build/bench/window_capture [runs]

#include "TableDrawing.h"

#include "app/PickView.h"
#include "app/QorvelApplication.h"
#include "app/StringGridWidget.h"
#include "app/MainWindow.h"
#include "cli/ExportCommand.h"

#include <QElapsedTimer>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>

namespace {

using namespace qorvel::bench;

double exportMilliseconds(const std::string& drawing)
{
    QElapsedTimer clock;
    clock.start();
    std::ostringstream out;
    std::ostringstream err;
    if (qorvel::runExportCommand({drawing}, out, err) != 0) {
        std::fprintf(stderr, "export failed: %s\n", err.str().c_str());
        std::exit(1);
    }
    return static_cast<double>(clock.nsecsElapsed()) / 1e6;
}

// Once the pick view is up: a drag to the right over the whole view, then Enter.
void pickEverythingAndFinish(QElapsedTimer& fromEnter)
{
    auto* view = qobject_cast<qorvel::PickView*>(QApplication::activeModalWidget());
    if (!view) {
        QTimer::singleShot(10, [&fromEnter] { pickEverythingAndFinish(fromEnter); });
        return;
    }
    if (!QTest::qWaitForWindowExposed(view)) std::fprintf(stderr, "the pick view was never shown\n");
    QTest::mousePress(view, Qt::LeftButton, {}, QPoint(1, 1));
    QTest::mouseMove(view, QPoint(view->width() - 2, view->height() - 2));
    QTest::mouseRelease(view, Qt::LeftButton, {}, QPoint(view->width() - 2, view->height() - 2));
    fromEnter.start();
    QTest::keyClick(view, Qt::Key_Return);
}

double windowCaptureMilliseconds(MainWindow& form)
{
    QElapsedTimer fromEnter;
    QTimer::singleShot(0, [&fromEnter] { pickEverythingAndFinish(fromEnter); });
    form.captureButton->click();
    const double elapsed = static_cast<double>(fromEnter.nsecsElapsed()) / 1e6;
    const qorvel::StringGrid& grid = form.grid->grid();
    if (grid.rowCount() != kTableRows + 1 || grid.colCount() != kTableCols + 1 || grid.cell(1, 1) != u"品番0号") {
        std::fprintf(stderr, "the grid was not filled: %d x %d\n", grid.rowCount(), grid.colCount());
        std::exit(1);
    }
    return elapsed;
}

}  // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    qorvel::QorvelApplication app(argc, argv);
    const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 3;

    QTemporaryDir dir;
    const QString drawing = dir.filePath(QStringLiteral("table-1000x50.dxf"));
    std::ofstream(drawing.toStdString(), std::ios::binary) << tableDrawing();

    double exportBest = 1e300;
    for (int i = 0; i < runs; ++i) exportBest = std::min(exportBest, exportMilliseconds(drawing.toStdString()));

    MainWindow form(dir.filePath(QStringLiteral("qorvel.ini")));
    form.show();
    if (!QTest::qWaitForWindowExposed(&form) || !form.openDrawing(drawing)) return 1;
    double windowBest = 1e300;
    for (int i = 0; i < runs; ++i) windowBest = std::min(windowBest, windowCaptureMilliseconds(form));

    std::printf("1000 x 50 table, 50 000 texts; best of %d runs\n", runs);
    std::printf("  qorvel-table export (reading the file included): %8.1f ms\n", exportBest);
    std::printf("  window, Enter in the pick view -> grid filled:   %8.1f ms\n", windowBest);
    std::printf("  window / export: %.2f\n", windowBest / exportBest);
    return 0;
}
