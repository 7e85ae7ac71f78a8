#pragma once
// The Sun's sign of the day, among the constellations (sidereal) and by the
// season (tropical); dates of a common year.

#include "picturecatalogue.h"
#include "planetaryhour.h"  // coversDays1To365

#include <array>
#include <string_view>

namespace velmora {

struct SignDays {
    int firstDay, lastDay;
    std::string_view picture;
};

inline constexpr std::array SiderealSignTable{
    SignDays{.firstDay = 1, .lastDay = 14, .picture = "Schütze"},       //  1 Jan - 14 Jan
    SignDays{.firstDay = 15, .lastDay = 44, .picture = "Steinbock"},    // 15 Jan - 13 Feb
    SignDays{.firstDay = 45, .lastDay = 74, .picture = "Wassermann"},   // 14 Feb - 15 Mar
    SignDays{.firstDay = 75, .lastDay = 104, .picture = "Fische"},      // 16 Mar - 14 Apr
    SignDays{.firstDay = 105, .lastDay = 135, .picture = "Widder"},     // 15 Apr - 15 May
    SignDays{.firstDay = 136, .lastDay = 167, .picture = "Stier"},      // 16 May - 16 Jun
    SignDays{.firstDay = 168, .lastDay = 198, .picture = "Zwillinge"},  // 17 Jun - 17 Jul
    SignDays{.firstDay = 199, .lastDay = 229, .picture = "Krebs"},      // 18 Jul - 17 Aug
    SignDays{.firstDay = 230, .lastDay = 260, .picture = "Löwe"},       // 18 Aug - 17 Sep
    SignDays{.firstDay = 261, .lastDay = 291, .picture = "Jungfrau"},   // 18 Sep - 18 Oct
    SignDays{.firstDay = 292, .lastDay = 321, .picture = "Waage"},      // 19 Oct - 17 Nov
    SignDays{.firstDay = 322, .lastDay = 350, .picture = "Skorpion"},   // 18 Nov - 16 Dec
    SignDays{.firstDay = 351, .lastDay = 365, .picture = "Schütze"},    // 17 Dec - 31 Dec
};

inline constexpr std::array TropicalSignTable{
    SignDays{.firstDay = 1, .lastDay = 19, .picture = "sSteinbock"},     //  1 Jan - 19 Jan
    SignDays{.firstDay = 20, .lastDay = 49, .picture = "sWassermann"},   // 20 Jan - 18 Feb
    SignDays{.firstDay = 50, .lastDay = 79, .picture = "sFische"},       // 19 Feb - 20 Mar
    SignDays{.firstDay = 80, .lastDay = 109, .picture = "sWidder"},      // 21 Mar - 19 Apr
    SignDays{.firstDay = 110, .lastDay = 140, .picture = "sStier"},      // 20 Apr - 20 May
    SignDays{.firstDay = 141, .lastDay = 172, .picture = "sZwillinge"},  // 21 May - 21 Jun
    SignDays{.firstDay = 173, .lastDay = 203, .picture = "sKrebs"},      // 22 Jun - 22 Jul
    SignDays{.firstDay = 204, .lastDay = 235, .picture = "sLöwe"},       // 23 Jul - 23 Aug
    SignDays{.firstDay = 236, .lastDay = 265, .picture = "sJungfrau"},   // 24 Aug - 22 Sep
    SignDays{.firstDay = 266, .lastDay = 296, .picture = "sWaage"},      // 23 Sep - 23 Oct
    SignDays{.firstDay = 297, .lastDay = 326, .picture = "sSkorpion"},   // 24 Oct - 22 Nov
    SignDays{.firstDay = 327, .lastDay = 355, .picture = "sSchütze"},    // 23 Nov - 21 Dec
    SignDays{.firstDay = 356, .lastDay = 365, .picture = "sSteinbock"},  // 22 Dec - 31 Dec
};

static_assert(coversDays1To365(SiderealSignTable));
static_assert(coversDays1To365(TropicalSignTable));
static_assert(allPicturesOf(SiderealSignTable, &SignDays::picture, PictureSet::SiderealSign));
static_assert(allPicturesOf(TropicalSignTable, &SignDays::picture, PictureSet::TropicalSign));

// Empty for a day outside 1-365.
std::string_view siderealSignOf(int dayOfYear);
std::string_view tropicalSignOf(int dayOfYear);

}  // namespace velmora
