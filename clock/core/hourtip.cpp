/*
 * Builds the tooltip line from a RunningHour: number, ruler, end time by clockTimeText, minutes
 * left only when given, then the next ruler.
 */
#include "hourtip.h"

#include "companionsettings.h"

namespace velmora {

std::string hourTipText(const RunningHour &hour, std::optional<int> minutesLeft)
{
    std::string text = std::to_string(hour.identity.number) + ". Stunde (" + std::string(hour.ruler) + ") bis "
                       + clockTimeText(hour.endsMinuteOfDay);
    if (minutesLeft)
        text += " \u2013 noch " + std::to_string(*minutesLeft) + " min";
    return text + ", danach " + std::string(hour.rulerNext);
}

}  // namespace velmora
