// clock-trace YYYY-MM-DD HH:MM [COUNT [STEP]]
// clock-trace --day YYYY-MM-DD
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
// starts back) has two lines.

#include <algorithm>
#include <array>
#include <chrono>
#include <climits>
#include <cstdint>
#include <cstdio>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "clockfields.h"
#include "dayoverview.h"
#include "arguments.h"
#include "standardstreams.h"

namespace {

using namespace std::chrono;

constexpr std::string_view Usage = "usage: clock-trace YYYY-MM-DD HH:MM [COUNT [STEP]]\n"
                                   "       clock-trace --day YYYY-MM-DD\n";
constexpr local_days LastDay{year{9999} / December / 31};

bool allDigits(std::string_view text)
{
    return !text.empty() && std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// A fixed-width field of a date or time, its leading zeros included.
int fieldValue(std::string_view digits)
{
    int value = 0;
    for (const char c : digits)
        value = value * 10 + (c - '0');
    return value;
}

struct Rejection {
    std::string message;  // names the argument and says why
};

int reject(const Rejection &rejection, bool withUsage = false)
{
    std::fprintf(stderr, "clock-trace: %s\n", rejection.message.c_str());
    if (withUsage)
        std::fputs(Usage.data(), stderr);
    return tools::UsageStatus;
}

using tools::quoted;

std::optional<Rejection> parseDate(std::string_view text, local_days &date)
{
    if (text.size() != 10 || text[4] != '-' || text[7] != '-' || !allDigits(text.substr(0, 4))
        || !allDigits(text.substr(5, 2)) || !allDigits(text.substr(8, 2)))
        return Rejection{"date " + quoted(text) + " is not of the form YYYY-MM-DD"};
    const int y = fieldValue(text.substr(0, 4));
    const auto m = unsigned(fieldValue(text.substr(5, 2)));
    const auto d = unsigned(fieldValue(text.substr(8, 2)));
    if (y < 1)
        return Rejection{"date " + quoted(text) + " lies before 0001-01-01"};
    const year_month_day ymd{year{y}, month{m}, day{d}};
    if (!ymd.ok())
        return Rejection{"date " + quoted(text) + " is no day of the calendar"};
    date = local_days{ymd};
    return std::nullopt;
}

std::optional<Rejection> parseTime(std::string_view text, minutes &time)
{
    if (text.size() != 5 || text[2] != ':' || !allDigits(text.substr(0, 2)) || !allDigits(text.substr(3, 2)))
        return Rejection{"time " + quoted(text) + " is not of the form HH:MM"};
    const int h = fieldValue(text.substr(0, 2)), m = fieldValue(text.substr(3, 2));
    if (h > 23 || m > 59)
        return Rejection{"time " + quoted(text) + " is no time of day from 00:00 to 23:59"};
    time = hours{h} + minutes{m};
    return std::nullopt;
}

std::optional<Rejection> parseCount(std::string_view name, std::string_view text, int lowest, int &value)
{
    const std::optional<int> number = tools::plainNumber(text);
    if (!number || *number < lowest)
        return Rejection{std::string(name) + " " + quoted(text) + " is not a whole number from "
                         + std::to_string(lowest) + " to " + std::to_string(INT_MAX)};
    value = *number;
    return std::nullopt;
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

int traceDay(std::string_view dateArgument)
{
    local_days date{};
    if (auto rejection = parseDate(dateArgument, date))
        return reject(*rejection);
    // The day ends at the next sunrise, on the following date.
    if (date >= LastDay)
        return reject({"date " + quoted(dateArgument) + ": its planetary day runs past 9999-12-31"});
    const year_month_day ymd{date};
    const velmora::DayOverview day =
        velmora::dayOverviewOf(int(ymd.year()), int(unsigned(ymd.month())), int(unsigned(ymd.day())));
    if (day.hours.empty()) {
        std::fprintf(stderr, "clock-trace: the clock has no planetary day for %s\n", quoted(dateArgument).c_str());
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
    std::sort(lines.begin(), lines.end(), [](const Line &a, const Line &b) { return a.stretch.begins < b.stretch.begins; });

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

// Every option of the trace; one row for a new one (tools/common/arguments.h
// says the rule it follows).
constexpr std::array Options{
    tools::Option{.name = "--day"},
};

} // namespace

int main(int argc, char **argv)
{
    tools::Arguments given;
    if (auto problem = tools::splitArguments(std::span(argv + 1, argc - 1), Options, given))
        return reject({*problem}, true);
    const std::vector<std::string_view> &operands = given.operands;
    if (given.has("--day")) {
        if (operands.size() != 1)
            return reject({"--day takes one date, got " + std::to_string(operands.size()) + " arguments"}, true);
        return traceDay(operands[0]);
    }
    if (operands.size() < 2 || operands.size() > 4)
        return reject({"expected 2 to 4 arguments, got " + std::to_string(operands.size())}, true);
    local_days date{};
    minutes time{};
    int count = 1, step = 1;
    if (auto rejection = parseDate(operands[0], date))
        return reject(*rejection);
    if (auto rejection = parseTime(operands[1], time))
        return reject(*rejection);
    if (operands.size() > 2)
        if (auto rejection = parseCount("COUNT", operands[2], 0, count))
            return reject(*rejection);
    if (operands.size() > 3)
        if (auto rejection = parseCount("STEP", operands[3], 1, step))
            return reject(*rejection);

    // Calendar arithmetic only: the wall clock's own time line, no time zone.
    const local_time<minutes> start = date + time;
    const std::int64_t room = (LastDay + 23h + 59min - start).count();  // minutes to the last one of 9999
    if (count > 1 && std::int64_t(count - 1) > room / step)
        return reject({"COUNT × STEP runs past 9999-12-31"});

    const std::vector<std::size_t> columns = tracedFields();
    velmora::FieldValues shown = velmora::openingValues();
    std::string line;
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
