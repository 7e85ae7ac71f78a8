#pragma once
// The running hour in one line, as the window's hour fields and the panel
// symbol show it in their tooltips: "7. Stunde (Jupiter) bis 14:40 – noch
// 35 min, danach Mars".

#include "hournotice.h"

#include <optional>
#include <string>

namespace velmora {

// With the minutes the clock counts to the hour's end; without them (the
// panel's text, which changes with the hour only) "7. Stunde (Jupiter) bis
// 14:40, danach Mars".
std::string hourTipText(const RunningHour &hour, std::optional<int> minutesLeft);

}  // namespace velmora
