#include "engine.h"
#include "pacetimer.h"
#include "recorder.h"

#include <QtTest>

#include <chrono>
#include <cmath>

using namespace zorvane;

Q_DECLARE_METATYPE(std::vector<float>)
Q_DECLARE_METATYPE(std::vector<zorvane::FigureRecorder::Event>)

class TestEngine : public QObject {
    Q_OBJECT

private slots:
    void degreeFactor();
    void orbitPointAtZero();
    void orbitPointAtHalfTurn();
    void orbitPointFormula_data();
    void orbitPointFormula();
    void drawRoundsToNearestFloat();
    void pacePauseDeadline_data();
    void pacePauseDeadline();
    void pauseSleepsOnceToItsDeadline_data();
    void pauseSleepsOnceToItsDeadline();
    void pauseCalledOff();
    void dotPacerDelay();
    void dotPacerFirstSleep();
    void dotPacerKeepsThePace_data();
    void dotPacerKeepsThePace();
    void dotPacerSpeedChange();
    void dotPacerAtSpeedZeroReadsNoClock();
    void segmentPassOrder_data();
    void segmentPassOrder();
    void dotPassOrder_data();
    void dotPassOrder();
    void systemTimerIsTimeOfDayAndMonotonic();
    void systemTimerRunsOnPastMidnight();
    void firstElapsedReaching_data();
    void firstElapsedReaching();
    void systemTimerSleepsToTheInstant_data();
    void systemTimerSleepsToTheInstant();
};

void TestEngine::degreeFactor()
{
    // 3.141 / 180 as a double quotient, not pi / 180: 180 counter degrees are 3.141 radians.
    QVERIFY(DegreeFactor != M_PI / 180);
    QCOMPARE(180 * DegreeFactor, 3.141);
}

void TestEngine::orbitPointAtZero()
{
    const Place p = OrbitPoint(155, 149.59, 149.57, 0);
    QVERIFY(p.x == 155 - 149.59);
    QVERIFY(p.y == 155);
}

void TestEngine::orbitPointAtHalfTurn()
{
    // 3.141 is a hair short of pi: close to, but not at, the right end of the axis.
    const Place p = OrbitPoint(155, 149.59, 149.57, 3.141);
    QVERIFY(p.x != 155 + 149.59);
    QVERIFY(std::abs(p.x - (155 + 149.59)) < 1e-4);
    QVERIFY(p.y > 155);
    QVERIFY(std::abs(p.y - (155 + 149.57 * 0.00059265)) < 1e-5);
}

void TestEngine::orbitPointFormula_data()
{
    QTest::addColumn<double>("centre");
    QTest::addColumn<double>("rx");
    QTest::addColumn<double>("ry");
    QTest::addColumn<double>("angle");
    QTest::newRow("Earth, one conjunction step") << 155.0 << 149.59 << 149.57 << DegreeFactor * 575.5182236209257;
    QTest::newRow("Pluto centre detail") << 28.5 << 5899.93565 << 5714.10824
                                         << 0.004037543392472227 * (DegreeFactor * 445950);
    QTest::newRow("Mercury, quarter turn") << 60.0 << 57.9091908 << 56.671742 << DegreeFactor * 90;
    QTest::newRow("negative angle") << 800.0 << 778.08175 << 777.171589 << -2.5;
}

void TestEngine::orbitPointFormula()
{
    QFETCH(double, centre);
    QFETCH(double, rx);
    QFETCH(double, ry);
    QFETCH(double, angle);
    const Place p = OrbitPoint(centre, rx, ry, angle);
    // C − rx × cos a and C + ry × sin a, exactly (no fused or reordered operations).
    QVERIFY2(p.x == centre - rx * std::cos(angle), qPrintable(QString::number(p.x, 'g', 17)));
    QVERIFY2(p.y == centre + ry * std::sin(angle), qPrintable(QString::number(p.y, 'g', 17)));
}

