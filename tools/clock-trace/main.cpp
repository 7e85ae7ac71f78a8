// clock-trace YYYY-MM-DD HH:MM [COUNT [STEP]]
// clock-trace --day YYYY-MM-DD
// clock-trace --place PLACE --sun YYYY-MM-DD [DAYS]
//
// --place PLACE (or --place=PLACE), in every mode, takes the clock to a place
// of its own: LAT,LON,ZONE ("52.52,13.405,Europe/Berlin") or a town of the
// distribution's list. Times are then the place's clock times with their
// offset from UTC ("03:00+02:00"), and the minutes stepped are real minutes,
// so that a trace runs straight across a summer-time switch. --sun prints, for
// DAYS dates from the one given (default 1), the date, sunrise, noon and
// sunset as HH:MM:SS: "-" for an event that does not happen on the date, and a
// fifth column "polar-day" or "polar-night" when neither sunrise nor sunset does,
// or "skipped" for a date the place's clock leaves out.
//
// Runs the clock's ticks for a stretch of wall-clock times, COUNT ticks STEP
// minutes apart, starting from what the window shows when it opens, and prints
// one tab-separated line per tick: the wall-clock date and time, then what the
// fields show, in the columns ClockFields gives them (today PStundeTXT,
// TagesplanetTXT, StundenplanetTXT, FunktionTXT, then the pictures of TPlanet,
// SPlanet, KREIS, ENERGIE, STierkreis, TTierkreis). Every tick lies in the
// years 0001 to 9999, the years the date column can write.
//
// With --day, prints the planetary day that begins at sunrise on the date, as
// the window's day overview lists it: one line per stretch of an hour, in time
// order, with the hour number, the wall-clock date and time it begins and ends
// (the first minute of the next), the hour ruler with its keyword, the organ
// and its function words. An hour the clock returns to at midnight (on the
// four nights a year when the new date's row of the sun table moves the hour
// starts back) has two lines. At a place, the planetary day of a date is the
// one that begins at the sunrise --sun gives for the date, however far the
// place's clock runs from the Sun; a date without one prints the one line
// that says why: polar day or night, a date the place's clock skips, or a
// sunrise that falls on the dates either side.
//
// With --search RULERS (planets, comma-separated: "Jupiter,Venus"), prints the
// next hours of those rulers as the clock shows them, COUNT of them (--count,
// default 20), one line each: the date and weekday the hour begins on, its
// begin time, the date and time it ends, the hour number, the ruler with its
// keyword, the organ and its function words. --day-hours or --night-hours
// keeps hours 1-12 or 13-24, --weekdays So,Mo,... those beginning on these
// weekdays. The search starts at --from DATE's midnight, or now (the machine's
// clock at Olten, the real time at a place), includes the hour then running,
// and looks through some 400 planetary days; in a polar day or night it finds
// nothing there, and prints nothing.
//
// clock-trace [--place PLACE] --calendar FILE [--from YYYY-MM-DD] [--days N] [--rulers LIST]
// writes the planetary hours of N dates (default 7) from the date (default
// today) as an iCalendar file, as velmora --calendar does: every hour, or
// those of the rulers named ("Jupiter,Venus"). Prints nothing; status 1 and a
// German sentence where the file cannot be written.

#include "arguments.h"
#include "calendarfile.h"
#include "clockfields.h"
#include "clocktracerequest.h"
#include "dayoverview.h"
#include "placeclock.h"
#include "rulersearch.h"
#include "standardstreams.h"
#include "systemzones.h"
#include "townlist.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <ctime>
#include <initializer_list>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

