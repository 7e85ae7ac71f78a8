#pragma once
// The catalogue's numbers that more than one entry uses: the planets'
// periods, the mean intervals between conjunctions and the rates, each in
// the digits its figures were given. A figure of one's own offers them by
// name.

#include "figurekinds.h"

namespace zorvane::catalogue {

// A planet's rate relative to the Earth, and the counter degrees the Earth
// advances during one of its revolutions, formed as the figures form them.
constexpr Derived perYear(double periodDays)
{
    return {.value = SiderealYear, .over = periodDays};
}
constexpr Derived revolution(double periodDays)
{
    return {.value = 360, .over = SiderealYear, .times = periodDays};
}

// Mean intervals between conjunctions, in days.
inline constexpr double VenusEarth = 583.92137;
inline constexpr double VenusMercury = 144.56622;
inline constexpr double VenusMars = 333.92152;
inline constexpr double VenusJupiter = 236.9919;
inline constexpr double VenusSaturn = 229.49365;
inline constexpr double VenusUranus = 226.35819;
inline constexpr double VenusNeptune = 225.5429;
inline constexpr double JupiterSaturn = 7253.4525;
inline constexpr double JupiterUranus = 5044.8145;

// Sidereal periods, in days.
inline constexpr double JupiterPeriod = 4332.58926;
inline constexpr double SaturnPeriod = 10759.2268;
inline constexpr double UranusPeriod = 30688.4775;
inline constexpr double NeptunePeriod = 60182.291;
inline constexpr double PlutoPeriod = 90465;
// Mercury's period differs in one digit between the chord and the conjunction figures.
inline constexpr double MercuryPeriodChords = 87.9682561;
inline constexpr double MercuryPeriodConjunctions = 87.9692561;

// Rates, a body's angle per counter degree. The figures were given one
// planet's rate in different digits depending on their kind; each keeps
// its own, named for the figures that use it.
namespace rates {
inline constexpr double Earth = 1;
inline constexpr double Mars = 0.5316842;                        // chord figures
inline constexpr double Jupiter = 0.08430440576;                 // every Jupiter figure with a constant rate
inline constexpr double SaturnAtVenusEarth = 0.03394819811773;   // at Venus-Earth conjunctions
inline constexpr double SaturnAtJupiterSaturn = 0.033948198117;  // at Jupiter-Saturn conjunctions
inline constexpr double UranusAtVenusEarth = 0.01190206855325;
inline constexpr double NeptuneAtVenusEarth = 0.00606916680555;
// Geocentric figures
inline constexpr double VenusGeocentric = 1.625523;
inline constexpr double MercuryGeocentric = 4.152091;
inline constexpr double MarsGeocentric = 0.53168424363;
inline constexpr double SaturnGeocentric = 0.0339481981;
inline constexpr double UranusGeocentric = 0.011902;
inline constexpr double NeptuneGeocentric = 0.0060691668;
}  // namespace rates

}  // namespace zorvane::catalogue
