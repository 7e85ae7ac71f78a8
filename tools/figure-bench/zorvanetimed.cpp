// zorvane as figure-bench times it: the real program's window, built from the
// same libraries and started as zorvane starts it, with a watch that times
// what the user waits for. A program of the benchmark's own, so that the
// shipped zorvane carries no instrument. Its arguments are the order:
//
//   zorvane-timed entry=plu_geo speed=0   choose plu_geo at speed 0
//   ... cut=2     stop timing 2 s after the choice (a figure that would take long)
//   ... idle=3    then count the window's paints over 3 s
//
// Once the window's first frame is on the screen (and a moment later, as a
// hand would reach the menu), the speed bar is set and the entry's menu
// action triggered. Then it prints lines of "name value" and quits:
//   shown NS       the first frame, on the monotonic clock, in nanoseconds
//   chosen NS      the choice
//   drawn NS       the figure's last pass on the screen (or the cut)
//   cpu NS         processor time of the whole process from choice to drawn
//   idle-paints N  paints of the window's widgets over the idle span
// A figure still drawing at the end is stopped as on any quit. Under
// callgrind, the instructions from choice to drawn are counted (see
// instructioncount.h).

#include "application.h"
#include "controls.h"
#include "instructioncount.h"
#include "plotwindow.h"

#include <QAction>
#include <QApplication>
#include <QEvent>
#include <QScrollBar>
#include <QStringList>
#include <QTimer>

#include <chrono>
#include <cstdio>
#include <ctime>
#include <optional>

namespace zorvane {

namespace {

// A hand takes at least this long from a window's first frame to a menu
// entry; meanwhile the toolkit finishes what it does after its first frame.
constexpr int ReachMilliseconds = 300;

long long monotonicNanoseconds()
{
    return std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

// Every thread of the process, the figure's included.
long long processorNanoseconds()
{
    timespec used{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &used);
    return used.tv_sec * 1'000'000'000LL + used.tv_nsec;
}

struct Order {
    QString entry;
    int speed = 0;
    int cutMilliseconds = 0;
    int idleMilliseconds = 0;
};

std::optional<Order> orderOf(const QStringList &items)
{
    Order order;
    const auto milliseconds = [](const QString &seconds, bool *ok) { return qRound(seconds.toDouble(ok) * 1000); };
    for (const QString &item : items) {
        const QString name = item.section(QLatin1Char('='), 0, 0);
        const QString value = item.section(QLatin1Char('='), 1);
        bool ok = true;
        if (name == QLatin1String("entry"))
            order.entry = value;
        else if (name == QLatin1String("speed"))
            order.speed = value.toInt(&ok);
        else if (name == QLatin1String("cut"))
            order.cutMilliseconds = milliseconds(value, &ok);
        else if (name == QLatin1String("idle"))
            order.idleMilliseconds = milliseconds(value, &ok);
        else
            ok = false;
        if (!ok)
            return std::nullopt;
    }
    if (order.entry.isEmpty())
        return std::nullopt;
    return order;
}

class FigureWatch : public QObject {
public:
    FigureWatch(PlotWindow &window, Order order) : QObject(&window), m_window(window), m_order(std::move(order))
    {
        window.installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() != QEvent::Paint)
            return false;
        if (watched == &m_window && !m_firstPaint) {
            m_firstPaint = true;
            // Queued: it runs once this frame has been painted and flushed.
            QMetaObject::invokeMethod(this, &FigureWatch::firstFrameShown, Qt::QueuedConnection);
        }
        if (m_countingPaints && watched->isWidgetType() && static_cast<QWidget *>(watched)->window() == &m_window)
            ++m_paints;
        return false;
    }

private:
    void firstFrameShown()
    {
        m_shown = monotonicNanoseconds();
        QTimer::singleShot(ReachMilliseconds, this, &FigureWatch::choose);
    }

    void choose()
    {
        QAction *action = zorvane::entryAction(m_window, m_order.entry);
        if (!action) {
            std::fprintf(stderr, "zorvane-timed: no entry %s\n", qPrintable(m_order.entry));
            QCoreApplication::exit(1);
            return;
        }
        m_window.speedBar()->setValue(m_order.speed);
        // The figure's end is on the screen when the window tells of it.
        connect(&m_window, &PlotWindow::figureFinished, this, &FigureWatch::drawn);
        if (m_order.cutMilliseconds > 0)
            QTimer::singleShot(m_order.cutMilliseconds, this, &FigureWatch::drawn);
        m_chosen = monotonicNanoseconds();
        m_processorAtChoice = processorNanoseconds();
        instructioncount::countFromHere();
        action->trigger();
    }

    void drawn()
    {
        if (m_drawn)
            return;
        instructioncount::countUntilHere();
        m_drawn = monotonicNanoseconds();
        m_processor = processorNanoseconds() - m_processorAtChoice;
        if (m_order.idleMilliseconds <= 0) {
            report();
            return;
        }
        // Paints of every widget of the window, the panel's inner ones included.
        QCoreApplication::instance()->installEventFilter(this);
        m_countingPaints = true;
        QTimer::singleShot(m_order.idleMilliseconds, this, &FigureWatch::report);
    }

    void report()
    {
        std::printf("shown %lld\nchosen %lld\ndrawn %lld\ncpu %lld\n", m_shown, m_chosen, m_drawn, m_processor);
        if (m_countingPaints)
            std::printf("idle-paints %d\n", m_paints);
        std::fflush(stdout);
        QCoreApplication::quit();
    }

    PlotWindow &m_window;
    const Order m_order;
    bool m_firstPaint = false;
    bool m_countingPaints = false;
    int m_paints = 0;
    long long m_shown = 0, m_chosen = 0, m_drawn = 0;
    long long m_processorAtChoice = 0, m_processor = 0;
};

}  // namespace

}  // namespace zorvane

// As zorvane's main(), with the watch on the window before it is shown.
int main(int argc, char *argv[])
{
    zorvane::setApplicationIdentity();
    QApplication app(argc, argv);
    const std::optional<zorvane::Order> order = zorvane::orderOf(app.arguments().mid(1));
    if (!order) {
        std::fprintf(stderr, "usage: zorvane-timed entry=ENTRY speed=0..30 [cut=SECONDS] [idle=SECONDS]\n");
        return 2;
    }
    zorvane::installGermanQtTexts(app);
    zorvane::PlotWindow window;
    new zorvane::FigureWatch(window, *order);
    window.show();
    zorvane::setApplicationDisplayName();
    return app.exec();
}
