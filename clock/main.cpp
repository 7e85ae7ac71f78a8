#include <QApplication>

#include "application.h"
#include "clockwindow.h"
#include "commandline.h"

int main(int argc, char *argv[])
{
    const velmora::CommandLine commandLine = velmora::parseCommandLine(argc, argv);
    if (commandLine.action == velmora::CommandLine::Action::Exit)
        return velmora::answer(commandLine);

    velmora::setApplicationIdentity();
    QApplication app(argc, argv);
    velmora::installGermanQtTexts(app);
    velmora::ClockWindow window;
    window.show();
    velmora::setApplicationDisplayName();
    return app.exec();
}
