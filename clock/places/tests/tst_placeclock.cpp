#include "placeclock.h"
#include "placetesting.h"
#include "systemzones.h"

#include <QDateTime>
#include <QTest>
#include <QTimeZone>

#include <cmath>

using namespace velmora;
using namespace std::chrono;
using velmora::testing::clockAt;
using velmora::testing::daysOf;

namespace {

UtcMinute minuteOf(const char *zone, QDate date, QTime time)
{
    return UtcMinute{minutes{QDateTime(date, time, QTimeZone(zone)).toSecsSinceEpoch() / 60}};
}

double secondsOf(UtcMinute m)
{
    return double(m.time_since_epoch().count()) * 60;
}

UtcMinute firstMinuteFrom(double unixSeconds)
{
    return UtcMinute{minutes{qint64(std::ceil(unixSeconds / 60))}};
}

struct Where {
    const char *name;
    double lat, lon;
    const char *zone;
};

void places()
{
    QTest::addColumn<double>("lat");
    QTest::addColumn<double>("lon");
    QTest::addColumn<QString>("zone");
    QTest::newRow("Berlin") << 52.52 << 13.405 << "Europe/Berlin";
    QTest::newRow("Ushuaia") << -54.8 << -68.3 << "America/Argentina/Ushuaia";
    QTest::newRow("Adelaide") << -34.933333 << 138.6 << "Australia/Adelaide";
    QTest::newRow("Kathmandu") << 27.716667 << 85.316667 << "Asia/Kathmandu";
    QTest::newRow("Apia") << -13.8333 << -171.75 << "Pacific/Apia";
}

// Every minute from first to last has exactly one hour; hours 1, 7 and 13
// begin at the first minute at or after sunrise, noon and sunset; the day
// overview lists 24 hours that join without gap or overlap, last a day, and
// agree with the ticks.
void everyMinuteHasItsHour(const PlaceClock &clock, UtcMinute first, UtcMinute last)
{
    DayOverview day = clock.dayOverviewAt(first);
    int previousHour = 0;
    for (UtcMinute minute = first; minute < last; minute += 1min) {
        const ClockFace face = clock.tick(minute);
        QVERIFY2(face.planetaryHour && face.polar.empty(),
                 qPrintable(QString::number(minute.time_since_epoch().count())));
        const int hour = *face.planetaryHour;
        // The hours follow each other: the same, the next, or 1 after 24.
        QVERIFY2(hour == previousHour || hour == previousHour % 24 + 1 || previousHour == 0,
                 qPrintable(QStringLiteral("%1 after %2").arg(hour).arg(previousHour)));
        if (hour != previousHour && previousHour != 0 && (hour == 1 || hour == 7 || hour == 13)) {
            const std::optional<PlanetaryDayBounds> bounds = clock.planetaryDayAt(secondsOf(minute));
            QVERIFY(bounds);
            QCOMPARE(firstMinuteFrom(bounds->starts[hour]), minute);
            const SolarDay &sun = clock.solarDay(bounds->solarDay);
            const double event = hour == 1 ? *sun.sunrise : hour == 7 ? sun.noon : *sun.sunset;
            QCOMPARE(firstMinuteFrom(event), minute);
        }
        previousHour = hour;

        std::optional<DayOverview::Place> place = day.placeAt(minute);
        if (!place) {
            QCOMPARE(minute, day.hours.back().stretches.back().endsUtc);  // the day ended, none skipped
            day = clock.dayOverviewAt(minute);
            QCOMPARE(day.hours.size(), std::size_t(24));
            for (std::size_t i = 0; i < 24; ++i) {
                QCOMPARE(day.hours[i].hour, int(i) + 1);
                QCOMPARE(day.hours[i].stretches.size(), std::size_t(1));
                if (i > 0)
                    QCOMPARE(day.hours[i].stretches[0].beginsUtc, day.hours[i - 1].stretches[0].endsUtc);
            }
            QCOMPARE(day.hours.front().stretches[0].beginsUtc, minute);
            // Away from the polar circles one sunrise follows the last by a
            // day and a few minutes, whatever the clock does meanwhile.
            const minutes length = day.hours.back().stretches[0].endsUtc - minute;
            QVERIFY2(length > 23h && length < 25h, qPrintable(QString::number(length.count())));
            place = day.placeAt(minute);
            QVERIFY(place);
        }
        QCOMPARE(place->hour->hour, hour);
        QCOMPARE(QString::fromStdString(place->hour->rulerText), QString::fromStdString(face.hourRuler->text));
        QCOMPARE(QString::fromStdString(day.dayRulerText), QString::fromStdString(face.dayRuler->text));
    }
}

}  // namespace

