/*
 * Finds the row holding a planetary hour and takes that hour's words of its pair; an hour in no
 * row gives none.
 */
#include "organclock.h"

namespace velmora {

std::optional<OrganShown> organOf(int planetaryHour)
{
    for (const auto &row : OrganClockTable)
        if (row.firstHour == planetaryHour || row.secondHour == planetaryHour)
            return OrganShown{row.wheel, row.energy, row.firstHour == planetaryHour ? row.firstWords : row.secondWords};
    return std::nullopt;
}

}  // namespace velmora
