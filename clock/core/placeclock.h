#pragma once
// The clock for a place of the user's own: planetary hours from the place's
// own sunrise, noon and sunset, in its own civil time.
//
// A planetary day runs from one sunrise to the next. Hours 1-6 divide sunrise
// to noon (the Sun's transit) into six equal parts, 7-12 noon to sunset, 13-24
// sunset to the next sunrise, all as instants: every moment has exactly one
// hour, and the night hours are equal in real length across a night in which
// the clocks are put forward or back. Where the Sun does not rise or does not
// set within a planetary day there are no hours; the clock says so instead.
//
// The Sun's days are counted by the Sun, not by the place's calendar: solar
// day n is the one whose transit lies nearest mean noon of day n since 1970
// at the place's longitude. A zone far from the Sun, or one that skips or
// repeats a date, changes which date a sunrise falls on, never which sunrise
// follows which. Each solar day is computed once and kept; a tick only looks
// it up, and keeps the zone's offset until the zone's next switch.

#include "dayoverview.h"
#include "place.h"
#include "suntimes.h"
#include "tick.h"

#include <chrono>
#include <cstdint>
#include <map>
#include <optional>
#include <string>

namespace velmora {

inline constexpr std::string_view PolarDaySentence = "Polartag – keine Planetenstunden";
inline constexpr std::string_view PolarNightSentence = "Polarnacht – keine Planetenstunden";
// A date the place's clock leaves out, as Samoa's left out 30 December 2011
// when it moved across the date line: the Sun rose as ever, on another date.
inline constexpr std::string_view SkippedDateSentence = "Übersprungener Tag – keine Planetenstunden";
// A date on which the Sun rises and sets around its noon, but whose sunrise
// falls on the date before or after: a clock far from the Sun's time, where
// sunrise comes about midnight.
inline constexpr std::string_view NoSunriseSentence = "Kein Sonnenaufgang an diesem Datum – kein Planetentag beginnt";

enum class Polar { None, Day, Night };

// A whole minute of real time: minutes since 1970-01-01 00:00 UTC.
using UtcMinute = std::chrono::sys_time<std::chrono::minutes>;

// The sun times of one calendar date of the place, each where it happens on that date.
struct SunTimesOfDate {
    std::optional<double> sunrise, noon, sunset;  // seconds since 1970 UTC
    Polar polar = Polar::None;                    // neither sunrise nor sunset on the date
    bool skipped = false;                         // the place's clock leaves the date out: no
                                                  // events, and nothing polar
};

// The 25 boundaries of one planetary day: starts[k] for hour k (index 0
// unused), starts[25] the next sunrise; seconds since 1970 UTC.
struct PlanetaryDayBounds {
    std::array<double, 26> starts{};
    std::chrono::local_days date{};  // the place's date of its sunrise
    std::int64_t solarDay = 0;       // the number of the solar day whose sunrise begins it
};

class PlaceClock {
public:
    explicit PlaceClock(Place place);

    const Place &place() const { return m_place; }

    // The place's offset from UTC at an instant, in seconds.
    int offsetSeconds(double unixSeconds) const;
    // The place's clock time of an instant.
    std::chrono::local_seconds localTimeOf(std::int64_t unixSeconds) const;
    // The earliest instant at which the place's clock shows the time; none for
    // a time the clock skips when it springs forward.
    std::optional<std::int64_t> instantOf(std::chrono::local_seconds clockTime) const;
    // Whether the place's clock leaves the date out: one switch takes it from
    // before the date's midnight to after the next.
    bool clockSkips(std::chrono::local_days date) const;

    // Solar day n: the Sun's day whose transit lies nearest mean noon of day n
    // since 1970 at the place's longitude.
    const SolarDay &solarDay(std::int64_t number) const;
    // The number of the solar day in whose mean day (mean midnight to mean
    // midnight at the place's longitude) an instant falls.
    std::int64_t solarDayNumberAt(double unixSeconds) const;
    // The Sun's day whose transit is nearest noon of a date on the place's clock.
    const SolarDay &solarDayOf(std::chrono::local_days date) const;
    // What happens on a date of the place's clock: for clock-trace --sun.
    SunTimesOfDate sunTimesOn(std::chrono::local_days date) const;

    // The planetary day the instant falls in; none where there is none (polar).
    std::optional<PlanetaryDayBounds> planetaryDayAt(double unixSeconds) const;
    // Which polar sentence holds at an instant without a planetary day.
    Polar polarAt(double unixSeconds) const;

    // One tick at a whole minute: what the window shows, the date text in the
    // place's date as ISO text unless the caller gives its own.
    ClockFace tick(UtcMinute minute, std::string dateText = {}) const;

    // The planetary day a minute falls in, as the day overview lists it, with
    // the place's clock times and their offsets; no hours where it is polar.
    DayOverview dayOverviewAt(UtcMinute minute) const;
    // The planetary day of a date: the one that begins at the sunrise that
    // sunTimesOn gives for the date. A date without one has none, and a
    // sentence says why: polar day or night, a date the clock skips, or a
    // sunrise that falls on the dates either side.
    DayOverview dayOverviewOf(std::chrono::local_days date) const;

private:
    // The number of the solar day whose transit is nearest noon of a date.
    std::int64_t solarDayNumberOf(std::chrono::local_days date) const;

    Place m_place;
    mutable std::map<std::int64_t, SolarDay> m_days;                            // by solar day number
    mutable UtcOffset m_offset{.seconds = 0, .validFrom = 1, .validUntil = 0};  // none kept yet
};

// The hour number 1-24 of an instant within a planetary day's bounds.
int hourWithin(const PlanetaryDayBounds &bounds, double unixSeconds);

}  // namespace velmora
