// On a real X server: a menu choice and a close given while a figure draws
// take effect only after the figure has ended, in the order given.

#include "canvas.h"
#include "controls.h"
#include "figures/figurecatalogue.h"
#include "plotobjectnames.h"
#include "plotwindow.h"

#include <QMenu>
#include <QMenuBar>
#include <QScrollBar>
#include <QtTest>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <thread>

using namespace zorvane;

class TestHeldInput : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void choiceAndCloseWaitForFigure();
};

void TestHeldInput::initTestCase()
{
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        QSKIP("needs an X server (run under xvfb-run with QT_QPA_PLATFORM=xcb)");
}

// Logs when a close takes effect: the window goes.
class CloseLog : public QObject {
public:
    explicit CloseLog(QStringList &log) : m_log(log) {}
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Hide)
            m_log << QStringLiteral("close");
        return false;
    }

private:
    QStringList &m_log;
};

void TestHeldInput::choiceAndCloseWaitForFigure()
{
    QStringList log;
    std::atomic<bool> allGiven{false};
    bool givenBeforeEnd = false;
    // v2 draws for real; any other entry only notes that it ran.
    FigureRunner runner = [&](const FigureSource &source, FigureContext &context) {
        const std::string entry = source.name();
        const QString name = QString::fromUtf8(entry.data(), qsizetype(entry.size()));
        log << name;
        if (entry != "v2")
            return true;
        const bool known = runFigure(entry, context);
        givenBeforeEnd = allGiven;
        log << QStringLiteral("v2 ends");
        return known;
    };
    PlotWindow window(runner);
    CloseLog closeLog(log);
    window.installEventFilter(&closeLog);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    control<QScrollBar>(window, objectname::speedBar)->setValue(30);  // 21 passes of 0.3 s

    // Screen places of the menu "Venus" and, in its drop-down, of "V-E-K 122 mal".
    QMenuBar *bar = window.menuBar();
    auto *venus = control<QMenu>(window, QStringLiteral("v0"));
    auto *v3 = entryAction(window, "v3");
    venus->ensurePolished();
    const QRect title = bar->actionGeometry(venus->menuAction());
    const QPoint titleAt = bar->mapToGlobal(title.center());
    const QPoint dropDown = bar->mapToGlobal(QPoint(title.left(), title.bottom() + 1));
    const QPoint entryAt = dropDown + venus->actionGeometry(v3).center();
    const QString closer = QStringLiteral(WMCLOSE " %1").arg(window.winId());

    // The user's hand, from outside the window's thread: real X input that
    // the X server queues for the window while it draws.
    std::thread hand([&] {
        std::this_thread::sleep_for(std::chrono::seconds(1));
        const QString clicks = QStringLiteral("xdotool mousemove %1 %2 click 1 sleep 0.3 "
                                              "mousemove %3 %4 click 1 sleep 0.3")
                                   .arg(titleAt.x())
                                   .arg(titleAt.y())
                                   .arg(entryAt.x())
                                   .arg(entryAt.y());
        const bool clicked = std::system(qPrintable(clicks)) == 0;
        const bool closed = std::system(qPrintable(closer)) == 0;
        allGiven = clicked && closed;
    });

    QSignalSpy finished(&window, &PlotWindow::figureFinished);
    QElapsedTimer figure;
    figure.start();
    entryAction(window, "v2")->trigger();
    QVERIFY(finished.wait(30000));
    const qint64 figureMilliseconds = figure.elapsed();
    hand.join();

    QVERIFY2(givenBeforeEnd, "the clicks and the close were not all given while v2 drew");
    QVERIFY2(figureMilliseconds >= 6000, qPrintable(QString::number(figureMilliseconds)));
    QCOMPARE(window.figure().segmentCount(), 21);
    // What was held back now runs: the choice, then the close.
    QTRY_VERIFY_WITH_TIMEOUT(!window.isVisible(), 10000);
    QCOMPARE(log, (QStringList{"v2", "v2 ends", "v3", "close"}));
}

QTEST_MAIN(TestHeldInput)
#include "tst_heldinput.moc"
