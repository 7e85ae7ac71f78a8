// How fast the window draws figures, against what the figures cost alone.
//
// For the two largest dot figures at speed 0: the wall time of the figure in
// the real window (offscreen platform unless QT_QPA_PLATFORM says otherwise)
// beside the time of the core against a surface that draws nothing; the goal
// is a ratio of at most 2. For v2 at speed 5: the process's processor time
// over the figure's wall time; the goal is at most 0.1, since the pauses
// should sleep rather than spin. Prints its figures and never fails on them.

#include "canvas.h"
#include "figures/figurecatalogue.h"
#include "pacetimer.h"
#include "plotwindow.h"
#include "recorder.h"

#include <QAction>
#include <QApplication>
#include <QElapsedTimer>
#include <QScrollBar>
#include <QSignalSpy>

#include <algorithm>
#include <array>
#include <cstdio>
#include <ctime>

using namespace zorvane;

namespace {

constexpr int Runs = 3;

template <size_t N>
double median(std::array<double, N> values)
{
    std::sort(values.begin(), values.end());
    return values[N / 2];
}

double processSeconds()
{
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return double(now.tv_sec) + double(now.tv_nsec) / 1e9;
}

double coreAloneSeconds(const char *entry)
{
    NullSurface surface;
    SystemPaceTimer timer;
    FixedSpeedPanel panel(0);
    FigureContext context{surface, timer, panel};
    QElapsedTimer wall;
    wall.start();
    runFigure(entry, context);
    return double(wall.nsecsElapsed()) / 1e9;
}

struct WindowRun {
    double wallSeconds;
    double processorSeconds;
    qsizetype primitives;
};

WindowRun inWindow(const char *entry, int speed)
{
    PlotWindow window;
    window.show();
    QElapsedTimer settle;
    settle.start();
    while (settle.elapsed() < 200)
        QCoreApplication::processEvents();
    window.findChild<QScrollBar *>(QStringLiteral("hscZoom"))->setValue(speed);
    QAction *action = window.findChild<QAction *>(QString::fromLatin1(entry));

    QSignalSpy finished(&window, &PlotWindow::figureFinished);
    const double processorBefore = processSeconds();
    QElapsedTimer wall;
    wall.start();
    action->trigger();
    finished.wait(600000);
    const double wallSeconds = double(wall.nsecsElapsed()) / 1e9;
    const double processorSeconds = processSeconds() - processorBefore;
    return {wallSeconds, processorSeconds,
            window.canvas()->segmentCount() + window.canvas()->dotCount()};
}

} // namespace

int main(int argc, char *argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);

    std::printf("platform %s, median of %d runs each\n",
                qPrintable(QGuiApplication::platformName()), Runs);
    // The first window of a process loads fonts and styles; not part of a figure.
    inWindow("v2", 0);
    for (const char *entry : {"ve_geo1", "plu_geo"}) {
        std::array<double, Runs> alone{}, window{};
        qsizetype primitives = 0;
        for (int run = 0; run < Runs; ++run) {
            alone[run] = coreAloneSeconds(entry);
            const WindowRun windowRun = inWindow(entry, 0);
            window[run] = windowRun.wallSeconds;
            primitives = windowRun.primitives;
        }
        const double aloneSeconds = median(alone);
        const double windowSeconds = median(window);
        std::printf("%-8s speed 0: window %.3f s, core alone %.3f s, ratio %.2f (goal <= 2), "
                    "%lld primitives\n",
                    entry, windowSeconds, aloneSeconds, windowSeconds / aloneSeconds,
                    static_cast<long long>(primitives));
    }
    const WindowRun paced = inWindow("v2", 5);
    std::printf("v2       speed 5: wall %.3f s, processor %.3f s, share %.3f (goal <= 0.1)\n",
                paced.wallSeconds, paced.processorSeconds,
                paced.processorSeconds / paced.wallSeconds);
    return 0;
}
