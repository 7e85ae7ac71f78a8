#pragma once
// The planetary day at a glance: its 24 hours as the clock shows them, each
// with the wall-clock minutes it begins and ends, its ruler, its organ and the
// organ's function words.
//
// Nothing here computes an hour of its own: the day is found by ticking the
// wall clock minute by minute through tick(), the routine the window and
// clock-trace run. An hour of the overview therefore begins at exactly the
// minute at which the window's hour number turns. tick() moves each reading
// into the sun table's frame (an hour later or earlier on the days between a
// summer-time switch and the table's own); stepping through wall-clock minutes
// takes that move along, so the times here are the user's wall-clock times,
// already shifted wherever the move applies. The hour the wall clock skips in
// March (02:00 to 02:59) belongs to no hour.
//
// At midnight each tick takes the sun table's row of the new date, and the
// hour starts move with it. On four nights a year (1 April, 26 May, 29 October,
// 31 December) that sends the clock back to the hour before for a few minutes:
// 17 from 23:41, 16 again from 00:00, 17 from 00:18. Such an hour has two
// stretches here, as it has on the clock.

#include "tick.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace velmora {

// A stretch of wall-clock minutes from `begins` up to, not including, `ends`.
struct HourStretch {
    WallTime begins;
    WallTime ends;
    // At a place of the user's own: the same two minutes in real time, and the
    // offsets of the place's clock from UTC at them (begins and ends are the
    // clock times). Unused for Olten's table.
    std::chrono::sys_time<std::chrono::minutes> beginsUtc{}, endsUtc{};
    std::chrono::seconds beginsOffset{}, endsOffset{};
};

struct HourOfDay {
    int hour;                            // 1-24
    std::vector<HourStretch> stretches;  // in time order; two where the clock returns to it at midnight
    std::string_view ruler;              // the planet, "Jupiter"
    std::string rulerText;               // with its keyword, as StundenplanetTXT shows it
    std::string_view organ;              // in words, "Herz", "Perikard"
    std::string_view words;              // as FunktionTXT shows them in this hour
};

struct DayOverview {
    WallTime begins{};             // sunrise, the first minute of hour 1
    WallTime ends{};               // the next sunrise
    int weekday = 0;               // of the planetary day, Sunday = 1
    std::string_view dayRuler;     // "Mars"
    std::string dayRulerText;      // as TagesplanetTXT shows it
    std::vector<HourOfDay> hours;  // one per hour number, in the order they begin; empty for a reading no table knows
    std::string_view rulerAfter;   // the planet of the next day's first hour
    std::string place = "Olten";   // whose day it is
    bool atPlace = false;          // hours from the place's own sun times, in real time
    std::string_view polar;        // at a place in polar day or night: the sentence, and no hours
    std::string_view noDayBegins;  // for a date at a place that begins no planetary day, not being
                                   // polar (a date its clock skips, one without a sunrise): the
                                   // sentence, and no hours

    struct Place {
        const HourOfDay *hour;
        const HourStretch *stretch;
    };
    // The hour and stretch the minute falls in; none outside this day and in
    // the hour the wall clock skips.
    std::optional<Place> placeOf(WallTime minute) const;
    // The same for a day at a place of the user's own, by real time.
    std::optional<Place> placeAt(std::chrono::sys_time<std::chrono::minutes> minute) const;
    // The planet whose hour the clock shows once the stretch has ended.
    std::string_view rulerNext(const HourStretch &stretch) const;
};

// The planetary day that the reading belongs to: from the last sunrise to the next.
DayOverview dayOverview(const ClockReading &now);

// The planetary day that begins with the sunrise of a calendar date.
DayOverview dayOverviewOf(int year, int month, int day);

// Minutes the wall clock shows from `now` to the end of the stretch, the hour
// it skips in March left out.
int minutesLeft(const HourStretch &stretch, WallTime now);

}  // namespace velmora
