/*
 * Finds the day's sign picture by a linear scan over a table's day ranges, returning the first row
 * that holds the day or an empty view.
 */
#include "zodiac.h"

namespace velmora {

namespace {
template <typename Table>
std::string_view lookUp(const Table &table, int dayOfYear)
{
    for (const auto &row : table)
        if (row.firstDay <= dayOfYear && dayOfYear <= row.lastDay)
            return row.picture;
    return {};
}
}  // namespace

std::string_view siderealSignOf(int dayOfYear)
{
    return lookUp(SiderealSignTable, dayOfYear);
}
std::string_view tropicalSignOf(int dayOfYear)
{
    return lookUp(TropicalSignTable, dayOfYear);
}

}  // namespace velmora
