#pragma once
// Sunrise, the Sun's transit and sunset for a place, from the equations of
// NOAA's Global Monitoring Laboratory solar calculator (its "Solar Calculation
// Details" spreadsheet and the JavaScript of its web calculator), which follow
// Jean Meeus, Astronomical Algorithms. Sunrise and sunset are the instants at
// which the centre of the Sun stands 0.8333 degrees below a sea-level horizon:
// its upper limb touches the horizon under standard refraction.
//
// Instants are seconds since 1970-01-01 00:00 UTC as a double, so that every
// event keeps its fraction of a second until it is shown.

#include <optional>

namespace velmora {

struct SunPosition {
    double declinationDegrees;
    double equationOfTimeMinutes;  // apparent minus mean solar time
};

// The Sun's place at an instant.
SunPosition sunPositionAt(double unixSeconds);

// The Sun's hour angle at the place, -180 to below 180 degrees, 0 at transit.
double sunHourAngleDegrees(double unixSeconds, double longitudeDegrees);

// The Sun's centre above (positive) or below the horizon, in degrees, without refraction.
double sunAltitudeDegrees(double unixSeconds, double latitudeDegrees, double longitudeDegrees);

// The Sun's centre at sunrise and sunset.
inline constexpr double SunriseAltitudeDegrees = -0.8333;

// One solar day: its transit, and the sunrise before and sunset after it where
// the Sun crosses the horizon on either side of that transit.
struct SolarDay {
    double noon;                    // transit
    std::optional<double> sunrise;  // none: the Sun does not rise before this transit
    std::optional<double> sunset;   // none: the Sun does not set after it
    bool sunUpAtNoon;               // above the sunrise altitude at transit
};

// The solar day whose transit lies nearest the instant (for a calendar date,
// its local noon). Each event is found again at its own instant until it
// stands still, so that declination and equation of time are those of the
// event, not of the noon before it.
SolarDay solarDayNear(double unixSeconds, double latitudeDegrees, double longitudeDegrees);

}  // namespace velmora
