#pragma once
// Day and hour rulers: the planet of the planetary day and of each planetary hour,
// the hour ruler following the day ruler along the Chaldean order.

#include "picturecatalogue.h"

#include <algorithm>
#include <array>
#include <optional>
#include <string>
#include <string_view>

namespace velmora {

struct DayRuler {
    int planetaryWeekday;      // 1-7, Sunday = 1
    std::string_view planet;   // "Sonne", "Mond", ...
    std::string_view keyword;  // begins with " - "
    std::string_view picture;  // for TPlanet
};

inline constexpr std::array DayRulerTable{
    DayRuler{.planetaryWeekday = 1, .planet = "Sonne", .keyword = " - Lebenskern", .picture = "hSonne"},
    DayRuler{.planetaryWeekday = 2, .planet = "Mond", .keyword = " - Kreativität", .picture = "hMond"},
    DayRuler{.planetaryWeekday = 3, .planet = "Mars", .keyword = " - Dynamik", .picture = "hMars"},
    DayRuler{.planetaryWeekday = 4, .planet = "Merkur", .keyword = " - Kommunikation", .picture = "hMerkur"},
    DayRuler{.planetaryWeekday = 5, .planet = "Jupiter", .keyword = " - Fülle", .picture = "hJupiter"},
    DayRuler{.planetaryWeekday = 6, .planet = "Venus", .keyword = " - Proportion", .picture = "hVenus"},
    DayRuler{.planetaryWeekday = 7, .planet = "Saturn", .keyword = " - Abgrenzung", .picture = "hSaturn"},
};

// One cell: the planet ruling the hour and the keyword of this pair of rulers.
// The planet's own name is also the name of its hour ruler picture for SPlanet.
struct HourRulerCell {
    std::string_view planet;
    std::string_view keyword;
};

struct HourRulerRow {
    std::string_view dayRuler;
    std::array<HourRulerCell, 7> groups;  // hour groups 1-7, group = (hour - 1) mod 7 + 1
};

inline constexpr std::array HourRulerTable{
    HourRulerRow{.dayRuler = "Sonne",
                 .groups = {{{"Sonne", " - Lebenssinn"},
                             {"Venus", " - Lebenslust"},
                             {"Merkur", " - Lebensgeist"},
                             {"Mond", " - Lebensfreude"},
                             {"Saturn", " - Lebenserfahrung"},
                             {"Jupiter", " - Lebensart"},
                             {"Mars", " - Lebenskraft"}}}},
    HourRulerRow{.dayRuler = "Mond",
                 .groups = {{{"Mond", " - Romantik"},
                             {"Saturn", " - Treue"},
                             {"Jupiter", " - Zuversicht"},
                             {"Mars", " - Leidenschaft"},
                             {"Sonne", " - Lebenstraum"},
                             {"Venus", " - Seelenfrieden"},
                             {"Merkur", " - Traumdeuter"}}}},
    HourRulerRow{.dayRuler = "Mars",
                 .groups = {{{"Mars", " - Impulsivität"},
                             {"Sonne", " - Tapferkeit"},
                             {"Venus", " - Erotik"},
                             {"Merkur", " - Scharfsinn"},
                             {"Mond", " - Waagemut"},
                             {"Saturn", " - unermüdlich"},
                             {"Jupiter", " - erfolgreich"}}}},
    HourRulerRow{.dayRuler = "Merkur",
                 .groups = {{{"Merkur", " - Rede-Gegenrede"},
                             {"Mond", " - Phantasie"},
                             {"Saturn", " - systematisch"},
                             {"Jupiter", " - brilliant"},
                             {"Mars", " - erfinderisch"},
                             {"Sonne", " - erkennen"},
                             {"Venus", " - stilvoll"}}}},
    HourRulerRow{.dayRuler = "Jupiter",
                 .groups = {{{"Jupiter", " - ausserordentlich"},
                             {"Mars", " - Optimismus"},
                             {"Sonne", " - Selbstvertrauen"},
                             {"Venus", " - formvollendet"},
                             {"Merkur", " - Lernen"},
                             {"Mond", " - Idealismus"},
                             {"Saturn", " - Vertrauen in Wandlung"}}}},
    HourRulerRow{.dayRuler = "Venus",
                 .groups = {{{"Venus", " - Anmut"},
                             {"Merkur", " - Austausch"},
                             {"Mond", " - Charmant"},
                             {"Saturn", " - verbindlich"},
                             {"Jupiter", " - wunderbar"},
                             {"Mars", " - Gefühl für Rhythmus"},
                             {"Sonne", " - Ausstrahlung"}}}},
    HourRulerRow{.dayRuler = "Saturn",
                 .groups = {{{"Saturn", " - Verantwortung"},
                             {"Jupiter", " - nachhaltiges Wachstum"},
                             {"Mars", " - Selbstdisziplin"},
                             {"Sonne", " - Integrität"},
                             {"Venus", " - klassisches Ebenmass"},
                             {"Merkur", " - tiefe Analyse"},
                             {"Mond", " - Geborgenheit"}}}},
};

// Sonne -> Venus -> Merkur -> Mond -> Saturn -> Jupiter -> Mars -> Sonne
inline constexpr std::array<std::string_view, 7> ChaldeanCycle{"Sonne",  "Venus",   "Merkur", "Mond",
                                                               "Saturn", "Jupiter", "Mars"};

constexpr bool hourRulersFollowChaldeanCycle()
{
    for (const auto &row : HourRulerTable) {
        int start = -1;
        for (int i = 0; i < 7; ++i)
            if (ChaldeanCycle[i] == row.dayRuler)
                start = i;
        if (start < 0)
            return false;
        for (int g = 0; g < 7; ++g)
            if (row.groups[g].planet != ChaldeanCycle[(start + g) % 7])
                return false;
    }
    return true;
}
static_assert(hourRulersFollowChaldeanCycle());

static_assert(allPicturesOf(DayRulerTable, &DayRuler::picture, PictureSet::DayRuler));
// The hour ruler's picture bears the planet's own name.
static_assert(std::all_of(HourRulerTable.begin(), HourRulerTable.end(), [](const HourRulerRow &row) {
    return allPicturesOf(row.groups, &HourRulerCell::planet, PictureSet::HourRuler);
}));

// The weekday (Sunday = 1) whose planetary day the tick belongs to: a night hour
// before 09:00 still belongs to the day that began at the last sunrise.
int planetaryWeekday(int weekday, int clockHour, std::optional<int> planetaryHour);

// Null for a planetary weekday outside 1-7.
const DayRuler *dayRulerOf(int planetaryWeekday);

// Null when the day ruler has no row or the hour is outside 1-24.
const HourRulerCell *hourRulerOf(std::string_view dayRuler, int planetaryHour);

}  // namespace velmora
