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

ClockFace RefreshClock(const ClockReading &now)
{
    ClockFace face;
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

FormState initialForm()
{
    FormState f;
    f.TagesplanetTXT = "Text2";
    f.FunktionTXT = "Text5";
    f.PStundeTXT = "Text5";
    f.StundenplanetTXT = "Text2";
    f.Datum = "Text2";
    f.Text1 = "Text1";
    f.TPlanet = "hMond";
    f.SPlanet = "Jupiter";
    f.KREIS = "Lunge";
    f.ENERGIE = "zDickdarm";
    f.STierkreis = "Fische";
    f.TTierkreis = "sFische";
    return f;
}

void applyFace(const ClockFace &face, FormState &form)
{
    form.Text1 = face.location;
    if (!face.siderealSign.empty())
        form.STierkreis = face.siderealSign;
    if (!face.tropicalSign.empty())
        form.TTierkreis = face.tropicalSign;
    if (face.organ) {
        form.KREIS = face.organ->wheel;
        form.ENERGIE = face.organ->energy;
        form.FunktionTXT = face.organ->words;
    }
    if (face.dayRuler) {
        form.TPlanet = face.dayRuler->picture;
        form.TagesplanetTXT = face.dayRuler->text;
    }
    if (face.hourRuler) {
        form.SPlanet = face.hourRuler->picture;
        form.StundenplanetTXT = face.hourRuler->text;
    }
    form.PStundeTXT = face.hourText;
}

} // namespace velmora
