#pragma once
// The next hours of chosen rulers: "when is the next Jupiter hour on a
// weekday afternoon?". The hours come from the day overview of each planetary
// day in turn, the overview the window lists and clock-trace --day prints, so
// a found hour begins and ends at exactly the minutes at which the clock's
// hour number turns. An hour the Olten clock returns to at midnight (see
// dayoverview.h) is found once for each of its stretches, as the clock shows
// it twice.

#include "dayoverview.h"
#include "placeclock.h"
#include "tick.h"

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace velmora {

enum class HoursOfDay { All, Day, Night };  // Day: hours 1-12, Night: 13-24

struct RulerSearch {
    std::vector<std::string> rulers;  // planets by name, "Jupiter"; an hour of any of them is found
    HoursOfDay hours = HoursOfDay::All;
    // Weekdays of the calendar date on which an hour begins, bit (weekday - 1)
    // with Sunday = 1; 0 takes every day.
    unsigned weekdays = 0;
    int count = 20;         // at most this many hours
    int horizonDays = 400;  // planetary days looked through at most, from the one `from` falls in
};

struct FoundHour {
    WallTime begins, ends;                // the clock's times, as the overview lists them
    UtcMinute beginsUtc{}, endsUtc{};     // at a place: the same in real time
    std::chrono::seconds beginsOffset{};  // at a place: its offset from UTC at the begin
    int weekday = 0;                      // of the date the hour begins on, Sunday = 1
    std::chrono::local_days day{};        // the date whose sunrise begins its planetary day
    int hour = 0;                         // 1-24
    std::string_view ruler;
    std::string rulerText;
    std::string_view organ, words;
};

// A planet's name as the rulers table writes it, whatever its case: "jupiter"
// gives "Jupiter"; none for a name that is no planet.
std::optional<std::string_view> rulerNamed(std::string_view name);
// The seven planets in the order of the days they rule, Sunday first.
const std::vector<std::string_view> &rulerNames();

// Olten's table: hours that have not ended at the wall-clock minute `from`
// (the running one included), in time order. Stops at the end of the year 9999.
std::vector<FoundHour> findHours(const RulerSearch &search, WallTime from);
// At a place of the user's own, from a minute of real time. A polar day or
// night has no hours; the search looks past it within the horizon.
std::vector<FoundHour> findHours(const PlaceClock &clock, const RulerSearch &search, UtcMinute from);

}  // namespace velmora
