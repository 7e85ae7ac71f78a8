/*
 * Turns an HourCalendar into iCalendar text with libical and writes that text to a file through
 * the whole-file writer. exportCalendar is the entry point: it settles the first date (the order's
 * own, or today by todayAt), lets calendarStretchProblem reject the stretch, reckons the hours
 * with hourCalendar and hands them to writeCalendarFile, which calls calendarText. calendarText
 * builds one VCALENDAR root that owns one transparent VEVENT per hour, serialises it, and frees
 * everything with the root through the Component holder.
 */
#include "calendarfile.h"

#include "wholefile.h"

#include <QByteArray>
#include <QDate>
#include <QDateTime>

#include <cstdlib>
#include <memory>

#include <libical/ical.h>

namespace velmora {

namespace {

using namespace std::chrono;

// Deleter for the root: libical frees the VCALENDAR, and the events added to it, on every way out
// of calendarText.
struct ComponentFree {
    void operator()(icalcomponent *component) const { icalcomponent_free(component); }
};
using Component = std::unique_ptr<icalcomponent, ComponentFree>;

icaltimetype utcTime(sys_seconds instant)
{
    // The 0 is libical's is_date flag, so this is a date-time rather than a whole day; with the
    // UTC zone it is written with a trailing Z.
    return icaltime_from_timet_with_zone(time_t(instant.time_since_epoch().count()), 0,
                                         icaltimezone_get_utc_timezone());
}

icalproperty *named(icalproperty *property, const char *name)
{
    // Sets the X property's name and returns the same property, so that it can be built and added
    // in one expression.
    icalproperty_set_x_name(property, name);
    return property;
}

}  // namespace

std::string calendarText(const HourCalendar &calendar, sys_seconds stamp)
{
    const Component root{icalcomponent_new(ICAL_VCALENDAR_COMPONENT)};
    icalcomponent *const vcalendar = root.get();
    icalcomponent_add_property(vcalendar, icalproperty_new_version("2.0"));
    icalcomponent_add_property(vcalendar, icalproperty_new_prodid("-//Planeten//velmora//DE"));
    icalcomponent_add_property(vcalendar, icalproperty_new_calscale("GREGORIAN"));
    icalcomponent_add_property(vcalendar, icalproperty_new_method(ICAL_METHOD_PUBLISH));
    // For a calendar at Olten this gives "Planetenstunden Olten".
    const std::string title = "Planetenstunden " + calendar.place;
    icalcomponent_add_property(vcalendar, named(icalproperty_new_x(title.c_str()), "X-WR-CALNAME"));

    const icaltimetype stamped = utcTime(stamp);
    // The calendar has one place, so GEO is built once and copied into every event.
    const icalgeotype geo{.lat = calendar.latitudeDegrees, .lon = calendar.longitudeDegrees};
    for (const CalendarHour &hour : calendar.hours) {
        icalcomponent *const event = icalcomponent_new(ICAL_VEVENT_COMPONENT);
        // The UID comes from the hour and the place (e.g. "20260512T112500Z-olten@..."), so a
        // second export of the same stretch gives the same UIDs.
        icalcomponent_add_property(event, icalproperty_new_uid(eventUid(calendar, hour).c_str()));
        // Every event gets the same DTSTAMP: the moment the file is made, not the moment of the
        // hour.
        icalcomponent_add_property(event, icalproperty_new_dtstamp(stamped));
        icalcomponent_add_property(event, icalproperty_new_dtstart(utcTime(hour.begins)));
        icalcomponent_add_property(event, icalproperty_new_dtend(utcTime(hour.ends)));
        icalcomponent_add_property(event, icalproperty_new_summary(eventSummary(hour).c_str()));
        icalcomponent_add_property(event, icalproperty_new_description(eventDescription(hour).c_str()));
        icalcomponent_add_property(event, icalproperty_new_location(calendar.place.c_str()));
        icalcomponent_add_property(event, icalproperty_new_geo(geo));
        // An hour is a time of the day, not an appointment: it keeps no one busy.
        icalcomponent_add_property(event, icalproperty_new_transp(ICAL_TRANSP_TRANSPARENT));
        // From here on the event belongs to vcalendar and is freed with root.
        icalcomponent_add_component(vcalendar, event);
    }
    // The _r variant hands back a buffer the caller owns, hence the free; a null result becomes an
    // empty string.
    char *const text = icalcomponent_as_ical_string_r(vcalendar);
    std::string out = text ? text : "";
    icalmemory_free_buffer(text);
    return out;
}

QString writeCalendarFile(const QString &path, const HourCalendar &calendar, sys_seconds stamp)
{
    const std::string text = calendarText(calendar, stamp);
    return planeten::writeWholeFile(path, QByteArray::fromStdString(text), planeten::Links::Refuse);
}

local_days todayAt(const std::optional<Place> &place, sys_seconds now)
{
    // With a place, the date is taken from its own clock's local time; without one, QDateTime
    // reads the seconds in the system's time zone.
    if (place)
        return floor<days>(PlaceClock(*place).localTimeOf(now.time_since_epoch().count()));
    const QDate today = QDateTime::fromSecsSinceEpoch(now.time_since_epoch().count()).date();
    return local_days{year{today.year()} / month{unsigned(today.month())} / day{unsigned(today.day())}};
}

QString exportCalendar(const CalendarOrder &order, const std::optional<Place> &place, sys_seconds now)
{
    const local_days first = order.from ? *order.from : todayAt(place, now);
    // Any non-empty problem, such as a stretch of 0 or 367 days, is returned as is and nothing is
    // written.
    if (const std::string problem = calendarStretchProblem(first, order.days); !problem.empty())
        return QString::fromStdString(problem);
    // A null clock tells hourCalendar to use Olten's table; the clock lives until the file is
    // written.
    std::optional<PlaceClock> clock;
    if (place)
        clock.emplace(*place);
    return writeCalendarFile(order.path, hourCalendar(clock ? &*clock : nullptr, first, order.days, order.rulers), now);
}

}  // namespace velmora
