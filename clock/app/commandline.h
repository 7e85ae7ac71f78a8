#pragma once
// What velmora is asked to do on its command line. The arguments are parsed
// before the application object exists, so that --help, --version and a
// mistyped option are answered without a window system.

#include <QString>
#include <QStringList>

namespace velmora {

struct CommandLine {
    enum class Action { OpenWindow, Exit };
    Action action = Action::OpenWindow;
    bool tray = false;  // --tray: start as a symbol in the panel, where there is one
    int exitStatus = 0;
    QString output;  // for standard output
    QString error;   // for standard error
};

// The arguments with the program's name first, as main() receives them.
CommandLine parseCommandLine(const QStringList &arguments);
CommandLine parseCommandLine(int argc, const char *const *argv);

// Prints what the command line answered and returns its exit status, or 1
// when standard output lost what was printed.
int answer(const CommandLine &commandLine);

}  // namespace velmora
