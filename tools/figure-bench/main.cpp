// What the user waits for in zorvane and velmora, against what the same work
// costs at its least. Every figure comes from a fresh process of the real
// program's window on the current display (zorvane-timed and velmora-timed,
// built beside this program from the programs' own libraries, time it; see
// zorvanetimed.cpp and velmoratimed.cpp), and every comparison from a fresh
// process of this program:
//
//   --core ENTRY        the figure at speed 0 against a surface that draws
//                       nothing, without an application object
//   --drawing ENTRY     the figure's dots and lines, computed before the
//                       toolkit has run, then drawn alone with
//                       QPainter::drawPoints and drawLines in batches into
//                       an image like the canvas's; the window cannot be
//                       faster than the larger of this and the core alone,
//                       since it does both, on two threads at best
//   --timer ENTRY MS    a window that wakes from a QTimer every MS
//                       milliseconds and draws the next pass of the
//                       figure's segments (computed first), pass by pass
//   --empty first-frame|stay
//                       an empty window the size of velmora's
//   --animation ENTRY SIDE SECONDS
//                       the figure's animated GIF, SIDE pixels square, and
//                       the same frames painted into an image without
//                       encoding, each timed after the figure is computed
//   --view ENTRY|all ZOOM, --view-floor ENTRY|all ZOOM
//                       views of the finished figure at ZOOM over a grid of
//                       centres, each drawn anew from the figure's index
//                       into an image of the canvas's size; the floor draws
//                       every primitive with drawPoints and drawLines into
//                       that image, no index
//   --memory ENTRY      the largest resident size before the figure, with
//                       it kept, and with its index
//
// Without arguments it prints one row per goal: the figures, medians of runs
// that alternate between the program and its comparison, and whether the
// goal is met. zorvane's window at speed 0 is compared with --core and
// --drawing in instructions, one run each under valgrind's callgrind, which
// counts what the marked stretch of every process executes (see
// instructioncount.h); their sum is the floor, since in instructions
// nothing overlaps. It never fails on a slow machine; it exits 1 only when a
// program could not be run at all.
//
// The sides are in sides.cpp, the starting and reading of child processes in
// driver.cpp, and the rows of each program in zorvanerows.cpp and
// velmorarows.cpp.

#include "driver.h"
#include "nanoseconds.h"
#include "sides.h"
#include "velmorarows.h"
#include "zorvanerows.h"

#include <QtGlobal>

#include <cstdio>
#include <cstdlib>
#include <cstring>

using namespace figurebench;

namespace {

int drive()
{
    const Programs programs;
    if (qEnvironmentVariableIsEmpty("DISPLAY") && qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY")
        && qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        std::printf("no display: the windows are offscreen, which shows nothing and measures less\n");
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    const long long start = monotonicNanoseconds();
    std::printf("figure-bench: fresh processes of the real programs, medians of alternating runs,\n"
                "instructions of one run each under callgrind\n");
    if (programs.valgrind.empty())
        std::printf("no valgrind: the rows counted in instructions are left out (scripts/setup installs it)\n");
    std::printf("%-62s %-26s %s\n", "what", "measured", "goal");
    dotFigures(programs);
    pacedFigure(programs);
    pausingDotFigure(programs);
    pacedDotFigure(programs);
    idleRepaints(programs);
    animations(programs);
    previews();
    zoomedViews(programs);
    {
        const SessionBus bus;
        velmoraStart(programs);
        velmoraIdle(programs);
        velmoraCompanionIdle(programs);
    }
    std::printf("(%.0f s)\n", seconds(monotonicNanoseconds() - start));
    if (failed)
        std::printf("some runs gave no figures: run zorvane-timed or velmora-timed by hand\n");
    return failed ? 1 : 0;
}

}  // namespace

int main(int argc, char *argv[])
{
    const auto is = [&](const char *option, int arguments) {
        return argc == 2 + arguments && std::strcmp(argv[1], option) == 0;
    };
    if (is("--core", 1))
        return coreAlone(argv[2]);
    if (is("--drawing", 1))
        return drawingFloor(argv[2], argc, argv);
    if (is("--timer", 2))
        return timerFloor(argv[2], std::atoi(argv[3]), argc, argv);
    if (is("--animation", 3))
        return animation(argv[2], std::atoi(argv[3]), std::atof(argv[4]));
    if (is("--view", 2))
        return viewRepaints(argv[2], std::atof(argv[3]), false, argc, argv);
    if (is("--view-floor", 2))
        return viewRepaints(argv[2], std::atof(argv[3]), true, argc, argv);
    if (is("--memory", 1))
        return figureMemory(argv[2]);
    if (is("--empty", 1))
        return emptyWindow(std::strcmp(argv[2], "stay") == 0, argc, argv);
    if (argc == 1)
        return drive();
    std::fprintf(stderr,
                 "usage: figure-bench [--core ENTRY | --drawing ENTRY | --timer ENTRY MS | --empty first-frame|stay"
                 " | --animation ENTRY SIDE SECONDS | --view ENTRY|all ZOOM | --view-floor ENTRY|all ZOOM"
                 " | --memory ENTRY]\n");
    return 2;
}
