// clock-trace YYYY-MM-DD HH:MM [COUNT [STEP]]
//
// Runs the clock's ticks for a stretch of wall-clock times, COUNT ticks STEP
// minutes apart, starting from what the window shows when it opens, and prints
// one tab-separated line per tick: the wall-clock date and time, then what the
// fields show, in the columns ClockFields gives them (today PStundeTXT,
// TagesplanetTXT, StundenplanetTXT, FunktionTXT, then the pictures of TPlanet,
// SPlanet, KREIS, ENERGIE, STierkreis, TTierkreis). Every tick lies in the
// years 0001 to 9999, the years the date column can write.

#include <algorithm>
#include <charconv>
#include <chrono>
#include <climits>
#include <cstdint>
#include <cstdio>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "clockfields.h"
#include "standardstreams.h"

namespace {

using namespace std::chrono;

constexpr std::string_view Usage = "usage: clock-trace YYYY-MM-DD HH:MM [COUNT [STEP]]\n";
constexpr local_days LastDay{year{9999} / December / 31};

bool allDigits(std::string_view text)
{
    return !text.empty() && std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// Digits only: no sign, no blanks. None when the number does not fit an int.
std::optional<int> wholeNumber(std::string_view text)
{
    int value;
    if (!allDigits(text))
        return std::nullopt;
    const auto [end, err] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (err != std::errc() || end != text.data() + text.size())
        return std::nullopt;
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
    return 2;
}

std::string quoted(std::string_view argument) { return "'" + tools::printable(argument) + "'"; }

std::optional<Rejection> parseDate(std::string_view text, local_days &date)
{
    if (text.size() != 10 || text[4] != '-' || text[7] != '-' || !allDigits(text.substr(0, 4))
        || !allDigits(text.substr(5, 2)) || !allDigits(text.substr(8, 2)))
        return Rejection{"date " + quoted(text) + " is not of the form YYYY-MM-DD"};
    const int y = *wholeNumber(text.substr(0, 4));
    const auto m = unsigned(*wholeNumber(text.substr(5, 2)));
    const auto d = unsigned(*wholeNumber(text.substr(8, 2)));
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
    const int h = *wholeNumber(text.substr(0, 2)), m = *wholeNumber(text.substr(3, 2));
    if (h > 23 || m > 59)
        return Rejection{"time " + quoted(text) + " is no time of day from 00:00 to 23:59"};
    time = hours{h} + minutes{m};
    return std::nullopt;
}

std::optional<Rejection> parseCount(std::string_view name, std::string_view text, int lowest, int &value)
{
    const std::optional<int> number = wholeNumber(text);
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

} // namespace

int main(int argc, char **argv)
{
    if (argc < 3 || argc > 5)
        return reject({"expected 2 to 4 arguments, got " + std::to_string(argc - 1)}, true);
    local_days date{};
    minutes time{};
    int count = 1, step = 1;
    if (auto rejection = parseDate(argv[1], date))
        return reject(*rejection);
    if (auto rejection = parseTime(argv[2], time))
        return reject(*rejection);
    if (argc > 3)
        if (auto rejection = parseCount("COUNT", argv[3], 0, count))
            return reject(*rejection);
    if (argc > 4)
        if (auto rejection = parseCount("STEP", argv[4], 1, step))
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
