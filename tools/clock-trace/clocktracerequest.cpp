/*
 * Turns the words after the program name into a TraceRequest or a TraceRefusal. parseTraceRequest
 * splits them by the Options table and copies --place. It hands --search and --calendar lines to
 * parseSearch or parseCalendar, refuses their options when left without their mode, and reads the
 * sun, day or ticks form from the operands. parseDate, parseTime and parseCount write into the
 * request only on success and otherwise return the refusal. Each mode ends with a range check, so
 * nothing it asks for runs past 9999-12-31.
 */
#include "clocktracerequest.h"

#include "arguments.h"
#include "hourcalendar.h"
#include "quotedtext.h"
#include "rulersearch.h"

#include <algorithm>
#include <array>
#include <climits>
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

namespace clocktrace {

namespace {

using namespace std::chrono;

// Every option of the trace; one row for a new one (tools/common/arguments.h
// says the rule it follows).
constexpr std::array Options{
    tools::Option{.name = "--day"},
    tools::Option{.name = "--place", .takesValue = true},
    tools::Option{.name = "--sun"},
    // Where the search and the calendar begin.
    tools::Option{.name = "--from", .takesValue = true},
    // The calendar file, its stretch and its rulers.
    tools::Option{.name = "--calendar", .takesValue = true},
    tools::Option{.name = "--days", .takesValue = true},
    tools::Option{.name = "--rulers", .takesValue = true},
    // The ruler search and what narrows it.
    tools::Option{.name = "--search", .takesValue = true},
    tools::Option{.name = "--count", .takesValue = true},
    tools::Option{.name = "--day-hours"},
    tools::Option{.name = "--night-hours"},
    tools::Option{.name = "--weekdays", .takesValue = true},
};

// The weekdays as the day overview abbreviates them, Sunday = 1.
constexpr std::array<std::string_view, 7> WeekdayNames{"So", "Mo", "Di", "Mi", "Do", "Fr", "Sa"};

// all_of holds on an empty range, so the emptiness test keeps an empty text from counting as
// digits.
bool allDigits(std::string_view text)
{
    return !text.empty() && std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// A fixed-width field of a date or time, its leading zeros included.
int fieldValue(std::string_view digits)
{
    // Callers pass at most four digits already checked by allDigits, so the value stays small;
    // "0042" gives 42.
    int value = 0;
    for (const char c : digits)
        value = value * 10 + (c - '0');
    return value;
}

std::optional<TraceRefusal> parseDate(std::string_view text, local_days &date)
{
    // Length and dash positions are checked before any digit test, so every substr stays inside
    // the text; "2024-2-29" has nine characters and is refused at once.
    if (text.size() != 10 || text[4] != '-' || text[7] != '-' || !allDigits(text.substr(0, 4))
        || !allDigits(text.substr(5, 2)) || !allDigits(text.substr(8, 2)))
        return TraceRefusal{"date " + quoted(text) + " is not of the form YYYY-MM-DD"};
    const int y = fieldValue(text.substr(0, 4));
    const auto m = unsigned(fieldValue(text.substr(5, 2)));
    const auto d = unsigned(fieldValue(text.substr(8, 2)));
    // Year 0000 passes the digit test but is refused here; four digits already cap the year at
    // 9999.
    if (y < 1)
        return TraceRefusal{"date " + quoted(text) + " lies before 0001-01-01"};
    const year_month_day ymd{year{y}, month{m}, day{d}};
    // ok() catches month 00 or 13 and days past the month's end: 2023-02-29 is refused, 2024-02-29
    // passes.
    if (!ymd.ok())
        return TraceRefusal{"date " + quoted(text) + " is no day of the calendar"};
    // date is written only after every check, so a refusal leaves the caller's value as it was.
    date = local_days{ymd};
    return std::nullopt;
}

std::optional<TraceRefusal> parseTime(std::string_view text, minutes &time)
{
    if (text.size() != 5 || text[2] != ':' || !allDigits(text.substr(0, 2)) || !allDigits(text.substr(3, 2)))
        return TraceRefusal{"time " + quoted(text) + " is not of the form HH:MM"};
    const int h = fieldValue(text.substr(0, 2)), m = fieldValue(text.substr(3, 2));
    // Both fields are two unsigned digits, so only the upper bounds need testing; "24:00" and
    // "12:60" are refused.
    if (h > 23 || m > 59)
        return TraceRefusal{"time " + quoted(text) + " is no time of day from 00:00 to 23:59"};
    time = hours{h} + minutes{m};
    return std::nullopt;
}

std::optional<TraceRefusal> parseCount(std::string_view name, std::string_view text, int lowest, int &value)
{
    const std::optional<int> number = tools::plainNumber(text);
    // A text plainNumber does not read as an int, or one below lowest, is refused; no bound
    // tighter than INT_MAX applies here.
    if (!number || *number < lowest)
        return TraceRefusal{std::string(name) + " " + quoted(text) + " is not a whole number from "
                            + std::to_string(lowest) + " to " + std::to_string(INT_MAX)};
    value = *number;
    return std::nullopt;
}

// Comma-separated names, each of a known kind, none twice.
template <typename Take>
std::optional<TraceRefusal> parseList(std::string_view option, std::string_view text, Take take)
{
    // at moves from one name to the next; each name runs to the next comma or the end, so an empty
    // name between two commas or after a trailing comma is still handed to take.
    std::size_t at = 0;
    while (true) {
        const std::size_t comma = text.find(',', at);
        const std::string_view name = text.substr(at, comma == std::string_view::npos ? text.npos : comma - at);
        // The walk stops at the first name take refuses; names before it have already been added
        // to the request.
        if (auto refusal = take(name))
            return TraceRefusal{std::string(option) + " " + quoted(text) + ": " + *refusal};
        if (comma == std::string_view::npos)
            return std::nullopt;
        at = comma + 1;
    }
}

// The planets of --search and --rulers, by the table's names.
std::optional<TraceRefusal> parseRulers(std::string_view option, std::string_view text, TraceRequest &request)
{
    return parseList(option, text, [&](std::string_view name) {
        // The name stored and compared for duplicates is the one rulerNamed returns, not the text
        // as given.
        const std::optional<std::string_view> ruler = velmora::rulerNamed(name);
        if (!ruler)
            return std::optional<std::string>(quoted(name) + " is no planet of the hours");
        if (std::find(request.rulers.begin(), request.rulers.end(), *ruler) != request.rulers.end())
            return std::optional<std::string>(quoted(name) + " stands twice");
        request.rulers.emplace_back(*ruler);
        return std::optional<std::string>();
    });
}

std::optional<TraceRefusal> parseSearch(const tools::Arguments &given, TraceRequest &request)
{
    // Problems with which options may go with --search concern the whole line, so they come with
    // the usage text.
    if (auto problem = tools::onlyWith(given, "--search",
                                       {"--place", "--from", "--count", "--day-hours", "--night-hours", "--weekdays"},
                                       printable))
        return TraceRefusal{*problem, true};
    if (!given.operands.empty())
        return TraceRefusal{
            "--search takes no arguments besides its options, got " + std::to_string(given.operands.size()), true};
    if (given.has("--day-hours") && given.has("--night-hours"))
        return TraceRefusal{"'--day-hours' has no effect with '--night-hours'", true};
    request.mode = TraceRequest::Mode::Search;
    // The default of 20 hours is set before --count is read, so a given --count overrides it.
    request.count = 20;
    if (auto refusal = parseRulers("--search", given.value("--search"), request))
        return refusal;
    if (given.has("--weekdays"))
        if (auto refusal = parseList("--weekdays", given.value("--weekdays"), [&](std::string_view name) {
                const auto found = std::find(WeekdayNames.begin(), WeekdayNames.end(), name);
                if (found == WeekdayNames.end())
                    return std::optional<std::string>(quoted(name) + " is none of So,Mo,Di,Mi,Do,Fr,Sa");
                // The bit index is the name's position, Sunday at bit 0, so "Mo,Fr" gives bits 1
                // and 5, value 34; a repeated name is caught by testing its bit.
                const unsigned bit = 1u << (found - WeekdayNames.begin());
                if (request.weekdays & bit)
                    return std::optional<std::string>(quoted(name) + " stands twice");
                request.weekdays |= bit;
                return std::optional<std::string>();
            }))
            return refusal;
    // 0 keeps every hour, 1 hours 1-12, 2 hours 13-24; both flags together were refused above.
    request.hoursOfDay = given.has("--day-hours") ? 1 : given.has("--night-hours") ? 2 : 0;
    if (given.has("--count"))
        if (auto refusal = parseCount("--count", given.value("--count"), 1, request.count))
            return refusal;
    if (given.has("--from")) {
        request.from = true;
        if (auto refusal = parseDate(given.value("--from"), request.date))
            return refusal;
        // The planetary day beginning on LastDay ends on the following date, past 9999, so the
        // search must start before it.
        if (request.date >= LastDay)
            return TraceRefusal{"--from " + quoted(given.value("--from")) + ": no planetary day begins after it"};
    }
    return std::nullopt;
}

std::optional<TraceRefusal> parseCalendar(const tools::Arguments &given, TraceRequest &request)
{
    if (auto problem = tools::onlyWith(given, "--calendar", {"--place", "--from", "--days", "--rulers"}, printable))
        return TraceRefusal{*problem, true};
    if (!given.operands.empty())
        return TraceRefusal{
            "--calendar takes no arguments besides its options, got " + std::to_string(given.operands.size()), true};
    request.mode = TraceRequest::Mode::Calendar;
    request.calendarPath = std::string(given.value("--calendar"));
    // An empty file name is refused as a bad value, without the usage text.
    if (request.calendarPath.empty())
        return TraceRefusal{"--calendar needs the name of a file"};
    // Here count holds the number of dates, defaulting to DefaultCalendarDays and bounded above by
    // MostCalendarDays.
    request.count = velmora::DefaultCalendarDays;
    if (given.has("--days")) {
        const std::optional<int> days = tools::plainNumber(given.value("--days"));
        if (!days || *days < 1 || *days > velmora::MostCalendarDays)
            return TraceRefusal{"--days " + quoted(given.value("--days")) + " is not a whole number from 1 to "
                                + std::to_string(velmora::MostCalendarDays)};
        request.count = *days;
    }
    if (given.has("--from")) {
        request.from = true;
        if (auto refusal = parseDate(given.value("--from"), request.date))
            return refusal;
        // The last of count dates lies count - 1 days after --from; with --days 7 that is six days
        // on, and it must not pass LastCalendarDate.
        if (request.date + days{request.count - 1} > velmora::LastCalendarDate)
            return TraceRefusal{"--from " + quoted(given.value("--from"))
                                + ": the calendar's last planetary day would begin after 9999-12-30"};
    }
    if (given.has("--rulers"))
        if (auto refusal = parseRulers("--rulers", given.value("--rulers"), request))
            return refusal;
    return std::nullopt;
}

}  // namespace

std::string printable(std::string_view text)
{
    return velmora::printableText(text);
}

std::string quoted(std::string_view text)
{
    return tools::quoted(text, printable);
}

std::variant<TraceRequest, TraceRefusal> parseTraceRequest(std::span<char *const> arguments)
{
    tools::Arguments given;
    // Failures to split the line concern the whole command line and come with the usage text.
    if (auto problem = tools::splitArguments(arguments, Options, given, printable))
        return TraceRefusal{*problem, true};
    const std::vector<std::string_view> &operands = given.operands;
    TraceRequest request;
    if (given.has("--place"))
        request.place = std::string(given.value("--place"));
    // --search is tested before --calendar, so a line with both goes to parseSearch.
    if (given.has("--search")) {
        if (auto refusal = parseSearch(given, request))
            return *refusal;
        return request;
    }
    if (given.has("--calendar")) {
        if (auto refusal = parseCalendar(given, request))
            return *refusal;
        return request;
    }
    // With the search and calendar modes ruled out, any of their options still present is refused
    // rather than ignored.
    if (given.has("--from"))
        return TraceRefusal{"'--from' has no effect without '--search' or '--calendar'", true};
    for (const std::string_view option : {"--count", "--day-hours", "--night-hours", "--weekdays"})
        if (given.has(option))
            return TraceRefusal{quoted(option) + " has no effect without '--search'", true};
    for (const std::string_view option : {"--days", "--rulers"})
        if (given.has(option))
            return TraceRefusal{quoted(option) + " has no effect without '--calendar'", true};
    if (given.has("--sun")) {
        if (auto problem = tools::onlyWith(given, "--sun", {"--place"}, printable))
            return TraceRefusal{*problem, true};
        // Sun times need a place; main dereferences the place unconditionally in Sun mode.
        if (!request.place)
            return TraceRefusal{"--sun needs --place", true};
        if (operands.size() < 1 || operands.size() > 2)
            return TraceRefusal{"--sun takes a date and at most a count of days, got " + std::to_string(operands.size())
                                    + " arguments",
                                true};
        request.mode = TraceRequest::Mode::Sun;
        if (auto refusal = parseDate(operands[0], request.date))
            return *refusal;
        if (operands.size() == 2)
            if (auto refusal = parseCount("DAYS", operands[1], 1, request.count))
                return *refusal;
        // The days from date to LastDay must cover count - 1 further dates: from 9999-12-30 the
        // room is 1, so DAYS 2 passes and DAYS 3 is refused.
        if (std::int64_t((LastDay - request.date).count()) < std::int64_t(request.count) - 1)
            return TraceRefusal{"DAYS runs past 9999-12-31"};
        return request;
    }
    if (given.has("--day")) {
        if (operands.size() != 1)
            return TraceRefusal{"--day takes one date, got " + std::to_string(operands.size()) + " arguments", true};
        request.mode = TraceRequest::Mode::Day;
        if (auto refusal = parseDate(operands[0], request.date))
            return *refusal;
        // The day ends at the next sunrise, on the following date.
        if (request.date >= LastDay)
            return TraceRefusal{"date " + quoted(operands[0]) + ": its planetary day runs past 9999-12-31"};
        return request;
    }
    // Ticks form: date, time, an optional COUNT that may be 0 and so give no ticks, and a STEP of
    // at least one minute.
    if (operands.size() < 2 || operands.size() > 4)
        return TraceRefusal{"expected 2 to 4 arguments, got " + std::to_string(operands.size()), true};
    if (auto refusal = parseDate(operands[0], request.date))
        return *refusal;
    if (auto refusal = parseTime(operands[1], request.time))
        return *refusal;
    if (operands.size() > 2)
        if (auto refusal = parseCount("COUNT", operands[2], 0, request.count))
            return *refusal;
    if (operands.size() > 3)
        if (auto refusal = parseCount("STEP", operands[3], 1, request.step))
            return *refusal;

    // Calendar arithmetic only: the wall clock's own time line, no time zone.
    const local_time<minutes> start = request.date + request.time;
    // From 9999-12-31 23:00, room is 59 minutes.
    const std::int64_t room = (LastDay + 23h + 59min - start).count();  // minutes to the last one of 9999
    // Comparing count - 1 with room / step avoids multiplying count by step, which could overflow
    // int. With room 59 and step 10, 59 / 10 = 5, so COUNT 6 passes with its last tick at 23:50
    // and COUNT 7 is refused. A COUNT of 0 or 1 needs no room and skips the test.
    if (request.count > 1 && std::int64_t(request.count - 1) > room / request.step)
        return TraceRefusal{"COUNT × STEP runs past 9999-12-31"};
    return request;
}

}  // namespace clocktrace
