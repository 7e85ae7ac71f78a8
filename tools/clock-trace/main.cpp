// clock-trace YYYY-MM-DD HH:MM [COUNT [STEP_MINUTES]]
//
// Runs the clock's ticks for a stretch of local times, starting from what the
// window shows when it opens, and prints one tab-separated line per tick: date,
// time, then what the fields show, in the columns ClockFields gives them (today
// PStundeTXT, TagesplanetTXT, StundenplanetTXT, FunktionTXT, then the pictures
// of TPlanet, SPlanet, KREIS, ENERGIE, STierkreis, TTierkreis).

#include <algorithm>
#include <charconv>
#include <chrono>
#include <cstdio>
#include <iostream>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "clockfields.h"

namespace {

using namespace std::chrono;

bool parseInt(std::string_view text, int &value)
{
    if (text.empty())
        return false;
    const auto [end, err] = std::from_chars(text.data(), text.data() + text.size(), value);
    return err == std::errc() && end == text.data() + text.size();
}

bool parseDate(std::string_view text, year_month_day &date)
{
    int y, m, d;
    if (text.size() != 10 || text[4] != '-' || text[7] != '-'
        || !parseInt(text.substr(0, 4), y) || !parseInt(text.substr(5, 2), m) || !parseInt(text.substr(8, 2), d))
        return false;
    date = year{y} / month{unsigned(m)} / day{unsigned(d)};
    return date.ok();
}

bool parseTime(std::string_view text, minutes &time)
{
    int h, m;
    if (text.size() != 5 || text[2] != ':' || !parseInt(text.substr(0, 2), h) || !parseInt(text.substr(3, 2), m)
        || h < 0 || h > 23 || m < 0 || m > 59)
        return false;
    time = hours{h} + minutes{m};
    return true;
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

int usage()
{
    std::fprintf(stderr, "usage: clock-trace YYYY-MM-DD HH:MM [COUNT [STEP_MINUTES]]\n");
    return 2;
}

} // namespace

int main(int argc, char **argv)
{
    if (argc < 3 || argc > 5)
        return usage();
    year_month_day date;
    minutes time;
    int count = 1, step = 1;
    if (!parseDate(argv[1], date) || !parseTime(argv[2], time))
        return usage();
    if (argc > 3 && (!parseInt(argv[3], count) || count < 0))
        return usage();
    if (argc > 4 && (!parseInt(argv[4], step) || step < 1))
        return usage();

    const std::vector<std::size_t> columns = tracedFields();
    velmora::FieldValues shown = velmora::openingValues();
    // Calendar arithmetic only; no time zone is involved.
    sys_time<minutes> at = sys_days{date} + time;
    std::string line;
    for (int i = 0; i < count; ++i, at += minutes{step}) {
        const sys_days dayStart = floor<days>(at);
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
        std::fwrite(line.data(), 1, line.size(), stdout);
    }
    return std::fflush(stdout) == 0 ? 0 : 1;
}
