/*
 * Prints the monotonic time of the window's first paint when VELMORA_BENCHMARK asks for it.
 * installBenchmarkHook checks the variable and creates a FirstFrameWatch as the window's child.
 * The watch filters the window's events until the first Paint, then queues shown(), which prints
 * the line and, for first-frame, quits.
 */
#include "benchmarkhook.h"

#include <QCoreApplication>
#include <QEvent>
#include <QObject>

#include <chrono>
#include <cstdio>

namespace velmora {

namespace {

class FirstFrameWatch : public QObject {
public:
    FirstFrameWatch(QObject &window, bool quits) : QObject(&window), m_quits(quits)
    {
        window.installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Paint) {
            // Detached at the first paint, so each run prints one line at most.
            watched->removeEventFilter(this);
            // Queued: it runs once this frame has been painted and flushed.
            QMetaObject::invokeMethod(this, &FirstFrameWatch::shown, Qt::QueuedConnection);
        }
        // Returning false lets the paint reach the window as usual.
        return false;
    }

private:
    void shown()
    {
        const auto now = std::chrono::steady_clock::now().time_since_epoch();
        std::printf("shown %lld\n", static_cast<long long>(std::chrono::nanoseconds(now).count()));
        std::fflush(stdout);
        if (m_quits)
            QCoreApplication::quit();
    }

    const bool m_quits;
};

} // namespace

void installBenchmarkHook(QObject &window)
{
    const QByteArray order = qgetenv("VELMORA_BENCHMARK");
    if (order.isEmpty())
        return;
    if (order != "first-frame" && order != "stay") {
        std::fprintf(stderr, "velmora: VELMORA_BENCHMARK: not understood: %s\n", order.constData());
        return;
    }
    // Owned by the window as its QObject parent and deleted with it, so no pointer is kept.
    new FirstFrameWatch(window, order == "first-frame");
}

} // namespace velmora
