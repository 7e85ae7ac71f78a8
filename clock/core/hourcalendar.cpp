/*
 * Turns planetary days into calendar events in UTC, one event per hour stretch. hourCalendar
 * builds a DayOverview for each date, either from a PlaceClock or from Olten's table, and keeps
 * the hours whose ruler is wanted. It converts each stretch to UTC, taking the place's own
 * beginsUtc and endsUtc or shifting the wall time by one or two hours. It then sorts the events
 * and drops those with equal starts. eventSummary, eventDescription and eventUid each render one
 * event.
 */
#include "hourcalendar.h"

#include "rulers.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>

namespace velmora {

namespace {

using namespace std::chrono;

// The wall clock's time line in real time: an hour behind UTC in winter, two
// in summer. The hour the clock repeats in October counts as summer time, as
// tick() counts it.
UtcMinute utcOfWall(WallTime wall)
{
    // For a summer wall time of 14:00 the result is 12:00 UTC.
    const minutes offset = wallClockOnSummerTime(wallReadingAt(wall)) ? 120min : 60min;
    return UtcMinute{wall.time_since_epoch() - offset};
}

std::string keywordOf(const HourOfDay &hour)
{
    // rulerText is the planet directly followed by its keyword, " - Zuversicht".
    constexpr std::string_view joint = " - ";
    const std::string_view text = hour.rulerText;
    const std::size_t at = text.find(joint);
    // Without the joint the keyword is empty, and eventSummary then leaves out the dash.
    return at == std::string_view::npos ? std::string() : std::string(text.substr(at + joint.size()));
}

bool wanted(std::string_view ruler, std::span<const std::string_view> rulers)
{
    // An empty list wants every ruler; otherwise the ruler name must match exactly.
    return rulers.empty() || std::find(rulers.begin(), rulers.end(), ruler) != rulers.end();
}

// A coordinate with four decimals (some 10 m) and its hemisphere, the same in every locale.
std::string coordinateText(double degrees, char positive, char negative)
{
    char text[32];
    // Rounding comes before the sign test: -0.00004 rounds to 0 and gets the positive letter. For
    // example, -7.9 with 'E' and 'W' gives "7.9000W".
    const double rounded = std::round(std::fabs(degrees) * 10000.0) / 10000.0;
    const auto [end, error] = std::to_chars(text, text + sizeof text, rounded, std::chars_format::fixed, 4);
    // If to_chars fails, the number part is empty.
    std::string out(text, error == std::errc() ? end : text);
    out += degrees < 0 && rounded != 0 ? negative : positive;
    return out;
}

}  // namespace

HourCalendar hourCalendar(const PlaceClock *place, local_days first, int days, std::span<const std::string_view> rulers)
{
    HourCalendar calendar;
    if (place) {
        calendar.place = place->place().name;
        calendar.latitudeDegrees = place->place().latitudeDegrees;
        calendar.longitudeDegrees = place->place().longitudeDegrees;
        // For example, "47.3500N-7.9000E".
        calendar.uidPlace = coordinateText(calendar.latitudeDegrees, 'N', 'S') + '-'
                            + coordinateText(calendar.longitudeDegrees, 'E', 'W');
    } else {
        calendar.place = std::string(LocationName);
        // Olten's table, not the Sun's times at Olten: its hours are others.
        calendar.uidPlace = "olten";
    }
    // A negative day count reserves nothing, and the loop below does not run; an hour with two
    // stretches can push the count past 24 per day.
    calendar.hours.reserve(std::size_t(std::max(days, 0)) * 24);
    for (int i = 0; i < days; ++i) {
        const local_days date = first + std::chrono::days{i};
        DayOverview day;
        if (place) {
            day = place->dayOverviewOf(date);
        } else {
            const year_month_day ymd{date};
            day = dayOverviewOf(int(ymd.year()), int(unsigned(ymd.month())), int(unsigned(ymd.day())));
        }
        for (const HourOfDay &hour : day.hours) {
            if (!wanted(hour.ruler, rulers))
                continue;
            const std::string keyword = keywordOf(hour);
            for (const HourStretch &stretch : hour.stretches) {
                CalendarHour event{.hour = hour.hour,
                                   .ruler = hour.ruler,
                                   .keyword = keyword,
                                   .organ = hour.organ,
                                   .words = hour.words,
                                   .begins = place ? stretch.beginsUtc : utcOfWall(stretch.begins),
                                   .ends = place ? stretch.endsUtc : utcOfWall(stretch.ends)};
                // A stretch whose UTC end is not after its start yields no event.
                if (event.ends > event.begins)
                    calendar.hours.push_back(std::move(event));
            }
        }
    }
    // Two dates may name one planetary day where a place's clock runs far
    // from the Sun; its hours go in once.
    std::stable_sort(calendar.hours.begin(), calendar.hours.end(),
                     [](const CalendarHour &a, const CalendarHour &b) { return a.begins < b.begins; });
    // The events are stably sorted by start first, because unique removes only adjacent equal
    // starts. It keeps the first of each run, which is the event from the earlier date.
    calendar.hours.erase(std::unique(calendar.hours.begin(), calendar.hours.end(),
                                     [](const CalendarHour &a, const CalendarHour &b) { return a.begins == b.begins; }),
                         calendar.hours.end());
    return calendar;
}

std::string eventSummary(const CalendarHour &hour)
{
    // "Sonne" joins as "Sonnen-", as in Sonnenstunde; the others as they stand.
    std::string text(hour.ruler);
    // "Sonne" gives "Sonnenstunde (3.)"; "Mars" with a keyword gives "Marsstunde (5.) – " followed
    // by that keyword.
    if (hour.ruler == "Sonne")
        text += 'n';
    text += "stunde (" + std::to_string(hour.hour) + ".)";
    if (!hour.keyword.empty())
        text += " – " + hour.keyword;
    return text;
}

std::string eventDescription(const CalendarHour &hour)
{
    return "Organ: " + std::string(hour.organ) + "\nFunktion: " + std::string(hour.words);
}

std::string eventUid(const HourCalendar &calendar, const CalendarHour &hour)
{
    // Flooring to whole days gives the UTC date; the remaining time is split into hours and
    // minutes, and the seconds are written as 00.
    const sys_days date = floor<days>(hour.begins);
    const year_month_day ymd{date};
    const hh_mm_ss time{hour.begins - date};
    char begins[32];
    std::snprintf(begins, sizeof begins, "%04d%02u%02uT%02d%02d00Z", int(ymd.year()), unsigned(ymd.month()),
                  unsigned(ymd.day()), int(time.hours().count()), int(time.minutes().count()));
    // The UID depends only on the UTC start minute and uidPlace, so the same hour at the same
    // place always gets the same UID.
    return std::string(begins) + '-' + calendar.uidPlace + "@velmora.planeten.example";
}

std::vector<std::string_view> splitRulerList(std::string_view list)
{
    std::vector<std::string_view> names;
    // Each comma-separated piece is trimmed of blanks only. Empty pieces stay: "Mars,,Venus" gives
    // Mars, an empty name and Venus, and an empty list gives one empty name.
    while (true) {
        const std::size_t comma = list.find(',');
        std::string_view name = list.substr(0, comma);
        while (!name.empty() && name.front() == ' ')
            name.remove_prefix(1);
        while (!name.empty() && name.back() == ' ')
            name.remove_suffix(1);
        names.push_back(name);
        if (comma == std::string_view::npos)
            return names;
        list.remove_prefix(comma + 1);
    }
}

std::string calendarStretchProblem(local_days first, int days)
{
    // The count is checked first, so days - 1 below is never negative. An empty result means the
    // stretch is accepted.
    if (days < 1 || days > MostCalendarDays)
        return "Ein Kalender umfasst 1 bis " + std::to_string(MostCalendarDays) + " Tage.";
    // The stretch's last date is first + days - 1; for example, three days from a date end two
    // days after it.
    if (first < FirstCalendarDate || first + std::chrono::days{days - 1} > LastCalendarDate)
        return "Die Uhr kennt die Planetentage vom 01.01.0001 bis zum 30.12.9999.";
    return {};
}

}  // namespace velmora
