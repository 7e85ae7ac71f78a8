// The reckoning at a place of one's own, as clock-trace --place runs it:
// the sun times of one date (--sun), the planetary day of that date (--day)
// and the clock's ticks, at any latitude and longitude, in any zone of the
// system's list, on any date of the years 0001 to 9999.
//
// The input is a line LAT,LON,ZONE,YYYY-MM-DD, as the seeds and regressions
// are written, or else bytes read as numbers: four for the latitude, four for
// the longitude, two for the zone's place in the sorted list, four for the
// date (missing bytes count as zeros).
//
// - Every sun time given for the date happens on the date; a date the clock
//   skips has none and is not polar.
// - The date's planetary day begins at the sunrise --sun gives for it: its
//   hours join from that sunrise to the next, their numbers rise and only an
//   hour shorter than a minute is left out; or it has none, and says why:
//   polar, a skipped date, or no sunrise on the date.
// - Every minute of the planetary day ticks the hour, ruler and day ruler its
//   row names; the date's ticks show an hour or a polar sentence, and hours
//   follow each other without going back.
// - Polar day or night only where the Sun's declination allows it: beyond
//   about 65.7 degrees of latitude today, by the obliquity of the date.

#include "fuzzing.h"
#include "placeclock.h"
#include "systemzones.h"

#include <chrono>
#include <cmath>
#include <cstring>
#include <map>
#include <optional>
#include <string>

