// figure-trace's command line, read by the function the trace calls: it gives
// either the list, asked for by --list alone, or the text of the entry that
// --text names, or one figure named by the one argument, or a refusal whose
// message a terminal shows as it stands; "--" ends the options.

#include "figuretracerequest.h"
#include "fuzzing.h"

#include <algorithm>
#include <variant>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const std::vector<std::string> arguments = fuzzing::argumentsOf("figure-trace", data, size);
    std::vector<const char *> argv = fuzzing::argvOf(arguments);
    const auto result = figuretrace::parseTraceRequest(
        std::span(const_cast<char *const *>(argv.data()) + 1, arguments.size() - 1));

    if (const auto *refusal = std::get_if<figuretrace::TraceRefusal>(&result)) {
        FUZZ_REQUIRE(!refusal->message.empty() && fuzzing::terminalSafe(refusal->message), refusal->message);
        return 0;
    }
    const figuretrace::TraceRequest &request = std::get<figuretrace::TraceRequest>(result);
    // The arguments before the first "--" and after it.
    const auto end = std::find(arguments.begin() + 1, arguments.end(), "--");
    const std::vector<std::string> before(arguments.begin() + 1, end);
    const std::vector<std::string> after(end == arguments.end() ? end : end + 1, arguments.end());
    if (request.mode == figuretrace::TraceRequest::Mode::List) {
        FUZZ_REQUIRE(before == std::vector<std::string>{"--list"} && after.empty(), "the list from other arguments");
    } else if (request.mode == figuretrace::TraceRequest::Mode::Text) {
        // --text takes the next argument as its value, whatever it is, "--" too.
        const std::string entry(request.figure);
        const std::vector<std::string> given(arguments.begin() + 1, arguments.end());
        const auto optionEnd = [](std::vector<std::string> line) {
            line.push_back("--");
            return line;
        };
        const std::vector<std::string> separate{"--text", entry}, joined{"--text=" + entry};
        FUZZ_REQUIRE(given == separate || given == joined || given == optionEnd(separate) || given == optionEnd(joined),
                     "the text of " + entry + " from other arguments");
    } else {
        const std::vector<std::string> figure{std::string(request.figure)};
        FUZZ_REQUIRE((before == figure && after.empty()) || (before.empty() && after == figure),
                     "figure " + std::string(request.figure) + " from other arguments");
    }
    return 0;
}
