/*
 * Lists every display picture in one constexpr table, each name tied to the set of the display
 * that shows it and to its size in twips. Callers find an entry by name, at compile time or at run
 * time. Sizes turn into logical pixels by whole division by fifteen, and a static_assert keeps
 * that division exact. Lookup tables elsewhere, such as OrganClockTable, pass their picture
 * columns to allPicturesOf inside static_assert, so a name missing from the catalogue or filed
 * under another set stops the build.
 */
#pragma once
// The clock's hidden pictures: every name a display image can be asked to
// show, with the picture's own size. Names are the exact UTF-8 texts the
// lookups use, umlauts included; the artwork is stored under the same names.

#include <array>
#include <string_view>

namespace velmora {

// The display a picture belongs to. isPictureOf compares it, so a name is accepted only for the
// set it is filed under, even where another set holds a picture of the same planet or sign.
enum class PictureSet { DayRuler, HourRuler, OrganWheel, Energy, SiderealSign, TropicalSign };

// One row of the catalogue; findPicture hands out pointers to these rows.
struct PictureEntry {
    // Compared byte for byte with == by findPicture, so spelling, case and the UTF-8 of umlauts
    // must match exactly; no folding is done here.
    std::string_view name;
    PictureSet set;
    // Sizes in twips, each a multiple of TwipsPerPixel: 3015 twips is 201 pixels, 1335 is 89.
    int widthTwips, heightTwips;
};

// Twips in one logical pixel; twipsToWholePixels divides by it and allSizesWholePixels checks
// every size against it.
inline constexpr int TwipsPerPixel = 15;

// Grouped by set: seven day rulers, seven hour rulers, thirteen organ wheels, twelve energy
// pictures and twelve signs of each zodiac, 63 in all as asserted below. All names differ, so
// findPicture's first match is the only one; an entry added under an existing name would be
// shadowed by the earlier row.
inline constexpr std::array PictureCatalogue{
    PictureEntry{.name = "hSonne", .set = PictureSet::DayRuler, .widthTwips = 3000, .heightTwips = 3015},
    PictureEntry{.name = "hMond", .set = PictureSet::DayRuler, .widthTwips = 3000, .heightTwips = 3015},
    PictureEntry{.name = "hMars", .set = PictureSet::DayRuler, .widthTwips = 3000, .heightTwips = 3015},
    PictureEntry{.name = "hMerkur", .set = PictureSet::DayRuler, .widthTwips = 3000, .heightTwips = 3015},
    PictureEntry{.name = "hJupiter", .set = PictureSet::DayRuler, .widthTwips = 3000, .heightTwips = 3015},
    PictureEntry{.name = "hVenus", .set = PictureSet::DayRuler, .widthTwips = 3000, .heightTwips = 3015},
    PictureEntry{.name = "hSaturn", .set = PictureSet::DayRuler, .widthTwips = 3000, .heightTwips = 3015},

    PictureEntry{.name = "Sonne", .set = PictureSet::HourRuler, .widthTwips = 3000, .heightTwips = 3030},
    PictureEntry{.name = "Mond", .set = PictureSet::HourRuler, .widthTwips = 3015, .heightTwips = 3000},
    PictureEntry{.name = "Mars", .set = PictureSet::HourRuler, .widthTwips = 3000, .heightTwips = 3015},
    PictureEntry{.name = "Merkur", .set = PictureSet::HourRuler, .widthTwips = 3000, .heightTwips = 3015},
    PictureEntry{.name = "Jupiter", .set = PictureSet::HourRuler, .widthTwips = 3000, .heightTwips = 3015},
    PictureEntry{.name = "Venus", .set = PictureSet::HourRuler, .widthTwips = 3000, .heightTwips = 3015},
    PictureEntry{.name = "Saturn", .set = PictureSet::HourRuler, .widthTwips = 3000, .heightTwips = 3015},

    // Organ wheels, in the organ clock's order from the lung on.
    PictureEntry{.name = "Lunge", .set = PictureSet::OrganWheel, .widthTwips = 5700, .heightTwips = 5700},
    PictureEntry{.name = "Dickdarm", .set = PictureSet::OrganWheel, .widthTwips = 5700, .heightTwips = 5700},
    PictureEntry{.name = "Magen", .set = PictureSet::OrganWheel, .widthTwips = 5700, .heightTwips = 5700},
    PictureEntry{.name = "Milz", .set = PictureSet::OrganWheel, .widthTwips = 5700, .heightTwips = 5700},
    PictureEntry{.name = "Herz", .set = PictureSet::OrganWheel, .widthTwips = 5700, .heightTwips = 5700},
    PictureEntry{.name = "Dünndarm", .set = PictureSet::OrganWheel, .widthTwips = 5700, .heightTwips = 5700},
    PictureEntry{.name = "Blase", .set = PictureSet::OrganWheel, .widthTwips = 5700, .heightTwips = 5700},
    PictureEntry{.name = "Niere", .set = PictureSet::OrganWheel, .widthTwips = 5700, .heightTwips = 5700},
    PictureEntry{.name = "Pericard", .set = PictureSet::OrganWheel, .widthTwips = 5700, .heightTwips = 5700},
    PictureEntry{.name = "Wärmer", .set = PictureSet::OrganWheel, .widthTwips = 5700, .heightTwips = 5700},
    PictureEntry{.name = "Gallenblase", .set = PictureSet::OrganWheel, .widthTwips = 5700, .heightTwips = 5700},
    PictureEntry{.name = "Leber", .set = PictureSet::OrganWheel, .widthTwips = 5700, .heightTwips = 5700},
    // The wheel with no organ at the top: a place in polar day or night has no hour.
    PictureEntry{.name = "Organuhr", .set = PictureSet::OrganWheel, .widthTwips = 5700, .heightTwips = 5700},

    // "solare Stundenenergie"; three pictures are shorter than the rest.
    PictureEntry{.name = "zLunge", .set = PictureSet::Energy, .widthTwips = 1950, .heightTwips = 1335},
    PictureEntry{.name = "zDickdarm", .set = PictureSet::Energy, .widthTwips = 1950, .heightTwips = 1335},
    PictureEntry{.name = "zMagen", .set = PictureSet::Energy, .widthTwips = 1950, .heightTwips = 1260},
    PictureEntry{.name = "zMilz", .set = PictureSet::Energy, .widthTwips = 1950, .heightTwips = 1335},
    PictureEntry{.name = "zHerz", .set = PictureSet::Energy, .widthTwips = 1950, .heightTwips = 1335},
    PictureEntry{.name = "zDünndarm", .set = PictureSet::Energy, .widthTwips = 1950, .heightTwips = 1335},
    PictureEntry{.name = "zBlase", .set = PictureSet::Energy, .widthTwips = 1950, .heightTwips = 1335},
    PictureEntry{.name = "zNiere", .set = PictureSet::Energy, .widthTwips = 1950, .heightTwips = 1335},
    PictureEntry{.name = "zPerikard", .set = PictureSet::Energy, .widthTwips = 1950, .heightTwips = 1305},
    PictureEntry{.name = "zWärmer", .set = PictureSet::Energy, .widthTwips = 1950, .heightTwips = 1335},
    PictureEntry{.name = "zGallenblase", .set = PictureSet::Energy, .widthTwips = 1950, .heightTwips = 1335},
    PictureEntry{.name = "zLeber", .set = PictureSet::Energy, .widthTwips = 1950, .heightTwips = 1065},

    PictureEntry{.name = "Widder", .set = PictureSet::SiderealSign, .widthTwips = 1950, .heightTwips = 1440},
    PictureEntry{.name = "Stier", .set = PictureSet::SiderealSign, .widthTwips = 1950, .heightTwips = 1440},
    PictureEntry{.name = "Zwillinge", .set = PictureSet::SiderealSign, .widthTwips = 1950, .heightTwips = 1440},
    PictureEntry{.name = "Krebs", .set = PictureSet::SiderealSign, .widthTwips = 1950, .heightTwips = 1440},
    PictureEntry{.name = "Löwe", .set = PictureSet::SiderealSign, .widthTwips = 1950, .heightTwips = 1440},
    PictureEntry{.name = "Jungfrau", .set = PictureSet::SiderealSign, .widthTwips = 1950, .heightTwips = 1440},
    PictureEntry{.name = "Waage", .set = PictureSet::SiderealSign, .widthTwips = 1950, .heightTwips = 1440},
    PictureEntry{.name = "Skorpion", .set = PictureSet::SiderealSign, .widthTwips = 1950, .heightTwips = 1440},
    PictureEntry{.name = "Schütze", .set = PictureSet::SiderealSign, .widthTwips = 1950, .heightTwips = 1440},
    PictureEntry{.name = "Steinbock", .set = PictureSet::SiderealSign, .widthTwips = 1950, .heightTwips = 1440},
    PictureEntry{.name = "Wassermann", .set = PictureSet::SiderealSign, .widthTwips = 1950, .heightTwips = 1440},
    PictureEntry{.name = "Fische", .set = PictureSet::SiderealSign, .widthTwips = 1950, .heightTwips = 1440},

    PictureEntry{.name = "sWidder", .set = PictureSet::TropicalSign, .widthTwips = 2010, .heightTwips = 1800},
    PictureEntry{.name = "sStier", .set = PictureSet::TropicalSign, .widthTwips = 2010, .heightTwips = 1800},
    PictureEntry{.name = "sZwillinge", .set = PictureSet::TropicalSign, .widthTwips = 2010, .heightTwips = 1800},
    PictureEntry{.name = "sKrebs", .set = PictureSet::TropicalSign, .widthTwips = 2010, .heightTwips = 1800},
    PictureEntry{.name = "sLöwe", .set = PictureSet::TropicalSign, .widthTwips = 2010, .heightTwips = 1800},
    PictureEntry{.name = "sJungfrau", .set = PictureSet::TropicalSign, .widthTwips = 2010, .heightTwips = 1800},
    PictureEntry{.name = "sWaage", .set = PictureSet::TropicalSign, .widthTwips = 2010, .heightTwips = 1800},
    PictureEntry{.name = "sSkorpion", .set = PictureSet::TropicalSign, .widthTwips = 2010, .heightTwips = 1800},
    PictureEntry{.name = "sSchütze", .set = PictureSet::TropicalSign, .widthTwips = 2010, .heightTwips = 1800},
    PictureEntry{.name = "sSteinbock", .set = PictureSet::TropicalSign, .widthTwips = 2010, .heightTwips = 1800},
    PictureEntry{.name = "sWassermann", .set = PictureSet::TropicalSign, .widthTwips = 2010, .heightTwips = 1800},
    PictureEntry{.name = "sFische", .set = PictureSet::TropicalSign, .widthTwips = 2010, .heightTwips = 1800},
};

// The 62 pictures of the clock's design and the neutral wheel.
static_assert(PictureCatalogue.size() == 63);

// Matches the OrganWheel entry that no OrganClockTable row names; changing one without the other
// makes isPictureOf(NeutralOrganWheel, PictureSet::OrganWheel) false.
inline constexpr std::string_view NeutralOrganWheel = "Organuhr";

// Logical pixels of a size in twips. Exact: every size the clock uses is a
// whole number of pixels, so there is nothing to round.
constexpr int twipsToWholePixels(int twips)
{
    // Plain integer division. allSizesWholePixels leaves no remainder for catalogue sizes, for
    // example 5700 / 15 = 380.
    return twips / TwipsPerPixel;
}

// Evaluated at compile time by the static_assert below, so an entry added with a height of 3010
// (3010 % 15 = 10) fails the build.
constexpr bool allSizesWholePixels()
{
    for (const auto &p : PictureCatalogue)
        if (p.widthTwips % TwipsPerPixel != 0 || p.heightTwips % TwipsPerPixel != 0)
            return false;
    return true;
}
static_assert(allSizesWholePixels());

// Null when the name is not in the catalogue.
constexpr const PictureEntry *findPicture(std::string_view name)
{
    // Linear scan in catalogue order; being constexpr, it can serve static_asserts. The pointer
    // refers into PictureCatalogue, a static array, so it stays valid for the whole run.
    for (const auto &p : PictureCatalogue)
        if (p.name == name)
            return &p;
    return nullptr;
}

constexpr bool isPictureOf(std::string_view name, PictureSet set)
{
    // An unknown name and a name filed under another set both give false; the two cases are not
    // told apart.
    const PictureEntry *entry = findPicture(name);
    return entry && entry->set == set;
}
// The wheel and energy pictures spell this organ differently, with c and with k; these asserts
// hold both spellings as they stand.
static_assert(isPictureOf("Pericard", PictureSet::OrganWheel) && isPictureOf("zPerikard", PictureSet::Energy));
// Negative cases: the wheel spelling with the energy prefix is no picture, and a planet without
// any picture is refused.
static_assert(!isPictureOf("zPericard", PictureSet::Energy) && !isPictureOf("Pluto", PictureSet::HourRuler));
static_assert(!isPictureOf("Mars", PictureSet::DayRuler));  // the day ruler's picture is hMars

// Whether the picture that every row of a lookup table names (the row's member
// `picture`) is in the catalogue, in the set its display shows; the lookup
// tables assert it, so a misspelt name cannot reach ShowPicture.
template <typename Table, typename Row>
constexpr bool allPicturesOf(const Table &table, std::string_view Row::*picture, PictureSet set)
{
    // Row is deduced from the member pointer, so the table's elements must bind to const Row&. An
    // empty table passes. organclock.h uses this with &OrganHours::wheel and &OrganHours::energy.
    for (const Row &row : table)
        if (!isPictureOf(row.*picture, set))
            return false;
    return true;
}

}  // namespace velmora
