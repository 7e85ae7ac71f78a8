#include "placeclock.h"

#include "organclock.h"
#include "readablenames.h"
#include "zodiac.h"

#include <cmath>
#include <cstdio>

namespace velmora {

using namespace std::chrono;

namespace {

// Kept sun times: more than a year of solar days, then they start afresh.
constexpr std::size_t KeptDays = 800;

constexpr double SecondsPerDay = 86400;

std::int64_t secondsOf(double unixSeconds)
{
    return std::int64_t(std::floor(unixSeconds));
}

// The first whole minute at or after an instant: the minute a boundary shows from.
UtcMinute minuteFrom(double unixSeconds)
{
    return UtcMinute{minutes{std::int64_t(std::ceil(unixSeconds / 60))}};
}

std::string isoDate(local_days day)
{
    const year_month_day ymd{day};
    char text[16];
    std::snprintf(text, sizeof text, "%04d-%02u-%02u", int(ymd.year()), unsigned(ymd.month()), unsigned(ymd.day()));
    return text;
}

int weekdayOf(local_days day)
{
    return int(weekday{day}.c_encoding()) + 1;
}  // Sunday = 1

}  // namespace

PlaceClock::PlaceClock(Place place) : m_place(std::move(place)) {}

int PlaceClock::offsetSeconds(double unixSeconds) const
{
    const std::int64_t at = secondsOf(unixSeconds);
    if (!(m_offset.validFrom <= at && at < m_offset.validUntil)) {
        if (!m_place.rules)
            return 0;
        m_offset = m_place.rules->offsetAt(at);
    }
    return m_offset.seconds;
}

local_seconds PlaceClock::localTimeOf(std::int64_t unixSeconds) const
{
    return local_seconds{seconds{unixSeconds + offsetSeconds(double(unixSeconds))}};
}

std::optional<std::int64_t> PlaceClock::instantOf(local_seconds clockTime) const
{
    // The offsets a day either side of the clock time are the only ones that
    // can hold at it; the larger gives the earlier instant.
    const std::int64_t asUtc = clockTime.time_since_epoch().count();
    int candidates[2] = {offsetSeconds(double(asUtc - 86400)), offsetSeconds(double(asUtc + 86400))};
    if (candidates[0] < candidates[1])
        std::swap(candidates[0], candidates[1]);
    for (const int offset : candidates) {
        const std::int64_t at = asUtc - offset;
        if (offsetSeconds(double(at)) == offset)
            return at;
    }
    return std::nullopt;
}

bool PlaceClock::clockSkips(local_days date) const
{
    if (!m_place.rules)
        return false;
    const std::int64_t midnight = duration_cast<seconds>(date.time_since_epoch()).count();
    const std::int64_t nextMidnight = midnight + std::int64_t(SecondsPerDay);
    // No zone's offset reaches 18 hours: every instant at which the clock
    // could show the date lies within 18 hours of it read as UTC.
    constexpr std::int64_t Reach = 18 * 3600;
    std::int64_t at = midnight - Reach;
    // A few offsets at most hold in those three days; should the zone answer
    // with more, the date counts as shown.
    for (int stretch = 0; stretch < 64; ++stretch) {
        if (at >= nextMidnight + Reach)
            return true;
        const UtcOffset offset = m_place.rules->offsetAt(at);
        const std::int64_t until = std::max(offset.validUntil, at + 1);
        // From `at` to `until` the clock shows `instant + offset`: does it reach the date before it passes it?
        const std::int64_t first = std::max(at, midnight - offset.seconds);
        if (first < until && first + offset.seconds < nextMidnight)
            return false;
        at = until;
    }
    return false;
}

std::int64_t PlaceClock::solarDayNumberAt(double unixSeconds) const
{
    // Mean solar time runs 240 seconds ahead of UTC per degree east.
    return std::int64_t(std::floor((unixSeconds + m_place.longitudeDegrees * 240) / SecondsPerDay));
}

const SolarDay &PlaceClock::solarDay(std::int64_t number) const
{
    if (const auto kept = m_days.find(number); kept != m_days.end())
        return kept->second;
    if (m_days.size() >= KeptDays)
        m_days.clear();
    const double meanNoon = double(number) * SecondsPerDay + SecondsPerDay / 2 - m_place.longitudeDegrees * 240;
    return m_days.emplace(number, solarDayNear(meanNoon, m_place.latitudeDegrees, m_place.longitudeDegrees))
        .first->second;
}

std::int64_t PlaceClock::solarDayNumberOf(local_days date) const
{
    const local_seconds noon = date + 12h;
    const std::int64_t at = instantOf(noon).value_or(noon.time_since_epoch().count()
                                                     - offsetSeconds(double(noon.time_since_epoch().count())));
    // The mean day of an instant is the one whose mean noon is nearest.
    return solarDayNumberAt(double(at));
}

const SolarDay &PlaceClock::solarDayOf(local_days date) const
{
    return solarDay(solarDayNumberOf(date));
}

SunTimesOfDate PlaceClock::sunTimesOn(local_days date) const
{
    auto dateOf = [this](double instant) { return floor<days>(localTimeOf(secondsOf(instant))); };
    // An event belongs to the date on which it happens: a sunset after
    // midnight is the next date's, whichever transit it follows. Where a date
    // holds two of a kind (a zone far from the Sun, a date the clock repeats),
    // the one of the transit nearest the date's noon.
    const std::int64_t own = solarDayNumberOf(date);
    SunTimesOfDate found;
    auto take = [&](std::optional<double> &slot, std::optional<double> event) {
        if (!slot && event && dateOf(*event) == date)
            slot = event;
    };
    for (const int shift : {0, -1, 1, -2, 2}) {
        const SolarDay &day = solarDay(own + shift);
        take(found.sunrise, day.sunrise);
        take(found.noon, day.noon);
        take(found.sunset, day.sunset);
    }
    if (!found.sunrise && !found.noon && !found.sunset && clockSkips(date)) {
        found.skipped = true;  // its Sun rises and sets on the dates either side
        return found;
    }
    if (!found.sunrise && !found.sunset)
        found.polar = solarDay(own).sunUpAtNoon ? Polar::Day : Polar::Night;
    return found;
}

std::optional<PlanetaryDayBounds> PlaceClock::planetaryDayAt(double unixSeconds) const
{
    // A sunrise lies less than 13 hours before its transit, so the planetary
    // day of an instant begins with the sunrise of its own mean day, the one
    // before or the one after.
    const std::int64_t number = solarDayNumberAt(unixSeconds);
    for (const int shift : {0, -1, 1}) {
        const SolarDay &day = solarDay(number + shift);
        const SolarDay &next = solarDay(number + shift + 1);
        if (!day.sunrise || !day.sunset || !next.sunrise)
            continue;
        const double R = *day.sunrise, N = day.noon, S = *day.sunset, R2 = *next.sunrise;
        // A sunset that would follow the next sunrise belongs to no night: the
        // Sun only touches the horizon, as on the edge of the polar day.
        if (!(R < N && N < S && S < R2) || unixSeconds < R || unixSeconds >= R2)
            continue;
        PlanetaryDayBounds bounds;
        auto &s = bounds.starts;
        s[1] = R;
        for (int m = 1; m <= 5; ++m)
            s[1 + m] = R + (N - R) * m / 6;
        s[7] = N;
        for (int m = 1; m <= 5; ++m)
            s[7 + m] = N + (S - N) * m / 6;
        s[13] = S;
        for (int m = 1; m <= 11; ++m)
            s[13 + m] = S + (R2 - S) * m / 12;
        s[25] = R2;
        bounds.date = floor<days>(localTimeOf(secondsOf(R)));
        bounds.solarDay = number + shift;
        return bounds;
    }
    return std::nullopt;
}

Polar PlaceClock::polarAt(double unixSeconds) const
{
    // The nearest solar day on which the Sun fails to rise or to set decides:
    // up at its transit, it is the polar day; down, the polar night. From the
    // day before the polar night, the next such day lies ahead; on the first
    // day after it, before sunrise, behind.
    const std::int64_t number = solarDayNumberAt(unixSeconds);
    const int later = unixSeconds >= solarDay(number).noon ? 1 : -1;
    for (const int shift : {0, later, -later}) {
        const SolarDay &near = solarDay(number + shift);
        if (!near.sunrise || !near.sunset)
            return near.sunUpAtNoon ? Polar::Day : Polar::Night;
    }
    return sunAltitudeDegrees(unixSeconds, m_place.latitudeDegrees, m_place.longitudeDegrees) > SunriseAltitudeDegrees
               ? Polar::Day
               : Polar::Night;
}

int hourWithin(const PlanetaryDayBounds &bounds, double unixSeconds)
{
    for (int k = 24; k > 1; --k)
        if (unixSeconds >= bounds.starts[k])
            return k;
    return 1;
}

ClockFace PlaceClock::tick(UtcMinute minute, std::string dateText) const
{
    const std::int64_t at = duration_cast<seconds>(minute.time_since_epoch()).count();
    const local_seconds clock = localTimeOf(at);
    const local_days today = floor<days>(clock);
    const year_month_day ymd{today};
    const hh_mm_ss time{clock - today};

    ClockFace face;
    face.date = dateText.empty() ? isoDate(today) : std::move(dateText);
    face.location = m_place.name;
    face.dayOfYear = dayOfYear(int(unsigned(ymd.day())), int(unsigned(ymd.month())));
    face.minuteOfDay = minuteOfDay(int(time.hours().count()), int(time.minutes().count()));
    face.siderealSign = siderealSignOf(face.dayOfYear);
    face.tropicalSign = tropicalSignOf(face.dayOfYear);

    const std::optional<PlanetaryDayBounds> day = planetaryDayAt(double(at));
    if (!day) {
        face.polar = polarAt(double(at)) == Polar::Day ? PolarDaySentence : PolarNightSentence;
        applyRulers(face, weekdayOf(today));  // the day ruler follows the calendar
        return face;
    }
    face.planetaryHour = hourWithin(*day, double(at));
    face.organ = organOf(*face.planetaryHour);
    applyRulers(face, weekdayOf(day->date));
    face.hourText = std::to_string(*face.planetaryHour);
    return face;
}

DayOverview PlaceClock::dayOverviewAt(UtcMinute minute) const
{
    DayOverview overview;
    overview.place = m_place.name;
    overview.atPlace = true;
    const double at = double(duration_cast<seconds>(minute.time_since_epoch()).count());
    const std::optional<PlanetaryDayBounds> day = planetaryDayAt(at);
    if (!day) {
        overview.polar = polarAt(at) == Polar::Day ? PolarDaySentence : PolarNightSentence;
        return overview;
    }
    // The hours as the minute ticks show them: an hour begins with the first
    // whole minute at or after its start.
    auto clockMinute = [this](UtcMinute utc) {
        const std::int64_t s = duration_cast<seconds>(utc.time_since_epoch()).count();
        return WallTime{floor<minutes>(localTimeOf(s).time_since_epoch())};
    };
    auto offsetAt = [this](UtcMinute utc) {
        return seconds{offsetSeconds(double(duration_cast<seconds>(utc.time_since_epoch()).count()))};
    };
    for (int k = 1; k <= 24; ++k) {
        const UtcMinute begins = minuteFrom(day->starts[k]), ends = minuteFrom(day->starts[k + 1]);
        if (begins == ends)
            continue;  // shorter than the minute between two ticks: no tick shows it
        const ClockFace face = tick(begins);
        // The overview lists what the clock shows: an hour its tick does not
        // show (none, or another) is no row, and its ruler is never read.
        if (face.planetaryHour != k || !face.hourRuler || !face.organ || !face.dayRuler)
            continue;
        if (overview.hours.empty()) {
            overview.weekday = face.planetaryWeekday;
            overview.dayRuler = readableNameOf(face.dayRuler->picture);
            overview.dayRulerText = face.dayRuler->text;
        }
        overview.hours.push_back(HourOfDay{.hour = k,
                                           .stretches = {HourStretch{.begins = clockMinute(begins),
                                                                     .ends = clockMinute(ends),
                                                                     .beginsUtc = begins,
                                                                     .endsUtc = ends,
                                                                     .beginsOffset = offsetAt(begins),
                                                                     .endsOffset = offsetAt(ends)}},
                                           .ruler = readableNameOf(face.hourRuler->picture),
                                           .rulerText = face.hourRuler->text,
                                           .organ = readableNameOf(face.organ->wheel),
                                           .words = face.organ->words});
    }
    if (overview.hours.empty())
        return overview;
    overview.begins = overview.hours.front().stretches.front().begins;
    overview.ends = overview.hours.back().stretches.front().ends;
    const ClockFace after = tick(minuteFrom(day->starts[25]));
    if (after.hourRuler)
        overview.rulerAfter = readableNameOf(after.hourRuler->picture);
    return overview;
}

DayOverview PlaceClock::dayOverviewOf(local_days date) const
{
    // One definition for --sun and --day: the date's sunrise, wherever the
    // Sun's transit falls on the clock.
    const SunTimesOfDate sun = sunTimesOn(date);
    if (sun.sunrise)
        return dayOverviewAt(minuteFrom(*sun.sunrise));  // the minute of sunrise lies in the day it begins
    DayOverview overview;
    overview.place = m_place.name;
    overview.atPlace = true;
    const SolarDay &own = solarDayOf(date);
    if (sun.skipped)
        overview.noDayBegins = SkippedDateSentence;
    else if (!own.sunrise)
        overview.polar = polarAt(own.noon) == Polar::Day ? PolarDaySentence : PolarNightSentence;
    else
        overview.noDayBegins = NoSunriseSentence;
    return overview;
}

}  // namespace velmora
