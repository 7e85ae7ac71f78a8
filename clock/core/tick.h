#pragma once
// One tick of the clock: the date model, and the order in which the lookups run.
// The window reads the local date and time once per tick and hands the numbers
// in; what comes back says which fields and pictures this tick writes. Formatting
// the date for the locale is left to the window.

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "organclock.h"
#include "planetaryhour.h"

namespace velmora {

// One reading of the local clock. Seconds are not used.
struct ClockReading {
    int dayOfMonth;  // 1-31
    int month;       // 1-12
    int weekday;     // 1-7, Sunday = 1
    int hour;        // 0-23
    int minute;      // 0-59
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

// What one tick writes. A field left empty here is not written and keeps what it shows.
struct ClockFace {
    int dayOfYear = 0;
    int minuteOfDay = 0;
    SummerFlag summer = SummerFlag::Unset;
    int planetaryWeekday = 0;

    std::string_view location;                 // Text1
    std::string_view siderealSign, tropicalSign;  // STierkreis, TTierkreis; empty: no row
    std::optional<int> planetaryHour;
    std::optional<OrganShown> organ;           // KREIS, ENERGIE, FunktionTXT
    std::optional<RulerShown> dayRuler;        // TPlanet, TagesplanetTXT
    std::optional<RulerShown> hourRuler;       // SPlanet, StundenplanetTXT
    std::string hourText;                      // PStundeTXT: always written, empty when unset
};

ClockFace RefreshClock(const ClockReading &now);

// The window's fields and display images as plain values: what it shows when it
// opens, and how a tick changes it. Datum is written by the window alone.
struct FormState {
    std::string TagesplanetTXT, FunktionTXT, PStundeTXT, StundenplanetTXT, Datum, Text1;
    std::string TPlanet, SPlanet, KREIS, ENERGIE, STierkreis, TTierkreis;
};

FormState initialForm();
void applyFace(const ClockFace &face, FormState &form);

} // namespace velmora
