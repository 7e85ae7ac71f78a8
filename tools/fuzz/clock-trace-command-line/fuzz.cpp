// clock-trace's command line, read by the function the trace calls: it gives
// either a request the trace can run through, its ticks, its planetary day,
// its dates of sun times, its search and its calendar within the years 0001
// to 9999, or a refusal whose
// message a terminal shows as it stands, in the order it is written. A request written back as a command
// line reads as the same request. (The place it names is read by the place
// text's own function, fuzzed on its own.)

#include "clocktracerequest.h"
#include "fuzzing.h"
#include "hourcalendar.h"
#include "rulersearch.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <set>
#include <variant>

namespace {

using namespace std::chrono;
using clocktrace::TraceRequest;

// Renders every field of a request on one line as a failed property's detail; the mode's name is
// picked in the order of the checks, and any mode not matched before is shown as ticks.
std::string describe(const TraceRequest &request)
{
    const year_month_day ymd{request.date};
    char text[96];
    const char *mode = request.mode == TraceRequest::Mode::Day        ? "day"
                       : request.mode == TraceRequest::Mode::Sun      ? "sun"
                       : request.mode == TraceRequest::Mode::Search   ? "search"
                       : request.mode == TraceRequest::Mode::Calendar ? "calendar"
                                                                      : "ticks";
    // snprintf cuts this part at 96 bytes rather than overflowing; the place, rulers and file are
    // appended after it, uncut.
    std::snprintf(text, sizeof text, "%s %04d-%02u-%02u %lld min, count %d, step %d min", mode, int(ymd.year()),
                  unsigned(ymd.month()), unsigned(ymd.day()), static_cast<long long>(request.time.count()),
                  request.count, request.step);
    std::string rulers;
    for (const std::string &ruler : request.rulers)
        rulers += " " + ruler;
    return text + (request.place ? ", place " + *request.place : std::string()) + (request.from ? ", from" : "")
           + ", rulers" + rulers + ", half " + std::to_string(request.hoursOfDay) + ", weekdays "
           + std::to_string(request.weekdays) + ", file " + request.calendarPath;
}

// Names with commas between them and none before the first: {"a", "b"} gives "a,b", and an empty
// list gives "".
std::string joined(const std::vector<std::string> &names)
{
    std::string list;
    for (const std::string &name : names)
        list += (list.empty() ? "" : ",") + name;
    return list;
}

// The command line that asks for the request, in the trace's own notation.
std::vector<std::string> writtenBack(const TraceRequest &request)
{
    const year_month_day ymd{request.date};
    char date[16], time[16];
    std::snprintf(date, sizeof date, "%04d-%02u-%02u", int(ymd.year()), unsigned(ymd.month()), unsigned(ymd.day()));
    // Splits the minute count into hours and minutes: 605 minutes gives "10:05".
    std::snprintf(time, sizeof time, "%02d:%02d", int(request.time.count() / 60), int(request.time.count() % 60));
    std::vector<std::string> line{"clock-trace"};
    // --place comes first, before the arguments of whichever mode follows.
    if (request.place)
        line.insert(line.end(), {"--place", *request.place});
    switch (request.mode) {
    case TraceRequest::Mode::Day:
        line.insert(line.end(), {"--day", date});
        break;
    case TraceRequest::Mode::Sun:
        line.insert(line.end(), {"--sun", date, std::to_string(request.count)});
        break;
    // Ticks take no option: the date, time, count and step stand as bare operands.
    case TraceRequest::Mode::Ticks:
        line.insert(line.end(), {date, time, std::to_string(request.count), std::to_string(request.step)});
        break;
    case TraceRequest::Mode::Search: {
        line.insert(line.end(), {"--search", joined(request.rulers), "--count", std::to_string(request.count)});
        // A hoursOfDay of 0 writes nothing, 1 writes --day-hours and any other value
        // --night-hours; the checks below bound it to 0..2 before the round trip.
        if (request.hoursOfDay)
            line.emplace_back(request.hoursOfDay == 1 ? "--day-hours" : "--night-hours");
        // Bit 0 of weekdays is "So" and bit 6 is "Sa"; weekdays 5 (bits 0 and 2) writes "So,Di".
        // Bits from 7 up are never written, so the checks require weekdays < 1 << 7.
        constexpr const char *Weekdays[] = {"So", "Mo", "Di", "Mi", "Do", "Fr", "Sa"};
        std::vector<std::string> weekdays;
        for (int day = 0; day < 7; ++day)
            if (request.weekdays & (1u << day))
                weekdays.emplace_back(Weekdays[day]);
        if (!weekdays.empty())
            line.insert(line.end(), {"--weekdays", joined(weekdays)});
        break;
    }
    case TraceRequest::Mode::Calendar:
        line.insert(line.end(), {"--calendar", request.calendarPath, "--days", std::to_string(request.count)});
        if (!request.rulers.empty())
            line.insert(line.end(), {"--rulers", joined(request.rulers)});
        break;
    }
    // Search and calendar write their date only here, so without from the date is not carried
    // back; the round-trip check allows for this.
    if (request.from)
        line.insert(line.end(), {"--from", date});
    return line;
}

// The pointers from argvOf point into the strings of arguments, which outlive the call; +1 and
// size - 1 skip the program's name, as main passes argv + 1.
std::variant<TraceRequest, clocktrace::TraceRefusal> parsed(const std::vector<std::string> &arguments)
{
    std::vector<const char *> argv = fuzzing::argvOf(arguments);
    return clocktrace::parseTraceRequest(std::span(const_cast<char *const *>(argv.data()) + 1, arguments.size() - 1));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    // argumentsOf cuts the input at its zero bytes into arguments after "clock-trace".
    const auto result = parsed(fuzzing::argumentsOf("clock-trace", data, size));
    if (const auto *refusal = std::get_if<clocktrace::TraceRefusal>(&result)) {
        FUZZ_REQUIRE(!refusal->message.empty() && fuzzing::terminalSafe(refusal->message)
                         && fuzzing::keepsItsOrder(refusal->message),
                     refusal->message);
        return 0;
    }
    const TraceRequest &request = std::get<TraceRequest>(result);
    const std::string said = describe(request);
    // Every request's date must lie between 0001-01-01 and the trace's LastDay.
    constexpr local_days FirstDay{year{1} / January / 1};
    FUZZ_REQUIRE(request.date >= FirstDay && request.date <= clocktrace::LastDay, said);
    if (request.mode == TraceRequest::Mode::Day) {
        // Its planetary day ends on the next date, which must be in the calendar too.
        FUZZ_REQUIRE(request.date < clocktrace::LastDay, said);
    } else if (request.mode == TraceRequest::Mode::Search || request.mode == TraceRequest::Mode::Calendar) {
        // Named planets of the table, each once; a search needs one.
        const std::set<std::string> distinct(request.rulers.begin(), request.rulers.end());
        // A duplicate ruler makes the set smaller than the list.
        FUZZ_REQUIRE(distinct.size() == request.rulers.size(), said);
        // Each ruler must come back unchanged from velmora::rulerNamed, so it is spelled as the
        // table spells it.
        FUZZ_REQUIRE(std::all_of(request.rulers.begin(), request.rulers.end(),
                                 [](const std::string &ruler) { return velmora::rulerNamed(ruler) == ruler; }),
                     said);
        if (request.mode == TraceRequest::Mode::Search) {
            FUZZ_REQUIRE(!request.rulers.empty() && request.count >= 1 && request.hoursOfDay >= 0
                             && request.hoursOfDay <= 2 && request.weekdays < (1u << 7),
                         said);
            // With from, the search needs a date after the given one.
            FUZZ_REQUIRE(!request.from || request.date < clocktrace::LastDay, said);
        } else {
            FUZZ_REQUIRE(!request.calendarPath.empty() && request.count >= 1
                             && request.count <= velmora::MostCalendarDays,
                         said);
            // count days starting at the date end at date + count - 1; with count 1, that is the
            // date itself.
            FUZZ_REQUIRE(!request.from || request.date + days{request.count - 1} <= velmora::LastCalendarDate, said);
        }
    } else if (request.mode == TraceRequest::Mode::Sun) {
        FUZZ_REQUIRE(request.place.has_value() && request.count >= 1, said);
        // A Sun request covers count dates, and its last date must still be in the calendar.
        FUZZ_REQUIRE(request.date + days{request.count - 1} <= clocktrace::LastDay, said);
    } else {
        FUZZ_REQUIRE(request.time >= 0min && request.time < 24h, said);
        // A count of 0 asks for no ticks, so no last tick is checked for it.
        FUZZ_REQUIRE(request.count >= 0 && request.step >= 1, said);
        if (request.count > 0) {
            // With 23:50 and a count of 3 every 10 minutes, the last tick falls at 00:10 on the
            // next date; the int64 keeps count times step from overflowing int.
            const local_time<minutes> last = request.date + request.time
                                             + std::int64_t(request.count - 1) * minutes{request.step};
            FUZZ_REQUIRE(last <= clocktrace::LastDay + 23h + 59min, said);
        }
    }

    const auto again = parsed(writtenBack(request));
    const auto *same = std::get_if<TraceRequest>(&again);
    const bool searchOrCalendar = request.mode == TraceRequest::Mode::Search
                                  || request.mode == TraceRequest::Mode::Calendar;
    // For Day, only mode, place and date are compared; Sun adds count, and Ticks adds time, count
    // and step. When the written-back line is refused, alternative 1 of the variant holds its
    // message.
    FUZZ_REQUIRE(
        same && same->mode == request.mode && same->place == request.place
            && (same->date == request.date || (searchOrCalendar && !request.from))
            && (searchOrCalendar
                    ? same->rulers == request.rulers && same->count == request.count && same->from == request.from
                          && same->hoursOfDay == request.hoursOfDay && same->weekdays == request.weekdays
                          && same->calendarPath == request.calendarPath
                    : (request.mode == TraceRequest::Mode::Day
                       || (request.mode == TraceRequest::Mode::Sun && same->count == request.count)
                       || (same->time == request.time && same->count == request.count && same->step == request.step))),
        said + "; written back: " + (same ? describe(*same) : std::get<1>(again).message));
    return 0;
}
