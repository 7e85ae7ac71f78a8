// zorvane's command line, parsed by the function main() calls: whatever the
// arguments, exactly one answer comes back, a window to open, an export, a
// text to print with status 0, or a usage error with status 2 and a message
// that names the fault and points to --help; never both, never neither. An
// export names an entry of the catalogue, a file the export can write and a
// side it may draw.

#include "commandline.h"
#include "figureexport.h"
#include "figures/figurecatalogue.h"
#include "figures/figurecheck.h"
#include "figures/figuresource.h"
#include "fuzzing.h"

#include <QString>

using namespace Qt::StringLiterals;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const std::vector<std::string> arguments = fuzzing::argumentsOf("zorvane", data, size);
    const std::vector<const char *> argv = fuzzing::argvOf(arguments);
    const zorvane::CommandLine line = zorvane::parseCommandLine(int(arguments.size()), argv.data());
    const std::string said = "status " + std::to_string(line.exitStatus) + ", output \"" + line.output.toStdString()
                             + "\", error \"" + line.error.toStdString() + "\", export \""
                             + (line.exportFigure ? line.exportFigure->name() : std::string()) + "\" to \""
                             + line.exportFile.toStdString() + "\" at " + std::to_string(line.exportSidePixels);
    const bool quiet = line.exitStatus == 0 && line.output.isEmpty() && line.error.isEmpty();

    switch (line.action) {
    case zorvane::CommandLine::Action::OpenWindow:
        FUZZ_REQUIRE(quiet, said);
        // A figure to draw at start is one of one's own that can be drawn.
        FUZZ_REQUIRE(
            !line.startFigure
                || (line.startFigure->ownFigure() && zorvane::figureProblem(*line.startFigure->ownFigure()).empty()),
            said);
        break;
    case zorvane::CommandLine::Action::Export:
        FUZZ_REQUIRE(quiet, said);
        {
            // An entry, or the text of a figure that can be drawn; a still
            // picture, or an animation of a side and duration it may have.
            FUZZ_REQUIRE(line.exportFigure.has_value()
                             && (!line.exportFigure->ownFigure()
                                 || zorvane::figureProblem(*line.exportFigure->ownFigure()).empty()),
                         said);
            const bool animation = line.exportFile.endsWith(u".gif"_s, Qt::CaseInsensitive);
            FUZZ_REQUIRE(animation || zorvane::figureFormatOf(line.exportFile.toStdString()).has_value(), said);
            const int largest = animation ? zorvane::LargestAnimationSidePixels : zorvane::LargestExportSidePixels;
            FUZZ_REQUIRE(line.exportSidePixels >= 1 && line.exportSidePixels <= largest, said);
            FUZZ_REQUIRE(animation ? line.exportSeconds >= zorvane::ShortestAnimationSeconds
                                         && line.exportSeconds <= zorvane::LongestAnimationSeconds
                                   : line.exportSeconds == 0,
                         said);
        }
        break;
    case zorvane::CommandLine::Action::Exit:
        if (line.exitStatus == 0) {
            FUZZ_REQUIRE(!line.output.isEmpty() && line.error.isEmpty(), said);
        } else {
            FUZZ_REQUIRE(line.exitStatus == 2 && line.output.isEmpty(), said);
            // Arguments are quoted so that a terminal shows them without acting on them.
            FUZZ_REQUIRE(fuzzing::terminalSafe(line.error.toStdString()), said);
            FUZZ_REQUIRE(line.error.startsWith(u"zorvane: "_s)
                             && line.error.endsWith(u"„zorvane --help“ zeigt die Optionen.\n"_s)
                             && line.error.size() > u"zorvane: \n„zorvane --help“ zeigt die Optionen.\n"_s.size(),
                         said);
        }
        break;
    default:
        FUZZ_REQUIRE(false, said);
    }
    return 0;
}
