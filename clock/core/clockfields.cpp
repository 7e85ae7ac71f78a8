/*
 * Fills one value per row, in ClockFields order: openingValues takes each row's placeholder, and
 * shownAfter overwrites only the rows whose fromFace writes something for this face.
 */
#include "clockfields.h"

namespace velmora {

FieldValues openingValues()
{
    FieldValues values;
    for (std::size_t i = 0; i < ClockFields.size(); ++i)
        values[i] = ClockFields[i].opening;
    return values;
}

FieldValues shownAfter(const ClockFace &face, FieldValues shown)
{
    for (std::size_t i = 0; i < ClockFields.size(); ++i)
        if (const Written value = ClockFields[i].fromFace(face))
            shown[i] = *value;
    return shown;
}

}  // namespace velmora
