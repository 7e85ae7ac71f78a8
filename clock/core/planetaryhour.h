#pragma once
// Planetary hours: 24 unequal hours, twelve from sunrise to sunset and twelve
// from sunset to the next sunrise, from a fixed sun table for Olten.

#include <array>
#include <optional>

namespace velmora {

enum class SummerFlag { Unset, Ja, Nein };

struct SunTimes {
    int firstDay, lastDay;
    int sunrise, noon, sunset;  // minutes after local midnight, local clock time
};

// Olten; from day 86 to day 302 the times are summer time, one hour later.
// Irregular rows (days 1-10 set at 18:12, days 11-16 at 17:17) are used as they stand.
inline constexpr std::array SunTable{
    SunTimes{.firstDay = 1, .lastDay = 10, .sunrise = 494, .noon = 755, .sunset = 1092},
    SunTimes{.firstDay = 11, .lastDay = 16, .sunrise = 491, .noon = 757, .sunset = 1037},
    SunTimes{.firstDay = 17, .lastDay = 20, .sunrise = 489, .noon = 758, .sunset = 1029},
    SunTimes{.firstDay = 21, .lastDay = 27, .sunrise = 483, .noon = 760, .sunset = 1038},
    SunTimes{.firstDay = 28, .lastDay = 35, .sunrise = 475, .noon = 761, .sunset = 1029},
    SunTimes{.firstDay = 36, .lastDay = 42, .sunrise = 464, .noon = 762, .sunset = 1061},
    SunTimes{.firstDay = 43, .lastDay = 48, .sunrise = 455, .noon = 762, .sunset = 1027},
    SunTimes{.firstDay = 49, .lastDay = 55, .sunrise = 441, .noon = 761, .sunset = 1097},
    SunTimes{.firstDay = 56, .lastDay = 61, .sunrise = 432, .noon = 761, .sunset = 1091},
    SunTimes{.firstDay = 62, .lastDay = 67, .sunrise = 421, .noon = 759, .sunset = 1082},
    SunTimes{.firstDay = 68, .lastDay = 73, .sunrise = 407, .noon = 758, .sunset = 1109},
    SunTimes{.firstDay = 74, .lastDay = 78, .sunrise = 395, .noon = 756, .sunset = 1082},
    SunTimes{.firstDay = 79, .lastDay = 85, .sunrise = 387, .noon = 755, .sunset = 1082},
    SunTimes{.firstDay = 86, .lastDay = 91, .sunrise = 431, .noon = 812, .sunset = 1195},
    SunTimes{.firstDay = 92, .lastDay = 97, .sunrise = 423, .noon = 811, .sunset = 1255},
    SunTimes{.firstDay = 98, .lastDay = 103, .sunrise = 407, .noon = 809, .sunset = 1151},
    SunTimes{.firstDay = 104, .lastDay = 109, .sunrise = 396, .noon = 807, .sunset = 1195},
    SunTimes{.firstDay = 110, .lastDay = 116, .sunrise = 385, .noon = 806, .sunset = 1228},
    SunTimes{.firstDay = 117, .lastDay = 122, .sunrise = 371, .noon = 812, .sunset = 1237},
    SunTimes{.firstDay = 123, .lastDay = 129, .sunrise = 365, .noon = 805, .sunset = 1245},
    SunTimes{.firstDay = 130, .lastDay = 136, .sunrise = 354, .noon = 804, .sunset = 1255},
    SunTimes{.firstDay = 137, .lastDay = 146, .sunrise = 345, .noon = 804, .sunset = 1265},
    SunTimes{.firstDay = 147, .lastDay = 155, .sunrise = 337, .noon = 805, .sunset = 1275},
    SunTimes{.firstDay = 156, .lastDay = 161, .sunrise = 332, .noon = 807, .sunset = 1284},
    SunTimes{.firstDay = 162, .lastDay = 173, .sunrise = 331, .noon = 809, .sunset = 1287},
    SunTimes{.firstDay = 174, .lastDay = 178, .sunrise = 332, .noon = 809, .sunset = 1289},
    SunTimes{.firstDay = 179, .lastDay = 189, .sunrise = 336, .noon = 812, .sunset = 1288},
    SunTimes{.firstDay = 190, .lastDay = 199, .sunrise = 345, .noon = 814, .sunset = 1282},
    SunTimes{.firstDay = 200, .lastDay = 208, .sunrise = 355, .noon = 814, .sunset = 1273},
    SunTimes{.firstDay = 209, .lastDay = 216, .sunrise = 365, .noon = 814, .sunset = 1263},
    SunTimes{.firstDay = 217, .lastDay = 224, .sunrise = 375, .noon = 813, .sunset = 1251},
    SunTimes{.firstDay = 225, .lastDay = 231, .sunrise = 385, .noon = 812, .sunset = 1238},
    SunTimes{.firstDay = 232, .lastDay = 240, .sunrise = 396, .noon = 810, .sunset = 1223},
    SunTimes{.firstDay = 241, .lastDay = 247, .sunrise = 405, .noon = 808, .sunset = 1210},
    SunTimes{.firstDay = 248, .lastDay = 255, .sunrise = 415, .noon = 806, .sunset = 1196},
    SunTimes{.firstDay = 256, .lastDay = 262, .sunrise = 425, .noon = 803, .sunset = 1180},
    SunTimes{.firstDay = 263, .lastDay = 269, .sunrise = 435, .noon = 801, .sunset = 1166},
    SunTimes{.firstDay = 270, .lastDay = 277, .sunrise = 445, .noon = 798, .sunset = 1150},
    SunTimes{.firstDay = 278, .lastDay = 284, .sunrise = 455, .noon = 796, .sunset = 1136},
    SunTimes{.firstDay = 285, .lastDay = 291, .sunrise = 465, .noon = 794, .sunset = 1122},
    SunTimes{.firstDay = 292, .lastDay = 297, .sunrise = 475, .noon = 792, .sunset = 1109},
    SunTimes{.firstDay = 298, .lastDay = 302, .sunrise = 485, .noon = 792, .sunset = 1097},
    SunTimes{.firstDay = 303, .lastDay = 303, .sunrise = 428, .noon = 732, .sunset = 1034},
    SunTimes{.firstDay = 304, .lastDay = 311, .sunrise = 434, .noon = 731, .sunset = 1034},
    SunTimes{.firstDay = 312, .lastDay = 318, .sunrise = 445, .noon = 731, .sunset = 1018},
    SunTimes{.firstDay = 319, .lastDay = 324, .sunrise = 455, .noon = 733, .sunset = 1010},
    SunTimes{.firstDay = 325, .lastDay = 332, .sunrise = 465, .noon = 735, .sunset = 1004},
    SunTimes{.firstDay = 333, .lastDay = 340, .sunrise = 475, .noon = 737, .sunset = 999},
    SunTimes{.firstDay = 341, .lastDay = 351, .sunrise = 485, .noon = 741, .sunset = 997},
    SunTimes{.firstDay = 352, .lastDay = 365, .sunrise = 493, .noon = 747, .sunset = 1001},
};

// Rows in order, each range starting right after the previous one, from day 1 to day 365.
template <typename Table>
constexpr bool coversDays1To365(const Table &table)
{
    int next = 1;
    for (const auto &row : table) {
        if (row.firstDay != next || row.lastDay < row.firstDay)
            return false;
        next = row.lastDay + 1;
    }
    return next == 366;
}
static_assert(SunTable.size() == 50);
static_assert(coversDays1To365(SunTable));

// Null for a day outside 1-365.
const SunTimes *sunTimesOf(int dayOfYear);

// Starts of the 24 hours of one day in minutes after midnight: starts[k] for hour k
// (index 0 unused), with the night hour's length. Hour 18 is reduced below 1440.
struct HourStarts {
    std::array<double, 25> starts{};
    double nightHourLength = 0;
};
HourStarts hourStartsOf(const SunTimes &sun, SummerFlag summer);

// The planetary hour number 1-24 of a minute of the day, or none when no rule places it.
std::optional<int> PlanetaryHour(int dayOfYear, int minuteOfDay, SummerFlag summer);

}  // namespace velmora
