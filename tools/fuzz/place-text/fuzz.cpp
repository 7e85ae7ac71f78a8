// A place written as text (LAT,LON,ZONE[,NAME] or a town of the list), read
// by the function that the dialog, the settings and clock-trace --place call,
// with the system's time zones. A place it takes lies on the Earth in a zone
// the system knows, and its text (what the settings keep) reads back as the
// same place to the six places of decimals that text writes, and writes the
// same text again. A text it refuses gets a sentence that a terminal shows as
// it stands, in the order it is written.

#include "fuzzing.h"
#include "place.h"
#include "systemzones.h"

#include <algorithm>
#include <cmath>
#include <variant>

namespace {

using velmora::Town;

// A few towns as the list gives them, labelled as the list labels them:
// umlauts, a name two countries share, one two states of a country share,
// and one whose zone no system knows.
const std::vector<Town> &towns()
{
    static const std::vector<Town> list = [] {
        std::vector<Town> towns{
            Town{.name = "München",
                 .englishName = "Munich",
                 .country = "Deutschland",
                 .latitudeDegrees = 48.137154,
                 .longitudeDegrees = 11.576124,
                 .zone = "Europe/Berlin"},
            Town{.name = "Zürich",
                 .englishName = "Zurich",
                 .country = "Schweiz",
                 .latitudeDegrees = 47.376887,
                 .longitudeDegrees = 8.541694,
                 .zone = "Europe/Zurich"},
            Town{.name = "Wien",
                 .englishName = "Vienna",
                 .country = "Österreich",
                 .latitudeDegrees = 48.208174,
                 .longitudeDegrees = 16.373819,
                 .zone = "Europe/Vienna"},
            Town{.name = "Springfield",
                 .englishName = "Springfield",
                 .country = "Vereinigte Staaten",
                 .state = "Illinois",
                 .latitudeDegrees = 39.801,
                 .longitudeDegrees = -89.644,
                 .zone = "America/Chicago"},
            Town{.name = "Springfield",
                 .englishName = "Springfield",
                 .country = "Vereinigte Staaten",
                 .state = "Massachusetts",
                 .latitudeDegrees = 42.1,
                 .longitudeDegrees = -72.59,
                 .zone = "America/New_York"},
            Town{.name = "Springfield",
                 .englishName = "Springfield",
                 .country = "Australien",
                 .latitudeDegrees = -33.1,
                 .longitudeDegrees = 151.4,
                 .zone = "Australia/Sydney"},
            Town{.name = "Kathmandu",
                 .englishName = "Kathmandu",
                 .country = "Nepal",
                 .latitudeDegrees = 27.7017,
                 .longitudeDegrees = 85.3206,
                 .zone = "Asia/Kathmandu"},
            Town{.name = "Olympus",
                 .englishName = "Olympus",
                 .country = "",
                 .latitudeDegrees = 18.65,
                 .longitudeDegrees = -133.8,
                 .zone = "Mars/Olympus_Mons"},
        };
        velmora::labelTowns(towns);
        return towns;
    }();
    return list;
}

std::string described(const velmora::Place &place)
{
    char coordinates[64];
    std::snprintf(coordinates, sizeof coordinates, "%.17g,%.17g", place.latitudeDegrees, place.longitudeDegrees);
    return std::string(coordinates) + "," + place.zone + "," + place.name;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    static const velmora::SystemZones zones;
    const velmora::PlaceOrProblem parsed = velmora::parsePlace(fuzzing::textOf(data, size), zones, towns());
    if (const auto *problem = std::get_if<std::string>(&parsed)) {
        FUZZ_REQUIRE(!problem->empty() && fuzzing::terminalSafe(*problem) && fuzzing::keepsItsOrder(*problem),
                     *problem);
        return 0;
    }
    const velmora::Place &place = std::get<velmora::Place>(parsed);
    const std::string said = described(place);
    FUZZ_REQUIRE(std::isfinite(place.latitudeDegrees) && std::abs(place.latitudeDegrees) <= 90, said);
    FUZZ_REQUIRE(std::isfinite(place.longitudeDegrees) && std::abs(place.longitudeDegrees) <= 180, said);
    FUZZ_REQUIRE(!place.zone.empty() && place.rules, said);
    FUZZ_REQUIRE(!place.name.empty(), said);
    // A name goes into every notice: bounded in characters, each counted by its first byte.
    const auto characters = std::count_if(place.name.begin(), place.name.end(),
                                          [](char c) { return (c & 0xC0) != 0x80; });
    FUZZ_REQUIRE(std::size_t(characters) <= velmora::MaxPlaceNameCharacters, said);

    const std::string text = velmora::placeText(place);
    const velmora::PlaceOrProblem again = velmora::parsePlace(text, zones, towns());
    const auto *same = std::get_if<velmora::Place>(&again);
    FUZZ_REQUIRE(same, said + " written as " + text + ": " + std::get<std::string>(again));
    FUZZ_REQUIRE(same->zone == place.zone && same->name == place.name && same->rules,
                 said + " reads back as " + described(*same));
    // Half a unit of the sixth place, and a hair for the binary neighbours of a decimal half.
    constexpr double Rounding = 0.5e-6 + 1e-12;
    FUZZ_REQUIRE(std::abs(same->latitudeDegrees - place.latitudeDegrees) <= Rounding
                     && std::abs(same->longitudeDegrees - place.longitudeDegrees) <= Rounding,
                 said + " reads back as " + described(*same));
    FUZZ_REQUIRE(velmora::placeText(*same) == text, text + " then " + velmora::placeText(*same));
    return 0;
}
