// velmora as figure-bench times it: the real program's window, built from the
// same libraries and started as velmora starts it, with a watch for its first
// frame, which shows the current time. A program of the benchmark's own, so
// that the shipped velmora carries no instrument.
//
//   velmora-timed first-frame   print "shown NS" once the first frame is on
//                               the screen, then quit
//   velmora-timed first-frame-place   the same with the place kept in the
//                               settings, read as velmora reads it at start
//   velmora-timed stay          print the same line and go on running (the
//                               bench measures the idle clock)
//   velmora-timed companion     the same as stay, with the companion of the
//                               real program (notices, panel symbol) as the
//                               settings in XDG_CONFIG_HOME choose
//
// NS is the monotonic clock in nanoseconds, which every process shares.

#include "application.h"
#include "clockwindow.h"
#include "placesettings.h"
#include "systemzones.h"
#include "companion.h"

#include <QApplication>
#include <QSettings>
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
    if (order != QStringList{"first-frame"} && order != QStringList{"first-frame-place"} && order != QStringList{"stay"}
        && order != QStringList{"companion"}) {
        std::fprintf(stderr, "usage: velmora-timed first-frame|first-frame-place|stay|companion\n");
        return 2;
    }
    velmora::installGermanQtTexts(app);
    velmora::ClockWindow window;
    std::unique_ptr<velmora::Companion> companion;
    if (order.first() == QLatin1String("companion"))
        companion = std::make_unique<velmora::Companion>(window);
    if (order.first() == QLatin1String("first-frame-place")) {
        const velmora::PlaceSetting kept = velmora::readPlaceSetting(QSettings(), velmora::SystemZones());
        if (!kept.place) {
            std::fprintf(stderr, "velmora-timed: no usable place in the settings\n");
            return 1;
        }
        window.setPlace(kept.place);
    }
    new FirstFrameWatch(window, order.first().startsWith(QLatin1String("first-frame")));
    window.show();
    velmora::setApplicationDisplayName();
    return app.exec();
}
