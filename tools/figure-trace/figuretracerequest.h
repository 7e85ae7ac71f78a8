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

// An argument as the trace's messages show it: control characters (C0, DEL
// and C1) and bytes that are not UTF-8 as \xNN, a backslash as \\, everything
// else as it stands; and the same in single quotes. The trace's own, as its
// messages have always read, until it quotes with the plotter core's function.
std::string printable(std::string_view text);
std::string quoted(std::string_view text);

// The arguments after the program's name.
std::variant<TraceRequest, TraceRefusal> parseTraceRequest(std::span<char *const> arguments);

}  // namespace figuretrace
