#include "planetaryhour.h"

namespace velmora {

const SunTimes *sunTimesOf(int dayOfYear)
{
    for (const auto &row : SunTable)
        if (row.firstDay <= dayOfYear && dayOfYear <= row.lastDay)
            return &row;
    return nullptr;
}

HourStarts hourStartsOf(const SunTimes &sun, SummerFlag summer)
{
    const int R = sun.sunrise, N = sun.noon, S = sun.sunset;
    HourStarts h;
    auto &s = h.starts;
    // Each operation rounded on its own, in this order: the boundaries are compared
    // with whole minutes, and s4 of day 11 must come out as exactly 624.
    const double L = (R + (1440 - S)) / 12.0;
    h.nightHourLength = L;

    s[1] = R;
    for (int m = 1; m <= 5; ++m)
        s[1 + m] = R + ((N - R) * m) / 6.0;
    s[7] = N;
    for (int m = 1; m <= 5; ++m)
        s[7 + m] = N + ((S - N) * m) / 6.0;
    s[13] = S;
    for (int m = 1; m <= 4; ++m)
        s[13 + m] = L * m + S;
    s[18] = summer == SummerFlag::Ja ? R - 7 * L : S + 5 * L;
    if (s[18] > 1440)
        s[18] -= 1440;
    for (int m = 6; m >= 1; --m)
        s[25 - m] = R - m * L;
    return h;
}

std::optional<int> PlanetaryHour(int dayOfYear, int minuteOfDay, SummerFlag summer)
{
    const SunTimes *sun = sunTimesOf(dayOfYear);
    if (!sun)
        return std::nullopt;
    const HourStarts h = hourStartsOf(*sun, summer);
    const auto &s = h.starts;
    const double m = minuteOfDay;

    // Hours 17 and 18 have no range of their own; hour 24 ends at sunrise.
    auto endOf = [&](int k) { return k == 24 ? double(sun->sunrise) : s[k + 1]; };
    for (int k = 1; k <= 24; ++k) {
        if (k == 17 || k == 18)
            continue;
        if (s[k] <= m && m <= endOf(k))
            return k;  // a boundary minute goes to the earlier hour
    }

    const double s17 = s[17], s18 = s[18], s19 = s[19];
    if (500 < s18 && s18 < 1440) {
        // Evening: hour 18 begins before midnight.
        if (s17 < m && m <= s18)
            return 17;
        if (m > s18 || m < s19)
            return 18;
    } else if (s18 < 120) {
        // After midnight: every minute gets exactly one hour, as in the evening case.
        if (s17 < 1440) {
            if (m > s17 || m <= s18)
                return 17;
        } else {
            // Hour 16 runs on past midnight; its range above only reaches 1439.
            if (m <= s17 - 1440)
                return 16;
            if (m <= s18)
                return 17;
        }
        if (s18 < m && m < s19)
            return 18;
    }
    return std::nullopt;
}

}  // namespace velmora
