#include "figureworker.h"
#include "framethrottle.h"

#include <QtTest>

#include <atomic>
#include <chrono>
#include <memory>
#include <thread>

using namespace zorvane;

namespace {

// The window's side: a panel that notes the thread each call came on.
struct Panel : FigurePanel {
    std::thread::id windowThread = std::this_thread::get_id();
    QStringList calls;
    short setting = 7;
    void showDescription(std::string_view utf8Text) override
    {
        calls << (std::this_thread::get_id() == windowThread ? "description on window: " : "description elsewhere: ")
                     + QString::fromUtf8(utf8Text.data(), qsizetype(utf8Text.size()));
    }
    short speed() override
    {
        calls << (std::this_thread::get_id() == windowThread ? "speed on window" : "speed elsewhere");
        return setting;
    }
};

struct Fixture {
    FigurePicture figure;
    Panel panel;
    int shown = 0;
    FrameThrottle frames{[this] { ++shown; }};
    std::unique_ptr<FigureWorker> worker;
    explicit Fixture(FigureRunner runner)
        : worker(std::make_unique<FigureWorker>(figure, panel, frames, std::move(runner)))
    {
        frames.start(1);
    }
};

}  // namespace

class TestFigureWorker : public QObject {
    Q_OBJECT
private slots:
    void requestsAreDoneOnTheWindowThread();
    void stopCutsAPauseShort_data();
    void stopCutsAPauseShort();
    void endingServesAWaitingFigure_data();
    void endingServesAWaitingFigure();
};

void TestFigureWorker::requestsAreDoneOnTheWindowThread()
{
    // The figure runs elsewhere and waits for what only the window's thread
    // may do; its segments and dots go straight into the figure.
    std::thread::id figureThread;
    short speedSeen = -1;
    std::size_t segmentsAfterClear = 99;
    float scaleSeen = 0;
    Fixture *f = nullptr;
    Fixture fixture([&](const FigureSource &source, FigureContext &context) {
        const std::string entry = source.name();
        figureThread = std::this_thread::get_id();
        context.panel.showDescription(std::string(entry) + " Beschreibung");
        context.surface.setScale(100);
        context.surface.segment(1, 2, 3, 4);
        context.surface.clear();
        // Done before the figure goes on.
        segmentsAfterClear = f->figure.segmentCount();
        scaleSeen = f->figure.scale();
        context.surface.segment(5, 6, 7, 8);
        context.surface.endPass(Surface::Present::Now);
        context.surface.dot(9, 10);
        context.surface.endPass(Surface::Present::WhenDue);
        speedSeen = context.panel.speed();
        context.surface.endFigure();
        return true;
    });
    f = &fixture;
    QSignalSpy cleared(fixture.worker.get(), &FigureWorker::cleared);
    QSignalSpy finished(fixture.worker.get(), &FigureWorker::finished);
    fixture.worker->start(*FigureSource::entry("v2"));
    QVERIFY(fixture.worker->isRunning());
    fixture.panel.setting = 30;  // the figure keeps the speed it began with
    QVERIFY(finished.wait(10000));
    QVERIFY(!fixture.worker->isRunning());

    QVERIFY(figureThread != std::thread::id() && figureThread != std::this_thread::get_id());
    QCOMPARE(fixture.panel.calls, (QStringList{"speed on window", "description on window: v2 Beschreibung"}));
    QCOMPARE(speedSeen, short(7));
    QCOMPARE(cleared.count(), 1);
    QCOMPARE(segmentsAfterClear, std::size_t(0));
    QCOMPARE(scaleSeen, 100.0f);
    QCOMPARE(fixture.figure.segmentCount(), std::size_t(1));
    QCOMPARE(fixture.figure.layer(0).segments()[0].x1, 5.0f);
    QCOMPARE(fixture.figure.dotCount(), std::size_t(1));
    // The pass to be seen at once was shown; the other waited for its frame.
    QVERIFY2(fixture.shown >= 1, qPrintable(QString::number(fixture.shown)));
}

void TestFigureWorker::stopCutsAPauseShort_data()
{
    QTest::addColumn<bool>("dotSleep");
    QTest::newRow("a segment figure's pause") << false;
    QTest::newRow("a dot figure's sleep") << true;
}

void TestFigureWorker::stopCutsAPauseShort()
{
    // A figure in a minute's pause, on the float time of day as segment
    // figures pause or on the monotonic clock under it as dot figures sleep:
    // a stop ends the pause, and the pass's end tells the figure to end.
    QFETCH(bool, dotSleep);
    std::atomic<bool> pausing{false};
    bool slept = true, goOn = true;
    Fixture fixture([&](const FigureSource &, FigureContext &context) {
        MonotonicClock *clock = context.timer.monotonicClock();
        if (dotSleep && !clock)
            return false;
        const float deadline = context.timer.secondsSinceMidnight() + 60;
        const MonotonicClock::Instant instant = dotSleep ? clock->now() + std::chrono::seconds(60)
                                                         : MonotonicClock::Instant();
        pausing = true;
        slept = dotSleep ? clock->sleepUntil(instant) : context.timer.sleepUntilReading(deadline);
        goOn = context.surface.endPass(Surface::Present::WhenDue);
        return true;
    });
    QSignalSpy finished(fixture.worker.get(), &FigureWorker::finished);
    QElapsedTimer figure;
    figure.start();
    fixture.worker->start(*FigureSource::entry("v1"));
    QTRY_VERIFY(pausing);
    fixture.worker->stop();
    QVERIFY(finished.wait(10000));
    QVERIFY2(figure.elapsed() < 30000, qPrintable(QString::number(figure.elapsed())));
    QVERIFY(!slept);
    QVERIFY(!goOn);
}

void TestFigureWorker::endingServesAWaitingFigure_data()
{
    QTest::addColumn<bool>("destroy");
    QTest::newRow("finish") << false;
    QTest::newRow("destroy") << true;
}

void TestFigureWorker::endingServesAWaitingFigure()
{
    // The window goes while the figure waits for it to show a pass: ending
    // the worker does what the figure asks until it has ended, without an
    // event loop, and tells of no finish.
    QFETCH(bool, destroy);
    std::atomic<int> passes{0};
    Fixture fixture([&](const FigureSource &, FigureContext &context) {
        context.surface.setScale(310);
        context.surface.clear();
        do
            context.surface.segment(1, float(++passes), 300, float(passes));
        while (context.surface.endPass(Surface::Present::Now));
        return true;
    });
    QSignalSpy finished(fixture.worker.get(), &FigureWorker::finished);
    fixture.worker->start(*FigureSource::entry("v1"));
    QTRY_VERIFY(passes >= 3);
    if (destroy) {
        fixture.worker.reset();
    } else {
        fixture.worker->finish();
        QVERIFY(!fixture.worker->isRunning());
        QCoreApplication::processEvents();
        QCOMPARE(finished.count(), 0);
    }
    QCOMPARE(fixture.figure.segmentCount(), std::size_t(passes.load()));
    QCOMPARE(fixture.figure.scale(), 310.0f);
}

QTEST_GUILESS_MAIN(TestFigureWorker)
#include "tst_figureworker.moc"
