// velmora's command line, parsed by the function main() calls: whatever the
// arguments, exactly one answer comes back, a window to open, a text to
// print with status 0, or a usage error with status 2 and a message that
// names the fault, quoted for a terminal, and points to --help; never both, never neither.

#include "commandline.h"
#include "fuzzing.h"

#include <QString>

using namespace Qt::StringLiterals;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const std::vector<std::string> arguments = fuzzing::argumentsOf("velmora", data, size);
    const std::vector<const char *> argv = fuzzing::argvOf(arguments);
    const velmora::CommandLine line = velmora::parseCommandLine(int(arguments.size()), argv.data());
    const std::string said = "status " + std::to_string(line.exitStatus) + ", output \"" + line.output.toStdString()
                             + "\", error \"" + line.error.toStdString() + "\"";

    switch (line.action) {
    case velmora::CommandLine::Action::OpenWindow:
        FUZZ_REQUIRE(line.exitStatus == 0 && line.output.isEmpty() && line.error.isEmpty(), said);
        break;
    case velmora::CommandLine::Action::Exit:
        if (line.exitStatus == 0) {
            FUZZ_REQUIRE(!line.output.isEmpty() && line.error.isEmpty(), said);
        } else {
            FUZZ_REQUIRE(line.exitStatus == 2 && line.output.isEmpty(), said);
            // Arguments are quoted so that a terminal shows them without acting
            // on them, and the sentence around them in its order.
            const std::string error = line.error.toStdString();
            FUZZ_REQUIRE(fuzzing::terminalSafe(error) && fuzzing::keepsItsOrder(error), said);
            FUZZ_REQUIRE(line.error.startsWith(u"velmora: "_s)
                             && line.error.endsWith(u"„velmora --help“ zeigt die Optionen.\n"_s)
                             && line.error.size() > u"velmora: \n„velmora --help“ zeigt die Optionen.\n"_s.size(),
                         said);
        }
        break;
    default:
        FUZZ_REQUIRE(false, said);
    }
    return 0;
}
