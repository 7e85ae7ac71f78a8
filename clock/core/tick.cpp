#include "tick.h"

#include "rulers.h"
#include "zodiac.h"

namespace velmora {

int dayOfYear(int dayOfMonth, int month)
{
    if (month < 1 || month > 12)
        return 0;
    return dayOfMonth + MonthOffsets[month - 1];
}

SummerFlag summerFlagOf(int dayOfYear)
{
    // Days 1-86 leave the flag unset; only "Ja" is ever tested for.
    if (dayOfYear > 86)
        return dayOfYear < 303 ? SummerFlag::Ja : SummerFlag::Nein;
    return SummerFlag::Unset;
}

int minuteOfDay(int hour, int minute) { return 60 * hour + minute; }

ClockFace tick(const ClockReading &now)
{
    ClockFace face;
    face.date = now.date;
    face.location = LocationName;
    face.dayOfYear = dayOfYear(now.dayOfMonth, now.month);
    face.summer = summerFlagOf(face.dayOfYear);
    face.minuteOfDay = minuteOfDay(now.hour, now.minute);

    face.siderealSign = siderealSignOf(face.dayOfYear);
    face.tropicalSign = tropicalSignOf(face.dayOfYear);

    face.planetaryHour = PlanetaryHour(face.dayOfYear, face.minuteOfDay, face.summer);

    if (face.planetaryHour)
        face.organ = organOf(*face.planetaryHour);

    face.planetaryWeekday = planetaryWeekday(now.weekday, now.hour, face.planetaryHour);
    if (const DayRuler *day = dayRulerOf(face.planetaryWeekday)) {
        face.dayRuler = RulerShown{day->picture, std::string(day->planet) + std::string(day->keyword)};
        if (face.planetaryHour) {
            if (const HourRulerCell *cell = hourRulerOf(day->planet, *face.planetaryHour))
                face.hourRuler = RulerShown{cell->planet, std::string(cell->planet) + std::string(cell->keyword)};
        }
    }

    face.hourText = face.planetaryHour ? std::to_string(*face.planetaryHour) : std::string();
    return face;
}

} // namespace velmora
