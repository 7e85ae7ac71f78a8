/*
 * Finds the next planetary hours whose ruler is among those asked for, limited where asked to day
 * or night hours and to weekdays, up to a count and within a horizon of days. One search walks
 * calendar dates and reads each date's planetary day in wall time from dayOverviewOf; the other
 * walks UTC minutes through a PlaceClock's dayOverviewAt, jumping from each planetary day to its
 * end. Both flatten a day's hours into stretches sorted by start, pass over stretches that end at
 * or before what has already been looked through, and turn each match into a FoundHour. rulerNames
 * and rulerNamed turn typed planet names into the spellings of DayRulerTable.
 */
#include "rulersearch.h"

#include "rulers.h"

#include <algorithm>
#include <cctype>

namespace velmora {

namespace {

using namespace std::chrono;

// Neither search goes past this date; the UTC search stops a day short of it.
constexpr local_days LastDate{year{9999} / December / 31};

// Sunday = 1 to Saturday = 7, as in DayRulerTable; c_encoding counts Sunday as 0.
int weekdayOf(WallTime minute)
{
    return int(weekday{floor<days>(minute)}.c_encoding()) + 1;
}

// A zero mask takes every weekday; otherwise bit weekday - 1 selects one, so a mask of 0b10 takes
// only Monday (2).
bool takesWeekday(const RulerSearch &search, int weekday)
{
    return search.weekdays == 0 || (search.weekdays >> (weekday - 1) & 1u) != 0;
}

// The weekday tested is that of the clock date on which the stretch begins, not that of the
// planetary day it belongs to.
bool matches(const RulerSearch &search, const HourOfDay &hour, const HourStretch &stretch)
{
    if (search.hours == HoursOfDay::Day && hour.hour > 12)
        return false;
    if (search.hours == HoursOfDay::Night && hour.hour <= 12)
        return false;
    if (std::find(search.rulers.begin(), search.rulers.end(), hour.ruler) == search.rulers.end())
        return false;
    return takesWeekday(search, weekdayOf(stretch.begins));
}

// Points into a DayOverview, so it is valid only while that overview lives.
struct Stretch {
    const HourOfDay *hour;
    const HourStretch *stretch;
};

// The day's stretches in the order the clock shows them.
std::vector<Stretch> inTimeOrder(const DayOverview &day)
{
    std::vector<Stretch> stretches;
    for (const HourOfDay &hour : day.hours)
        for (const HourStretch &stretch : hour.stretches)
            stretches.push_back({&hour, &stretch});
    // An hour can have more than one stretch, so flattening alone does not give the order of their
    // starts.
    std::sort(stretches.begin(), stretches.end(),
              [](const Stretch &a, const Stretch &b) { return a.stretch->begins < b.stretch->begins; });
    return stretches;
}

FoundHour foundHour(const HourOfDay &hour, const HourStretch &stretch, local_days day)
{
    return FoundHour{.begins = stretch.begins,
                     .ends = stretch.ends,
                     .beginsUtc = stretch.beginsUtc,
                     .endsUtc = stretch.endsUtc,
                     .beginsOffset = stretch.beginsOffset,
                     .weekday = weekdayOf(stretch.begins),
                     .day = day,
                     .hour = hour.hour,
                     .ruler = hour.ruler,
                     .rulerText = hour.rulerText,
                     .organ = hour.organ,
                     .words = hour.words};
}

// Without a positive count, at least one ruler and a positive horizon both searches return
// nothing.
bool asked(const RulerSearch &search)
{
    return search.count > 0 && !search.rulers.empty() && search.horizonDays > 0;
}

}  // namespace

const std::vector<std::string_view> &rulerNames()
{
    // Built once, in the table's order from Sonne to Saturn.
    static const std::vector<std::string_view> names = [] {
        std::vector<std::string_view> all;
        for (const DayRuler &ruler : DayRulerTable)
            all.push_back(ruler.planet);
        return all;
    }();
    return names;
}

// Compares byte by byte ignoring ASCII case and returns the table's spelling, so "MOND" gives
// "Mond".
std::optional<std::string_view> rulerNamed(std::string_view name)
{
    for (const std::string_view planet : rulerNames())
        if (planet.size() == name.size() && std::equal(planet.begin(), planet.end(), name.begin(), [](char a, char b) {
                return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
            }))
            return planet;
    return std::nullopt;
}

std::vector<FoundHour> findHours(const RulerSearch &search, WallTime from)
{
    std::vector<FoundHour> found;
    if (!asked(search))
        return found;
    // The planetary day running at `from` began on its date or the one before.
    const local_days first = floor<days>(from) - days{1};
    // A stretch ending at or before done is skipped, so one that ends at from or was read in an
    // earlier day is not found again.
    WallTime done = from;  // what lies before has been looked through
    for (local_days date = first; date < first + days{search.horizonDays + 1} && date < LastDate; date += days{1}) {
        // Hours of a date's planetary day begin on it or on the next date.
        const int weekday = int(std::chrono::weekday{date}.c_encoding()) + 1;
        // A Saturday (7) is kept when Saturday or Sunday (7 % 7 + 1 = 1) is wanted, since its
        // night hours begin on Sunday's date.
        if (!takesWeekday(search, weekday) && !takesWeekday(search, weekday % 7 + 1))
            continue;
        const year_month_day ymd{date};
        const DayOverview day = dayOverviewOf(int(ymd.year()), int(unsigned(ymd.month())), int(unsigned(ymd.day())));
        if (day.hours.empty() || day.ends <= done)
            continue;
        for (const Stretch &stretch : inTimeOrder(day)) {
            if (stretch.stretch->ends <= done || !matches(search, *stretch.hour, *stretch.stretch))
                continue;
            found.push_back(foundHour(*stretch.hour, *stretch.stretch, floor<days>(day.begins)));
            if (int(found.size()) == search.count)
                return found;
        }
        done = day.ends;
    }
    return found;
}

std::vector<FoundHour> findHours(const PlaceClock &clock, const RulerSearch &search, UtcMinute from)
{
    std::vector<FoundHour> found;
    if (!asked(search))
        return found;
    const UtcMinute horizon = from + days{search.horizonDays};
    // A day before the last date of 9999 on every clock: no zone is a day from UTC.
    const UtcMinute last = sys_days{(LastDate - days{1}).time_since_epoch()};
    UtcMinute done = from;
    for (UtcMinute at = from; at < horizon && at < last;) {
        const DayOverview day = clock.dayOverviewAt(at);
        if (day.hours.empty()) {
            // Polar day or night: a planetary day lasts far longer than the
            // step, so none is passed over.
            at += 1h;
            continue;
        }
        const std::vector<Stretch> stretches = inTimeOrder(day);
        // Every hour found in this planetary day gets the clock date of its earliest stretch.
        const local_days date = floor<days>(stretches.front().stretch->begins);
        for (const Stretch &stretch : stretches) {
            if (stretch.stretch->endsUtc <= done || !matches(search, *stretch.hour, *stretch.stretch))
                continue;
            found.push_back(foundHour(*stretch.hour, *stretch.stretch, date));
            if (int(found.size()) == search.count)
                return found;
        }
        const UtcMinute ends = stretches.back().stretch->endsUtc;
        // The max keeps done from moving back; jumping to the day's end reaches the next planetary
        // day, and an end not past at falls back to an hour's step so the loop always advances.
        done = std::max(done, ends);
        at = ends > at ? ends : at + 1h;
    }
    return found;
}

}  // namespace velmora