namespace {

using namespace std::chrono;
using velmora::UtcMinute;

constexpr local_days FirstDate{year{1} / January / 1};
constexpr local_days LastDate{year{9999} / December / 31};

struct Input {
    double latitudeDegrees = 0;
    double longitudeDegrees = 0;
    std::string zone;
    local_days date{};
};

std::optional<local_days> dateOf(std::string_view text)
{
    int y = 0;
    unsigned m = 0, d = 0;
    char rest = 0;
    if (text.size() != 10 || std::sscanf(std::string(text).c_str(), "%4d-%2u-%2u%c", &y, &m, &d, &rest) != 3)
        return std::nullopt;
    const year_month_day ymd{year{y}, month{m}, day{d}};
    if (!ymd.ok() || local_days{ymd} < FirstDate || local_days{ymd} > LastDate)
        return std::nullopt;
    return local_days{ymd};
}

std::optional<Input> fromText(std::string_view text)
{
    if (!text.empty() && text.back() == '\n')
        text.remove_suffix(1);
    std::string_view parts[4];
    for (int i = 0; i < 3; ++i) {
        const std::size_t comma = text.find(',');
        if (comma == std::string_view::npos)
            return std::nullopt;
        parts[i] = text.substr(0, comma);
        text.remove_prefix(comma + 1);
    }
    parts[3] = text;
    const std::optional<double> lat = velmora::parseDegrees(parts[0]), lon = velmora::parseDegrees(parts[1]);
    const std::optional<local_days> date = dateOf(parts[3]);
    if (!lat || !lon || !date || std::abs(*lat) > 90 || std::abs(*lon) > 180)
        return std::nullopt;
    return Input{.latitudeDegrees = *lat, .longitudeDegrees = *lon, .zone = std::string(parts[2]), .date = *date};
}

Input fromBytes(const std::uint8_t *data, std::size_t size, const QStringList &zones)
{
    std::uint8_t bytes[14] = {};
    std::memcpy(bytes, data, std::min(size, sizeof bytes));
    auto number = [&](int at, int count) {
        std::uint32_t value = 0;
        for (int i = 0; i < count; ++i)
            value = value << 8 | bytes[at + i];
        return value;
    };
    constexpr double Largest = 4294967295.0;
    const auto dates = std::uint32_t((LastDate - FirstDate).count() + 1);
    return Input{.latitudeDegrees = -90 + 180 * (number(0, 4) / Largest),
                 .longitudeDegrees = -180 + 360 * (number(4, 4) / Largest),
                 .zone = zones.value(qsizetype(number(8, 2) % std::uint32_t(zones.size()))).toStdString(),
                 .date = FirstDate + days{number(10, 4) % dates}};
}

std::string text(local_days date)
{
    const year_month_day ymd{date};
    char out[16];
    std::snprintf(out, sizeof out, "%04d-%02u-%02u", int(ymd.year()), unsigned(ymd.month()), unsigned(ymd.day()));
    return out;
}

UtcMinute minuteFrom(double unixSeconds)
{
    return UtcMinute{minutes{std::int64_t(std::ceil(unixSeconds / 60))}};
}

double secondsOf(UtcMinute minute)
{
    return double(minute.time_since_epoch().count()) * 60;
}

// Whether the Sun can stay up or down all day at the latitude near an
// instant: its greatest declination within two days, less the sunrise
// altitude, and a little for the days the reckoning looks across.
bool polarPossible(double latitudeDegrees, double unixSeconds)
{
    double declination = 0;
    for (int day = -2; day <= 2; ++day)
        declination = std::max(declination,
                               std::abs(velmora::sunPositionAt(unixSeconds + day * 86400.0).declinationDegrees));
    return std::abs(latitudeDegrees) > 90 + velmora::SunriseAltitudeDegrees - declination - 0.05;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    static const velmora::SystemZones zones;
    static const QStringList zoneNames = velmora::SystemZones::names();
    if (zoneNames.isEmpty())
        return 0;
    const std::optional<Input> written = fromText(fuzzing::textOf(data, size));
    const Input input = written ? *written : fromBytes(data, size, zoneNames);
    std::shared_ptr<const velmora::ZoneRules> rules = zones.rulesOf(input.zone);
    if (!rules)
        return 0;
    const velmora::PlaceClock clock(velmora::Place{.name = "Prüfort",
                                                   .latitudeDegrees = input.latitudeDegrees,
                                                   .longitudeDegrees = input.longitudeDegrees,
                                                   .zone = input.zone,
                                                   .rules = std::move(rules)});
    char where[96];
    std::snprintf(where, sizeof where, "%.9g,%.9g,%s,", input.latitudeDegrees, input.longitudeDegrees,
                  input.zone.c_str());
    const std::string said = where + text(input.date);
    const local_days date = input.date;
    const auto onDate = [&](double instant) {
        return floor<days>(clock.localTimeOf(std::int64_t(std::floor(instant)))) == date;
    };
    // Within a day of the date's noon, enough for the Sun's declination.
    const double dateNoon = double(duration_cast<seconds>((date + 12h).time_since_epoch()).count());

    // --sun
    const velmora::SunTimesOfDate sun = clock.sunTimesOn(date);
    for (const std::optional<double> &event : {sun.sunrise, sun.noon, sun.sunset})
        FUZZ_REQUIRE(!event || onDate(*event), said + ": a sun time on another date");
    FUZZ_REQUIRE(sun.skipped == clock.clockSkips(date), said);
    if (sun.skipped)
        FUZZ_REQUIRE(!sun.sunrise && !sun.noon && !sun.sunset && sun.polar == velmora::Polar::None, said);
    if (sun.polar != velmora::Polar::None)
        FUZZ_REQUIRE(!sun.sunrise && !sun.sunset && polarPossible(input.latitudeDegrees, dateNoon),
                     said + ": polar in --sun");

    // --day
    const velmora::DayOverview day = clock.dayOverviewOf(date);
    if (day.hours.empty()) {
        FUZZ_REQUIRE(day.polar.empty() != day.noDayBegins.empty(), said + ": no hours and no single reason");
        if (!day.polar.empty())
            FUZZ_REQUIRE(polarPossible(input.latitudeDegrees, dateNoon),
                         said + ": --day says " + std::string(day.polar));
        else if (day.noDayBegins == velmora::SkippedDateSentence)
            FUZZ_REQUIRE(sun.skipped, said);
        else
            FUZZ_REQUIRE(day.noDayBegins == velmora::NoSunriseSentence && !sun.sunrise && !sun.skipped, said);
    } else {
        FUZZ_REQUIRE(sun.sunrise, said + ": --day lists hours of a date without sunrise");
        const UtcMinute first = day.hours.front().stretches.front().beginsUtc;
        FUZZ_REQUIRE(first == minuteFrom(*sun.sunrise), said + ": --day begins elsewhere than at --sun's sunrise");
        const std::optional<velmora::PlanetaryDayBounds> bounds = clock.planetaryDayAt(secondsOf(first));
        FUZZ_REQUIRE(bounds && bounds->starts[1] == *sun.sunrise, said);
        int previous = 0;
        UtcMinute joins = first;
        for (const velmora::HourOfDay &hour : day.hours) {
            FUZZ_REQUIRE(hour.stretches.size() == 1 && hour.hour > previous && hour.hour <= 24, said);
            for (int left = previous + 1; left < hour.hour; ++left)
                FUZZ_REQUIRE(minuteFrom(bounds->starts[left]) == minuteFrom(bounds->starts[left + 1]),
                             said + ": hour " + std::to_string(left) + " left out");
            const velmora::HourStretch &stretch = hour.stretches.front();
            FUZZ_REQUIRE(stretch.beginsUtc == joins && stretch.beginsUtc < stretch.endsUtc,
                         said + ": hour " + std::to_string(hour.hour) + " does not join");
            FUZZ_REQUIRE(
                stretch.begins == floor<minutes>(clock.localTimeOf(std::int64_t(secondsOf(stretch.beginsUtc)))), said);
            joins = stretch.endsUtc;
            previous = hour.hour;
        }
        for (int left = previous + 1; left <= 24; ++left)
            FUZZ_REQUIRE(minuteFrom(bounds->starts[left]) == minuteFrom(bounds->starts[left + 1]), said);
        FUZZ_REQUIRE(joins == minuteFrom(bounds->starts[25]) && joins - first < 48h, said);

        // Every minute of the day ticks what its row says.
        const velmora::HourOfDay *row = day.hours.data();
        for (UtcMinute minute = first; minute < joins; minute += 1min) {
            while (minute >= row->stretches.front().endsUtc)
                ++row;
            const velmora::ClockFace face = clock.tick(minute);
            FUZZ_REQUIRE(face.planetaryHour == row->hour && face.polar.empty() && face.hourRuler && face.dayRuler
                             && face.hourRuler->text == row->rulerText && face.dayRuler->text == day.dayRulerText,
                         said + ": the tick at minute " + std::to_string(minute.time_since_epoch().count())
                             + " differs from --day's hour " + std::to_string(row->hour));
        }
    }

    // The date's ticks, every ten minutes.
    if (!sun.skipped) {
        const std::int64_t from = clock.instantOf(date + 0h).value_or(std::int64_t(dateNoon) - 43200);
        constexpr std::int64_t NoDay = INT64_MIN;  // after a polar tick, or before the first
        std::int64_t solarDay = NoDay;
        int previous = 0;
        for (UtcMinute minute{minutes{from / 60}}; minute < UtcMinute{minutes{from / 60 + 1440}}; minute += 10min) {
            const velmora::ClockFace face = clock.tick(minute);
            FUZZ_REQUIRE(face.planetaryHour.has_value() == face.polar.empty() && face.dayRuler, said);
            if (!face.planetaryHour) {
                FUZZ_REQUIRE(polarPossible(input.latitudeDegrees, secondsOf(minute)),
                             said + ": the tick at minute " + std::to_string(minute.time_since_epoch().count())
                                 + " says " + std::string(face.polar));
                solarDay = NoDay;
                continue;
            }
            const std::optional<velmora::PlanetaryDayBounds> bounds = clock.planetaryDayAt(secondsOf(minute));
            FUZZ_REQUIRE(bounds, said);
            FUZZ_REQUIRE(solarDay == NoDay || bounds->solarDay > solarDay || *face.planetaryHour >= previous,
                         said + ": the hours went back at minute " + std::to_string(minute.time_since_epoch().count()));
            solarDay = bounds->solarDay;
            previous = *face.planetaryHour;
        }
    }
    return 0;
}