void TestEngine::drawRoundsToNearestFloat()
{
    FigureRecorder recorder;
    // 0.1 lies between two floats; nearest is 0.100000001490116...
    drawSegment(recorder, {0.1, 1e8 + 3}, {-2.5, 16777217});
    drawDot(recorder, 1.0 / 3, 57.0000001);
    QCOMPARE(recorder.primitives.size(), size_t(2));
    const Primitive &s = recorder.primitives[0];
    QCOMPARE(s.kind, Primitive::Kind::Segment);
    QCOMPARE(s.x1, 0.1f);
    QCOMPARE(s.y1, 100000000.0f);  // 1e8 + 3 rounds to the float 1e8 (spacing 8)
    QCOMPARE(s.x2, -2.5f);
    QCOMPARE(s.y2, 16777216.0f);  // ties to even
    const Primitive &d = recorder.primitives[1];
    QCOMPARE(d.kind, Primitive::Kind::Dot);
    QCOMPARE(d.x1, 1.0f / 3);
    QCOMPARE(d.y1, 57.0f);
}

void TestEngine::pacePauseDeadline_data()
{
    QTest::addColumn<int>("speed");
    QTest::addColumn<double>("start");
    QTest::addColumn<float>("deadline");
    // Late in the day the float readings are 1/128 s apart: the deadline
    // start + d is rounded to that grid.
    QTest::newRow("late, speed 1") << 1 << 86000.0 << 86000.0078125f;
    QTest::newRow("late, speed 2") << 2 << 86000.0 << 86000.0234375f;
    QTest::newRow("late, speed 30") << 30 << 86000.0 << 86000.296875f;
    QTest::newRow("late, speed 0") << 0 << 86000.0 << 86000.0f;
    // Just after midnight the float is fine enough to hold d itself.
    QTest::newRow("midnight, speed 1") << 1 << 0.0 << 0.01f;
    QTest::newRow("midnight, speed 30") << 30 << 0.0 << 0.3f;
    QTest::newRow("morning, speed 7") << 7 << 30000.0 << 30000.0703125f;
}

void TestEngine::pacePauseDeadline()
{
    QFETCH(int, speed);
    QFETCH(double, start);
    QFETCH(float, deadline);
    SteppingTimer timer(start, 0.0001);
    PacePause(static_cast<short>(speed), timer);
    QVERIFY(timer.readings.size() >= 2);
    QCOMPARE(timer.readings.front(), static_cast<float>(start));
    // It ends at the first reading not below the deadline, and only there.
    QVERIFY2(timer.readings.back() >= deadline, qPrintable(QString::number(timer.readings.back(), 'g', 12)));
    if (timer.readings.size() > 2) {
        const float previous = timer.readings[timer.readings.size() - 2];
        QVERIFY2(previous < deadline, qPrintable(QString::number(previous, 'g', 12)));
    }
    if (speed == 0)
        QCOMPARE(timer.reads, 2L);
}

void TestEngine::pauseSleepsOnceToItsDeadline_data()
{
    QTest::addColumn<int>("speed");
    QTest::addColumn<double>("start");
    QTest::newRow("speed 30, late") << 30 << 86000.0;
    QTest::newRow("speed 30, early") << 30 << 10.0;
    QTest::newRow("speed 1, early") << 1 << 10.0;
}

void TestEngine::pauseSleepsOnceToItsDeadline()
{
    // No spinning: the start, one reading still below, one sleep to the
    // deadline, one reading to make sure.
    QFETCH(int, speed);
    QFETCH(double, start);
    SteppingTimer timer(start, 0.00001);
    QVERIFY(PacePause(static_cast<short>(speed), timer));
    const float deadline = static_cast<float>(start) + static_cast<float>(speed) / 100.0f;
    QCOMPARE(timer.sleeps, 1L);
    QCOMPARE(timer.sleepDeadlines.front(), deadline);
    QCOMPARE(timer.reads, 3L);
    QVERIFY(timer.readings.back() >= deadline);
}

