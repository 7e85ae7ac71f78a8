/*
 * Parses the arguments before any Qt application exists, so that exit and export requests are
 * answered without a window system. Only the window path builds the application, shows the plot
 * window, chooses a start figure if one was given, and runs the event loop.
 */
#include "application.h"
#include "commandline.h"
#include "figurefile.h"
#include "plotwindow.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    const zorvane::CommandLine commandLine = zorvane::parseCommandLine(argc, argv);
    if (commandLine.action == zorvane::CommandLine::Action::Exit)
        return zorvane::answer(commandLine);
    if (commandLine.action == zorvane::CommandLine::Action::Export)
        return zorvane::answer(
            zorvane::exported(commandLine, zorvane::exportFigure(*commandLine.exportFigure, commandLine.exportFile,
                                                                 commandLine.exportSidePixels,
                                                                 commandLine.exportSeconds, commandLine.exportView)));

    // The identity is set before the application object is built; the display name is set only
    // after the window has been shown.
    zorvane::setApplicationIdentity();
    QApplication app(argc, argv);
    zorvane::installGermanQtTexts(app);
    zorvane::PlotWindow window;
    window.show();
    zorvane::setApplicationDisplayName();
    // A figure of one's own, drawn as a menu entry would be.
    if (commandLine.startFigure)
        window.chooseFigure(*commandLine.startFigure);
    return app.exec();
}