namespace {

using namespace std::chrono;

constexpr std::string_view Usage =
    "usage: clock-trace [--place PLACE] YYYY-MM-DD HH:MM [COUNT [STEP]]\n"
    "       clock-trace [--place PLACE] --day YYYY-MM-DD\n"
    "       clock-trace --place PLACE --sun YYYY-MM-DD [DAYS]\n"
    "       clock-trace [--place PLACE] --search RULERS [--from YYYY-MM-DD] [--count N]\n"
    "                   [--day-hours|--night-hours] [--weekdays So,Mo,...]\n"
    "       clock-trace [--place PLACE] --calendar FILE [--from YYYY-MM-DD] [--days N]\n"
    "                   [--rulers Jupiter,Venus]\n"
    "PLACE: LAT,LON,ZONE (52.52,13.405,Europe/Berlin) or a town of the list\n";

int reject(const clocktrace::TraceRefusal &refusal)
{
    std::fprintf(stderr, "clock-trace: %s\n", refusal.message.c_str());
    if (refusal.withUsage)
        std::fputs(Usage.data(), stderr);
    return tools::UsageStatus;
}

// Rows of ClockFields in the order of their trace columns.
std::vector<std::size_t> tracedFields()
{
    std::vector<std::pair<int, std::size_t>> byColumn;
    for (std::size_t i = 0; i < velmora::ClockFields.size(); ++i)
        if (velmora::ClockFields[i].traceColumn > 0)
            byColumn.emplace_back(velmora::ClockFields[i].traceColumn, i);
    std::sort(byColumn.begin(), byColumn.end());
    std::vector<std::size_t> fields;
    for (const auto &[column, field] : byColumn)
        fields.push_back(field);
    return fields;
}

std::string dateAndTime(local_time<minutes> at)
{
    const local_days day = floor<days>(at);
    const year_month_day ymd{day};
    const hh_mm_ss clock{at - day};
    char text[32];
    std::snprintf(text, sizeof text, "%04d-%02u-%02u\t%02d:%02d", int(ymd.year()), unsigned(ymd.month()),
                  unsigned(ymd.day()), int(clock.hours().count()), int(clock.minutes().count()));
    return text;
}

// "+02:00", "-03:00", "+05:45"; seconds where an old offset has them.
std::string offsetText(std::int64_t seconds)
{
    const char sign = seconds < 0 ? '-' : '+';
    const std::int64_t magnitude = seconds < 0 ? -seconds : seconds;
    char text[16];
    if (magnitude % 60)
        std::snprintf(text, sizeof text, "%c%02d:%02d:%02d", sign, int(magnitude / 3600), int(magnitude / 60 % 60),
                      int(magnitude % 60));
    else
        std::snprintf(text, sizeof text, "%c%02d:%02d", sign, int(magnitude / 3600), int(magnitude / 60 % 60));
    return text;
}

// The place's date and time of a real minute, tab-separated, the time with its offset.
std::string placeDateAndTime(const velmora::PlaceClock &clock, sys_time<minutes> minute)
{
    const std::int64_t at = duration_cast<seconds>(minute.time_since_epoch()).count();
    return dateAndTime(floor<minutes>(clock.localTimeOf(at))) + offsetText(clock.offsetSeconds(double(at)));
}

bool writeLine(const std::string &line)
{
    return std::fwrite(line.data(), 1, line.size(), stdout) == line.size();
}

// The first field and the others after it, tab-separated, as one line.
bool writeFields(std::string line, std::initializer_list<std::string_view> others)
{
    for (const std::string_view field : others) {
        line += '\t';
        line += field;
    }
    line += '\n';
    return writeLine(line);
}

std::optional<clocktrace::TraceRefusal> parsePlace(std::string_view text, std::optional<velmora::PlaceClock> &clock)
{
    // The town list only where the text names a town: reading it takes a while.
    const std::span<const velmora::Town> towns = velmora::namesATown(text)
                                                     ? std::span<const velmora::Town>(velmora::systemTowns())
                                                     : std::span<const velmora::Town>();
    velmora::PlaceOrProblem parsed = velmora::parsePlace(text, velmora::SystemZones(), towns);
    if (const auto *problem = std::get_if<std::string>(&parsed))
        // The sentence quotes what it names already; quoted again, its escapes would double.
        return clocktrace::TraceRefusal{"place " + clocktrace::quoted(text) + ": " + *problem};
    clock.emplace(std::get<velmora::Place>(std::move(parsed)));
    return std::nullopt;
}

int traceDayAt(const velmora::PlaceClock &clock, local_days date)
{
    const velmora::DayOverview day = clock.dayOverviewOf(date);
    if (day.hours.empty()) {
        writeLine(std::string(day.polar.empty() ? day.noDayBegins : day.polar) + '\n');
        return tools::standardOutputComplete("clock-trace") ? 0 : 1;
    }
    for (const velmora::HourOfDay &hour : day.hours) {
        const velmora::HourStretch &stretch = hour.stretches.front();
        const std::string begins = placeDateAndTime(clock, stretch.beginsUtc);
        const std::string ends = placeDateAndTime(clock, stretch.endsUtc);
        if (!writeFields(std::to_string(hour.hour), {begins, ends, hour.rulerText, hour.organ, hour.words}))
            break;
    }
    return tools::standardOutputComplete("clock-trace") ? 0 : 1;
}

int traceSun(const velmora::PlaceClock &clock, local_days first, int count)
{
    auto clockText = [&](const std::optional<double> &instant) {
        if (!instant)
            return std::string("-");
        const local_seconds at = clock.localTimeOf(std::int64_t(std::floor(*instant)));
        const hh_mm_ss time{at - floor<days>(at)};
        char text[16];
        std::snprintf(text, sizeof text, "%02d:%02d:%02d", int(time.hours().count()), int(time.minutes().count()),
                      int(time.seconds().count()));
        return std::string(text);
    };
    for (int i = 0; i < count; ++i) {
        const local_days date = first + days{i};
        const velmora::SunTimesOfDate sun = clock.sunTimesOn(date);
        const year_month_day ymd{date};
        char dateText[16];
        std::snprintf(dateText, sizeof dateText, "%04d-%02u-%02u", int(ymd.year()), unsigned(ymd.month()),
                      unsigned(ymd.day()));
        std::string line = std::string(dateText) + '\t' + clockText(sun.sunrise) + '\t' + clockText(sun.noon) + '\t'
                           + clockText(sun.sunset);
        if (sun.skipped)
            line += "\tskipped";
        else if (sun.polar != velmora::Polar::None)
            line += sun.polar == velmora::Polar::Day ? "\tpolar-day" : "\tpolar-night";
        line += '\n';
        if (!writeLine(line))
            break;
    }
    return tools::standardOutputComplete("clock-trace") ? 0 : 1;
}

int traceDay(local_days date)
{
    const year_month_day ymd{date};
    const velmora::DayOverview day = velmora::dayOverviewOf(int(ymd.year()), int(unsigned(ymd.month())),
                                                            int(unsigned(ymd.day())));
    if (day.hours.empty()) {
        std::fprintf(stderr, "clock-trace: the clock has no planetary day for %s\n",
                     clocktrace::quoted(dateAndTime(date).substr(0, 10)).c_str());
        return 1;
    }

    struct Line {
        const velmora::HourOfDay *hour;
        velmora::HourStretch stretch;
    };
    std::vector<Line> lines;
    for (const velmora::HourOfDay &hour : day.hours)
        for (const velmora::HourStretch &stretch : hour.stretches)
            lines.push_back({&hour, stretch});
    std::sort(lines.begin(), lines.end(),
              [](const Line &a, const Line &b) { return a.stretch.begins < b.stretch.begins; });

    std::string text;
    for (const Line &line : lines) {
        const std::string begins = dateAndTime(line.stretch.begins), ends = dateAndTime(line.stretch.ends);
        text = std::to_string(line.hour->hour);
        for (const std::string_view column :
             {std::string_view(begins), std::string_view(ends), std::string_view(line.hour->rulerText),
              line.hour->organ, line.hour->words}) {
            text += '\t';
            text += column;
        }
        text += '\n';
        if (std::fwrite(text.data(), 1, text.size(), stdout) != text.size())
            break;
    }
    return tools::standardOutputComplete("clock-trace") ? 0 : 1;
}

int traceSearch(const clocktrace::TraceRequest &request, const std::optional<velmora::PlaceClock> &place)
{
    constexpr std::array<const char *, 7> WeekdayNames{"So", "Mo", "Di", "Mi", "Do", "Fr", "Sa"};
    const velmora::RulerSearch search{.rulers = request.rulers,
                                      .hours = velmora::HoursOfDay(request.hoursOfDay),
                                      .weekdays = request.weekdays,
                                      .count = request.count};
    std::vector<velmora::FoundHour> found;
    if (place) {
        sys_time<minutes> from = floor<minutes>(system_clock::now());
        if (request.from) {
            // Midnight, or the first minute after it where the clock skips it.
            std::optional<std::int64_t> at;
            for (int hour = 0; !at && hour < 24; ++hour)
                at = place->instantOf(local_seconds{request.date.time_since_epoch()} + hours{hour});
            if (at)
                from = sys_time<minutes>{duration_cast<minutes>(seconds{*at})};
        }
        found = velmora::findHours(*place, search, from);
    } else {
        velmora::WallTime from = request.date;
        if (!request.from) {
            const std::time_t now = std::time(nullptr);
            std::tm local{};
            localtime_r(&now, &local);
            from = local_days{year{local.tm_year + 1900} / month{unsigned(local.tm_mon + 1)}
                              / day{unsigned(local.tm_mday)}}
                   + hours{local.tm_hour} + minutes{local.tm_min};
        }
        found = velmora::findHours(search, from);
    }
    for (const velmora::FoundHour &hour : found) {
        const std::string begins = place ? placeDateAndTime(*place, hour.beginsUtc) : dateAndTime(hour.begins);
        const std::string ends = place ? placeDateAndTime(*place, hour.endsUtc) : dateAndTime(hour.ends);
        const std::string hourNumber = std::to_string(hour.hour);
        if (!writeFields(begins.substr(0, 10), {WeekdayNames[std::size_t(hour.weekday - 1)], begins.substr(11), ends,
                                                hourNumber, hour.rulerText, hour.organ, hour.words}))
            break;
    }
    return tools::standardOutputComplete("clock-trace") ? 0 : 1;
}

}  // namespace