class TestPlaceClock : public QObject {
    Q_OBJECT

private slots:
    void wholeYear_data() { places(); }
    void wholeYear();
    void acrossASkippedDate_data();
    void acrossASkippedDate();
    void nightHoursEqualAcrossSwitch_data();
    void nightHoursEqualAcrossSwitch();
    void polar_data();
    void polar();
    void sunTimesOnDates_data();
    void sunTimesOnDates();
    void beforeSunriseBelongsToYesterday();
    void localTimes();
    void overviewShowsWhatTheTicksShow_data();
    void overviewShowsWhatTheTicksShow();
    void skippedDate_data();
    void skippedDate();
    void dayOfADate_data();
    void dayOfADate();
};

void TestPlaceClock::wholeYear()
{
    QFETCH(double, lat);
    QFETCH(double, lon);
    QFETCH(QString, zone);
    everyMinuteHasItsHour(clockAt(lat, lon, qPrintable(zone)),
                          minuteOf(qPrintable(zone), QDate(2026, 1, 1), QTime(0, 0)),
                          minuteOf(qPrintable(zone), QDate(2027, 1, 1), QTime(0, 0)));
}

void TestPlaceClock::acrossASkippedDate_data()
{
    QTest::addColumn<double>("lat");
    QTest::addColumn<double>("lon");
    QTest::addColumn<QString>("zone");
    QTest::addColumn<QDate>("skipped");

    // Zones that moved across the date line left a date out: Samoa went from
    // -10:00 to +14:00 after 29 December 2011. The Sun goes on rising once a
    // day. Near the equator, wherever the zone's clock runs far from the Sun,
    // the clock once reckoned the days around the gap as polar ones.
    const QDate samoa(2011, 12, 30);
    QTest::newRow("Apia") << -13.8333 << -171.75 << "Pacific/Apia" << samoa;
    QTest::newRow("Samoa's clock on the equator at 60 W") << 0.0 << -60.0 << "Pacific/Apia" << samoa;
    QTest::newRow("Samoa's clock on the equator at 0") << 0.0 << 0.0 << "Pacific/Apia" << samoa;
    QTest::newRow("Samoa's clock at 60 S, 105 W") << -60.0 << -105.0 << "Pacific/Apia" << samoa;
    QTest::newRow("Fakaofo") << -9.38 << -171.23 << "Pacific/Fakaofo" << samoa;
    QTest::newRow("Kwajalein, -12:00 to +12:00") << 8.72 << 167.73 << "Pacific/Kwajalein" << QDate(1993, 8, 21);
    QTest::newRow("Kwajalein's clock on the equator at 45 W")
        << 0.0 << -45.0 << "Pacific/Kwajalein" << QDate(1993, 8, 21);
    QTest::newRow("Kanton, -11:00 to +13:00") << -2.8 << -171.7 << "Pacific/Kanton" << QDate(1994, 12, 31);
    QTest::newRow("Kiritimati, -10:00 to +14:00") << 1.87 << -157.4 << "Pacific/Kiritimati" << QDate(1994, 12, 31);
}

// From two days before the date the zone skips to two days after it, every
// minute has its hour and the day overview agrees with the ticks.
void TestPlaceClock::acrossASkippedDate()
{
    QFETCH(double, lat);
    QFETCH(double, lon);
    QFETCH(QString, zone);
    QFETCH(QDate, skipped);
    everyMinuteHasItsHour(clockAt(lat, lon, qPrintable(zone)),
                          minuteOf(qPrintable(zone), skipped.addDays(-2), QTime(0, 0)),
                          minuteOf(qPrintable(zone), skipped.addDays(3), QTime(0, 0)));
}

