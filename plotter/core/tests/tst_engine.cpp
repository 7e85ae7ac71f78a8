#include "engine.h"
#include "pacetimer.h"
#include "recorder.h"

#include <QtTest>

#include <cmath>

using namespace zorvane;

Q_DECLARE_METATYPE(std::vector<float>)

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
    void pacePauseSleepsOnlyWhileMuchRemains_data();
    void pacePauseSleepsOnlyWhileMuchRemains();
    void dotPauseDeadline_data();
    void dotPauseDeadline();
    void dotPauseAtSpeedZeroReadsNoTimer();
    void segmentPassOrder_data();
    void segmentPassOrder();
    void dotPassOrder();
    void systemTimerIsTimeOfDayAndMonotonic();
    void systemTimerRunsOnPastMidnight();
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
    QTest::newRow("Pluto centre detail") << 28.5 << 5899.93565 << 5714.10824 << 0.004037543392472227 * (DegreeFactor * 445950);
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
    QCOMPARE(s.y2, 16777216.0f);   // ties to even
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

void TestEngine::pacePauseSleepsOnlyWhileMuchRemains_data()
{
    QTest::addColumn<int>("speed");
    QTest::addColumn<double>("start");
    QTest::newRow("speed 30, late") << 30 << 86000.0;
    QTest::newRow("speed 30, early") << 30 << 10.0;
    QTest::newRow("speed 1, early") << 1 << 10.0;
}

void TestEngine::pacePauseSleepsOnlyWhileMuchRemains()
{
    QFETCH(int, speed);
    QFETCH(double, start);
    SteppingTimer timer(start, 0.00001);
    PacePause(static_cast<short>(speed), timer);
    const float deadline = static_cast<float>(start) + static_cast<float>(speed) / 100.0f;
    QVERIFY(timer.sleeps > 0);
    for (std::size_t i = 0; i < timer.sleepRequests.size(); ++i) {
        QVERIFY(timer.sleepRequests[i] > 0 && timer.sleepRequests[i] <= 0.001);
        QVERIFY2(deadline - timer.readingBeforeSleep[i] > 0.002f,
                 qPrintable(QString("sleep %1 at %2").arg(i).arg(timer.readingBeforeSleep[i], 0, 'g', 12)));
    }
    // The spinning is left to the last 2 ms or so, not the whole pause: at
    // most 2 ms of 10 µs ticks plus the readings between the sleeps.
    QVERIFY2(timer.reads < 300 + timer.sleeps, qPrintable(QString::number(timer.reads)));
    QVERIFY(timer.readings.back() >= deadline);
}

void TestEngine::dotPauseDeadline_data()
{
    QTest::addColumn<int>("speed");
    QTest::addColumn<double>("start");
    QTest::addColumn<bool>("waits");
    // 30 / 15359 / 9 is about 0.000217 s: below half the float spacing from
    // 4096 s after midnight on, so the deadline equals the start there.
    QTest::newRow("speed 30 at 100 s") << 30 << 100.0 << true;
    QTest::newRow("speed 1 at 100 s") << 1 << 100.0 << true;
    QTest::newRow("speed 30 at 4095 s") << 30 << 4095.0 << true;
    QTest::newRow("speed 30 at 4096 s") << 30 << 4096.0 << false;
    QTest::newRow("speed 30 late") << 30 << 86000.0 << false;
}

void TestEngine::dotPauseDeadline()
{
    QFETCH(int, speed);
    QFETCH(double, start);
    QFETCH(bool, waits);
    SteppingTimer timer(start, 0.000001);
    dotPause(static_cast<short>(speed), timer);
    QCOMPARE(timer.sleeps, 0L);
    if (!waits) {
        QCOMPARE(timer.reads, 2L);
        return;
    }
    QVERIFY(timer.reads > 2);
    // Two float divisions: v / 15359, then / 9.
    float delay = static_cast<float>(speed) / 15359.0f;
    delay = delay / 9.0f;
    const float deadline = static_cast<float>(start) + delay;
    QVERIFY(timer.readings.back() >= deadline);
    QVERIFY(timer.readings[timer.readings.size() - 2] < deadline);
    // The wait is about the delay, never the speed / 100 of the segment pause.
    QVERIFY(timer.now - start < 0.001);
}

void TestEngine::dotPauseAtSpeedZeroReadsNoTimer()
{
    SteppingTimer timer(100, 0.001);
    dotPause(0, timer);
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

void TestEngine::dotPassOrder()
{
    using E = FigureRecorder::Event;
    for (short speed : {short(0), short(12)}) {
        FigureRecorder recorder(speed);
        SteppingTimer timer(100, 0.00001);
        timer.log = &recorder.events;
        FigureContext context{recorder, timer, recorder};
        endDotPass(context);
        QCOMPARE(recorder.events[0], E::EndPassWhenDue);
        QCOMPARE(recorder.events[1], E::SpeedRead);
        QCOMPARE(recorder.passes, 1L);
        QCOMPARE(recorder.passesNow, 0L);
        QCOMPARE(timer.reads > 0, speed > 0);
    }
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
    timer.sleepSeconds(0.02);
    // At least the sleep, less the float spacing of the reading.
    QVERIFY2(timer.secondsSinceMidnight() - first >= 0.02f - 1.0f / 128,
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
    timer.sleepSeconds(0.1);
    // Past midnight the reading goes on from 86400 instead of restarting at
    // 0, so a pause begun before midnight still meets its deadline.
    QVERIFY(timer.secondsSinceMidnight() > 86400);
    QElapsedTimer wall;
    wall.start();
    PacePause(10, timer);
    QVERIFY(wall.nsecsElapsed() >= 100'000'000 - 2 * 7'812'500);
    QVERIFY(timer.secondsSinceMidnight() > 86400.1f);
}

QTEST_APPLESS_MAIN(TestEngine)
#include "tst_engine.moc"
