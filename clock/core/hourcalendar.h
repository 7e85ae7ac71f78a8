#pragma once
// The planetary hours of a stretch of dates as the events of a calendar: one
// event per stretch of an hour, with its begin and end as real instants, and
// the texts a calendar shows of it. Which file format carries them is the
// business of the calendar writer (clock/calendar); this unit only reckons.
//
// The hours are the day overview's, so that an event begins at the minute at
// which the clock turns to its hour: at a place of one's own the place
// clock's planetary days, at Olten the table's, stepped through on the wall
// clock and turned into real time by the wall clock's own summer time
// (Central European, as tick() counts it). On the night in October when the
// wall clock repeats an hour, the table's clock shows the repeated hour twice
// and the calendar once, at its first pass.

#include "placeclock.h"

#include <chrono>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace velmora {

// Where Olten lies, for a calendar's GEO, and the zone of its wall clock.
inline constexpr double OltenLatitudeDegrees = 47.35;
inline constexpr double OltenLongitudeDegrees = 7.9;

inline constexpr int DefaultCalendarDays = 7;
inline constexpr int MostCalendarDays = 366;

// The last date whose planetary day a calendar may hold: it ends at the
// next sunrise, which must still lie within the years the clock knows.
inline constexpr std::chrono::local_days LastCalendarDate{std::chrono::year{9999} / std::chrono::December / 30};
inline constexpr std::chrono::local_days FirstCalendarDate{std::chrono::year{1} / std::chrono::January / 1};

struct CalendarHour {
    int hour = 0;                // 1-24
    std::string_view ruler;      // "Jupiter"
    std::string keyword;         // of this ruler on this day, "Zuversicht"
    std::string_view organ;      // "Herz"
    std::string_view words;      // the organ's function words in this hour
    UtcMinute begins{}, ends{};  // real time; ends is the first minute of what follows
};

struct HourCalendar {
    std::string place;  // its name, for LOCATION
    double latitudeDegrees = OltenLatitudeDegrees;
    double longitudeDegrees = OltenLongitudeDegrees;
    std::string uidPlace;             // the part of every UID that names the place
    std::vector<CalendarHour> hours;  // in time order, each begin once
};

// The hours of the planetary days that begin on `days` dates from `first`,
// at the place or (none) at Olten's table; only those of the named rulers
// unless `rulers` is empty. Dates without a planetary day (polar day or
// night, a date the place's clock skips) give no hours.
HourCalendar hourCalendar(const PlaceClock *place, std::chrono::local_days first, int days,
                          std::span<const std::string_view> rulers = {});

// "Jupiterstunde (7.) – Zuversicht"
std::string eventSummary(const CalendarHour &hour);
// "Organ: Herz\nFunktion: Liebe-Respekt"
std::string eventDescription(const CalendarHour &hour);
// The place and the begin, so that a calendar that imports the same hour again
// replaces it: "20260512T112500Z-47.3500N-7.9000E@velmora.planeten.example".
std::string eventUid(const HourCalendar &calendar, const CalendarHour &hour);

// "Jupiter,Venus" split at its commas, blanks around a name left out; each
// name is then the user's to look up with rulerNamed().
std::vector<std::string_view> splitRulerList(std::string_view list);

// Of the dates a calendar starts on and the count of its days, why not, in
// German; empty where they fit.
std::string calendarStretchProblem(std::chrono::local_days first, int days);

}  // namespace velmora