void TestPlaceClock::nightHoursEqualAcrossSwitch_data()
{
    QTest::addColumn<QString>("zone");
    QTest::addColumn<double>("lat");
    QTest::addColumn<double>("lon");
    QTest::addColumn<QDate>("evening");
    QTest::addColumn<int>("clockHoursOfNight");  // sunset to sunrise on the clock minus real hours
    QTest::newRow("Berlin, spring forward") << "Europe/Berlin" << 52.52 << 13.405 << QDate(2026, 3, 28) << 1;
    QTest::newRow("Berlin, fall back") << "Europe/Berlin" << 52.52 << 13.405 << QDate(2026, 10, 24) << -1;
    QTest::newRow("Adelaide, fall back") << "Australia/Adelaide" << -34.933333 << 138.6 << QDate(2026, 4, 4) << -1;
}

void TestPlaceClock::nightHoursEqualAcrossSwitch()
{
    QFETCH(QString, zone);
    QFETCH(double, lat);
    QFETCH(double, lon);
    QFETCH(QDate, evening);
    QFETCH(int, clockHoursOfNight);
    const PlaceClock clock = clockAt(lat, lon, qPrintable(zone));
    const std::optional<PlanetaryDayBounds> day = clock.planetaryDayAt(
        secondsOf(minuteOf(qPrintable(zone), evening, QTime(12, 0))));
    QVERIFY(day);
    const double length = (day->starts[25] - day->starts[13]) / 12;
    for (int k = 13; k <= 24; ++k)
        QVERIFY(std::abs(day->starts[k + 1] - day->starts[k] - length) < 1e-6);
    // The clock's times jump by the switch, the hours do not.
    const auto sunset = clock.localTimeOf(qint64(day->starts[13]));
    const auto sunrise = clock.localTimeOf(qint64(day->starts[25]));
    const double clockSpan = double((sunrise - sunset).count()), realSpan = day->starts[25] - day->starts[13];
    QVERIFY(std::abs(clockSpan - realSpan - clockHoursOfNight * 3600) < 2);
}

void TestPlaceClock::polar_data()
{
    QTest::addColumn<double>("lat");
    QTest::addColumn<double>("lon");
    QTest::addColumn<QString>("zone");
    QTest::addColumn<QDateTime>("at");      // on the place's clock
    QTest::addColumn<QString>("sentence");  // empty: hours

    // Tromsø (69.65 N): the Sun does not rise from late November to mid-January
    // and does not set from mid-May to late July.
    const char *tromso = "Europe/Oslo";
    QTest::newRow("Tromsø, midwinter") << 69.6496 << 18.956 << tromso << QDateTime(QDate(2026, 12, 21), QTime(12, 0))
                                       << QString::fromUtf8(PolarNightSentence.data());
    QTest::newRow("Tromsø, midsummer midnight")
        << 69.6496 << 18.956 << tromso << QDateTime(QDate(2026, 6, 21), QTime(0, 30))
        << QString::fromUtf8(PolarDaySentence.data());
    QTest::newRow("Tromsø, March") << 69.6496 << 18.956 << tromso << QDateTime(QDate(2026, 3, 10), QTime(12, 0))
                                   << QString();
    // McMurdo (77.85 S): polar day in the southern summer, night in June.
    const char *mcmurdo = "Antarctica/McMurdo";
    QTest::newRow("McMurdo, January") << -77.85 << 166.6667 << mcmurdo << QDateTime(QDate(2026, 1, 5), QTime(3, 0))
                                      << QString::fromUtf8(PolarDaySentence.data());
    QTest::newRow("McMurdo, June") << -77.85 << 166.6667 << mcmurdo << QDateTime(QDate(2026, 6, 21), QTime(12, 0))
                                   << QString::fromUtf8(PolarNightSentence.data());
}