void TestEngine::pauseCalledOff()
{
    // A stop during a pause: the pause ends at once, and so does the pass.
    SteppingTimer timer(500, 0.00001);
    timer.callOffSleeps = true;
    QVERIFY(!PacePause(30, timer));
    QCOMPARE(timer.reads, 2L);

    FigureRecorder recorder(5);
    FigureContext context{recorder, timer, recorder};
    QVERIFY(!endSegmentPass(context));
    QCOMPARE(recorder.passes, 1L);
    // Without a pause there is nothing to call off.
    FigureRecorder quick(0);
    FigureContext quickContext{quick, timer, quick};
    QVERIFY(endSegmentPass(quickContext));

    // A dot figure's sleep, once it is a frame ahead, ends the figure the same
    // way, after that dot has been shown.
    FigureRecorder dots(30);
    FigureContext dotContext{dots, timer, dots};
    DotPacer pacer(timer.monotonicClock());
    const long sleepsBefore = timer.sleeps;
    bool goesOn = true;
    for (int dot = 0; dot < 1000 && goesOn; ++dot)
        goesOn = endDotPass(dotContext, pacer);
    QVERIFY(!goesOn);
    QCOMPARE(timer.sleeps, sleepsBefore + 1);
    QCOMPARE(dots.passesNow, 1L);
}

void TestEngine::dotPacerDelay()
{
    // Two float divisions, v / 15359 and then / 9, as the dot figures always
    // formed their delay: about 0.000217 s at speed 30.
    float delay = 30.0f / 15359.0f;
    delay = delay / 9.0f;
    QCOMPARE(DotPacer::delaySeconds(30), delay);
    QVERIFY(std::abs(DotPacer::delaySeconds(30) - 0.000217028f) < 1e-9f);
    QCOMPARE(DotPacer::delaySeconds(0), 0.0f);
}

void TestEngine::dotPacerFirstSleep()
{
    // Drawn in no time at speed 30, the figure is more than a frame (16 ms)
    // ahead after 74 dots: 74 × 0.000217028 s is 16.060074 ms, 73 of them
    // 15.843045 ms. It sleeps until the 74th dot is due, no sooner.
    FakeMonotonicClock clock;
    const MonotonicClock::Instant start = clock.current;
    DotPacer pacer(&clock);
    for (int dot = 1; dot < 74; ++dot)
        QVERIFY2(!pacer.afterDot(30), qPrintable(QString::number(dot)));
    const std::optional<MonotonicClock::Instant> sleep = pacer.afterDot(30);
    QVERIFY(sleep);
    QCOMPARE(qint64((*sleep - start).count()), qint64(16'060'074));
    QVERIFY(clock.sleeps.empty());  // the pacer says when; the figure sleeps
}

