#pragma once
// What a clock-trace command line asks for, read by the one function that the
// trace and its fuzz target call. Every request it returns can be traced: its
// ticks and its planetary day lie within the years 0001 to 9999.

#include <chrono>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace clocktrace {

struct TraceRequest {
    enum class Mode { Ticks, Day, Sun, Search, Calendar };
    Mode mode = Mode::Ticks;
    std::optional<std::string> place;  // --place as given; read by the trace, which knows the zones and towns
    std::chrono::local_days date{};
    std::chrono::minutes time{};  // of the first tick; Ticks only
    int count = 1;                // ticks, STEP minutes apart; Ticks only; dates for Sun
    int step = 1;
    // Search and Calendar: the rulers by the table's names (Calendar: none
    // for every hour), and whether --from gave `date` (otherwise the search
    // starts now, the calendar today). Search only: the half of the day
    // (0 all, 1 hours 1-12, 2 hours 13-24) and the weekdays the hours begin
    // on (bit weekday - 1, Sunday = 1; 0 all); `count` is the number of hours.
    // Calendar only: the file; `count` is --days.
    std::vector<std::string> rulers;
    int hoursOfDay = 0;
    unsigned weekdays = 0;
    bool from = false;
    std::string calendarPath;
};

struct TraceRefusal {
    std::string message;     // names the argument and says why, printable
    bool withUsage = false;  // the command line as a whole was wrong, not one value
};

inline constexpr std::chrono::local_days LastDay{std::chrono::year{9999} / std::chrono::December / 31};

// An outside text as the trace's messages show it, by the clock core's
// quoting (quotedtext.h), and the same in single quotes.
std::string printable(std::string_view text);
std::string quoted(std::string_view text);

// The arguments after the program's name.
std::variant<TraceRequest, TraceRefusal> parseTraceRequest(std::span<char *const> arguments);

}  // namespace clocktrace