void TestPlaceClock::polar()
{
    QFETCH(double, lat);
    QFETCH(double, lon);
    QFETCH(QString, zone);
    QFETCH(QDateTime, at);
    QFETCH(QString, sentence);
    const PlaceClock clock = clockAt(lat, lon, qPrintable(zone));
    const UtcMinute minute = minuteOf(qPrintable(zone), at.date(), at.time());
    const ClockFace face = clock.tick(minute);
    QCOMPARE(QString::fromUtf8(face.polar.data(), face.polar.size()), sentence);
    QCOMPARE(face.planetaryHour.has_value(), sentence.isEmpty());
    QCOMPARE(face.hourRuler.has_value(), sentence.isEmpty());
    QCOMPARE(face.organ.has_value(), sentence.isEmpty());
    QVERIFY(face.dayRuler);
    if (!sentence.isEmpty()) {
        QCOMPARE(face.planetaryWeekday, at.date().dayOfWeek() % 7 + 1);  // the calendar's
        QVERIFY(face.hourText.empty());
        const DayOverview day = clock.dayOverviewAt(minute);
        QVERIFY(day.hours.empty());
        QCOMPARE(QString::fromUtf8(day.polar.data(), day.polar.size()), sentence);
    }
}

void TestPlaceClock::sunTimesOnDates_data()
{
    QTest::addColumn<double>("lat");
    QTest::addColumn<QString>("zone");
    QTest::addColumn<double>("lon");
    QTest::addColumn<int>("year");

    QTest::newRow("Tromsø") << 69.6496 << "Europe/Oslo" << 18.956 << 2026;
    QTest::newRow("Longyearbyen") << 78.2167 << "Arctic/Longyearbyen" << 15.6333 << 2026;
    QTest::newRow("McMurdo") << -77.85 << "Antarctica/McMurdo" << 166.6667 << 2026;
    QTest::newRow("Berlin") << 52.52 << "Europe/Berlin" << 13.405 << 2026;
}

// Through a whole year, around the first and last sunrise of the polar
// circles: on each date, an event given happens on that date; a date with
// neither sunrise nor sunset is polar, and a polar day's Sun stands above the
// horizon all date, a polar night's below; the tick agrees minute by minute
// at the date's noon.
void TestPlaceClock::sunTimesOnDates()
{
    QFETCH(double, lat);
    QFETCH(QString, zone);
    QFETCH(double, lon);
    QFETCH(int, year);
    const PlaceClock clock = clockAt(lat, lon, qPrintable(zone));
    int polarDays = 0, polarNights = 0;
    for (QDate date(year, 1, 1); date.year() == year; date = date.addDays(1)) {
        const SunTimesOfDate sun = clock.sunTimesOn(daysOf(date));
        auto onDate = [&](double t) {
            return QDateTime::fromSecsSinceEpoch(qint64(std::floor(t)), QTimeZone(qPrintable(zone))).date() == date;
        };
        if (sun.sunrise)
            QVERIFY(onDate(*sun.sunrise));
        if (sun.sunset)
            QVERIFY(onDate(*sun.sunset));
        QVERIFY(sun.noon);
        QCOMPARE(sun.polar != Polar::None, !sun.sunrise && !sun.sunset);
        if (sun.polar == Polar::None)
            continue;
        sun.polar == Polar::Day ? ++polarDays : ++polarNights;
        for (int hour = 0; hour < 24; hour += 3) {
            const double t = secondsOf(minuteOf(qPrintable(zone), date, QTime(hour, 0)));
            const double altitude = sunAltitudeDegrees(t, lat, lon);
            QVERIFY2(sun.polar == Polar::Day ? altitude > SunriseAltitudeDegrees : altitude < SunriseAltitudeDegrees,
                     qPrintable(date.toString(Qt::ISODate)));
            const ClockFace face = clock.tick(minuteOf(qPrintable(zone), date, QTime(hour, 0)));
            QCOMPARE(QString::fromUtf8(face.polar.data(), face.polar.size()),
                     QString::fromUtf8((sun.polar == Polar::Day ? PolarDaySentence : PolarNightSentence).data()));
        }
    }
    if (std::abs(lat) > 67) {
        QVERIFY(polarDays > 30);
        QVERIFY(polarNights > 20);
    } else {
        QCOMPARE(polarDays + polarNights, 0);
    }
}

