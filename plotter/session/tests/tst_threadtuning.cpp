#include "threadtuning.h"

#include <QtTest>

#include <thread>

#ifdef __linux__
#include <sys/prctl.h>
#endif
#if defined(__x86_64__) || defined(__i386__)
#include <cpuid.h>
#endif

using namespace zorvane;

namespace {

#if defined(__x86_64__) || defined(__i386__)
// Whether the processor tells which register states are in use (XGETBV 1).
bool tellsStatesInUse()
{
    unsigned a = 0, b = 0, c = 0, d = 0;
    return __builtin_cpu_supports("avx") && __get_cpuid_count(0xd, 1, &a, &b, &c, &d) && (a & (1u << 2));
}

// The upper halves of the vector registers, as the processor marks them.
bool upperHalvesInUse()
{
    unsigned low = 0, high = 0;
    asm volatile("xgetbv" : "=a"(low), "=d"(high) : "c"(1));
    return low & (1u << 2);
}

// Leaves the upper half of a vector register set, as the toolkit's AVX code
// may. Not compiled for AVX, or the compiler would clear the state on return.
void setUpperHalves()
{
    asm volatile("vcmpps $15, %%ymm1, %%ymm1, %%ymm1" ::: "xmm1");
}
#endif

}  // namespace

class TestThreadTuning : public QObject {
    Q_OBJECT
private slots:
    void sleepsWakeOnTime();
    void upperHalvesCleared();
};

void TestThreadTuning::sleepsWakeOnTime()
{
#ifdef __linux__
    // The slack is the thread's own: the figure's alone wakes on time.
    const int before = prctl(PR_GET_TIMERSLACK, 0, 0, 0, 0);
    QVERIFY(before > 1);
    int tuned = 0;
    std::thread figure([&tuned] {
        tuneFigureThread();
        tuned = prctl(PR_GET_TIMERSLACK, 0, 0, 0, 0);
    });
    figure.join();
    QCOMPARE(tuned, 1);
    QCOMPARE(prctl(PR_GET_TIMERSLACK, 0, 0, 0, 0), before);
#else
    QSKIP("timer slack is a Linux setting");
#endif
}

void TestThreadTuning::upperHalvesCleared()
{
#if defined(__x86_64__) || defined(__i386__)
    if (!tellsStatesInUse())
        QSKIP("the processor does not tell which register states are in use");
    bool setBefore = false, setAfter = true;
    std::thread figure([&] {
        setUpperHalves();
        setBefore = upperHalvesInUse();
        tuneFigureThread();
        setAfter = upperHalvesInUse();
    });
    figure.join();
    if (!setBefore)
        QSKIP("the upper halves do not show as in use here");
    QVERIFY(!setAfter);
#else
    QSKIP("no vector upper halves on this processor");
#endif
}

QTEST_APPLESS_MAIN(TestThreadTuning)
#include "tst_threadtuning.moc"
