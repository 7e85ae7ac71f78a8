/*
 * Holds the tables that figures of one's own name things by: the bodies with their orbits, the
 * named rates and conjunction intervals, and the kind words of the text form. Each accessor either
 * returns a span over a constant array or indexes one by an enum's value. The order of the rows
 * therefore matters, and a compile-time check holds the bodies to it.
 */
#include "ownfigure.h"

#include "catalogueconstants.h"

#include <array>

namespace zorvane {

namespace {

using namespace catalogue;

// The rows follow Body's order because bodyInfo indexes this array by the enum's value; the
// static_assert below refuses any other order or count.
constexpr std::array Bodies{
    BodyInfo{Body::Merkur, "Merkur", orbits::Mercury},   BodyInfo{Body::Venus, "Venus", orbits::Venus},
    BodyInfo{Body::Erde, "Erde", orbits::Earth},         BodyInfo{Body::Mars, "Mars", orbits::Mars},
    BodyInfo{Body::Jupiter, "Jupiter", orbits::Jupiter}, BodyInfo{Body::Saturn, "Saturn", orbits::Saturn},
    BodyInfo{Body::Uranus, "Uranus", orbits::Uranus},    BodyInfo{Body::Neptun, "Neptun", orbits::Neptune},
    BodyInfo{Body::Pluto, "Pluto", orbits::Pluto},
};

// The rates the entries use, named for the body and the figures they belong to.
constexpr std::array Rates{
    NamedNumber{"Erde", {rates::Earth}},
    NamedNumber{"Venus", {VenusEarthChord::VenusRate}},
    NamedNumber{"Mars", {rates::Mars}},
    NamedNumber{"Jupiter", {rates::Jupiter}},
    NamedNumber{"Saturn-VEK", {rates::SaturnAtVenusEarth}},
    NamedNumber{"Saturn-JSK", {rates::SaturnAtJupiterSaturn}},
    NamedNumber{"Uranus-VEK", {rates::UranusAtVenusEarth}},
    NamedNumber{"Neptun-VEK", {rates::NeptuneAtVenusEarth}},
    NamedNumber{"Merkur-geo", {rates::MercuryGeocentric}},
    NamedNumber{"Venus-geo", {rates::VenusGeocentric}},
    NamedNumber{"Mars-geo", {rates::MarsGeocentric}},
    NamedNumber{"Saturn-geo", {rates::SaturnGeocentric}},
    NamedNumber{"Uranus-geo", {rates::UranusGeocentric}},
    NamedNumber{"Neptun-geo", {rates::NeptuneGeocentric}},
    NamedNumber{"Merkur-Umlauf", perYear(MercuryPeriodChords)},
    NamedNumber{"Merkur-Umlauf-K", perYear(MercuryPeriodConjunctions)},
    NamedNumber{"Jupiter-Umlauf", perYear(JupiterPeriod)},
    NamedNumber{"Saturn-Umlauf", perYear(SaturnPeriod)},
    NamedNumber{"Uranus-Umlauf", perYear(UranusPeriod)},
    NamedNumber{"Neptun-Umlauf", perYear(NeptunePeriod)},
    NamedNumber{"Pluto-Umlauf", perYear(PlutoPeriod)},
};

// Mean days between two conjunctions. Each is a plain constant wrapped as Derived{c}, which
// evaluates to c exactly.
constexpr std::array Intervals{
    NamedNumber{"Venus-Erde", {VenusEarth}},        NamedNumber{"Venus-Merkur", {VenusMercury}},
    NamedNumber{"Venus-Mars", {VenusMars}},         NamedNumber{"Venus-Jupiter", {VenusJupiter}},
    NamedNumber{"Venus-Saturn", {VenusSaturn}},     NamedNumber{"Venus-Uranus", {VenusUranus}},
    NamedNumber{"Venus-Neptun", {VenusNeptune}},    NamedNumber{"Jupiter-Saturn", {JupiterSaturn}},
    NamedNumber{"Jupiter-Uranus", {JupiterUranus}},
};

// bodyInfo() finds a body's row by its place in the enum.
constexpr bool inBodyOrder(const auto &rows)
{
    // Compares each row's body with its index, then the count with Body::Pluto + 1, Pluto being
    // the enum's last member. For example, swapping the Venus and Erde rows fails at index 1.
    for (std::size_t i = 0; i < rows.size(); ++i)
        if (static_cast<std::size_t>(rows[i].body) != i)
            return false;
    return rows.size() == static_cast<std::size_t>(Body::Pluto) + 1;
}
static_assert(inBodyOrder(Bodies));

// Indexed by FigureKind's value, so the words follow the enum: VenusEarthChord, Geocentric,
// EarthChord, Conjunction.
constexpr std::array<std::string_view, 4> KindNames{"venus-erde", "geozentrisch", "heliozentrisch", "konjunktion"};

}  // namespace

std::span<const BodyInfo> bodies()
{
    return Bodies;
}

const BodyInfo &bodyInfo(Body body)
{
    return Bodies[static_cast<std::size_t>(body)];
}

std::span<const NamedNumber> namedRates()
{
    return Rates;
}

std::span<const NamedNumber> namedIntervals()
{
    return Intervals;
}

std::string_view kindName(FigureKind kind)
{
    return KindNames[static_cast<std::size_t>(kind)];
}

bool naturalDots(FigureKind kind)
{
    // runOwnFigure compares a figure's dots with this value to decide whether the marks are
    // swapped.
    return kind == FigureKind::Geocentric;
}

}  // namespace zorvane
