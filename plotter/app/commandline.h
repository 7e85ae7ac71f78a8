#pragma once
// What zorvane is asked to do on its command line. The arguments are parsed
// before the application object exists, so that --help, --version, --list,
// --export and a mistyped option are answered without a window system. It
// parses and hands over: the export itself lives beside the figure files.

#include "figures/figuresource.h"
#include "zoomview.h"

#include <QString>
#include <QStringList>

#include <optional>

namespace zorvane {

struct CommandLine {
    enum class Action { OpenWindow, Exit, Export };
    Action action = Action::OpenWindow;
    int exitStatus = 0;
    QString output;  // for standard output
    QString error;   // for standard error

    // Export: the whole figure of an entry, or of a figure's text, into a
    // file, .svg, .png or .gif (the figure growing over exportSeconds), of
    // this side.
    std::optional<FigureSource> exportFigure;
    QString exportFile;
    int exportSidePixels = 0;
    double exportSeconds = 0;
    // --view: the part of the figure to export, its centre in the figure's
    // units and its zoom.
    std::optional<UnitView> exportView;

    // OpenWindow: a figure of one's own, by its text, to draw as the window opens.
    std::optional<FigureSource> startFigure;
};

// Side of an exported picture unless --size says otherwise, and the
// largest it may ask for (a PNG that size takes 400 MB while it is drawn).
inline constexpr int DefaultExportSidePixels = 1000;
inline constexpr int LargestExportSidePixels = 10000;

// The arguments with the program's name first, as main() receives them.
CommandLine parseCommandLine(const QStringList &arguments);
CommandLine parseCommandLine(int argc, const char *const *argv);

// Prints what the command line answered and returns its exit status, or 1
// when standard output lost what was printed.
int answer(const CommandLine &commandLine);

// How an Export command line went, as an Exit command line for answer():
// status 1 with the problem, which the export itself names (exportFigure()
// beside the figure files), or 0 when there is none.
CommandLine exported(const CommandLine &commandLine, const QString &problem);

}  // namespace zorvane
