/*
 * Reads a timing order from ZORVANE_BENCHMARK and, if it parses, attaches a hook object owned by
 * the window. The hook filters paint events: the window's first paint queues firstFrameShown,
 * which after a fixed reach delay runs choose. choose sets the speed bar, triggers the menu action
 * and waits for figureFinished or the cut timer to call drawn. drawn reports at once, or first
 * counts paints over the idle span; report prints the timings and quits the application.
 */
#include "benchmarkhook.h"

#include "plotwindow.h"

#include <QAction>
#include <QCoreApplication>
#include <QEvent>
#include <QScrollBar>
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
    // Steady-clock nanoseconds, comparable only with other readings taken in the same run.
    return std::chrono::duration_cast<std::chrono::nanoseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

// Every thread of the process, the figure's included.
long long processorNanoseconds()
{
    timespec used{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &used);
    // Seconds and nanoseconds fold into one count; 2 s and 5 ns give 2000000005.
    return used.tv_sec * 1'000'000'000LL + used.tv_nsec;
}

// A zero cut or idle means no cut timer and no paint counting.
struct Order {
    QString entry;
    int speed = 0;
    int cutMilliseconds = 0;
    int idleMilliseconds = 0;
};

// Items are space-separated name=value pairs. An unknown name, an unparsable number or a missing
// entry rejects the whole text. For example, "entry=plu_geo cut=2.5" gives cutMilliseconds 2500,
// since seconds are multiplied by 1000 and rounded.
std::optional<Order> orderOf(const QString &text)
{
    Order order;
    const auto milliseconds = [](const QString &seconds, bool *ok) { return qRound(seconds.toDouble(ok) * 1000); };
    for (const QString &item : text.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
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

class BenchmarkHook : public QObject {
public:
    // The hook is parented to the window, so it is deleted with it; it filters from construction,
    // which is why it must be installed before the first paint.
    BenchmarkHook(PlotWindow &window, Order order) : QObject(&window), m_window(window), m_order(std::move(order))
    {
        window.installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        // Every path returns false, so no event is ever swallowed and painting goes on as usual.
        if (event->type() != QEvent::Paint)
            return false;
        if (watched == &m_window && !m_firstPaint) {
            m_firstPaint = true;
            // Queued: it runs once this frame has been painted and flushed.
            QMetaObject::invokeMethod(this, &BenchmarkHook::firstFrameShown, Qt::QueuedConnection);
        }
        // After drawn, the filter also sits on the whole application, so only widgets whose
        // top-level window is this one are counted.
        if (m_countingPaints && watched->isWidgetType() && static_cast<QWidget *>(watched)->window() == &m_window)
            ++m_paints;
        return false;
    }

private:
    void firstFrameShown()
    {
        m_shown = monotonicNanoseconds();
        QTimer::singleShot(ReachMilliseconds, this, &BenchmarkHook::choose);
    }

    void choose()
    {
        // The entry is an object name looked up among the window's descendants.
        auto *action = m_window.findChild<QAction *>(m_order.entry);
        if (!action) {
            std::fprintf(stderr, "zorvane: ZORVANE_BENCHMARK: no entry %s\n", qPrintable(m_order.entry));
            QCoreApplication::exit(1);
            return;
        }
        m_window.findChild<QScrollBar *>(QStringLiteral("hscZoom"))->setValue(m_order.speed);
        // The figure's end is on the screen when the window tells of it.
        connect(&m_window, &PlotWindow::figureFinished, this, &BenchmarkHook::drawn);
        // Both the cut timer and figureFinished lead to drawn; whichever comes first is the one
        // recorded.
        if (m_order.cutMilliseconds > 0)
            QTimer::singleShot(m_order.cutMilliseconds, this, &BenchmarkHook::drawn);
        // Both clocks are read just before the trigger, so the lookups above fall outside the
        // measured span.
        m_chosen = monotonicNanoseconds();
        m_processorAtChoice = processorNanoseconds();
        action->trigger();
    }

    void drawn()
    {
        // A second call, from the later of the cut and the finish, changes nothing.
        if (m_drawn)
            return;
        m_drawn = monotonicNanoseconds();
        m_processor = processorNanoseconds() - m_processorAtChoice;
        if (m_order.idleMilliseconds <= 0) {
            report();
            return;
        }
        // Paints of every widget of the window, the panel's inner ones included.
        QCoreApplication::instance()->installEventFilter(this);
        m_countingPaints = true;
        QTimer::singleShot(m_order.idleMilliseconds, this, &BenchmarkHook::report);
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

} // namespace

void installBenchmarkHook(PlotWindow &window)
{
    const QString text = qEnvironmentVariable("ZORVANE_BENCHMARK");
    if (text.isEmpty())
        return;
    const std::optional<Order> order = orderOf(text);
    if (!order) {
        std::fprintf(stderr, "zorvane: ZORVANE_BENCHMARK: not understood: %s\n", qPrintable(text));
        return;
    }
    new BenchmarkHook(window, *order);
}

} // namespace zorvane