int main(int argc, char **argv)
{
    const auto parsed = clocktrace::parseTraceRequest(std::span(argv + 1, argc - 1));
    if (const auto *refusal = std::get_if<clocktrace::TraceRefusal>(&parsed))
        return reject(*refusal);
    const clocktrace::TraceRequest &request = std::get<clocktrace::TraceRequest>(parsed);
    std::optional<velmora::PlaceClock> place;
    if (request.place)
        if (auto refusal = parsePlace(*request.place, place))
            return reject(*refusal);
    if (request.mode == clocktrace::TraceRequest::Mode::Search)
        return traceSearch(request, place);
    if (request.mode == clocktrace::TraceRequest::Mode::Calendar) {
        velmora::CalendarOrder order{.path = QString::fromLocal8Bit(request.calendarPath),
                                     .from = std::nullopt,
                                     .days = request.count,
                                     .rulers = {}};
        for (const std::string &ruler : request.rulers)
            order.rulers.emplace_back(*velmora::rulerNamed(ruler));
        if (request.from)
            order.from = request.date;
        const auto now = floor<seconds>(system_clock::now());
        if (const QString problem = velmora::exportCalendar(order, place ? std::optional(place->place()) : std::nullopt,
                                                            now);
            !problem.isEmpty()) {
            std::fprintf(stderr, "clock-trace: %s\n", problem.toUtf8().constData());
            return 1;
        }
        return 0;
    }
    if (request.mode == clocktrace::TraceRequest::Mode::Sun)
        return traceSun(*place, request.date, request.count);
    if (request.mode == clocktrace::TraceRequest::Mode::Day)
        return place ? traceDayAt(*place, request.date) : traceDay(request.date);

    const int count = request.count, step = request.step;
    const local_time<minutes> start = request.date + request.time;
    const std::vector<std::size_t> columns = tracedFields();
    velmora::FieldValues shown = velmora::openingValues();
    std::string line;
    if (place) {
        const std::optional<std::int64_t> first = place->instantOf(start);
        if (!first)
            return reject({"time " + dateAndTime(start).replace(10, 1, " ")
                           + " does not happen at the place: its clock skips it"});
        const sys_time<minutes> firstMinute{duration_cast<minutes>(seconds{*first})};
        for (int i = 0; i < count; ++i) {
            const sys_time<minutes> at = firstMinute + std::int64_t(i) * minutes{step};
            const std::string when = placeDateAndTime(*place, at);
            shown = velmora::shownAfter(place->tick(at, when.substr(0, 10)), std::move(shown));
            line = when;
            for (const std::size_t field : columns) {
                line += '\t';
                line += shown[field];
            }
            line += '\n';
            if (!writeLine(line))
                break;  // lost output: no use computing the rest
        }
        return tools::standardOutputComplete("clock-trace") ? 0 : 1;
    }
    for (int i = 0; i < count; ++i) {
        const local_time<minutes> at = start + std::int64_t(i) * minutes{step};
        const local_days dayStart = floor<days>(at);
        const year_month_day ymd{dayStart};
        const hh_mm_ss clock{at - dayStart};
        char dateText[16];
        std::snprintf(dateText, sizeof dateText, "%04d-%02u-%02u", int(ymd.year()), unsigned(ymd.month()),
                      unsigned(ymd.day()));
        const velmora::ClockReading reading{
            .year = int(ymd.year()),
            .month = int(unsigned(ymd.month())),
            .dayOfMonth = int(unsigned(ymd.day())),
            .weekday = int(weekday{dayStart}.c_encoding()) + 1,  // Sunday = 1
            .hour = int(clock.hours().count()),
            .minute = int(clock.minutes().count()),
            .date = dateText,
        };
        shown = velmora::shownAfter(velmora::tick(reading), std::move(shown));

        char clockText[8];
        std::snprintf(clockText, sizeof clockText, "%02d:%02d", reading.hour, reading.minute);
        line = reading.date;
        line += '\t';
        line += clockText;
        for (const std::size_t field : columns) {
            line += '\t';
            line += shown[field];
        }
        line += '\n';
        if (std::fwrite(line.data(), 1, line.size(), stdout) != line.size())
            break;  // lost output: no use computing the rest
    }
    return tools::standardOutputComplete("clock-trace") ? 0 : 1;
}
