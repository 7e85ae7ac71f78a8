/*
 * Turns one wall-clock reading into a ClockFace. The reading is first moved into the sun table's
 * summer-time frame. Day of year, minute of day and summer flag are then derived from the moved
 * reading and drive the sign, planetary hour, organ and ruler lookups in that order. Calendar work
 * uses std::chrono local_time with no time zone, and summer time comes from the reading's own year
 * by the last-Sunday rules. wallTimeOf and wallReadingAt convert between a reading and a minute on
 * that time line.
 */
#include "tick.h"

#include "rulers.h"
#include "zodiac.h"

#include <chrono>

namespace velmora {

using namespace std::chrono;

std::optional<WallTime> wallTimeOf(const ClockReading &reading)
{
    // Checked before constructing: out of these ranges the calendar types hold
    // unspecified values.
    if (reading.year < int(year::min()) || reading.year > int(year::max()) || reading.month < 1 || reading.month > 12
        || reading.dayOfMonth < 1 || reading.dayOfMonth > 31 || reading.hour < 0 || reading.hour > 23
        || reading.minute < 0 || reading.minute > 59)
        return std::nullopt;
    // date.ok rejects days the range check lets through, such as 31 April or 29 February in a
    // common year.
    const year_month_day date{year{reading.year}, month{unsigned(reading.month)}, day{unsigned(reading.dayOfMonth)}};
    if (!date.ok())
        return std::nullopt;
    return local_days{date} + hours{reading.hour} + minutes{reading.minute};
}

ClockReading wallReadingAt(WallTime wall)
{
    // floor, unlike a truncating cast, keeps the time of day non-negative for minutes before the
    // epoch.
    const local_days day = floor<days>(wall);
    const year_month_day date{day};
    const hh_mm_ss time{wall - day};
    return ClockReading{.year = int(date.year()),
                        .month = int(unsigned(date.month())),
                        .dayOfMonth = int(unsigned(date.day())),
                        .weekday = int(weekday{day}.c_encoding()) + 1,  // Sunday = 1
                        .hour = int(time.hours().count()),
                        .minute = int(time.minutes().count())};
}

namespace {

// 02:00 on the last Sunday of March, when the wall clock springs forward to 03:00.
WallTime summerTimeBegins(year y)
{
    return local_days{y / March / Sunday[last]} + 2h;
}

bool onSummerTime(WallTime wall)
{
    const year y = year_month_day{floor<days>(wall)}.year();
    const local_days octoberSwitch{y / October / Sunday[last]};
    // The October end is 03:00 wall time, so the hour 02:00-02:59 that the clock repeats still
    // counts as summer time.
    return summerTimeBegins(y) <= wall && wall < octoberSwitch + 3h;
}

// The sun table's times are summer time from day 86 to day 302.
bool tableOnSummerTime(int dayOfYear)
{
    return 86 <= dayOfYear && dayOfYear <= 302;
}

}  // namespace

int dayOfYear(int dayOfMonth, int month)
{
    if (month < 1 || month > 12)
        return 0;
    // Example: 14 Feb gives 14 + 31 = 45. dayOfMonth is not checked, so 31 Feb gives 62.
    return dayOfMonth + MonthOffsets[month - 1];
}

SummerFlag summerFlagOf(int dayOfYear)
{
    // Days 1-86 leave the flag unset; only "Ja" is ever tested for.
    if (dayOfYear > 86)
        return dayOfYear < 303 ? SummerFlag::Ja : SummerFlag::Nein;
    return SummerFlag::Unset;
}

int minuteOfDay(int hour, int minute)
{
    return 60 * hour + minute;
}

bool skippedByTheWallClock(WallTime wall)
{
    const WallTime springsForward = summerTimeBegins(year_month_day{floor<days>(wall)}.year());
    // Covers 02:00 to 02:59 on the switch day; 03:00 already lies outside.
    return springsForward <= wall && wall < springsForward + 1h;
}

bool wallClockOnSummerTime(const ClockReading &wall)
{
    const auto at = wallTimeOf(wall);
    // A reading that names no calendar date and time yields false.
    return at && onSummerTime(*at);
}

ClockReading inTableTime(const ClockReading &wall)
{
    const auto at = wallTimeOf(wall);
    if (!at)
        return wall;
    const bool table = tableOnSummerTime(dayOfYear(wall.dayOfMonth, wall.month));
    // When both frames agree, no move is needed.
    if (table == onSummerTime(*at))
        return wall;

    // Example: on a day the table no longer counts as summer while the wall clock still does,
    // 00:30 moves back to 23:30 on the previous day, and daysMoved is -1.
    const local_time<minutes> moved = *at + (table ? 60min : -60min);
    const local_days movedDay = floor<days>(moved);
    const year_month_day date{movedDay};
    const hh_mm_ss time{moved - movedDay};
    const int daysMoved = int((movedDay - floor<days>(*at)).count());  // -1, 0 or 1

    ClockReading reading = wall;
    reading.year = int(date.year());
    reading.month = int(unsigned(date.month()));
    reading.dayOfMonth = int(unsigned(date.day()));
    // Adding 7 keeps the sum non-negative before the modulo: Sunday (1) moved by -1 gives (0 - 1 +
    // 7) % 7 + 1 = 7, Saturday.
    reading.weekday = (wall.weekday - 1 + daysMoved + 7) % 7 + 1;
    reading.hour = int(time.hours().count());
    reading.minute = int(time.minutes().count());
    return reading;
}

void applyRulers(ClockFace &face, int weekday)
{
    face.planetaryWeekday = weekday;
    // Without a day ruler neither ruler is set; the hour ruler also needs a planetary hour and a
    // cell for it.
    if (const DayRuler *day = dayRulerOf(weekday)) {
        face.dayRuler = RulerShown{day->picture, std::string(day->planet) + std::string(day->keyword)};
        if (face.planetaryHour) {
            if (const HourRulerCell *cell = hourRulerOf(day->planet, *face.planetaryHour))
                face.hourRuler = RulerShown{cell->planet, std::string(cell->planet) + std::string(cell->keyword)};
        }
    }
}

ClockFace tick(const ClockReading &wall)
{
    const ClockReading now = inTableTime(wall);
    ClockFace face;
    face.date = wall.date;
    face.location = LocationName;
    face.dayOfYear = dayOfYear(now.dayOfMonth, now.month);
    face.summer = summerFlagOf(face.dayOfYear);
    face.minuteOfDay = minuteOfDay(now.hour, now.minute);

    face.siderealSign = siderealSignOf(face.dayOfYear);
    face.tropicalSign = tropicalSignOf(face.dayOfYear);

    // The planetary hour needs day of year, minute of day and flag, all set above. The organ and
    // the rulers read the hour, so it must come before them.
    face.planetaryHour = PlanetaryHour(face.dayOfYear, face.minuteOfDay, face.summer);

    if (face.planetaryHour)
        face.organ = organOf(*face.planetaryHour);

    applyRulers(face, planetaryWeekday(now.weekday, now.hour, face.planetaryHour));

    // An unset hour leaves hourText empty rather than holding a number.
    face.hourText = face.planetaryHour ? std::to_string(*face.planetaryHour) : std::string();
    return face;
}

}  // namespace velmora
