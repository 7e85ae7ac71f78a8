#pragma once
// A calendar of planetary hours as an iCalendar file (RFC 5545), written by
// libical, the library the free desktop's calendar programs read and write
// their files with; and written whole or not at all.

#include "hourcalendar.h"

#include <QString>

#include <chrono>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace velmora {

// The calendar as iCalendar text: one VEVENT per hour, its begin and end in
// UTC, stamped with `stamp` (DTSTAMP, the moment the file is made).
std::string calendarText(const HourCalendar &calendar, std::chrono::sys_seconds stamp);

// Writes it to the path, over a regular file or to a new name only (as
// writeWholeFile does). Returns why not, in German, or an empty string.
QString writeCalendarFile(const QString &path, const HourCalendar &calendar, std::chrono::sys_seconds stamp);

// What the command line and the dialog ask for: the file, the first date
// (none: today at the place), the count of dates and the rulers (none: all).
struct CalendarOrder {
    QString path;
    std::optional<std::chrono::local_days> from;
    int days = DefaultCalendarDays;
    std::vector<std::string_view> rulers;
};

// Today at the place (its own clock's date), or at Olten's table (the system clock's date).
std::chrono::local_days todayAt(const std::optional<Place> &place, std::chrono::sys_seconds now);

// Reckons the hours at the place (none: Olten's table) and writes them, the
// file stamped `now`, "today" being the place's date at `now` (at Olten's
// table, the date of the system's clock). Returns why not, in German, or an
// empty string.
QString exportCalendar(const CalendarOrder &order, const std::optional<Place> &place, std::chrono::sys_seconds now);

}  // namespace velmora
