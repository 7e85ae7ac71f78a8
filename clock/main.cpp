/*
 * Starts the clock. A command line that only answers returns before any Qt application exists;
 * otherwise the window is created, given the saved place and any problem reading it, and shown.
 * Each later choice of place is written back to QSettings through the keeper callback.
 */
#include <QApplication>
#include <QSettings>

#include <cstdio>

#include "application.h"
#include "clockwindow.h"
#include "commandline.h"
#include "placesettings.h"
#include "systemzones.h"

int main(int argc, char *argv[])
{
    const velmora::CommandLine commandLine = velmora::parseCommandLine(argc, argv);
    if (commandLine.action == velmora::CommandLine::Action::Exit)
        return velmora::answer(commandLine);

    velmora::setApplicationIdentity();
    QApplication app(argc, argv);
    velmora::installGermanQtTexts(app);
    velmora::ClockWindow window;
    // The place chosen last time; one that cannot be used is said once and shown in "Ort".
    const velmora::PlaceSetting kept = velmora::readPlaceSetting(QSettings(), velmora::SystemZones());
    if (!kept.problem.isEmpty())
        std::fprintf(stderr, "velmora: %s\n", kept.problem.toUtf8().constData());
    window.setPlaceProblem(kept.problem);
    window.setPlace(kept.place);
    // Each write opens its own QSettings and is handed the place to keep, which may be none.
    window.setPlaceKeeper([](const std::optional<velmora::Place> &place) {
        QSettings settings;
        velmora::writePlaceSetting(settings, place);
    });
    window.show();
    velmora::setApplicationDisplayName();
    return app.exec();
}
