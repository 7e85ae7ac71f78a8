// clock-trace YYYY-MM-DD HH:MM [COUNT [STEP_MINUTES]]
//
// Runs the clock's ticks for a stretch of local times, starting from what the
// window shows when it opens, and prints one tab-separated line per tick: date,
// time, PStundeTXT, TagesplanetTXT, StundenplanetTXT, FunktionTXT, then the
// pictures of TPlanet, SPlanet, KREIS, ENERGIE, STierkreis, TTierkreis.

#include <charconv>
#include <chrono>
#include <cstdio>
#include <iostream>
#include <string>
#include <string_view>

#include "tick.h"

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

    velmora::FormState form = velmora::initialForm();
    // Calendar arithmetic only; no time zone is involved.
    sys_time<minutes> at = sys_days{date} + time;
    std::string line;
    for (int i = 0; i < count; ++i, at += minutes{step}) {
        const sys_days dayStart = floor<days>(at);
        const year_month_day ymd{dayStart};
        const hh_mm_ss clock{at - dayStart};
        const velmora::ClockReading reading{
            .dayOfMonth = int(unsigned(ymd.day())),
            .month = int(unsigned(ymd.month())),
            .weekday = int(weekday{dayStart}.c_encoding()) + 1,  // Sunday = 1
            .hour = int(clock.hours().count()),
            .minute = int(clock.minutes().count()),
        };
        velmora::applyFace(velmora::RefreshClock(reading), form);

        char stamp[32];
        std::snprintf(stamp, sizeof stamp, "%04d-%02u-%02u\t%02d:%02d", int(ymd.year()), unsigned(ymd.month()),
                      unsigned(ymd.day()), reading.hour, reading.minute);
        line = stamp;
        for (const std::string *field : {&form.PStundeTXT, &form.TagesplanetTXT, &form.StundenplanetTXT,
                                         &form.FunktionTXT, &form.TPlanet, &form.SPlanet, &form.KREIS,
                                         &form.ENERGIE, &form.STierkreis, &form.TTierkreis}) {
            line += '\t';
            line += *field;
        }
        line += '\n';
        std::fwrite(line.data(), 1, line.size(), stdout);
    }
    return std::fflush(stdout) == 0 ? 0 : 1;
}
