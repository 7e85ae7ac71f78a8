// velmora as figure-bench times it: the real program's window, built from the
// same libraries and started as velmora starts it, with a watch for its first
// frame, which shows the current time. A program of the benchmark's own, so
// that the shipped velmora carries no instrument.
//
// Every order starts the clock as velmora does, with the settings in
// XDG_CONFIG_HOME: the one clock per session claimed on the session bus, the
// kept place, the companion (notices, panel symbol) as the settings choose.
//
//   velmora-timed first-frame   print "shown NS" once the first frame is on
//                               the screen, then quit
//   velmora-timed first-frame-place   the same, and refused unless the
//                               settings keep a place that can be used
//   velmora-timed stay          print the same line and go on running (the
//                               bench measures the idle clock)
//   velmora-timed companion     the same as stay (the name of the bench's
//                               order with notices and panel symbol chosen)
//
// NS is the monotonic clock in nanoseconds, which every process shares.
// Under callgrind, the instructions from the program's start to the first
// frame are counted (see instructioncount.h).

#include "application.h"
#include "clockwindow.h"
#include "companion.h"
#include "hourfollower.h"
#include "instructioncount.h"
#include "placesettings.h"
#include "sessionpresence.h"
#include "settingsstore.h"
#include "systemzones.h"

#include <QApplication>
#include <QEvent>
#include <QObject>

#include <chrono>
#include <cstdio>

namespace {

class FirstFrameWatch : public QObject {
public:
    FirstFrameWatch(QObject &window, bool quits) : QObject(&window), m_quits(quits) { window.installEventFilter(this); }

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
        instructioncount::countUntilHere();
        const auto now = std::chrono::steady_clock::now().time_since_epoch();
        std::printf("shown %lld\n", static_cast<long long>(std::chrono::nanoseconds(now).count()));
        std::fflush(stdout);
        if (m_quits)
            QCoreApplication::quit();
    }

    const bool m_quits;
};

}  // namespace

// As velmora's main() starts the clock, from its one clock per session to
// its companion, with the watch on the window before it is shown.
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
    const std::future<void> fonts = velmora::readFontsAhead();

    velmora::SessionPresence presence;
    std::future<velmora::SessionPresence::Outcome> claimed = presence.claimMeanwhile();
    const velmora::PlaceSetting kept = velmora::readPlaceSetting(*velmora::openSettings(), velmora::SystemZones());
    if (order.first() == QLatin1String("first-frame-place") && !kept.place) {
        std::fprintf(stderr, "velmora-timed: no usable place in the settings\n");
        return 1;
    }
    velmora::HourFollower hours(kept.place);
    velmora::ClockWindow window(hours);
    window.setPlaceProblem(kept.problem);
    if (claimed.get() == velmora::SessionPresence::Outcome::HandedOver) {
        std::fprintf(stderr, "velmora-timed: a clock runs in this session already\n");
        return 1;
    }
    velmora::Companion companion(hours, window);
    QObject::connect(&presence, &velmora::SessionPresence::activated, &companion, &velmora::Companion::showWindow);
    new FirstFrameWatch(window, order.first().startsWith(QLatin1String("first-frame")));
    window.show();
    velmora::setApplicationDisplayName();
    return app.exec();
}
