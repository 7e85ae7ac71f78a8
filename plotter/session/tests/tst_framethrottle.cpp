#include "framethrottle.h"

#include <QtTest>

#include <atomic>
#include <thread>
#include <vector>

using namespace zorvane;

namespace {

// Notes when each frame was shown, in milliseconds since it was made.
struct Shown {
    QElapsedTimer clock;
    std::vector<qint64> at;
    FrameThrottle throttle{[this] { at.push_back(clock.elapsed()); }};
    Shown() { clock.start(); }
};

}  // namespace

class TestFrameThrottle : public QObject {
    Q_OBJECT
private slots:
    void firstAskShowsAtOnce();
    void onlyTheFirstAskWakes();
    void framesAreSpaced();
    void showNowStartsANewFrame();
    void stopDropsWhatWasAsked();
};

void TestFrameThrottle::firstAskShowsAtOnce()
{
    Shown shown;
    shown.throttle.start(1000);
    QVERIFY(shown.throttle.ask());
    QCoreApplication::processEvents();
    QCOMPARE(shown.at.size(), std::size_t(1));
}

void TestFrameThrottle::onlyTheFirstAskWakes()
{
    // Asks from another thread: one wakes the window's thread, the rest
    // ride along until the frame is shown; then the next ask wakes again.
    Shown shown;
    shown.throttle.start(1);
    std::atomic<int> woke{0};
    std::thread figure([&] {
        for (int i = 0; i < 10000; ++i)
            woke += shown.throttle.ask();
    });
    figure.join();
    QCOMPARE(woke.load(), 1);
    QTRY_COMPARE(shown.at.size(), std::size_t(1));
    QVERIFY(shown.throttle.ask());
}

void TestFrameThrottle::framesAreSpaced()
{
    // A figure that asks all the time is shown once per frame, no more.
    Shown shown;
    const int frame = 40;
    shown.throttle.start(frame);
    std::atomic<bool> done{false};
    std::thread figure([&] {
        QElapsedTimer asking;
        asking.start();
        while (asking.elapsed() < 500) {
            shown.throttle.ask();
            std::this_thread::sleep_for(std::chrono::microseconds(200));
        }
        done = true;
    });
    while (!done)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    figure.join();
    QVERIFY2(shown.at.size() >= 4, qPrintable(QString::number(shown.at.size())));
    QVERIFY2(shown.at.size() <= 500 / frame + 2, qPrintable(QString::number(shown.at.size())));
    for (std::size_t i = 1; i < shown.at.size(); ++i)
        QVERIFY2(shown.at[i] - shown.at[i - 1] >= frame - 1,
                 qPrintable(QString("frames %1 ms apart").arg(shown.at[i] - shown.at[i - 1])));
}

void TestFrameThrottle::showNowStartsANewFrame()
{
    // A pass shown at once starts a frame: what is asked for next waits for its end.
    Shown shown;
    shown.throttle.start(300);
    shown.throttle.showNow();
    QCOMPARE(shown.at.size(), std::size_t(1));
    QVERIFY(shown.throttle.ask());
    QCoreApplication::processEvents();
    QCOMPARE(shown.at.size(), std::size_t(1));
    QTRY_COMPARE(shown.at.size(), std::size_t(2));
    QVERIFY2(shown.at[1] - shown.at[0] >= 299, qPrintable(QString::number(shown.at[1] - shown.at[0])));
}

void TestFrameThrottle::stopDropsWhatWasAsked()
{
    // After the figure's end, a frame still pending or asked for is not shown;
    // the next figure starts afresh.
    Shown shown;
    shown.throttle.start(200);
    shown.throttle.showNow();
    shown.throttle.ask();
    QCoreApplication::processEvents();
    shown.throttle.stop();
    QVERIFY(!shown.throttle.isActive());
    QTest::qWait(300);
    QCOMPARE(shown.at.size(), std::size_t(1));

    shown.throttle.start(200);
    QVERIFY(shown.throttle.ask());
    QTRY_COMPARE(shown.at.size(), std::size_t(2));
}

QTEST_GUILESS_MAIN(TestFrameThrottle)
#include "tst_framethrottle.moc"
