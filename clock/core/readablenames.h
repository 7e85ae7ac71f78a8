#pragma once
// What a catalogue picture shows, in words: the name a screen reader speaks
// for a display image. Picture names carry a prefix by role (h for day
// rulers, z for energy pictures, s for tropical signs); the words leave it out.

#include "organclock.h"
#include "picturecatalogue.h"
#include "rulers.h"
#include "zodiac.h"

#include <string_view>

namespace velmora {

constexpr std::string_view rolePrefix(PictureSet set)
{
    switch (set) {
    case PictureSet::DayRuler:
        return "h";
    case PictureSet::Energy:
        return "z";
    case PictureSet::TropicalSign:
        return "s";
    case PictureSet::HourRuler:
    case PictureSet::OrganWheel:
    case PictureSet::SiderealSign:
        break;
    }
    return "";
}

// Empty for a name outside the catalogue.
constexpr std::string_view readableNameOf(std::string_view picture)
{
    const PictureEntry *entry = findPicture(picture);
    if (!entry)
        return {};
    if (picture == NeutralOrganWheel)
        return "keine Planetenstunde";
    if (entry->set == PictureSet::OrganWheel) {
        // The pericardium's wheel is spelt "Pericard", its energy picture
        // "zPerikard"; both pictures of an organ read as one word.
        for (const OrganHours &row : OrganClockTable)
            if (row.wheel == picture)
                return readableNameOf(row.energy);
        return {};
    }
    return picture.substr(rolePrefix(entry->set).size());
}

constexpr bool prefixesAreWhereTheSetsSayTheyAre()
{
    for (const PictureEntry &entry : PictureCatalogue) {
        const std::string_view prefix = rolePrefix(entry.set);
        if (!entry.name.starts_with(prefix) || entry.name.size() <= prefix.size())
            return false;
        const char first = entry.name[prefix.size()];
        if (first < 'A' || first > 'Z')
            return false;  // the word after the prefix is a capitalised noun
    }
    return true;
}
static_assert(prefixesAreWhereTheSetsSayTheyAre());

// The two pictures of one planet, one organ and one sign read alike.
constexpr bool picturePairsReadAlike()
{
    for (const DayRuler &row : DayRulerTable)
        if (readableNameOf(row.picture) != row.planet || readableNameOf(row.planet) != row.planet)
            return false;
    for (const OrganHours &row : OrganClockTable)
        if (readableNameOf(row.wheel) != readableNameOf(row.energy) || readableNameOf(row.wheel).empty())
            return false;
    for (const SignDays &tropical : TropicalSignTable) {
        bool sidereal = false;
        for (const SignDays &row : SiderealSignTable)
            sidereal = sidereal || readableNameOf(row.picture) == readableNameOf(tropical.picture);
        if (!sidereal)
            return false;
    }
    return true;
}
static_assert(picturePairsReadAlike());
static_assert(readableNameOf("Pericard") == "Perikard" && readableNameOf("zDünndarm") == "Dünndarm");
static_assert(readableNameOf("sLöwe") == "Löwe" && readableNameOf("Pluto").empty());

}  // namespace velmora
