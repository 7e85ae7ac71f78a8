#pragma once
// For tools/figure-bench, which times velmora's start as the user sees it:
// from the start of the process to its first frame, which shows the current
// time. It is asked for by the environment rather than by an option, so that
// the user's --help stays as it is:
//
//   VELMORA_BENCHMARK=first-frame   print "shown NS" once the first frame is
//                                   on the screen, then quit
//   VELMORA_BENCHMARK=stay          print the same line and go on running
//                                   (the bench measures the idle clock)
//
// NS is the monotonic clock in nanoseconds, which every process shares.

class QObject;

namespace velmora {

// Does nothing unless VELMORA_BENCHMARK is set. Call before the window is shown.
void installBenchmarkHook(QObject &window);

} // namespace velmora
