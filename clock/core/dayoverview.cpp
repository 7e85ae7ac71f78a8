/*
 * Finds a planetary day by ticking wall-clock minutes through tick() instead of computing any
 * hour. dayOverview first walks backwards from the reading while each minute still shows a full
 * face of the same planetary weekday. It then walks forward from the earliest such minute, opening
 * a stretch each time the hour number changes and closing the previous one. Both walks are bounded
 * by LongestWalk. placeOf, placeAt and rulerNext search the finished hours, and minutesLeft steps
 * through minutes the same way the walks do.
 */
#include "dayoverview.h"

#include "readablenames.h"

namespace velmora {

namespace {

using namespace std::chrono;

// Far more than a planetary day lasts (at most 25 hours across a switch):
// a bound on every walk, should a day never end.
constexpr minutes LongestWalk = 72h;

WallTime nextMinute(WallTime minute)
{
    // Steps over the minutes skippedByTheWallClock reports, so no walk ticks a minute the wall
    // clock does not show.
    do
        minute += 1min;
    while (skippedByTheWallClock(minute));
    return minute;
}

WallTime previousMinute(WallTime minute)
{
    do
        minute -= 1min;
    while (skippedByTheWallClock(minute));
    return minute;
}

ClockFace faceAt(WallTime minute)
{
    return tick(wallReadingAt(minute));
}

// A face with an hour on the planetary day of `weekday`.
bool onDay(const ClockFace &face, int weekday)
{
    // All four parts are required because the forward walk dereferences dayRuler, hourRuler and
    // organ without checking them.
    return face.planetaryHour && face.dayRuler && face.hourRuler && face.organ && face.planetaryWeekday == weekday;
}

HourOfDay *hourNumbered(DayOverview &day, int number)
{
    for (HourOfDay &hour : day.hours)
        if (hour.hour == number)
            return &hour;
    return nullptr;
}

}  // namespace

std::optional<DayOverview::Place> DayOverview::placeOf(WallTime minute) const
{
    // A stretch spans the skipped minutes, because its end is the next shown minute; without this
    // check a skipped minute would match that stretch.
    if (minute < begins || minute >= ends || skippedByTheWallClock(minute))
        return std::nullopt;
    for (const HourOfDay &hour : hours)
        for (const HourStretch &stretch : hour.stretches)
            if (stretch.begins <= minute && minute < stretch.ends)
                return Place{&hour, &stretch};
    return std::nullopt;
}

std::optional<DayOverview::Place> DayOverview::placeAt(std::chrono::sys_time<std::chrono::minutes> minute) const
{
    for (const HourOfDay &hour : hours)
        for (const HourStretch &stretch : hour.stretches)
            if (stretch.beginsUtc <= minute && minute < stretch.endsUtc)
                return Place{&hour, &stretch};
    return std::nullopt;
}

std::string_view DayOverview::rulerNext(const HourStretch &stretch) const
{
    // At a place the next hour is found by real time, for Olten's table by wall time. Past the
    // day's last stretch nothing matches, and rulerAfter names the next day's first hour.
    if (const std::optional<Place> next = atPlace ? placeAt(stretch.endsUtc) : placeOf(stretch.ends))
        return next->hour->ruler;
    return rulerAfter;
}

DayOverview dayOverview(const ClockReading &now)
{
    DayOverview day;
    const std::optional<WallTime> at = wallTimeOf(now);
    if (!at)
        return day;
    const ClockFace here = faceAt(*at);
    // A reading without a full face gives an empty overview with no hours.
    if (!onDay(here, here.planetaryWeekday))
        return day;
    const int weekday = here.planetaryWeekday;

    WallTime first = *at;
    // Ends at the earliest minute of the same weekday within LongestWalk before the reading, which
    // is the day's first minute.
    for (WallTime earlier = previousMinute(first); *at - earlier < LongestWalk && onDay(faceAt(earlier), weekday);
         earlier = previousMinute(earlier))
        first = earlier;

    day.begins = first;
    day.weekday = weekday;
    day.dayRuler = readableNameOf(here.dayRuler->picture);
    day.dayRulerText = here.dayRuler->text;
    // Hour numbers run from 1 to 24, so 0 never matches and means that no stretch is open yet.
    int running = 0;  // the number of the hour whose stretch is open
    WallTime minute = first;
    for (; minute - first < LongestWalk; minute = nextMinute(minute)) {
        const ClockFace face = faceAt(minute);
        if (!onDay(face, weekday)) {
            // The first minute past the day supplies the ruler of the next day's first hour.
            if (face.hourRuler)
                day.rulerAfter = readableNameOf(face.hourRuler->picture);
            break;
        }
        const int number = *face.planetaryHour;
        if (number == running)
            continue;
        // The previous stretch closes at the first minute of the new hour, so ends is exclusive.
        // When an hour returns at midnight (17, 16, 17), hourNumbered finds its existing entry and
        // a second stretch is appended to it.
        if (running)
            hourNumbered(day, running)->stretches.back().ends = minute;
        HourOfDay *hour = hourNumbered(day, number);
        if (!hour) {
            day.hours.push_back(HourOfDay{.hour = number,
                                          .stretches = {},
                                          .ruler = readableNameOf(face.hourRuler->picture),
                                          .rulerText = face.hourRuler->text,
                                          .organ = readableNameOf(face.organ->wheel),
                                          .words = face.organ->words});
            // The pointer is taken from back() after the push, because push_back may move the
            // vector's elements.
            hour = &day.hours.back();
        }
        hour->stretches.push_back(HourStretch{.begins = minute, .ends = minute});
        running = number;
    }
    // When the walk stops at the bound instead of at a new day, the open stretch is closed there.
    if (running)
        hourNumbered(day, running)->stretches.back().ends = minute;
    day.ends = minute;
    return day;
}

DayOverview dayOverviewOf(int year, int month, int day)
{
    // Noon lies after sunrise on every day of the table, whichever way the
    // reading moves into the table's frame.
    const ClockReading noon{.year = year, .month = month, .dayOfMonth = day, .weekday = 0, .hour = 12, .minute = 0};
    const std::optional<WallTime> at = wallTimeOf(noon);
    // An unknown date gives an empty overview, with no hours.
    return at ? dayOverview(wallReadingAt(*at)) : DayOverview{};
}

int minutesLeft(const HourStretch &stretch, WallTime now)
{
    int left = 0;
    // Counts by stepping, so skipped minutes are left out: with 02:00 to 02:59 skipped, going from
    // 01:59 to an end of 03:02 counts 01:59, 03:00 and 03:01, which is 3. When now is at or past
    // the end, the count is 0.
    for (WallTime minute = now; minute < stretch.ends; minute = nextMinute(minute))
        ++left;
    return left;
}

}  // namespace velmora
