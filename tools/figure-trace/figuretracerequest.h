#pragma once
// What a figure-trace command line asks for, read by the one function that
// the trace and its fuzz target call.

#include <span>
#include <string>
#include <string_view>
#include <variant>

namespace figuretrace {

struct TraceRequest {
    enum class Mode {
        List,    // the menu entries
        Text,    // an entry's parameters as the text of a figure of one's own
        Figure,  // what an entry or the text of a figure of one's own draws
    };
    Mode mode = Mode::Figure;
    std::string_view figure;  // Text and Figure: the argument naming it, as given
};

// Why the command line was refused, naming the argument.
struct TraceRefusal {
    std::string message;
};

// The arguments after the program's name.
std::variant<TraceRequest, TraceRefusal> parseTraceRequest(std::span<char *const> arguments);

} // namespace figuretrace
