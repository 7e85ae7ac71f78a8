#pragma once
// One tick of the clock: the date model, and the order in which the lookups run.
// The window reads the local date and time once per tick and hands the numbers
// in; what comes back is every value the tick found, as plain values. Which
// field shows which of them is the business of clockfields.h.

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "organclock.h"
#include "planetaryhour.h"

namespace velmora {

// One reading of the local clock. Seconds are not used.
struct ClockReading {
    int dayOfMonth;    // 1-31
    int month;         // 1-12
    int weekday;       // 1-7, Sunday = 1
    int hour;          // 0-23
    int minute;        // 0-59
    std::string date = {};  // the same date as text, in the form the reader's locale writes it
};

inline constexpr std::string_view LocationName = "Olten";

// Days before the first of each month in a year of 365 days; leap years are not told apart.
inline constexpr std::array<int, 12> MonthOffsets{0, 31, 59, 90, 120, 151, 181, 212, 243, 273, 304, 334};

int dayOfYear(int dayOfMonth, int month);  // 0 for a month outside 1-12
SummerFlag summerFlagOf(int dayOfYear);
int minuteOfDay(int hour, int minute);

struct RulerShown {
    std::string_view picture;
    std::string text;  // planet name followed directly by its keyword
};

// What one tick found. An empty or unset value means the tick found no row and
// the fields it would fill keep what they show.
struct ClockFace {
    int dayOfYear = 0;
    int minuteOfDay = 0;
    SummerFlag summer = SummerFlag::Unset;
    int planetaryWeekday = 0;

    std::string date;                             // the reading's date text
    std::string_view location;
    std::string_view siderealSign, tropicalSign;  // empty: no row
    std::optional<int> planetaryHour;
    std::optional<OrganShown> organ;
    std::optional<RulerShown> dayRuler;
    std::optional<RulerShown> hourRuler;
    std::string hourText;                         // the hour number in digits, empty when unset
};

ClockFace tick(const ClockReading &now);

} // namespace velmora
