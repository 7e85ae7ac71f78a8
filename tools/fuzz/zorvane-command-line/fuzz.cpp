// zorvane's command line, parsed by the function main() calls: whatever the
// arguments, exactly one answer comes back, a window to open, an export, a
// text to print with status 0, or a usage error with status 2 and a message
// that names the fault and points to --help; never both, never neither. An
// export names an entry of the catalogue, a file the export can write and a
// side it may draw.

#include "commandline.h"
#include "figurefile.h"
#include "figures/figurecatalogue.h"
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
                             + line.exportEntry.toStdString() + "\" to \"" + line.exportFile.toStdString()
                             + "\" at " + std::to_string(line.exportSidePixels);
    const bool quiet = line.exitStatus == 0 && line.output.isEmpty() && line.error.isEmpty();

    switch (line.action) {
    case zorvane::CommandLine::Action::OpenWindow:
        FUZZ_REQUIRE(quiet, said);
        break;
    case zorvane::CommandLine::Action::Export:
        FUZZ_REQUIRE(quiet, said);
        FUZZ_REQUIRE(zorvane::entryCaption(line.exportEntry.toStdString()).has_value(), said);
        FUZZ_REQUIRE(zorvane::figureFormatOf(line.exportFile).has_value(), said);
        FUZZ_REQUIRE(line.exportSidePixels >= 1 && line.exportSidePixels <= zorvane::LargestExportSidePixels, said);
        break;
    case zorvane::CommandLine::Action::Exit:
        if (line.exitStatus == 0) {
            FUZZ_REQUIRE(!line.output.isEmpty() && line.error.isEmpty(), said);
        } else {
            FUZZ_REQUIRE(line.exitStatus == 2 && line.output.isEmpty(), said);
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
