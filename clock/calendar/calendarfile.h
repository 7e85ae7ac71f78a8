#pragma once
// A calendar of planetary hours as an iCalendar file (RFC 5545), written by
// libical, the library the free desktop's calendar programs read and write
// their files with; and written whole or not at all.

#include "hourcalendar.h"

#include <QString>

#include <chrono>
#include <string>

namespace velmora {

// The calendar as iCalendar text: one VEVENT per hour, its begin and end in
// UTC, stamped with `stamp` (DTSTAMP, the moment the file is made).
std::string calendarText(const HourCalendar &calendar, std::chrono::sys_seconds stamp);

// Writes it to the path, over a regular file or to a new name only (as
// writeWholeFile does). Returns why not, in German, or an empty string.
QString writeCalendarFile(const QString &path, const HourCalendar &calendar, std::chrono::sys_seconds stamp);

}  // namespace velmora
