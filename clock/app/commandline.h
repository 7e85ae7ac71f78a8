#pragma once
// What velmora is asked to do on its command line. The arguments are parsed
// before the application object exists, so that --help, --version and a
// mistyped option are answered without a window system.

#include <QString>
#include <QStringList>

#include <chrono>
#include <optional>
#include <string_view>
#include <vector>

namespace velmora {

struct CommandLine {
    enum class Action { OpenWindow, WriteCalendar, Exit };
    Action action = Action::OpenWindow;
    bool tray = false;  // --tray: start as a symbol in the panel, where there is one
    // --calendar FILE [--from DATE] [--days N] [--rulers LIST]: the planetary
    // hours as a calendar file, without a window
    struct Calendar {
        QString path;
        std::optional<std::chrono::local_days> from;  // none: today
        int days = 7;
        std::vector<std::string_view> rulers;  // the planet names of the clock's tables; none: all
    } calendar = {};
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
