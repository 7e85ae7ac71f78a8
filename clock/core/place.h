#pragma once
// A place of the user's own: its name, where it lies and the time zone whose
// clock it keeps. Without one the clock keeps to Olten and its fixed table.
//
// The core knows no time zone database: it asks a ZoneCatalogue, which the
// program and the tools fill from the system's zones, for the rules of a zone
// by its name, and those rules for the offset from UTC at an instant.

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace velmora {

// The offset from UTC in force at an instant, and the stretch of instants
// [validFrom, validUntil) over which it holds, so that a caller can keep it
// until the next switch. Seconds since 1970-01-01 00:00 UTC.
struct UtcOffset {
    int seconds = 0;
    std::int64_t validFrom = INT64_MIN;
    std::int64_t validUntil = INT64_MAX;
};

class ZoneRules {
public:
    virtual ~ZoneRules() = default;
    virtual UtcOffset offsetAt(std::int64_t unixSeconds) const = 0;
};

class ZoneCatalogue {
public:
    virtual ~ZoneCatalogue() = default;
    // Null for a name the system does not know.
    virtual std::shared_ptr<const ZoneRules> rulesOf(std::string_view zone) const = 0;
};

// How much a town's label says beyond its name: as much as tells it from the
// list's other towns. Each level adds to the one before.
enum class TownDetail {
    Country,      // "Zürich (Schweiz)"
    State,        // "Portland (Oregon, Vereinigte Staaten von Amerika)"
    ListName,     // "Brjansk (Bratsk, Russland)": the name as the list writes it, where it differs
    Coordinates,  // and where it lies
};

// One town of the distribution's list: a name, where it lies and its zone.
struct Town {
    std::string name;         // in German where the list's translation has one: "München"
    std::string englishName;  // as the list writes it: "Munich"
    std::string country;      // in German where translated: "Deutschland"
    std::string state = {};   // the state or province, in German where translated; empty where none
    double latitudeDegrees = 0;
    double longitudeDegrees = 0;
    std::string zone;                         // "Europe/Berlin"
    TownDetail detail = TownDetail::Country;  // of its label, as labelTowns finds it
};

struct Place {
    std::string name;
    double latitudeDegrees = 0;              // north positive, -90 to 90
    double longitudeDegrees = 0;             // east positive, -180 to 180
    std::string zone;                        // a zone of the system's database, "Europe/Berlin"
    std::shared_ptr<const ZoneRules> rules;  // of zone

    bool operator==(const Place &other) const
    {
        return name == other.name && latitudeDegrees == other.latitudeDegrees
               && longitudeDegrees == other.longitudeDegrees && zone == other.zone;
    }
};

// What a place may hold, in characters: its name goes into every notice, the
// window's caption and the panel symbol's tooltip, so one kept in the
// settings is bounded as a figure's caption is. A text of more is refused
// before anything else is read of it.
inline constexpr std::size_t MaxPlaceNameCharacters = 200;
inline constexpr std::size_t MaxPlaceTextCharacters = 400;

// A place, or a German sentence that says what is wrong with the text.
using PlaceOrProblem = std::variant<Place, std::string>;

// A decimal number of degrees as a person writes it: an optional minus,
// digits, and a point or comma with digits after it ("-54.8", "7,9"). No
// blanks, no plus, no exponent. None for anything else.
std::optional<double> parseDegrees(std::string_view text);

// A place from its parts as the dialog's fields hold them. Name may be empty:
// the place is then named after its coordinates.
PlaceOrProblem placeFrom(std::string_view name, std::string_view latitude, std::string_view longitude,
                         std::string_view zone, const ZoneCatalogue &zones);

// The one reading of a place written as text, for the command line, the
// settings and the dialog alike:
//   LAT,LON,ZONE          52.52,13.405,Europe/Berlin
//   LAT,LON,ZONE,NAME     the name the rest of the text, commas included
//   TOWN                  a town of the list: its label as the list shows it,
//                         "Portland (Oregon, Vereinigte Staaten von Amerika)",
//                         or its German or English name, narrowed where it is
//                         not unique by what it adds in brackets: state,
//                         country, the list's name ("Portland (Oregon)").
//                         A text that fits several towns is refused, naming
//                         them; case, accents and umlauts do not count.
PlaceOrProblem parsePlace(std::string_view text, const ZoneCatalogue &zones, std::span<const Town> towns = {});

// Whether parsePlace would look the text up in the town list: it is not
// written as LAT,LON,ZONE, and not refused at once for its length. Reading the list takes a while; a caller that has
// not read it yet need not for coordinates.
bool namesATown(std::string_view text);

// The text parsePlace reads back as the same place: LAT,LON,ZONE,NAME.
std::string placeText(const Place &place);

// "52,52° N, 13,405° O": a place's coordinates in German.
std::string coordinatesText(double latitudeDegrees, double longitudeDegrees);

// The town's name as a list shows it, with what its detail adds in brackets:
// "München (Deutschland)", "Portland (Maine, Vereinigte Staaten von Amerika)".
std::string townLabel(const Town &town);

// Gives each town the least detail that makes its label its own within the
// list, as a search key compares it (so that it reads back as that town
// however it is typed). Towns whose labels agree even with their coordinates
// are left so; the town list reads such a town once.
void labelTowns(std::span<Town> towns);

// The town nearest to the coordinates, by great-circle distance; null for an empty list.
const Town *nearestTown(std::span<const Town> towns, double latitudeDegrees, double longitudeDegrees);

// The town list's search as one types: towns where every word of the query
// begins a word of their name or country, ignoring case, umlauts and accents ("munchen" and
// "muenchen" find München), those whose name begins with the query first, each
// group in the list's order. The keys are made once, so that a keystroke only
// compares.
class TownSearch {
public:
    explicit TownSearch(std::span<const Town> towns);
    // At most `limit` indices into the towns.
    std::vector<std::size_t> find(std::string_view query, std::size_t limit) const;

private:
    std::vector<std::string> m_nameKeys, m_allKeys;
};

// The key a search compares: lower case, umlauts and accents folded ("muenchen"
// and "munchen" both find "München"), for UTF-8 text.
std::string searchKey(std::string_view text);

}  // namespace velmora
