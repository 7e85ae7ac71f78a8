#pragma once
// Shared by velmora's tests: the facts that the core and the window must both
// show, written down once, and the clock's text helper (coretext.h).

#include "clockfields.h"
#include "coretext.h"

#include <QDateTime>
#include <QString>

#include <array>
#include <optional>
#include <string_view>

namespace velmora::testing {

using velmora::qs;

// The reading of a wall-clock date and minute, as the window takes it; the
// date text in ISO form.
inline ClockReading readingAt(QDate date, int minuteOfDay)
{
    return ClockReading{.year = date.year(),
                        .month = date.month(),
                        .dayOfMonth = date.day(),
                        .weekday = date.dayOfWeek() % 7 + 1,  // Qt counts Monday 1 .. Sunday 7
                        .hour = minuteOfDay / 60,
                        .minute = minuteOfDay % 60,
                        .date = date.toString(Qt::ISODate).toStdString()};
}

inline ClockReading readingAt(const QDateTime &wall)
{
    return readingAt(wall.date(), wall.time().hour() * 60 + wall.time().minute());
}

// Tuesday 12 May 2026, 14:05, a plain summer afternoon on which every lookup
// has its row: day 132, sun row 130-136 (sunrise 354, noon 804, sunset 1255),
// so minute 845 lies in hour 7, which runs from noon to 879.17. Mars rules the
// day, Jupiter hour 7; the heart is in its second hour.
inline QDateTime tuesdayAfternoon()
{
    return QDateTime(QDate(2026, 5, 12), QTime(14, 5, 42));
}

// The same as the core takes it; the seconds are not used.
inline ClockReading tuesdayAfternoonReading()
{
    return ClockReading{
        .year = 2026, .month = 5, .dayOfMonth = 12, .weekday = 3, .hour = 14, .minute = 5, .date = "12.05.26"};
}

// What each field shows before the first tick, and after that Tuesday's tick,
// and what a screen reader calls it then. Datum has no Tuesday value here: the
// window writes the date in the form of the system's locale.
struct FieldShows {
    std::string_view field;  // object name
    std::string_view opening;
    std::optional<std::string_view> tuesdayAfternoon;  // a text, or the name of a picture
    std::string_view spokenOpening, spokenTuesday;     // accessible names
};

inline constexpr std::array ExpectedFields{
    FieldShows{.field = "TagesplanetTXT",
               .opening = "Text2",
               .tuesdayAfternoon = "Mars - Dynamik",
               .spokenOpening = "Tagesplanet",
               .spokenTuesday = "Tagesplanet"},
    FieldShows{.field = "FunktionTXT",
               .opening = "Text5",
               .tuesdayAfternoon = "Liebe-Respekt",
               .spokenOpening = "Funktionskreis",
               .spokenTuesday = "Funktionskreis"},
    FieldShows{.field = "PStundeTXT",
               .opening = "Text5",
               .tuesdayAfternoon = "7",
               .spokenOpening = "Planetenstunde",
               .spokenTuesday = "Planetenstunde"},
    FieldShows{.field = "StundenplanetTXT",
               .opening = "Text2",
               .tuesdayAfternoon = "Jupiter - erfolgreich",
               .spokenOpening = "Stundenplanet",
               .spokenTuesday = "Stundenplanet"},
    FieldShows{.field = "Datum",
               .opening = "Text2",
               .tuesdayAfternoon = std::nullopt,
               .spokenOpening = "Datum",
               .spokenTuesday = "Datum"},
    FieldShows{.field = "Text1",
               .opening = "Text1",
               .tuesdayAfternoon = "Olten",
               .spokenOpening = "Ort",
               .spokenTuesday = "Ort"},
    FieldShows{.field = "TPlanet",
               .opening = "hMond",
               .tuesdayAfternoon = "hMars",
               .spokenOpening = "Tagesplanet: Mond",
               .spokenTuesday = "Tagesplanet: Mars"},
    FieldShows{.field = "SPlanet",
               .opening = "Jupiter",
               .tuesdayAfternoon = "Jupiter",
               .spokenOpening = "Stundenplanet: Jupiter",
               .spokenTuesday = "Stundenplanet: Jupiter"},
    FieldShows{.field = "KREIS",
               .opening = "Lunge",
               .tuesdayAfternoon = "Herz",
               .spokenOpening = "Funktionskreis: Lunge",
               .spokenTuesday = "Funktionskreis: Herz"},
    FieldShows{.field = "ENERGIE",
               .opening = "zDickdarm",
               .tuesdayAfternoon = "zHerz",
               .spokenOpening = "solare Stundenenergie: Dickdarm",
               .spokenTuesday = "solare Stundenenergie: Herz"},
    FieldShows{.field = "STierkreis",
               .opening = "Fische",
               .tuesdayAfternoon = "Widder",
               .spokenOpening = "Tierkreis siderisch: Fische",
               .spokenTuesday = "Tierkreis siderisch: Widder"},
    FieldShows{.field = "TTierkreis",
               .opening = "sFische",
               .tuesdayAfternoon = "sStier",
               .spokenOpening = "Jahreszeit tropisch: Fische",
               .spokenTuesday = "Jahreszeit tropisch: Stier"},
};

// Every field of the window once.
constexpr bool namesEveryFieldOnce()
{
    if (ExpectedFields.size() != ClockFields.size())
        return false;
    for (std::size_t i = 0; i < ExpectedFields.size(); ++i) {
        if (fieldIndex(ExpectedFields[i].field) == ClockFields.size())
            return false;
        for (std::size_t j = 0; j < i; ++j)
            if (ExpectedFields[j].field == ExpectedFields[i].field)
                return false;
    }
    return true;
}
static_assert(namesEveryFieldOnce());

// A reading that no table knows (month 13) on a Thursday: the hour stays
// unset, the day ruler still follows the weekday.
inline ClockReading unknownMonth()
{
    return ClockReading{
        .year = 2026, .month = 13, .dayOfMonth = 1, .weekday = 5, .hour = 3, .minute = 0, .date = "01.13.26"};
}

}  // namespace velmora::testing
