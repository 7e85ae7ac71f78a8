#include "suntimes.h"

#include <cmath>

namespace velmora {

namespace {

constexpr double Pi = 3.14159265358979323846;
constexpr double SecondsPerDay = 86400;
constexpr double UnixEpochJulianDay = 2440587.5;

double radians(double degrees)
{
    return degrees * Pi / 180;
}
double degrees(double radians)
{
    return radians * 180 / Pi;
}

// Into [-180, 180).
double wrapped(double degrees)
{
    double d = std::fmod(degrees + 180, 360);
    if (d < 0)
        d += 360;
    return d - 180;
}

double julianCentury(double unixSeconds)
{
    const double julianDay = unixSeconds / SecondsPerDay + UnixEpochJulianDay;
    return (julianDay - 2451545) / 36525;
}

// Hour angle of the sunrise altitude, in degrees; none when the Sun's centre
// stays above it (the root does not exist: cosine below -1) or below it
// (above 1) all that day.
std::optional<double> sunriseHourAngle(double latitudeDegrees, double declinationDegrees)
{
    const double lat = radians(latitudeDegrees), decl = radians(declinationDegrees);
    const double cosine = std::cos(radians(90 - SunriseAltitudeDegrees)) / (std::cos(lat) * std::cos(decl))
                          - std::tan(lat) * std::tan(decl);
    if (!(cosine >= -1 && cosine <= 1))
        return std::nullopt;
    return degrees(std::acos(cosine));
}

// Moves an instant to where the hour angle is the target: one step of the
// iteration, the hour angle changing by 15 degrees an hour (240 s per degree).
double towardsHourAngle(double unixSeconds, double longitudeDegrees, double targetDegrees)
{
    return unixSeconds - wrapped(sunHourAngleDegrees(unixSeconds, longitudeDegrees) - targetDegrees) * 240;
}

constexpr int Iterations = 8;
constexpr double SettledSeconds = 0.01;

// side: -1 sunrise, +1 sunset.
std::optional<double> horizonCrossing(double noon, double latitudeDegrees, double longitudeDegrees, int side)
{
    double at = noon;
    for (int i = 0; i < Iterations; ++i) {
        const std::optional<double> hourAngle = sunriseHourAngle(latitudeDegrees, sunPositionAt(at).declinationDegrees);
        if (!hourAngle)
            return std::nullopt;
        const double next = towardsHourAngle(at, longitudeDegrees, side * *hourAngle);
        const bool settled = std::abs(next - at) < SettledSeconds;
        at = next;
        if (settled)
            break;
    }
    // Found on the wrong side of the transit (an hour angle near 180 degrees
    // can wrap): this transit has no such crossing.
    if (side * (at - noon) <= 0 || std::abs(at - noon) > SecondsPerDay / 2 + 3600)
        return std::nullopt;
    return at;
}

}  // namespace

SunPosition sunPositionAt(double unixSeconds)
{
    // The spreadsheet's columns, in its order and with its constants.
    const double T = julianCentury(unixSeconds);
    const double geomMeanLongSun = std::fmod(280.46646 + T * (36000.76983 + T * 0.0003032), 360);
    const double geomMeanAnomSun = 357.52911 + T * (35999.05029 - 0.0001537 * T);
    const double eccentEarthOrbit = 0.016708634 - T * (0.000042037 + 0.0000001267 * T);
    const double sunEqOfCtr = std::sin(radians(geomMeanAnomSun)) * (1.914602 - T * (0.004817 + 0.000014 * T))
                              + std::sin(radians(2 * geomMeanAnomSun)) * (0.019993 - 0.000101 * T)
                              + std::sin(radians(3 * geomMeanAnomSun)) * 0.000289;
    const double sunTrueLong = geomMeanLongSun + sunEqOfCtr;
    const double omega = 125.04 - 1934.136 * T;
    const double sunAppLong = sunTrueLong - 0.00569 - 0.00478 * std::sin(radians(omega));
    const double meanObliqEcliptic = 23 + (26 + ((21.448 - T * (46.815 + T * (0.00059 - T * 0.001813)))) / 60) / 60;
    const double obliqCorr = meanObliqEcliptic + 0.00256 * std::cos(radians(omega));
    const double declination = degrees(std::asin(std::sin(radians(obliqCorr)) * std::sin(radians(sunAppLong))));
    const double y = std::tan(radians(obliqCorr / 2)) * std::tan(radians(obliqCorr / 2));
    const double L0 = radians(geomMeanLongSun), M = radians(geomMeanAnomSun), e = eccentEarthOrbit;
    const double equationOfTime = 4
                                  * degrees(y * std::sin(2 * L0) - 2 * e * std::sin(M)
                                            + 4 * e * y * std::sin(M) * std::cos(2 * L0)
                                            - 0.5 * y * y * std::sin(4 * L0) - 1.25 * e * e * std::sin(2 * M));
    return SunPosition{.declinationDegrees = declination, .equationOfTimeMinutes = equationOfTime};
}

double sunHourAngleDegrees(double unixSeconds, double longitudeDegrees)
{
    // True solar time in minutes of the UTC day, as the spreadsheet has it.
    double minuteOfUtcDay = std::fmod(unixSeconds, SecondsPerDay) / 60;
    if (minuteOfUtcDay < 0)
        minuteOfUtcDay += 1440;
    const double trueSolarMinutes = minuteOfUtcDay + sunPositionAt(unixSeconds).equationOfTimeMinutes
                                    + 4 * longitudeDegrees;
    return wrapped(trueSolarMinutes / 4 - 180);
}

double sunAltitudeDegrees(double unixSeconds, double latitudeDegrees, double longitudeDegrees)
{
    const double lat = radians(latitudeDegrees);
    const double decl = radians(sunPositionAt(unixSeconds).declinationDegrees);
    const double hourAngle = radians(sunHourAngleDegrees(unixSeconds, longitudeDegrees));
    return degrees(std::asin(std::sin(lat) * std::sin(decl) + std::cos(lat) * std::cos(decl) * std::cos(hourAngle)));
}

SolarDay solarDayNear(double unixSeconds, double latitudeDegrees, double longitudeDegrees)
{
    double noon = unixSeconds;
    for (int i = 0; i < Iterations; ++i) {
        const double next = towardsHourAngle(noon, longitudeDegrees, 0);
        const bool settled = std::abs(next - noon) < SettledSeconds;
        noon = next;
        if (settled)
            break;
    }
    SolarDay day{.noon = noon,
                 .sunrise = horizonCrossing(noon, latitudeDegrees, longitudeDegrees, -1),
                 .sunset = horizonCrossing(noon, latitudeDegrees, longitudeDegrees, +1),
                 .sunUpAtNoon = sunAltitudeDegrees(noon, latitudeDegrees, longitudeDegrees) > SunriseAltitudeDegrees};
    return day;
}

}  // namespace velmora
