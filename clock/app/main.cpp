#include "application.h"
#include "calendarfile.h"
#include "clockwindow.h"
#include "commandline.h"
#include "companion.h"
#include "hourfollower.h"
#include "launchfeedback.h"
#include "placesettings.h"
#include "sessionpresence.h"
#include "settingsstore.h"
#include "systemzones.h"

#include <QApplication>

#include <chrono>
#include <cstdio>
#include <future>

namespace {

// --calendar: the hours at the place the clock keeps, as a file; no window,
// no display. Status 1 when the file could not be written.
int writeCalendar(const velmora::CommandLine::Calendar &asked, int argc, char *argv[])
{
    velmora::setApplicationIdentity();
    const QCoreApplication app(argc, argv);
    const velmora::PlaceSetting kept = velmora::readPlaceSetting(*velmora::openSettings(), velmora::SystemZones());
    if (!kept.problem.isEmpty())
        std::fprintf(stderr, "velmora: %s\n", kept.problem.toUtf8().constData());
    const velmora::CalendarOrder order{
        .path = asked.path, .from = asked.from, .days = asked.days, .rulers = asked.rulers};
    const auto now = std::chrono::floor<std::chrono::seconds>(std::chrono::system_clock::now());
    if (const QString problem = velmora::exportCalendar(order, kept.place, now); !problem.isEmpty()) {
        std::fprintf(stderr, "velmora: Der Kalender ließ sich nicht schreiben: %s\n", problem.toUtf8().constData());
        return 1;
    }
    return 0;
}

}  // namespace

int main(int argc, char *argv[])
{
    const velmora::CommandLine commandLine = velmora::parseCommandLine(argc, argv);
    if (commandLine.action == velmora::CommandLine::Action::Exit)
        return velmora::answer(commandLine);
    if (commandLine.action == velmora::CommandLine::Action::WriteCalendar)
        return writeCalendar(commandLine.calendar, argc, argv);

    // Before the application object, which takes the X11 startup id out of the environment.
    const velmora::Activation launch = velmora::activationOfThisStart();
    velmora::setApplicationIdentity();
    QApplication app(argc, argv);
    velmora::installGermanQtTexts(app);
    // Read while the session bus answers and the window is built below: the
    // window's text needs them first.
    const std::future<void> fonts = velmora::readFontsAhead();

    // One clock per session: a second start shows the first one's window.
    // The bus answers while the window is built; nothing is shown before it has.
    velmora::SessionPresence presence(launch);
    QString why;
    std::future<velmora::SessionPresence::Outcome> claimed = presence.claimMeanwhile(&why);

    // The place chosen last time; one that cannot be used is said once and shown in "Ort".
    const velmora::PlaceSetting kept = velmora::readPlaceSetting(*velmora::openSettings(), velmora::SystemZones());
    velmora::HourFollower hours(kept.place);
    velmora::ClockWindow window(hours);
    window.setPlaceProblem(kept.problem);
    window.setPlaceKeeper([](const std::optional<velmora::Place> &place) {
        velmora::writePlaceSetting(*velmora::openSettings(), place);
    });

    switch (claimed.get()) {
    case velmora::SessionPresence::Outcome::HandedOver:
        // The running clock's window comes up in this start's stead; the
        // launcher's busy feedback would otherwise wait for one of ours.
        velmora::endStartupSequence(launch.startupId);
        return 0;
    case velmora::SessionPresence::Outcome::Alone:
        if (!why.isEmpty())
            std::fprintf(stderr, "velmora: die laufende Uhr antwortet nicht: %s; diese startet für sich.\n",
                         why.toUtf8().constData());
        break;
    case velmora::SessionPresence::Outcome::First:
        break;
    }
    if (!kept.problem.isEmpty())
        std::fprintf(stderr, "velmora: %s\n", kept.problem.toUtf8().constData());
    velmora::Companion companion(hours, window);
    QObject::connect(&presence, &velmora::SessionPresence::activated, &companion,
                     [&companion, &window](const velmora::Activation &activation) {
                         velmora::takeActivationToken(activation.token);
                         companion.showWindow();
                         velmora::activateForStartup(window.windowHandle(), activation.startupId);
                     });
    if (companion.startsHidden(commandLine.tray)) {
        window.winId();  // its caption is set now, before the display name below
        // No window comes up for this start's launcher to see.
        velmora::endStartupSequence(launch.startupId);
    } else {
        window.show();
    }
    velmora::setApplicationDisplayName();
    return app.exec();
}
