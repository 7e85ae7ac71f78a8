#include "hournotice.h"

#include <algorithm>
#include <cstdio>

namespace velmora {

std::optional<std::size_t> noticePlanetIndex(std::string_view planet)
{
    const auto found = std::find(NoticePlanets.begin(), NoticePlanets.end(), planet);
    if (found == NoticePlanets.end())
        return std::nullopt;
    return std::size_t(found - NoticePlanets.begin());
}

bool isQuiet(const QuietTime &quiet, int minuteOfDay)
{
    if (quiet.fromMinute <= quiet.untilMinute)
        return quiet.fromMinute <= minuteOfDay && minuteOfDay < quiet.untilMinute;
    return minuteOfDay >= quiet.fromMinute || minuteOfDay < quiet.untilMinute;  // across midnight
}

bool noticeDue(const std::optional<NoticeReading> &last, const NoticeReading &now, const NoticeSettings &settings)
{
    if (!settings.enabled || !last || !now.hour)
        return false;
    const RunningHour &hour = *now.hour;
    if (last->hour && last->hour->identity == hour.identity)
        return false;
    // Forward, the hour is new if it began after the last tick, however far
    // the clock moved: the hours in between were never on the screen. This
    // also keeps quiet an hour the table returns to for a few minutes after
    // midnight, which began long before. Backward, the clock was set back:
    // the hour it now shows is told once.
    const bool movedBack = now.at < last->at;
    if (!movedBack && hour.begins <= last->at)
        return false;
    if (!settings.allHours) {
        const std::optional<std::size_t> planet = noticePlanetIndex(hour.ruler);
        if (!planet || !settings.rulers[*planet])
            return false;
    }
    return !(settings.quiet && isQuiet(*settings.quiet, now.minuteOfDay));
}

NoticeText noticeTextOf(const RunningHour &hour, std::string_view place)
{
    // The window writes "Jupiter - Zuversicht"; a sentence takes the dash.
    std::string ruler = hour.rulerText;
    if (const std::size_t hyphen = ruler.find(" - "); hyphen != std::string::npos)
        ruler.replace(hyphen, 3, " \u2013 ");

    char ends[8];
    const int minute = ((hour.endsMinuteOfDay % 1440) + 1440) % 1440;
    std::snprintf(ends, sizeof ends, "%02d:%02d", minute / 60, minute % 60);

    NoticeText text;
    text.summary = std::to_string(hour.identity.number) + ". Stunde: " + ruler;
    text.body = "bis " + std::string(ends);
    if (!hour.rulerNext.empty())
        text.body += ", danach " + std::string(hour.rulerNext);
    if (!place.empty())
        text.body += " \u00b7 " + std::string(place);
    return text;
}

std::string markupEscaped(std::string_view text)
{
    std::string escaped;
    escaped.reserve(text.size());
    for (const char c : text) {
        switch (c) {
        case '&':
            escaped += "&amp;";
            break;
        case '<':
            escaped += "&lt;";
            break;
        case '>':
            escaped += "&gt;";
            break;
        default:
            escaped += c;
        }
    }
    return escaped;
}

}  // namespace velmora
