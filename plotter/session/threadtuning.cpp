#include "threadtuning.h"

#ifdef __linux__
#include <sys/prctl.h>
#endif
#if defined(__x86_64__) || defined(__i386__)
#include <immintrin.h>
#endif

namespace zorvane {

namespace {

#if defined(__x86_64__) || defined(__i386__)
__attribute__((target("avx"))) void clearUpperVectorHalves()
{
    _mm256_zeroupper();
}
#endif

// A new thread starts with the register state of the thread that made it.
// The toolkit's AVX code on the window's thread can leave the upper halves
// of the vector registers in use, and on many x86 processors every SSE
// instruction then pays for that state: around each sine and cosine of a dot
// figure, which made the figures several times slower than their arithmetic.
// vzeroupper clears the state; it is an AVX instruction, so it runs only
// where the processor has AVX and the system saves its registers (which is
// what __builtin_cpu_supports checks); without AVX there is no such state.
// Nothing on the figure's thread sets it again: the core is built for the
// baseline processor, and the C library's vector code clears it itself.
void clearVectorState()
{
#if defined(__x86_64__) || defined(__i386__)
    if (__builtin_cpu_supports("avx"))
        clearUpperVectorHalves();
#endif
}

}  // namespace

void tuneFigureThread()
{
    clearVectorState();
#ifdef __linux__
    // Pauses are slept to their deadlines: the usual 50 µs of slack on every
    // wake would add to each pause of a segment figure. (A dot figure keeps
    // its pace on average, so a late wake there only shifts a frame.)
    prctl(PR_SET_TIMERSLACK, 1UL, 0UL, 0UL, 0UL);
#endif
}

}  // namespace zorvane
