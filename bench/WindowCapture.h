#pragma once

// "取得" in the real main window against the command line's export, for the
// window's benchmarks: the drawing opened, the pick view brought up, a
// window drag over all of it, Enter, until the grid is filled.

#include "TableDrawing.h"

#include "app/MainWindow.h"
#include "app/PickView.h"
#include "app/StringGridWidget.h"
#include "cli/ExportCommand.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>

namespace qorvel::bench {

// The window is measured offscreen unless a platform is named.
inline void preferOffscreen()
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
}

// How many runs the first argument asks for; 3 without one.
inline int runsAsked(int argc, char** argv) { return argc > 1 ? std::max(1, std::atoi(argv[1])) : 3; }

// The drawing's bytes written into dir under name.
inline QString writtenDrawing(const QTemporaryDir& dir, const char* name, const std::string& content)
{
    const QString path = dir.filePath(QString::fromUtf8(name));
    std::ofstream(path.toStdString(), std::ios::binary) << content;
    return path;
}

inline double millisecondsOf(const QElapsedTimer& clock) { return static_cast<double>(clock.nsecsElapsed()) / 1e6; }

// `qorvel-table export` of the drawing, reading the file included.
inline double exportMilliseconds(const std::string& drawing)
{
    QElapsedTimer clock;
    clock.start();
    std::ostringstream out;
    std::ostringstream err;
    if (runExportCommand({drawing}, out, err) != 0) {
        std::fprintf(stderr, "export failed: %s\n", err.str().c_str());
        std::exit(1);
    }
    return millisecondsOf(clock);
}

// Calls then with the pick view once it is up.
inline void whenPickViewUp(const std::function<void(PickView*)>& then)
{
    auto* view = qobject_cast<PickView*>(QApplication::activeModalWidget());
    if (!view) {
        QTimer::singleShot(1, [then] { whenPickViewUp(then); });
        return;
    }
    then(view);
}

// "取得" of the open drawing, a table of the given size: the time from the
// Enter that finishes the pick until the grid is filled. beforeEnter, if
// any, is given the view with everything picked.
inline double windowCaptureMilliseconds(MainWindow& form, TableSize size = {},
                                        const std::function<void(PickView*)>& beforeEnter = {})
{
    QElapsedTimer fromEnter;
    QTimer::singleShot(0, [&fromEnter, &beforeEnter] {
        whenPickViewUp([&fromEnter, &beforeEnter](PickView* view) {
            if (!QTest::qWaitForWindowExposed(view)) std::fprintf(stderr, "the pick view was never shown\n");
            QTest::mousePress(view, Qt::LeftButton, {}, QPoint(1, 1));
            QTest::mouseMove(view, QPoint(view->width() - 2, view->height() - 2));
            QTest::mouseRelease(view, Qt::LeftButton, {}, QPoint(view->width() - 2, view->height() - 2));
            if (beforeEnter) beforeEnter(view);
            fromEnter.start();
            QTest::keyClick(view, Qt::Key_Return);
        });
    });
    form.captureButton->click();
    const double elapsed = millisecondsOf(fromEnter);
    const StringGrid& grid = form.grid->grid();
    if (grid.rowCount() != size.rows + 1 || grid.colCount() != size.cols + 1 || grid.cell(1, 1) != u"品番0号") {
        std::fprintf(stderr, "the grid was not filled: %d x %d\n", grid.rowCount(), grid.colCount());
        std::exit(1);
    }
    return elapsed;
}

}  // namespace qorvel::bench
