#pragma once
// The stretch of a program whose instructions figure-bench counts, when it
// runs the program under valgrind's callgrind. Instructions do not move from
// run to run as seconds do on a shared machine, and in them nothing
// overlaps: the work of all the process's threads is added up.
//
// countFromHere() starts callgrind's instrumentation (the bench starts the
// program with --instr-atstart=no, so that what comes before runs at
// valgrind's least slowdown) and zeroes the counts of every thread;
// countUntilHere() writes the counts of every thread since then, or since the
// program began where it was started with its instrumentation on, into a
// dump of its own, and stops counting. Outside valgrind both do nothing, and
// where valgrind's header is missing (scripts/setup installs it), so does
// the bench's count.

#if __has_include(<valgrind/callgrind.h>)
#include <valgrind/callgrind.h>
#define INSTRUCTIONCOUNT_MARKS 1
#endif

namespace instructioncount {

inline void countFromHere()
{
#ifdef INSTRUCTIONCOUNT_MARKS
    CALLGRIND_START_INSTRUMENTATION;
    CALLGRIND_ZERO_STATS;
#endif
}

inline void countUntilHere()
{
#ifdef INSTRUCTIONCOUNT_MARKS
    CALLGRIND_DUMP_STATS_AT("counted");
    CALLGRIND_STOP_INSTRUMENTATION;
#endif
}

}  // namespace instructioncount
