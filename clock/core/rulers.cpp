#include "rulers.h"

namespace velmora {

int planetaryWeekday(int weekday, int clockHour, std::optional<int> planetaryHour)
{
    // Night hours are 13-24. Hour 16 can run past midnight in summer, so the
    // step back starts above 12 rather than above 16; otherwise the day ruler
    // would flip to the calendar day for the first minutes after midnight.
    if (planetaryHour && *planetaryHour > 12 && 0 <= clockHour && clockHour < 9)
        return weekday - 1 == 0 ? 7 : weekday - 1;
    return weekday;
}

const DayRuler *dayRulerOf(int planetaryWeekday)
{
    for (const auto &row : DayRulerTable)
        if (row.planetaryWeekday == planetaryWeekday)
            return &row;
    return nullptr;
}

const HourRulerCell *hourRulerOf(std::string_view dayRuler, int planetaryHour)
{
    if (planetaryHour < 1 || planetaryHour > 24)
        return nullptr;
    for (const auto &row : HourRulerTable)
        if (row.dayRuler == dayRuler)
            return &row.groups[(planetaryHour - 1) % 7];
    return nullptr;
}

}  // namespace velmora
