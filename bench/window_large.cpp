// The window on the 4 000 x 100 table (400 000 texts, about 69 MB), offscreen:
//   - from openDrawing and the click on "取得" until the pick view's first paint is done;
//   - the frames of panning (middle drag) and zooming (wheel) at the fit, a
//     middle zoom, the zoom of the smallest texts drawn as letters, a deep
//     zoom, and at the fit and the middle zoom with everything picked, each a
//     synchronous repaint;
//   - the capture of everything (a window drag over the whole view, Enter,
//     until the grid is filled) beside `qorvel-table export` of the same file.
// Prints every run's figures and their medians.
//   build/bench/window_large [runs]

#include "WindowCapture.h"

#include "app/QorvelApplication.h"

#include <QTemporaryDir>
#include <QWheelEvent>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <vector>

namespace {

using namespace qorvel::bench;

constexpr TableSize kSize{4000, 100};

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    const std::size_t n = values.size();
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

// Notes when the first pick view has finished its first paint.
class FirstPaint : public QObject {
public:
    explicit FirstPaint(const QElapsedTimer& clock) : clock_(clock) {}
    bool done() const { return elapsed_ >= 0; }
    double elapsed() const { return elapsed_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (done() || event->type() != QEvent::Paint || !qobject_cast<qorvel::PickView*>(watched)) return false;
        // Painted here rather than after the filter, to read the clock once it is done.
        static_cast<QObject*>(watched)->event(event);
        elapsed_ = millisecondsOf(clock_);
        return true;
    }

private:
    const QElapsedTimer& clock_;
    double elapsed_ = -1;
};

// Calls then with the pick view once its first paint is done.
void whenPainted(const FirstPaint& painted, const std::function<void(qorvel::PickView*)>& then)
{
    if (!painted.done()) {
        QTimer::singleShot(1, [&painted, then] { whenPainted(painted, then); });
        return;
    }
    whenPickViewUp(then);
}

double timedRepaint(qorvel::PickView* view)
{
    QElapsedTimer clock;
    clock.start();
    view->repaint();
    return millisecondsOf(clock);
}

void wheel(qorvel::PickView* view, QPoint at, int steps)
{
    QWheelEvent event(at, view->mapToGlobal(at), QPoint(), QPoint(0, 120 * steps), Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
    QApplication::sendEvent(view, &event);
}

void pan(qorvel::PickView* view, QPoint from, QPoint to)
{
    QTest::mousePress(view, Qt::MiddleButton, {}, from);
    QTest::mouseMove(view, to);
    QTest::mouseRelease(view, Qt::MiddleButton, {}, to);
}

struct Frames {
    std::vector<double> fit, mid, small, deep, fitPicked, midPicked;
};

// Pans there and back, and one wheel step in and out.
void timeSeries(qorvel::PickView* view, std::vector<double>& into)
{
    const QPoint middle = view->drawingArea().center();
    into.push_back(timedRepaint(view));
    for (int k = 0; k < 2; ++k) {
        pan(view, middle, middle + QPoint(120, 80));
        into.push_back(timedRepaint(view));
        pan(view, middle + QPoint(120, 80), middle);
        into.push_back(timedRepaint(view));
        wheel(view, middle, 1);
        into.push_back(timedRepaint(view));
        wheel(view, middle, -1);
        into.push_back(timedRepaint(view));
    }
}

void timeFrames(qorvel::PickView* view, Frames& frames)
{
    const QPoint middle = view->drawingArea().center();
    timeSeries(view, frames.fit);
    wheel(view, middle, 20);  // rows about 6 pixels high, texts under 2
    timeSeries(view, frames.mid);
    wheel(view, middle, 6);  // texts about 5 pixels high, the smallest drawn as letters
    timeSeries(view, frames.small);
    wheel(view, middle, 9);  // texts about 25 pixels high
    timeSeries(view, frames.deep);
}

}  // namespace

int main(int argc, char** argv)
{
    preferOffscreen();
    qorvel::QorvelApplication app(argc, argv);
    const int runs = runsAsked(argc, argv);

    QTemporaryDir dir;
    const std::string content = tableDrawing(TableEncoding::utf8, kSize);
    const QString drawing = writtenDrawing(dir, "table-4000x100.dxf", content);

    MainWindow form(dir.filePath(QStringLiteral("qorvel.ini")));
    form.show();
    if (!QTest::qWaitForWindowExposed(&form)) return 1;

    std::printf("4000 x 100 table, 400 000 texts, %.1f MB\n", static_cast<double>(content.size()) / 1e6);
    std::vector<double> toPainted, exports, captures;
    Frames frames;
    for (int run = 0; run < runs; ++run) {
        QElapsedTimer clock;
        FirstPaint painted(clock);
        app.installEventFilter(&painted);
        QTimer::singleShot(0, [&painted, &frames] {
            whenPainted(painted, [&frames](qorvel::PickView* view) {
                timeFrames(view, frames);
                view->reject();
            });
        });
        clock.start();
        if (!form.openDrawing(drawing)) return 1;
        form.captureButton->click();
        app.removeEventFilter(&painted);
        toPainted.push_back(painted.elapsed());

        exports.push_back(exportMilliseconds(drawing.toStdString()));
        // With everything picked, a few frames more before Enter.
        captures.push_back(windowCaptureMilliseconds(form, kSize, [&frames](qorvel::PickView* view) {
            timeSeries(view, frames.fitPicked);
            wheel(view, view->drawingArea().center(), 20);
            timeSeries(view, frames.midPicked);
        }));
        std::printf("run %d: to the painted pick view %7.1f ms; export %7.1f ms; window capture %7.1f ms (%.2f x)\n",
                    run + 1, toPainted.back(), exports.back(), captures.back(), captures.back() / exports.back());
        std::fflush(stdout);
    }

    std::printf("medians of %d runs\n", runs);
    std::printf("  openDrawing + \"取得\" -> pick view painted:        %8.1f ms\n", median(toPainted));
    auto frameLine = [](const char* zoom, const std::vector<double>& times) {
        std::printf("  frames, %-20s median %6.1f ms, worst %6.1f ms (%zu frames)\n", zoom, median(times),
                    *std::max_element(times.begin(), times.end()), times.size());
    };
    frameLine("fit zoom:", frames.fit);
    frameLine("mid zoom:", frames.mid);
    frameLine("small letters:", frames.small);
    frameLine("deep zoom:", frames.deep);
    frameLine("fit, all picked:", frames.fitPicked);
    frameLine("mid, all picked:", frames.midPicked);
    std::printf("  qorvel-table export (reading the file included): %8.1f ms\n", median(exports));
    std::printf("  window, Enter in the pick view -> grid filled:   %8.1f ms\n", median(captures));
    std::printf("  window / export: %.2f\n", median(captures) / median(exports));
    return 0;
}