void TestEngine::dotPacerKeepsThePace_data()
{
    QTest::addColumn<int>("speed");
    QTest::addColumn<qint64>("drawingNanoseconds");  // the time a dot takes to draw
    QTest::newRow("speed 30, drawn in no time") << 30 << qint64(0);
    QTest::newRow("speed 30, 50 µs a dot") << 30 << qint64(50'000);
    QTest::newRow("speed 10, 70 µs a dot") << 10 << qint64(70'000);
    QTest::newRow("speed 1, 2 µs a dot") << 1 << qint64(2'000);
    QTest::newRow("speed 5, drawn slower than the pace") << 5 << qint64(100'000);
}

void TestEngine::dotPacerKeepsThePace()
{
    // Two seconds of the pace: the dot k places after the first is due k
    // delays after it; the figure sleeps only when more than a frame ahead,
    // to the instant its dot is due, and so wakes at most once a frame. It
    // ends within a frame of the pace, or as late as its drawing makes it.
    QFETCH(int, speed);
    QFETCH(qint64, drawingNanoseconds);
    using namespace std::chrono;
    FakeMonotonicClock clock;
    clock.tick = nanoseconds(drawingNanoseconds);
    DotPacer pacer(&clock);
    const double delay = DotPacer::delaySeconds(short(speed));
    const long dots = std::lround(2 / delay);
    long sleeps = 0;
    for (long k = 1; k <= dots; ++k) {
        const std::optional<MonotonicClock::Instant> sleep = pacer.afterDot(short(speed));
        const MonotonicClock::Instant decided = clock.readings.back();
        const MonotonicClock::Instant due = clock.readings.front()
                                            + round<nanoseconds>(duration<double>(double(k) * delay));
        if (sleep) {
            ++sleeps;
            QVERIFY2(*sleep == due, qPrintable(QString("dot %1").arg(k)));
            QVERIFY(pacer.sleepUntil(*sleep));
        }
        QVERIFY2(bool(sleep) == (due - decided > DotPacer::Frame), qPrintable(QString("dot %1").arg(k)));
    }
    const MonotonicClock::Instant start = clock.readings.front();
    const nanoseconds paced = round<nanoseconds>(duration<double>(double(dots) * delay));
    const nanoseconds drawing = dots * nanoseconds(drawingNanoseconds);
    const nanoseconds took = clock.current - start;
    QVERIFY2(took >= paced - DotPacer::Frame, qPrintable(QString::number(took.count())));
    QVERIFY2(took <= std::max(paced, drawing) + DotPacer::Frame, qPrintable(QString::number(took.count())));
    QVERIFY2(sleeps <= took / DotPacer::Frame + 1, qPrintable(QString::number(sleeps)));
    QCOMPARE(sleeps > 0, drawingNanoseconds < delay * 1e9);
}

void TestEngine::dotPacerSpeedChange()
{
    // A new speed paces anew from the dot that first sees it: far behind at
    // speed 1 (7 µs a dot, drawn in 100 µs), the figure does not race to
    // make up the old pace at speed 30 but keeps the new one at once.
    using namespace std::chrono;
    FakeMonotonicClock clock;
    clock.tick = microseconds(100);
    DotPacer pacer(&clock);
    for (int dot = 0; dot < 1000; ++dot)
        QVERIFY(!pacer.afterDot(1));
    const double delay = DotPacer::delaySeconds(30);
    const MonotonicClock::Instant changed = clock.current;
    int dots = 0;
    std::optional<MonotonicClock::Instant> sleep;
    while (!sleep && dots < 1000) {
        ++dots;
        sleep = pacer.afterDot(30);
    }
    // Ahead by 117 µs a dot (and the 100 µs the first dot was drawn in
    // before it was seen), more than a frame after 136 dots: 16.016 ms.
    QCOMPARE(dots, 136);
    QVERIFY(sleep);
    QVERIFY(*sleep == changed + round<nanoseconds>(duration<double>(dots * delay)));
    QVERIFY(pacer.sleepUntil(*sleep));

    // Slower from here on: the next 2000 dots are due delays of speed 10
    // after the dot of the change, not after the start at speed 30.
    const MonotonicClock::Instant slower = clock.current;
    const double slowerDelay = DotPacer::delaySeconds(10);
    clock.tick = nanoseconds(0);
    for (int dot = 1; dot <= 2000; ++dot) {
        sleep = pacer.afterDot(10);
        if (sleep) {
            QVERIFY(*sleep == slower + round<nanoseconds>(duration<double>(dot * slowerDelay)));
            QVERIFY(pacer.sleepUntil(*sleep));
        }
    }
    const nanoseconds tookSlower = clock.current - slower;
    QVERIFY2(tookSlower > round<nanoseconds>(duration<double>(2000 * slowerDelay)) - DotPacer::Frame,
             qPrintable(QString::number(tookSlower.count())));

    // Speed 0 reads no clock and pauses nothing; the next speed paces anew.
    const std::size_t readings = clock.readings.size();
    for (int dot = 0; dot < 500; ++dot)
        QVERIFY(!pacer.afterDot(0));
    QCOMPARE(clock.readings.size(), readings);
    clock.current += seconds(5);
    const MonotonicClock::Instant again = clock.current;
    for (int dot = 1; dot < 74; ++dot)
        QVERIFY(!pacer.afterDot(30));
    sleep = pacer.afterDot(30);
    QVERIFY(sleep);
    QCOMPARE(qint64((*sleep - again).count()), qint64(16'060'074));
}

void TestEngine::dotPacerAtSpeedZeroReadsNoClock()
{
    // At speed 0 a dot figure runs as fast as it draws; without a clock
    // (a timer that never waits) no speed makes it pause.
    FakeMonotonicClock clock;
    DotPacer pacer(&clock);
    DotPacer unclocked(nullptr);
    for (int dot = 0; dot < 10000; ++dot) {
        QVERIFY(!pacer.afterDot(0));
        QVERIFY(!unclocked.afterDot(30));
    }
    QVERIFY(clock.readings.empty());

    SteppingTimer timer(100, 0.001);
    FigureRecorder recorder(0);
    FigureContext context{recorder, timer, recorder};
    DotPacer figurePacer(timer.monotonicClock());
    for (int dot = 0; dot < 100; ++dot)
        QVERIFY(endDotPass(context, figurePacer));
    QCOMPARE(timer.reads, 0L);
    QCOMPARE(timer.sleeps, 0L);
}

void TestEngine::segmentPassOrder_data()
{
    QTest::addColumn<int>("speed");
    QTest::addColumn<bool>("showNow");
    QTest::newRow("speed 0: may wait for the frame") << 0 << false;
    QTest::newRow("speed 1: on screen before the pause") << 1 << true;
    QTest::newRow("speed 30") << 30 << true;
}

void TestEngine::segmentPassOrder()
{
    QFETCH(int, speed);
    QFETCH(bool, showNow);
    FigureRecorder recorder(static_cast<short>(speed));
    SteppingTimer timer(500, 0.0005);
    timer.log = &recorder.events;
    FigureContext context{recorder, timer, recorder};
    endSegmentPass(context);
    using E = FigureRecorder::Event;
    QVERIFY(recorder.events.size() >= 4);
    QCOMPARE(recorder.events[0], E::SpeedRead);
    QCOMPARE(recorder.events[1], showNow ? E::EndPassNow : E::EndPassWhenDue);
    QCOMPARE(recorder.events[2], E::TimerRead);
    // Exactly one speed reading and one pass end per pass.
    QCOMPARE(recorder.speedReads, 1L);
    QCOMPARE(recorder.passes, 1L);
    QCOMPARE(recorder.figureEnds, 0L);
    QVERIFY(timer.now - 500 >= speed / 100.0 - 1.0 / 4096);
}

void TestEngine::dotPassOrder_data()
{
    using E = FigureRecorder::Event;
    QTest::addColumn<int>("speed");
    QTest::addColumn<int>("dotsBefore");  // drawn before the pass, in no time
    QTest::addColumn<std::vector<E>>("events");
    QTest::newRow("speed 0: no clock, may wait for the frame")
        << 0 << 100 << std::vector{E::SpeedRead, E::EndPassWhenDue};
    QTest::newRow("speed 12, on its pace: may wait for the frame")
        << 12 << 0 << std::vector{E::SpeedRead, E::TimerRead, E::EndPassWhenDue};
    QTest::newRow("speed 30, a frame ahead: shown, then the sleep")
        << 30 << 73 << std::vector{E::SpeedRead, E::TimerRead, E::EndPassNow, E::Sleep};
}

void TestEngine::dotPassOrder()
{
    using E = FigureRecorder::Event;
    QFETCH(int, speed);
    QFETCH(int, dotsBefore);
    QFETCH(std::vector<E>, events);
    FigureRecorder recorder{short(speed)};
    SteppingTimer timer(100, 0);
    FigureContext context{recorder, timer, recorder};
    DotPacer pacer(timer.monotonicClock());
    for (int dot = 0; dot < dotsBefore; ++dot)
        QVERIFY(endDotPass(context, pacer));
    recorder.events.clear();
    timer.log = &recorder.events;
    QVERIFY(endDotPass(context, pacer));
    QVERIFY(recorder.events == events);
    QCOMPARE(recorder.passes, long(dotsBefore + 1));
}

void TestEngine::systemTimerIsTimeOfDayAndMonotonic()
{
    SystemPaceTimer timer;
    const float first = timer.secondsSinceMidnight();
    QVERIFY(first >= 0 && first < 86401);
    float last = first;
    for (int i = 0; i < 1000; ++i) {
        const float reading = timer.secondsSinceMidnight();
        QVERIFY(reading >= last);
        last = reading;
    }
    // A sleep ends where the reading reaches its deadline, not before.
    QVERIFY(timer.sleepUntilReading(first + 0.02f));
    QVERIFY2(timer.secondsSinceMidnight() >= first + 0.02f,
             qPrintable(QString::number(timer.secondsSinceMidnight() - first)));
    // A real pause lasts its delay on the monotonic clock, less what the
    // float readings lose late in the day: the start and the deadline are
    // each rounded to the 1/128 s grid.
    QElapsedTimer wall;
    wall.start();
    PacePause(5, timer);
    QVERIFY2(wall.nsecsElapsed() >= 50'000'000 - 2 * 7'812'500, qPrintable(QString::number(wall.nsecsElapsed())));
}

void TestEngine::systemTimerRunsOnPastMidnight()
{
    SystemPaceTimer timer([] { return 86399.95; });
    const float first = timer.secondsSinceMidnight();
    QCOMPARE(first, 86399.95f);
    QVERIFY(timer.sleepUntilReading(86400.05f));
    // Past midnight the reading goes on from 86400 instead of restarting at
    // 0, so a pause begun before midnight still meets its deadline.
    QVERIFY(timer.secondsSinceMidnight() > 86400);
    QElapsedTimer wall;
    wall.start();
    PacePause(10, timer);
    QVERIFY(wall.nsecsElapsed() >= 100'000'000 - 2 * 7'812'500);
    QVERIFY(timer.secondsSinceMidnight() > 86400.1f);
}

void TestEngine::firstElapsedReaching_data()
{
    QTest::addColumn<double>("start");     // the time of day at the timer's first reading
    QTest::addColumn<float>("delay");      // as the pause forms it
    QTest::addColumn<qint64>("expected");  // nanoseconds after the first reading; -1: not worked out by hand
    const float shortDelay = 30.0f / 15359.0f / 9.0f;  // 0.000217 s
    // 86000 + 0.01 rounds to 86000 + 1/128 (floats are 1/128 apart there); a
    // reading gets there once the sum passes halfway, 86000 + 1/256, and
    // 86000.00390625 exactly rounds to the even 86000: one nanosecond later.
    QTest::newRow("late, speed 1") << 86000.0 << 0.01f << qint64(3906251);
    // Ten minutes after midnight floats are 2^-14 s apart: 0.000217 s
    // rounds to 4 of them; halfway from 3 to 4 is 0.000213623046875 s,
    // where rounding to even picks 4.
    QTest::newRow("0:10, 0.000217 s") << 600.0 << shortDelay << qint64(213624);
    // From 4096 s on so short a delay is below half the spacing: no wait at
    // all, which is why the dot figures are not paced on this clock.
    QTest::newRow("1:08:16, 0.000217 s") << 4096.0 << shortDelay << qint64(0);
    QTest::newRow("midnight, speed 30") << 0.0 << 0.3f << qint64(-1);
    QTest::newRow("just after midnight, speed 1") << 0.0000001 << 0.01f << qint64(-1);
    QTest::newRow("noon and a fraction, speed 7") << 43200.123456 << 0.07f << qint64(-1);
    QTest::newRow("0:50, 0.0000072 s") << 3000.5 << 1.0f / 15359.0f / 9.0f << qint64(-1);
    QTest::newRow("across midnight, speed 10") << 86399.95 << 0.1f << qint64(-1);
    QTest::newRow("late, speed 30") << 86390.3 << 0.3f << qint64(-1);
}

void TestEngine::firstElapsedReaching()
{
    // The pause ends at the first reading not below its deadline: the time
    // computed for it is the first nanosecond whose reading gets there.
    QFETCH(double, start);
    QFETCH(float, delay);
    QFETCH(qint64, expected);
    using std::chrono::nanoseconds;
    const float first = SystemPaceTimer::readingAt(start, nanoseconds(0));
    const float deadline = first + delay;
    const nanoseconds elapsed = SystemPaceTimer::firstElapsedReaching(start, deadline);
    if (expected >= 0)
        QCOMPARE(qint64(elapsed.count()), expected);
    QVERIFY(SystemPaceTimer::readingAt(start, elapsed) >= deadline);
    if (elapsed.count() > 0)
        QVERIFY(SystemPaceTimer::readingAt(start, elapsed - nanoseconds(1)) < deadline);
    // About the delay: the first reading and the deadline are each rounded
    // to the float spacing at that time of day, and a reading reaches the
    // deadline half a spacing before it.
    const double spacing = double(std::nextafter(deadline, INFINITY)) - double(deadline);
    const double seconds = elapsed.count() / 1e9;
    QVERIFY2(seconds >= delay - 1.5 * spacing - 1e-9 && seconds <= delay + 0.5 * spacing + 1e-9,
             qPrintable(QString::number(elapsed.count())));
}

void TestEngine::systemTimerSleepsToTheInstant_data()
{
    QTest::addColumn<double>("start");
    QTest::addColumn<int>("speed");  // of a segment figure's pause; -1: a wait for the delay
    QTest::addColumn<float>("delay");
    QTest::addColumn<qint64>("wakeNanoseconds");  // of the first wake, from the instant
    QTest::addColumn<int>("sleeps");
    const float shortDelay = 30.0f / 15359.0f / 9.0f;
    QTest::newRow("late, speed 5, on time") << 86000.0 << 5 << 0.05f << qint64(0) << 1;
    QTest::newRow("late, speed 5, a little late") << 86000.0 << 5 << 0.05f << qint64(60'000) << 1;
    QTest::newRow("late, speed 5, a nanosecond early") << 86000.0 << 5 << 0.05f << qint64(-1) << 2;
    QTest::newRow("0:10, 0.000217 s") << 600.0 << -1 << shortDelay << qint64(0) << 1;
    QTest::newRow("0:10, 0.000217 s, early") << 600.0 << -1 << shortDelay << qint64(-50'000) << 2;
    QTest::newRow("noon, 0.000217 s: none") << 43200.0 << -1 << shortDelay << qint64(0) << 0;
    QTest::newRow("midnight, speed 0: none") << 0.0 << 0 << 0.0f << qint64(0) << 0;
}

void TestEngine::systemTimerSleepsToTheInstant()
{
    // The real pause clock against a monotonic clock that moves only when
    // slept on: one sleep, with an absolute deadline at the instant the
    // reading reaches the pause's deadline, then a reading to make sure; a
    // wake that comes early sleeps again to the same instant.
    QFETCH(double, start);
    QFETCH(int, speed);
    QFETCH(float, delay);
    QFETCH(qint64, wakeNanoseconds);
    QFETCH(int, sleeps);
    FakeMonotonicClock clock;
    clock.wakes = {std::chrono::nanoseconds(wakeNanoseconds)};
    const MonotonicClock::Instant first = clock.current;
    SystemPaceTimer timer([start] { return start; }, &clock);
    QCOMPARE(timer.monotonicClock(), static_cast<MonotonicClock *>(&clock));
    const float startReading = timer.secondsSinceMidnight();
    const float deadline = startReading + delay;
    QVERIFY(speed >= 0 ? PacePause(short(speed), timer) : waitUntil(deadline, timer));

    QCOMPARE(int(clock.sleeps.size()), sleeps);
    for (const MonotonicClock::Instant &instant : clock.sleeps)
        QVERIFY(instant == first + SystemPaceTimer::firstElapsedReaching(start, deadline));
    QVERIFY(timer.secondsSinceMidnight() >= deadline);

    clock.callOff = true;
    QCOMPARE(PacePause(5, timer), false);
}

QTEST_APPLESS_MAIN(TestEngine)
#include "tst_engine.moc"
