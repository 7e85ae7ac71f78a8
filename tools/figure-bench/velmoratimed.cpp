// velmora as figure-bench times it: the real program's window, built from the
// same libraries and started as velmora starts it, with a watch for its first
// frame, which shows the current time. A program of the benchmark's own, so
// that the shipped velmora carries no instrument.
//
//   velmora-timed first-frame   print "shown NS" once the first frame is on
//                               the screen, then quit
//   velmora-timed stay          print the same line and go on running (the
//                               bench measures the idle clock)
//   velmora-timed companion     the same as stay, with the companion of the
//                               real program (notices, panel symbol) as the
//                               settings in XDG_CONFIG_HOME choose
//
// NS is the monotonic clock in nanoseconds, which every process shares.

#include "application.h"
#include "clockwindow.h"
#include "companion.h"

#include <QApplication>
#include <QEvent>
#include <QObject>

#include <chrono>
#include <cstdio>
#include <memory>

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
            watched->removeEventFilter(this);
            // Queued: it runs once this frame has been painted and flushed.
            QMetaObject::invokeMethod(this, &FirstFrameWatch::shown, Qt::QueuedConnection);
        }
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

// As velmora's main(), with the watch on the window before it is shown.
int main(int argc, char *argv[])
{
    velmora::setApplicationIdentity();
    QApplication app(argc, argv);
    const QStringList order = app.arguments().mid(1);
    if (order != QStringList{"first-frame"} && order != QStringList{"stay"} && order != QStringList{"companion"}) {
        std::fprintf(stderr, "usage: velmora-timed first-frame|stay|companion\n");
        return 2;
    }
    velmora::installGermanQtTexts(app);
    velmora::ClockWindow window;
    std::unique_ptr<velmora::Companion> companion;
    if (order.first() == QLatin1String("companion"))
        companion = std::make_unique<velmora::Companion>(window);
    new FirstFrameWatch(window, order.first() == QLatin1String("first-frame"));
    window.show();
    velmora::setApplicationDisplayName();
    return app.exec();
}
