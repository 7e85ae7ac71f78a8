#pragma once
// For tools/figure-bench, which times the real program as the user waits for
// it: a fresh process, the real window, a menu choice through to the last dot
// on the screen. It is asked for by the environment rather than by an option,
// so that the user's --help stays as it is:
//
//   ZORVANE_BENCHMARK="entry=plu_geo speed=0"   choose plu_geo at speed 0
//   ... cut=2     stop timing 2 s after the choice (a figure that would take long)
//   ... idle=3    then count the window's paints over 3 s
//
// Once the window's first frame is on the screen (and a moment later, as a
// hand would reach the menu), the speed bar is set and the entry's menu
// action triggered. Then the hook prints lines of "name value" and quits:
//   shown NS       the first frame, on the monotonic clock, in nanoseconds
//   chosen NS      the choice
//   drawn NS       the figure's last pass on the screen (or the cut)
//   cpu NS         processor time of the whole process from choice to drawn
//   idle-paints N  paints of the window's widgets over the idle span
// A figure still drawing at the end is stopped as on any quit.

namespace zorvane {

class PlotWindow;

// Does nothing unless ZORVANE_BENCHMARK is set. Call before the window is shown.
void installBenchmarkHook(PlotWindow &window);

} // namespace zorvane
