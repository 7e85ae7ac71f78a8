#pragma once
// What the place tests share: a clock at coordinates and a zone, and a
// calendar date as the core counts days.

#include "placeclock.h"
#include "systemzones.h"

#include <QByteArray>
#include <QDate>
#include <QtGlobal>

#include <chrono>

namespace velmora::testing {

// A place as the settings would keep it; a place the core refuses ends the test.
inline PlaceClock clockAt(double lat, double lon, const char *zone)
{
    const PlaceOrProblem parsed = placeFrom("Prüfort", QByteArray::number(lat, 'f', 6).toStdString(),
                                            QByteArray::number(lon, 'f', 6).toStdString(), zone, SystemZones());
    if (const auto *problem = std::get_if<std::string>(&parsed))
        qFatal("%s", problem->c_str());
    return PlaceClock(std::get<Place>(parsed));
}

inline std::chrono::local_days daysOf(QDate date)
{
    using namespace std::chrono;
    return local_days{sys_days{days{date.toJulianDay() - 2440588}}.time_since_epoch()};
}

}  // namespace velmora::testing
