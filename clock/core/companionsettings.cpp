/*
 * Reads the companion settings from key-value entries and writes them back as entries.
 * parseCompanionSettings walks the entries once, in order. A repeated flag, hour or ruler key
 * therefore ends with its last usable value. Each unusable value leaves the setting as it was and
 * adds one German sentence to problems. The two quiet-time keys are only collected during the walk
 * and judged together afterwards, because a quiet time needs both ends. entriesOf writes every key
 * in the form the parser accepts, so its output parses back to the same settings.
 */
#include "companionsettings.h"

#include "quotedtext.h"

#include <algorithm>
#include <cstdio>
#include <optional>

namespace velmora {

namespace {

constexpr std::string_view NoticesEnabled = "notices/enabled";
constexpr std::string_view NoticeHours = "notices/hours";
constexpr std::string_view NoticeRulers = "notices/rulers";
constexpr std::string_view QuietFrom = "notices/quietFrom";
constexpr std::string_view QuietUntil = "notices/quietUntil";
constexpr std::string_view PanelSymbol = "panel/symbol";
constexpr std::string_view Autostart = "session/autostart";

// A value as a sentence may quote it: control characters escaped, long ones cut.
std::string shown(std::string_view value)
{
    return printableText(value, 40);
}

// Builds key, quoted value, reason and the value that holds instead; callers pass `instead`
// already quoted where it names a literal word.
std::string problem(std::string_view key, std::string_view value, std::string_view why, std::string_view instead)
{
    return "Einstellung „" + std::string(key) + "“: „" + shown(value) + "“ " + std::string(why) + ", es gilt "
           + std::string(instead) + ".";
}

std::string_view trimmed(std::string_view text)
{
    const auto first = text.find_first_not_of(" \t");
    if (first == std::string_view::npos)
        return {};
    // The length runs from the first to the last non-blank, inclusive: for "  true " first is 2
    // and the last is 5, so substr(2, 4) gives "true". An empty or all-blank text returns above,
    // before find_last_not_of could give npos.
    return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

std::optional<bool> boolOf(std::string_view value)
{
    value = trimmed(value);
    // Only the exact lowercase words count after trimming; "True" or "1" give none, and the caller
    // keeps its current value.
    if (value == "true")
        return true;
    if (value == "false")
        return false;
    return std::nullopt;
}

// Planet names separated by commas or blanks; none when a name is no planet.
std::optional<std::array<bool, NoticePlanets.size()>> rulersOf(std::string_view value)
{
    // Starts all false, so a value holding no names, or only separators, yields an empty choice
    // rather than none.
    std::array<bool, NoticePlanets.size()> rulers{};
    std::size_t at = 0;
    while (at < value.size()) {
        // find_first_of gives npos when no separator follows, and min clamps it to the end. A run
        // of separators yields empty names, which are skipped, so "Mars, Venus" reads as Mars and
        // Venus.
        const std::size_t end = std::min(value.find_first_of(", ", at), value.size());
        const std::string_view name = value.substr(at, end - at);
        if (!name.empty()) {
            const std::optional<std::size_t> planet = noticePlanetIndex(name);
            if (!planet)
                return std::nullopt;
            rulers[*planet] = true;
        }
        // After the last name end + 1 passes size(), which ends the loop.
        at = end + 1;
    }
    return rulers;
}

}  // namespace

std::string clockTimeText(int minuteOfDay)
{
    char text[8];
    // Wraps any int into 0..1439, negatives too: -1 gives ((-1 % 1440) + 1440) % 1440 = 1439,
    // shown as "23:59"; 1500 gives 60, shown as "01:00". The result always has five characters,
    // which fit the eight-byte buffer.
    const int minute = ((minuteOfDay % 1440) + 1440) % 1440;
    std::snprintf(text, sizeof text, "%02d:%02d", minute / 60, minute % 60);
    return text;
}

std::optional<int> minuteOfClockTime(std::string_view text)
{
    text = trimmed(text);
    const std::size_t colon = text.find(':');
    // Accepts one or two hour digits and exactly two minute digits: "7:05" has its colon at 1 and
    // size 4, and "07:05" has it at 2 and size 5. ":05", "123:00" and "7:5" fail here.
    if (colon == std::string_view::npos || colon < 1 || colon > 2 || text.size() != colon + 3)
        return std::nullopt;
    int hour = 0, minute = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (i == colon)
            continue;
        // A sign, an inner blank or a second colon fails here, because only the first colon is
        // skipped.
        if (text[i] < '0' || text[i] > '9')
            return std::nullopt;
        int &part = i < colon ? hour : minute;
        part = part * 10 + (text[i] - '0');
    }
    // Each part has at most two digits, so it cannot overflow before this check; "24:00" and
    // "12:60" are refused.
    if (hour > 23 || minute > 59)
        return std::nullopt;
    return hour * 60 + minute;
}

ParsedSettings parseCompanionSettings(const std::vector<SettingsEntry> &entries)
{
    ParsedSettings parsed;
    CompanionSettings &s = parsed.settings;
    std::optional<std::string> quietFrom, quietUntil;

    // On a value that is neither word, `into` keeps what it holds, either the default or an
    // earlier valid entry, and the sentence names that value as the one in force.
    const auto flag = [&parsed](const SettingsEntry &entry, bool &into) {
        if (const std::optional<bool> value = boolOf(entry.value))
            into = *value;
        else
            parsed.problems.push_back(
                problem(entry.key, entry.value, "ist weder „true“ noch „false“", into ? "„true“" : "„false“"));
    };
    for (const SettingsEntry &entry : entries) {
        if (entry.key == NoticesEnabled) {
            flag(entry, s.notices.enabled);
        } else if (entry.key == PanelSymbol) {
            flag(entry, s.panelSymbol);
        } else if (entry.key == Autostart) {
            flag(entry, s.autostart);
        } else if (entry.key == NoticeHours) {
            const std::string_view value = trimmed(entry.value);
            if (value == "all" || value == "chosen")
                s.notices.allHours = value == "all";
            else
                parsed.problems.push_back(
                    problem(entry.key, entry.value, "ist weder „all“ noch „chosen“", "„all“ (jede Stunde)"));
        } else if (entry.key == NoticeRulers) {
            // A list with any unknown name is refused as a whole; the rulers then keep whatever
            // they held before.
            if (const auto rulers = rulersOf(entry.value))
                s.notices.rulers = *rulers;
            else
                parsed.problems.push_back(
                    problem(entry.key, entry.value, "nennt etwas, das kein Planet ist", "jeder Planet"));
        } else if (entry.key == QuietFrom) {
            // Both quiet keys are kept as raw text until the walk ends, so their order among the
            // entries does not matter, and a later entry replaces an earlier one.
            quietFrom = entry.value;
        } else if (entry.key == QuietUntil) {
            quietUntil = entry.value;
        }
    }

    // Quiet time takes both ends or neither.
    if (quietFrom || quietUntil) {
        // An end is parsed only when its key appeared; a key that is present but malformed gets
        // its own sentence just below.
        const std::optional<int> from = quietFrom ? minuteOfClockTime(*quietFrom) : std::nullopt;
        const std::optional<int> until = quietUntil ? minuteOfClockTime(*quietUntil) : std::nullopt;
        if (quietFrom && !from)
            parsed.problems.push_back(problem(QuietFrom, *quietFrom, "ist keine Uhrzeit (HH:MM)", "keine Ruhezeit"));
        if (quietUntil && !until)
            parsed.problems.push_back(problem(QuietUntil, *quietUntil, "ist keine Uhrzeit (HH:MM)", "keine Ruhezeit"));
        // The quiet time is set only when both ends parse. The sentence about a missing key comes
        // only when one key is absent; when both are present and one is malformed, the sentences
        // above already report it.
        if (from && until)
            s.notices.quiet = QuietTime{.fromMinute = *from, .untilMinute = *until};
        else if (!quietFrom || !quietUntil)
            parsed.problems.push_back("Einstellung „" + std::string(quietFrom ? QuietUntil : QuietFrom)
                                      + "“ fehlt, es gilt keine Ruhezeit.");
    }
    return parsed;
}

std::vector<SettingsEntry> entriesOf(const CompanionSettings &settings)
{
    const NoticeSettings &n = settings.notices;
    // Names are joined with commas and no blanks, in NoticePlanets order; with none chosen the
    // value is empty, which rulersOf reads back as no planet chosen.
    std::string rulers;
    for (std::size_t i = 0; i < NoticePlanets.size(); ++i) {
        if (!n.rulers[i])
            continue;
        if (!rulers.empty())
            rulers += ',';
        rulers += NoticePlanets[i];
    }
    // Writes exactly the two words that boolOf accepts.
    const auto text = [](bool value) { return std::string(value ? "true" : "false"); };
    std::vector<SettingsEntry> entries{
        {std::string(NoticesEnabled), text(n.enabled)},
        {std::string(NoticeHours), n.allHours ? "all" : "chosen"},
        {std::string(NoticeRulers), rulers},
        {std::string(PanelSymbol), text(settings.panelSymbol)},
        {std::string(Autostart), text(settings.autostart)},
    };
    // The quiet keys are written only when a quiet time is set, so entries without them parse back
    // to no quiet time.
    if (n.quiet) {
        entries.push_back({std::string(QuietFrom), clockTimeText(n.quiet->fromMinute)});
        entries.push_back({std::string(QuietUntil), clockTimeText(n.quiet->untilMinute)});
    }
    return entries;
}

}  // namespace velmora
