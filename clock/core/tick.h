#pragma once
// One tick of the clock: the date model, and the order in which the lookups run.
// The window reads the local date and time once per tick and hands the numbers
// in; what comes back is every value the tick found, as plain values. Which
// field shows which of them is the business of clockfields.h.
//
// The sun table keeps its own time frame (summer time on days 86 to 302), which
// differs from the wall clock on the days between a summer-time switch and the
// table's own. A tick therefore first moves the wall-clock reading into the
// table's frame and takes every value from the moved reading.

#include "organclock.h"
#include "planetaryhour.h"

#include <array>
#include <chrono>
#include <optional>
#include <string>
#include <string_view>

namespace velmora {

// One reading of the local wall clock. Seconds are not used.
struct ClockReading {
    int year;               // of the calendar: which Sundays the wall clock switches on
    int month;              // 1-12
    int dayOfMonth;         // 1-31
    int weekday;            // 1-7, Sunday = 1
    int hour;               // 0-23
    int minute;             // 0-59
    std::string date = {};  // the same date as text, in the form the reader's locale writes it
};

inline constexpr std::string_view LocationName = "Olten";

// Days before the first of each month in a year of 365 days; leap years are not told apart.
inline constexpr std::array<int, 12> MonthOffsets{0, 31, 59, 90, 120, 151, 181, 212, 243, 273, 304, 334};

int dayOfYear(int dayOfMonth, int month);  // 0 for a month outside 1-12
SummerFlag summerFlagOf(int dayOfYear);
int minuteOfDay(int hour, int minute);

// Central European summer time on the wall clock, from the reading's own date
// and never from the machine's time zone: from 02:00 on the last Sunday of
// March to 03:00 on the last Sunday of October. The hour the clocks skip in
// March and the hour they repeat in October both count as summer time. False
// for a reading that is no date and time of the calendar.
bool wallClockOnSummerTime(const ClockReading &wall);

// The reading in the sun table's frame (summer time on days 86 to 302): 60
// minutes later where the table is on summer time and the wall clock is not,
// 60 minutes earlier the other way round, as it stands otherwise. Date and
// weekday follow the move across midnight; the date text stays the wall clock's.
ClockReading inTableTime(const ClockReading &wall);

// The wall clock's own time line, without a time zone, for stepping through
// readings minute by minute: a reading's minute on it (none when the reading
// names no date and time of the calendar), and the reading of a minute, with
// its weekday from the calendar and no date text.
using WallTime = std::chrono::local_time<std::chrono::minutes>;
std::optional<WallTime> wallTimeOf(const ClockReading &reading);
ClockReading wallReadingAt(WallTime wall);

// The hour the wall clock skips when it springs forward, 02:00 to 02:59 on the
// last Sunday of March: no real reading falls in it.
bool skippedByTheWallClock(WallTime wall);

struct RulerShown {
    std::string_view picture;
    std::string text;  // planet name followed directly by its keyword
};

// What one tick found. An empty or unset value means the tick found no row and
// the fields it would fill keep what they show.
struct ClockFace {
    int dayOfYear = 0;
    int minuteOfDay = 0;
    SummerFlag summer = SummerFlag::Unset;
    int planetaryWeekday = 0;

    std::string date;                             // the reading's date text
    std::string location;                         // "Olten", or the name of the user's place
    std::string_view siderealSign, tropicalSign;  // empty: no row
    std::optional<int> planetaryHour;
    std::optional<OrganShown> organ;
    std::optional<RulerShown> dayRuler;
    std::optional<RulerShown> hourRuler;
    std::string hourText;    // the hour number in digits, empty when unset
    std::string_view polar;  // at a place in polar day or night: the sentence
                             // shown instead of the hour ruler
};

// The planetary weekday's day ruler, and the hour ruler of the face's hour
// when it has one.
void applyRulers(ClockFace &face, int planetaryWeekday);

// The face's values come from the reading moved into the table's frame; its
// date text is the wall clock's, the date the user's calendar shows.
ClockFace tick(const ClockReading &wall);

}  // namespace velmora