void TestPlaceClock::beforeSunriseBelongsToYesterday()
{
    // Berlin, Wednesday 13 May 2026, 03:00: the planetary day began at
    // Tuesday's sunrise, so Mars rules it; at noon it is Wednesday's, Merkur's.
    const PlaceClock clock = clockAt(52.52, 13.405, "Europe/Berlin");
    const ClockFace night = clock.tick(minuteOf("Europe/Berlin", QDate(2026, 5, 13), QTime(3, 0)));
    QCOMPARE(QString::fromStdString(night.dayRuler->text), QString("Mars - Dynamik"));
    QVERIFY(*night.planetaryHour > 12);
    const ClockFace noon = clock.tick(minuteOf("Europe/Berlin", QDate(2026, 5, 13), QTime(12, 0)));
    QCOMPARE(QString::fromStdString(noon.dayRuler->text), QString("Merkur - Kommunikation"));
    QCOMPARE(QString::fromStdString(noon.location), QString::fromUtf8("Prüfort"));
    QCOMPARE(QString::fromStdString(noon.date), QString("2026-05-13"));
}

void TestPlaceClock::localTimes()
{
    const PlaceClock clock = clockAt(52.52, 13.405, "Europe/Berlin");
    auto at = [](QDate d, QTime t) { return local_seconds{seconds{QDateTime(d, t, Qt::UTC).toSecsSinceEpoch()}}; };
    // 02:30 on 29 March 2026 does not happen in Berlin; 02:30 on 25 October
    // happens twice, and the earlier is taken.
    QVERIFY(!clock.instantOf(at(QDate(2026, 3, 29), QTime(2, 30))));
    QCOMPARE(*clock.instantOf(at(QDate(2026, 10, 25), QTime(2, 30))),
             QDateTime(QDate(2026, 10, 25), QTime(0, 30), Qt::UTC).toSecsSinceEpoch());
    QCOMPARE(*clock.instantOf(at(QDate(2026, 7, 1), QTime(12, 0))),
             QDateTime(QDate(2026, 7, 1), QTime(10, 0), Qt::UTC).toSecsSinceEpoch());
}

void TestPlaceClock::overviewShowsWhatTheTicksShow_data()
{
    QTest::addColumn<double>("lat");
    QTest::addColumn<double>("lon");
    QTest::addColumn<QString>("zone");
    QTest::addColumn<QDateTime>("at");  // UTC

    // Samoa's clock skipped 30 December 2011, from 29 December 24:00 at
    // -10:00 to 31 December 00:00 at +14:00. Far south and east of Samoa on
    // its clock the Sun rises about midnight, and the overview of that night
    // once read the ruler of an hour its tick did not have.
    QTest::newRow("Samoa's clock far from Samoa, the night before the skipped date")
        << -60.0 << -105.0 << "Pacific/Apia" << QDateTime(QDate(2011, 12, 29), QTime(10, 0), Qt::UTC);
    QTest::newRow("Apia, the day before the skipped date")
        << -13.8333 << -171.75 << "Pacific/Apia" << QDateTime(QDate(2011, 12, 29), QTime(22, 0), Qt::UTC);
    QTest::newRow("Kwajalein, skipped 21 August 1993")
        << 8.72 << 167.73 << "Pacific/Kwajalein" << QDateTime(QDate(1993, 8, 21), QTime(0, 0), Qt::UTC);
}

