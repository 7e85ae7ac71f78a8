#pragma once
// The organ clock ("Funktionskreis"): twelve organs, each in charge for two
// planetary hours, so the wheel follows the unequal hours through the year.

#include "picturecatalogue.h"

#include <array>
#include <optional>
#include <string_view>

namespace velmora {

struct OrganHours {
    int firstHour, secondHour;     // the earlier hour of the pair in the planetary day first
    std::string_view wheel;        // organ wheel picture for KREIS
    std::string_view energy;       // "solare Stundenenergie" picture for ENERGIE
    std::string_view firstWords;   // FunktionTXT in the first hour
    std::string_view secondWords;  // FunktionTXT in the second hour
};

// The organ in charge at sunrise first; the row order is the sector order on every wheel.
// One row an organ, its columns aligned: the table reads as the organ clock.
// clang-format off
inline constexpr std::array OrganClockTable{
    OrganHours{.firstHour = 24, .secondHour = 1,  .wheel = "Dickdarm",    .energy = "zDickdarm",    .firstWords = "Klären-Austausch",                 .secondWords = "Stärke-Austausch"},
    OrganHours{.firstHour = 2,  .secondHour = 3,  .wheel = "Magen",       .energy = "zMagen",       .firstWords = "Bewahren-Stabilität",              .secondWords = "Dynamik-Stabilität"},
    OrganHours{.firstHour = 4,  .secondHour = 5,  .wheel = "Milz",        .energy = "zMilz",        .firstWords = "Stabilität-Integration",           .secondWords = "Offenheit-Integration"},
    OrganHours{.firstHour = 6,  .secondHour = 7,  .wheel = "Herz",        .energy = "zHerz",        .firstWords = "Offenheit-Respekt",                .secondWords = "Liebe-Respekt"},
    OrganHours{.firstHour = 8,  .secondHour = 9,  .wheel = "Dünndarm",    .energy = "zDünndarm",    .firstWords = "Respekt-Umwandlung",               .secondWords = "Dynamik-Umwandlung"},
    OrganHours{.firstHour = 10, .secondHour = 11, .wheel = "Blase",       .energy = "zBlase",       .firstWords = "Umwandlung-Verbinden",             .secondWords = "Dynamik-Verbinden"},
    OrganHours{.firstHour = 12, .secondHour = 13, .wheel = "Niere",       .energy = "zNiere",       .firstWords = "Verbinden-Zentrieren",             .secondWords = "Sanftheit-Zentrieren"},
    OrganHours{.firstHour = 14, .secondHour = 15, .wheel = "Pericard",    .energy = "zPerikard",    .firstWords = "Zentrieren-Intimität",             .secondWords = "Zulassen-Intimität"},
    OrganHours{.firstHour = 16, .secondHour = 17, .wheel = "Wärmer",      .energy = "zWärmer",      .firstWords = "Intimität-Gestalten",              .secondWords = "Innenwesen-Gestalten"},
    OrganHours{.firstHour = 18, .secondHour = 19, .wheel = "Gallenblase", .energy = "zGallenblase", .firstWords = "Gestalten-Energetisieren",         .secondWords = "Auswahl-Energetisieren"},
    OrganHours{.firstHour = 20, .secondHour = 21, .wheel = "Leber",       .energy = "zLeber",       .firstWords = "Energetisieren-Individualisieren", .secondWords = "Nähren-Individualisieren"},
    OrganHours{.firstHour = 22, .secondHour = 23, .wheel = "Lunge",       .energy = "zLunge",       .firstWords = "Individualisieren-Klären",         .secondWords = "Aufnahme-Klären"},
};
// clang-format on

constexpr bool everyHourOnce()
{
    for (int hour = 1; hour <= 24; ++hour) {
        int seen = 0;
        for (const auto &row : OrganClockTable)
            seen += (row.firstHour == hour) + (row.secondHour == hour);
        if (seen != 1)
            return false;
    }
    return true;
}
static_assert(everyHourOnce());
static_assert(allPicturesOf(OrganClockTable, &OrganHours::wheel, PictureSet::OrganWheel));
static_assert(allPicturesOf(OrganClockTable, &OrganHours::energy, PictureSet::Energy));

struct OrganShown {
    std::string_view wheel, energy, words;
};

// What KREIS, ENERGIE and FunktionTXT show in a planetary hour; none for an hour outside 1-24.
std::optional<OrganShown> organOf(int planetaryHour);

}  // namespace velmora
