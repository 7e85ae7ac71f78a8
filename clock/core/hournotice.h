#pragma once
// Which notice is due as the clock ticks. The clock may tell the user when a
// planetary hour begins; whether a tick owes such a notice is decided here
// from two readings, the last tick's and this one's, and the user's
// settings, so that a suspend, a change of the system clock or a missed
// tick are each one row of a table in the tests, not a fact of the desktop.
//
// The rules: no notice for the first reading (the clock starts in an hour
// the user has already seen on the screen); one notice for an hour that
// begins while the clock runs; after a jump of the clock forward or back,
// the hours jumped over get none and the hour now running gets one; no
// notice where the reading holds no hour (polar day or night, a minute the
// table leaves unset).

#include <array>
#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace velmora {

// A moment on the time line the hours are read on, in seconds from its
// epoch: the wall clock's own line for a table kept in wall-clock time, real
// time for hours computed from the Sun. Both readings of one decision, and
// the hour they hold, are on the same line.
using NoticeTime = std::chrono::seconds;

// Which hour: the planetary day (counted in days, the date of the sunrise
// that began it) and the hour's number in it.
struct HourIdentity {
    std::int64_t planetaryDay = 0;
    int number = 0;  // 1-24
    friend bool operator==(const HourIdentity &, const HourIdentity &) = default;
};

// The hour a reading falls in, with what a notice tells about it.
struct RunningHour {
    HourIdentity identity;
    NoticeTime begins{};         // the hour's first moment; where it returns after midnight, still its first
    NoticeTime ends{};           // the end of the stretch the reading falls in
    int endsMinuteOfDay = 0;     // the same on the clock, 0-1439
    std::string_view ruler;      // the planet, "Jupiter"
    std::string rulerText;       // with its keyword, as the window shows it: "Jupiter - Zuversicht"
    std::string_view rulerNext;  // the planet of the hour that follows
};

struct NoticeReading {
    NoticeTime at{};                  // cut to the minute, as the hours are
    NoticeTime present{};             // the same reading to the second: what is left of an hour is counted from it
    int minuteOfDay = 0;              // on the wall clock, 0-1439: what quiet time is measured against
    std::optional<RunningHour> hour;  // none: no planetary hour at this moment
};

// Quiet time: no notices from `fromMinute` up to, not including,
// `untilMinute`, across midnight when it ends before it begins.
struct QuietTime {
    int fromMinute = 22 * 60;
    int untilMinute = 7 * 60;
    friend bool operator==(const QuietTime &, const QuietTime &) = default;
};

// The planets in the order of the settings and the dialog: the weekdays' order.
inline constexpr std::array<std::string_view, 7> NoticePlanets{"Sonne",   "Mond",  "Mars",  "Merkur",
                                                               "Jupiter", "Venus", "Saturn"};

// Index into NoticePlanets; none for a name that is no planet.
std::optional<std::size_t> noticePlanetIndex(std::string_view planet);

struct NoticeSettings {
    bool enabled = false;
    bool allHours = true;  // false: only the hours of the chosen rulers
    std::array<bool, NoticePlanets.size()> rulers{true, true, true, true, true, true, true};
    std::optional<QuietTime> quiet;
    friend bool operator==(const NoticeSettings &, const NoticeSettings &) = default;
};

// Whether `minuteOfDay` lies in the quiet time.
bool isQuiet(const QuietTime &quiet, int minuteOfDay);

// Whether the hour `now` holds wants a notice, given the last tick's reading
// (none for the first tick) and the settings.
bool noticeDue(const std::optional<NoticeReading> &last, const NoticeReading &now, const NoticeSettings &settings);

// What a notice says: "7. Stunde: Jupiter – Zuversicht" and
// "bis 14:40, danach Mars · Olten".
struct NoticeText {
    std::string summary;
    std::string body;
    friend bool operator==(const NoticeText &, const NoticeText &) = default;
};
NoticeText noticeTextOf(const RunningHour &hour, std::string_view place);

// A body for a service that reads it as markup: & < > as entities, the rest
// as it stands, so that "Olten <Süd> & Co" reads as written.
std::string markupEscaped(std::string_view text);

}  // namespace velmora