// Each row of the overview is what the clock shows in each of its minutes:
// the hour, its ruler and the day's ruler.
void TestPlaceClock::overviewShowsWhatTheTicksShow()
{
    QFETCH(double, lat);
    QFETCH(double, lon);
    QFETCH(QString, zone);
    QFETCH(QDateTime, at);
    const PlaceClock clock = clockAt(lat, lon, qPrintable(zone));
    const DayOverview day = clock.dayOverviewAt(UtcMinute{minutes{at.toSecsSinceEpoch() / 60}});
    for (const HourOfDay &hour : day.hours) {
        const HourStretch &stretch = hour.stretches.front();
        for (UtcMinute minute = stretch.beginsUtc; minute < stretch.endsUtc; minute += 1min) {
            const ClockFace face = clock.tick(minute);
            const QString where = QStringLiteral("hour %1 at %2").arg(hour.hour).arg(minute.time_since_epoch().count());
            QVERIFY2(face.planetaryHour == hour.hour && face.hourRuler, qPrintable(where));
            QCOMPARE(QString::fromStdString(hour.rulerText), QString::fromStdString(face.hourRuler->text));
            QCOMPARE(QString::fromStdString(day.dayRulerText), QString::fromStdString(face.dayRuler->text));
        }
    }
}

void TestPlaceClock::skippedDate_data()
{
    QTest::addColumn<double>("lat");
    QTest::addColumn<double>("lon");
    QTest::addColumn<QString>("zone");
    QTest::addColumn<QDate>("date");
    QTest::addColumn<bool>("skipped");

    QTest::newRow("Apia, 30 December 2011") << -13.8333 << -171.75 << "Pacific/Apia" << QDate(2011, 12, 30) << true;
    QTest::newRow("Samoa's clock on the equator at 0") << 0.0 << 0.0 << "Pacific/Apia" << QDate(2011, 12, 30) << true;
    QTest::newRow("Fakaofo, 30 December 2011") << -9.38 << -171.23 << "Pacific/Fakaofo" << QDate(2011, 12, 30) << true;
    QTest::newRow("Kwajalein, 21 August 1993") << 8.72 << 167.73 << "Pacific/Kwajalein" << QDate(1993, 8, 21) << true;
    QTest::newRow("Kanton, 31 December 1994") << -2.8 << -171.7 << "Pacific/Kanton" << QDate(1994, 12, 31) << true;
    QTest::newRow("Kiritimati, 31 December 1994")
        << 1.87 << -157.4 << "Pacific/Kiritimati" << QDate(1994, 12, 31) << true;
    QTest::newRow("Apia, 30 December 2012") << -13.8333 << -171.75 << "Pacific/Apia" << QDate(2012, 12, 30) << false;
    // Its clock goes from 5 September 23:59:59 to 6 September 01:00: the
    // date's midnight is left out, the date is not.
    QTest::newRow("Santiago de Chile, springs forward at midnight")
        << -33.45 << -70.67 << "America/Santiago" << QDate(2026, 9, 6) << false;
    // From +11:00 to -12:00 on 30 September 1969: the date came twice.
    QTest::newRow("Kwajalein, a date twice") << 8.72 << 167.73 << "Pacific/Kwajalein" << QDate(1969, 9, 30) << false;
}

// A date the clock skips has no sunrise, noon or sunset of its own and no
// planetary day, and nothing about it is polar; the dates either side have
// their sunrises.
void TestPlaceClock::skippedDate()
{
    QFETCH(double, lat);
    QFETCH(double, lon);
    QFETCH(QString, zone);
    QFETCH(QDate, date);
    QFETCH(bool, skipped);
    const PlaceClock clock = clockAt(lat, lon, qPrintable(zone));
    QCOMPARE(clock.clockSkips(daysOf(date)), skipped);
    const SunTimesOfDate sun = clock.sunTimesOn(daysOf(date));
    QCOMPARE(sun.skipped, skipped);
    QCOMPARE(sun.polar, Polar::None);
    QCOMPARE(sun.sunrise.has_value(), !skipped);
    QCOMPARE(sun.noon.has_value(), !skipped);
    QCOMPARE(sun.sunset.has_value(), !skipped);
    const DayOverview day = clock.dayOverviewOf(daysOf(date));
    QVERIFY(day.polar.empty());
    QCOMPARE(day.hours.empty(), skipped);
    QCOMPARE(QString::fromUtf8(day.noDayBegins.data(), day.noDayBegins.size()),
             skipped ? QString::fromUtf8(SkippedDateSentence.data()) : QString());
    for (const QDate beside : {date.addDays(-1), date.addDays(1)}) {
        QVERIFY(!clock.clockSkips(daysOf(beside)));
        QVERIFY(clock.sunTimesOn(daysOf(beside)).sunrise);
        QCOMPARE(clock.dayOverviewOf(daysOf(beside)).hours.size(), std::size_t(24));
    }
}

