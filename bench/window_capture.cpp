// The window's capture against the command line's, on the 1 000 x 50 table
// (50 000 texts): the real main window, offscreen, opens the drawing, "取得"
// brings up the pick view, a window drag picks everything, and the time runs
// from the Enter that finishes the pick until the grid is filled. Beside it,
// `qorvel-table export` of the same file (reading the file included).
// Prints the best of a few runs of each and their ratio.
//   build/bench/window_capture [runs]

#include "WindowCapture.h"

#include "app/QorvelApplication.h"

#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>

using namespace qorvel::bench;

int main(int argc, char** argv)
{
    preferOffscreen();
    qorvel::QorvelApplication app(argc, argv);
    const int runs = runsAsked(argc, argv);

    QTemporaryDir dir;
    const QString drawing = writtenDrawing(dir, "table-1000x50.dxf", tableDrawing());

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
