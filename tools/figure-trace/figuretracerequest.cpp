#include "figuretracerequest.h"

#include "arguments.h"
#include "figures/utf8text.h"

#include <array>

namespace figuretrace {

namespace {

// Every option of the trace; one row for a new one (tools/common/arguments.h
// says the rule it follows).
constexpr std::array Options{
    tools::Option{.name = "--list"},
    tools::Option{.name = "--text", .takesValue = true},
};

}  // namespace

// Outside text by the plotter's own rule, so that the trace quotes an
// argument exactly as zorvane does.
std::string printable(std::string_view text)
{
    return zorvane::escapedText(text);
}

std::string quoted(std::string_view text)
{
    return tools::quoted(text, printable);
}

std::variant<TraceRequest, TraceRefusal> parseTraceRequest(std::span<char *const> arguments)
{
    tools::Arguments given;
    if (auto problem = tools::splitArguments(arguments, Options, given, printable))
        return TraceRefusal{*problem};
    if (given.has("--list")) {
        if (!given.operands.empty())
            return TraceRefusal{"--list takes no entry, got " + std::to_string(given.operands.size())};
        if (auto problem = tools::onlyWith(given, "--list", {}, printable))
            return TraceRefusal{*problem};
        return TraceRequest{.mode = TraceRequest::Mode::List, .figure = {}};
    }
    if (given.has("--text")) {
        if (!given.operands.empty())
            return TraceRefusal{"--text takes one entry, got " + std::to_string(given.operands.size() + 1)};
        return TraceRequest{.mode = TraceRequest::Mode::Text, .figure = given.value("--text")};
    }
    if (given.operands.size() != 1)
        return TraceRefusal{"expected one argument, got " + std::to_string(given.operands.size())};
    return TraceRequest{.mode = TraceRequest::Mode::Figure, .figure = given.operands[0]};
}

}  // namespace figuretrace