void TestPlaceClock::dayOfADate_data()
{
    QTest::addColumn<double>("lat");
    QTest::addColumn<double>("lon");
    QTest::addColumn<QString>("zone");
    QTest::addColumn<bool>("datesWithoutSunrise");  // some dates of the year have none
    QTest::addColumn<bool>("polar");

    QTest::newRow("Berlin") << 52.52 << 13.405 << "Europe/Berlin" << false << false;
    QTest::newRow("Tromsø") << 69.6496 << 18.956 << "Europe/Oslo" << true << true;
    // UTC+14 and UTC-12 (Etc/GMT+12 in the zone database, "UTC-12:00" in the
    // system's list), far from their meridians (150 W and 180): the Sun
    // crosses the meridian about 02:00 and midnight on their clocks, rises
    // the evening before, or about midnight, where a date may have no sunrise
    // or two.
    QTest::newRow("UTC+14 at 0") << 10.0 << 0.0 << "Pacific/Kiritimati" << false << false;
    QTest::newRow("UTC+14 at 60 W, sunrise about midnight") << 0.0 << -60.0 << "Pacific/Kiritimati" << true << false;
    QTest::newRow("UTC-12 at 0") << -20.0 << 0.0 << "UTC-12:00" << false << false;
    QTest::newRow("UTC-12 at 90 W, sunrise about midnight") << 0.0 << -90.0 << "UTC-12:00" << true << false;
}

// Through 2026, the planetary day of each date begins at the sunrise that
// sunTimesOn gives for the date, and lasts 24 hours; a date without one has
// none and says why.
void TestPlaceClock::dayOfADate()
{
    QFETCH(double, lat);
    QFETCH(double, lon);
    QFETCH(QString, zone);
    QFETCH(bool, datesWithoutSunrise);
    QFETCH(bool, polar);
    const PlaceClock clock = clockAt(lat, lon, qPrintable(zone));
    int withoutSunrise = 0, polarDates = 0;
    for (QDate date(2026, 1, 1); date.year() == 2026; date = date.addDays(1)) {
        const SunTimesOfDate sun = clock.sunTimesOn(daysOf(date));
        const DayOverview day = clock.dayOverviewOf(daysOf(date));
        const QByteArray where = date.toString(Qt::ISODate).toLatin1();
        if (!sun.sunrise) {
            ++withoutSunrise;
            QVERIFY2(day.hours.empty(), where.constData());
            if (!day.polar.empty())
                ++polarDates;
            else
                QCOMPARE(QString::fromUtf8(day.noDayBegins.data(), day.noDayBegins.size()),
                         QString::fromUtf8(NoSunriseSentence.data()));
            continue;
        }
        if (day.hours.empty()) {
            QVERIFY2(!day.polar.empty() && polar, where.constData());  // no sunset: the edge of the polar day
            ++polarDates;
            continue;
        }
        QCOMPARE(day.hours.size(), std::size_t(24));
        QVERIFY2(day.hours.front().stretches[0].beginsUtc == firstMinuteFrom(*sun.sunrise), where.constData());
        // Its day ruler is the date's weekday's.
        QCOMPARE(day.weekday, date.dayOfWeek() % 7 + 1);
    }
    QCOMPARE(withoutSunrise > 0, datesWithoutSunrise);
    QCOMPARE(polarDates > 0, polar);
}

QTEST_APPLESS_MAIN(TestPlaceClock)
#include "tst_placeclock.moc"
