#include "placeclock.h"
#include "placetesting.h"

#include <QDateTime>
#include <QTest>
#include <QTimeZone>

#include <cmath>

// The clock's sun times held against times that others have published for a
// place and date: planetaria, observatories, national weather services and the
// press quoting them. Published times are whole minutes (a few to the second);
// the clock's must lie within one minute of them between 65 S and 65 N, and
// within three from there to the polar circles, where the Sun crosses the
// horizon so slantwise that a few hundredths of a degree in the place or in
// the refraction move the published minute. Each row names its source.
// The dates lie in past years on purpose: these are times that stood in print.

using namespace velmora;
using namespace std::chrono;
using velmora::testing::clockAt;
using velmora::testing::daysOf;

namespace {

QString clockText(double unixSeconds, const QString &zone)
{
    return QDateTime::fromSecsSinceEpoch(qint64(std::floor(unixSeconds)), QTimeZone(zone.toUtf8()))
        .toString("HH:mm:ss");
}

enum class Event { Sunrise, Noon, Sunset };

}  // namespace

Q_DECLARE_METATYPE(Event)

namespace {

void addColumns()
{
    QTest::addColumn<double>("lat");
    QTest::addColumn<double>("lon");
    QTest::addColumn<QString>("zone");
    QTest::addColumn<QDate>("date");
    QTest::addColumn<Event>("event");
    QTest::addColumn<QTime>("published");  // the place's clock time
}

void addRow(const char *name, double lat, double lon, const char *zone, QDate date, Event event, QTime published)
{
    QTest::newRow(name) << lat << lon << QString::fromLatin1(zone) << date << event << published;
}

void compareWithPublished(double toleranceSeconds)
{
    QFETCH(double, lat);
    QFETCH(double, lon);
    QFETCH(QString, zone);
    QFETCH(QDate, date);
    QFETCH(Event, event);
    QFETCH(QTime, published);

    const SunTimesOfDate sun = clockAt(lat, lon, zone.toUtf8().constData()).sunTimesOn(daysOf(date));
    const std::optional<double> found = event == Event::Sunrise ? sun.sunrise
                                        : event == Event::Noon  ? sun.noon
                                                                : sun.sunset;
    QVERIFY(found);
    const double expected = double(QDateTime(date, published, QTimeZone(zone.toUtf8())).toSecsSinceEpoch());
    QVERIFY2(std::abs(*found - expected) <= toleranceSeconds,
             qPrintable(clockText(*found, zone) + " against " + published.toString("HH:mm:ss")));
}

}  // namespace

class TestPublishedSunTimes : public QObject {
    Q_OBJECT

private slots:
    void withinAMinute_data();
    void withinAMinute();
    void withinThreeMinutesNearThePolarCircles_data();
    void withinThreeMinutesNearThePolarCircles();
    void polarDates_data();
    void polarDates();
};

void TestPublishedSunTimes::withinAMinute_data()
{
    addColumns();
    const auto row = addRow;
    const auto rise = Event::Sunrise, noon = Event::Noon, set = Event::Sunset;

    // Berlin, shortest day of 2024 (Saturday 21 December), "gemittelt" for the
    // city: 8:14:38 and 15:54:41, computed by the Stiftung Planetarium Berlin for
    // Tagesspiegel Checkpoint (checkpoint.tagesspiegel.de/langmeldung/1Iqol9pfZ8XjGQ32RbBB1t).
    row("Berlin, sunrise 2024-12-21", 52.52, 13.405, "Europe/Berlin", {2024, 12, 21}, rise, {8, 14, 38});
    row("Berlin, sunset 2024-12-21", 52.52, 13.405, "Europe/Berlin", {2024, 12, 21}, set, {15, 54, 41});

    // Zürich, the days of both switches. SRF Meteo, "Ab Sonntag wieder
    // Sommerzeit" (March 2025): sunrise 07.08 on Sunday 30 March 2025.
    const double zLat = 47.3769, zLon = 8.5417;
    row("Zürich, spring switch, sunrise", zLat, zLon, "Europe/Zurich", {2025, 3, 30}, rise, {7, 8});
    // SRF Meteo, "Ende der Sommerzeit" (October 2019): Saturday 26 October
    // sunset 18.19; Sunday 27 October sunrise 7.01, sunset 17.17; earliest
    // sunset of the year 11 December, 16.35.
    row("Zürich, day before autumn switch, sunset", zLat, zLon, "Europe/Zurich", {2019, 10, 26}, set, {18, 19});
    row("Zürich, autumn switch, sunrise", zLat, zLon, "Europe/Zurich", {2019, 10, 27}, rise, {7, 1});
    row("Zürich, autumn switch, sunset", zLat, zLon, "Europe/Zurich", {2019, 10, 27}, set, {17, 17});
    row("Zürich, earliest sunset 2019", zLat, zLon, "Europe/Zurich", {2019, 12, 11}, set, {16, 35});
    // blue News / SDA, "Ab morgen geht die Sonne wieder später unter" (11
    // December 2025): sunset in Chur 16.33, Zürich 16.35, Basel 16.38, Bern
    // 16.42, Genf 16.49.
    row("Chur, 2025-12-11", 46.8508, 9.5320, "Europe/Zurich", {2025, 12, 11}, set, {16, 33});
    row("Zürich, 2025-12-11", zLat, zLon, "Europe/Zurich", {2025, 12, 11}, set, {16, 35});
    row("Basel, 2025-12-11", 47.5596, 7.5886, "Europe/Zurich", {2025, 12, 11}, set, {16, 38});
    row("Bern, 2025-12-11", 46.9481, 7.4474, "Europe/Zurich", {2025, 12, 11}, set, {16, 42});
    row("Genf, 2025-12-11", 46.2044, 6.1432, "Europe/Zurich", {2025, 12, 11}, set, {16, 49});

    // Melbourne under summer time in January. Melbourne Planetarium
    // (Scienceworks, Museums Victoria), "Skynotes: January 2020", Melbourne sun
    // times; its rise-and-set tables place Melbourne at 37 deg 50' S, 145 deg E.
    const double mLat = -(37 + 50 / 60.0), mLon = 145.0;
    const char *melbourne = "Australia/Melbourne";
    row("Melbourne, 2020-01-01 sunrise", mLat, mLon, melbourne, {2020, 1, 1}, rise, {6, 1});
    row("Melbourne, 2020-01-01 noon", mLat, mLon, melbourne, {2020, 1, 1}, noon, {13, 23});
    row("Melbourne, 2020-01-01 sunset", mLat, mLon, melbourne, {2020, 1, 1}, set, {20, 45});
    row("Melbourne, 2020-01-11 sunrise", mLat, mLon, melbourne, {2020, 1, 11}, rise, {6, 9});
    row("Melbourne, 2020-01-11 noon", mLat, mLon, melbourne, {2020, 1, 11}, noon, {13, 27});
    row("Melbourne, 2020-01-11 sunset", mLat, mLon, melbourne, {2020, 1, 11}, set, {20, 45});
    row("Melbourne, 2020-01-21 sunrise", mLat, mLon, melbourne, {2020, 1, 21}, rise, {6, 20});
    row("Melbourne, 2020-01-21 sunset", mLat, mLon, melbourne, {2020, 1, 21}, set, {20, 41});
    row("Melbourne, 2020-01-31 sunrise", mLat, mLon, melbourne, {2020, 1, 31}, rise, {6, 31});
    row("Melbourne, 2020-01-31 sunset", mLat, mLon, melbourne, {2020, 1, 31}, set, {20, 34});
    // The same, "Skynotes October 2025": before and after summer time began on 5 October.
    row("Melbourne, 2025-10-01 sunrise", mLat, mLon, melbourne, {2025, 10, 1}, rise, {5, 55});
    row("Melbourne, 2025-10-01 noon", mLat, mLon, melbourne, {2025, 10, 1}, noon, {12, 9});
    row("Melbourne, 2025-10-01 sunset", mLat, mLon, melbourne, {2025, 10, 1}, set, {18, 24});
    row("Melbourne, 2025-10-11 sunrise", mLat, mLon, melbourne, {2025, 10, 11}, rise, {6, 40});
    row("Melbourne, 2025-10-11 noon", mLat, mLon, melbourne, {2025, 10, 11}, noon, {13, 6});
    row("Melbourne, 2025-10-11 sunset", mLat, mLon, melbourne, {2025, 10, 11}, set, {19, 33});
    // Sydney Observatory, "End of daylight saving means end of dark
    // mornings" (1 April 2014): Saturday 5 April 2014, the last day of summer
    // time, sunrise 7:10 am.
    row("Sydney, 2014-04-05 sunrise", -33.8688, 151.2093, "Australia/Sydney", {2014, 4, 5}, rise, {7, 10});

    // Offsets that are not whole hours. Kathmandu (UTC+5:45): Nepal's
    // Meteorological Forecasting Division via Khabarhub, 22 December 2019:
    // sunrise 6:51 am, sunset 5:14 pm.
    row("Kathmandu, 2019-12-22 sunrise", 27.7172, 85.3240, "Asia/Kathmandu", {2019, 12, 22}, rise, {6, 51});
    row("Kathmandu, 2019-12-22 sunset", 27.7172, 85.3240, "Asia/Kathmandu", {2019, 12, 22}, set, {17, 14});
    // Adelaide (UTC+9:30), shortest day 2010 ("The shortest day",
    // bleakumbrella.blogspot.com, 21 June 2010): rise 7.23, set 5.11; at the old
    // Adelaide Observatory (34 deg 56' S, 138 deg 36' E), the place South
    // Australia's published sun tables are reckoned for.
    row("Adelaide, 2010-06-21 sunrise", -(34 + 56 / 60.0), 138.6, "Australia/Adelaide", {2010, 6, 21}, rise, {7, 23});
    row("Adelaide, 2010-06-21 sunset", -(34 + 56 / 60.0), 138.6, "Australia/Adelaide", {2010, 6, 21}, set, {17, 11});

    // Near the date line: New Zealand's solstice of 2017, WeatherWatch.co.nz
    // (voxy.co.nz, 9 December 2017, data from timeanddate.com): Auckland 5:58 am
    // to 8:40 pm, Wellington 5:44 am to 8:54 pm.
    row("Auckland, 2017-12-22 sunrise", -36.8485, 174.7633, "Pacific/Auckland", {2017, 12, 22}, rise, {5, 58});
    row("Auckland, 2017-12-22 sunset", -36.8485, 174.7633, "Pacific/Auckland", {2017, 12, 22}, set, {20, 40});
    row("Wellington, 2017-12-22 sunrise", -41.2865, 174.7762, "Pacific/Auckland", {2017, 12, 22}, rise, {5, 44});
    row("Wellington, 2017-12-22 sunset", -41.2865, 174.7762, "Pacific/Auckland", {2017, 12, 22}, set, {20, 54});
}

void TestPublishedSunTimes::withinAMinute()
{
    compareWithPublished(60);
}

void TestPublishedSunTimes::withinThreeMinutesNearThePolarCircles_data()
{
    addColumns();
    const auto row = addRow;
    const auto rise = Event::Sunrise, set = Event::Sunset;

    // Oulu (65 deg 01' N, 25 deg 28' E), just inside the band, on the shortest
    // day of 2018. Kaleva, "Huomenna on vuoden lyhin päivä" (December 2018, the
    // eve of Friday the 21st): "Oulussa aurinko nousee perjantaina kello 10.29
    // ja laskee kello 14.03 ... Lauantaina aurinko laskee minuutin myöhemmin,
    // kello 14.04."
    const double oLat = 65 + 1 / 60.0, oLon = 25 + 28 / 60.0;
    row("Oulu, 2018-12-21 sunrise", oLat, oLon, "Europe/Helsinki", {2018, 12, 21}, rise, {10, 29});
    row("Oulu, 2018-12-21 sunset", oLat, oLon, "Europe/Helsinki", {2018, 12, 21}, set, {14, 3});
    row("Oulu, 2018-12-22 sunset", oLat, oLon, "Europe/Helsinki", {2018, 12, 22}, set, {14, 4});

    // Iceland's shortest day of 2011 from the University of Iceland's almanac
    // (Almanak Háskóla Íslands), which reckons rise and set by the Sun's upper
    // limb on a sea horizon. Vísir, "Vetrarsólstöður á morgun, 22. desember"
    // (21 December 2011): "Á Akureyri verður sólris á morgun klukkan 11.38 en
    // sólarlag klukkan 14.44 ... í Grímsey ... kemur sólin upp klukkan 12.03 en
    // sest klukkan 14.18". Akureyri at 65 deg 41' N, 18 deg 06' W; Grímsey's
    // village at 66 deg 31.64' N, 17 deg 58.90' W, just short of the circle.
    const double aLat = 65 + 41 / 60.0, aLon = -(18 + 6 / 60.0);
    const double gLat = 66 + 31.64 / 60, gLon = -(17 + 58.90 / 60);
    const char *iceland = "Atlantic/Reykjavik";
    row("Akureyri, 2011-12-22 sunrise", aLat, aLon, iceland, {2011, 12, 22}, rise, {11, 38});
    row("Akureyri, 2011-12-22 sunset", aLat, aLon, iceland, {2011, 12, 22}, set, {14, 44});
    row("Grímsey, 2011-12-22 sunrise", gLat, gLon, iceland, {2011, 12, 22}, rise, {12, 3});
    row("Grímsey, 2011-12-22 sunset", gLat, gLon, iceland, {2011, 12, 22}, set, {14, 18});
    // mbl.is, "Vetrarsólstöður í dag og nú fer daginn að lengja" (22 December
    // 2019): "í Grímsey, á heimskautsbaug, er sólarupprás í dag kl. 12:03".
    row("Grímsey, 2019-12-22 sunrise", gLat, gLon, iceland, {2019, 12, 22}, rise, {12, 3});

    // Vísir, "Daginn búið að lengja um sextíu mínútur í Reykjavík" (12 January
    // 2020, from timeanddate.com): "á Ísafirði telst sólris vera klukkan 11.36".
    row("Ísafjörður, 2020-01-12 sunrise", 66 + 4 / 60.0, -(23 + 8 / 60.0), iceland, {2020, 1, 12}, rise, {11, 36});

    // Pangnirtung on Baffin Island (66.1467 N, 65.7011 W), shortest day of
    // 2010. babies-bulldogs.blogspot.com, "Let there be light!" (21 December
    // 2010), "here in Pang": "Sunrise- 10:02 Sunset- 12:40".
    const double pLat = 66.1467, pLon = -65.7011;
    row("Pangnirtung, 2010-12-21 sunrise", pLat, pLon, "America/Iqaluit", {2010, 12, 21}, rise, {10, 2});
    row("Pangnirtung, 2010-12-21 sunset", pLat, pLon, "America/Iqaluit", {2010, 12, 21}, set, {12, 40});

    // Midsummer, when the night is under an hour long and the sunrise comes
    // after midnight: Tasiilaq in East Greenland (65.61 N, 37.63 W), on Nuuk's
    // summer time in 2013. ammassalik.blogspot.com, "It's melted!!" (5 June
    // 2013): "the summer Solstice when the sun will rise at 00.55 and set at
    // 00.05". That sunset ends the 20th's day, past midnight, so only the
    // sunrise stands here.
    row("Tasiilaq, 2013-06-21 sunrise", 65.61, -37.63, "America/Nuuk", {2013, 6, 21}, rise, {0, 55});

    // Rovaniemi (66 deg 30' N, 25 deg 44' E), a week before the solstice.
    // finland.kirschplunder.com, "Darkness" (December 2011): "today,
    // 18.12.2011, the sunrise is at 11:05 and the sunset is at 13:24".
    const double rLat = 66.5, rLon = 25 + 44 / 60.0;
    row("Rovaniemi, 2011-12-18 sunrise", rLat, rLon, "Europe/Helsinki", {2011, 12, 18}, rise, {11, 5});
    row("Rovaniemi, 2011-12-18 sunset", rLat, rLon, "Europe/Helsinki", {2011, 12, 18}, set, {13, 24});

    // The south: Akademik Vernadsky station on Galindez Island (65 deg 15' S,
    // 64 deg 16' W, as jan-van-der-woning.nl gives the old Faraday base), whose
    // clocks keep UTC-3 like Rothera's on the same coast. Babel, 22 November
    // 2023, from Ukraine's National Antarctic Scientific Center: "The sun rose
    // at 03:18 and will set at 22:50".
    const double vLat = -(65 + 15 / 60.0), vLon = -(64 + 16 / 60.0);
    row("Vernadsky, 2023-11-22 sunrise", vLat, vLon, "Antarctica/Rothera", {2023, 11, 22}, rise, {3, 18});
    row("Vernadsky, 2023-11-22 sunset", vLat, vLon, "Antarctica/Rothera", {2023, 11, 22}, set, {22, 50});
}

void TestPublishedSunTimes::withinThreeMinutesNearThePolarCircles()
{
    compareWithPublished(3 * 60);
}

void TestPublishedSunTimes::polarDates_data()
{
    QTest::addColumn<double>("lat");
    QTest::addColumn<double>("lon");
    QTest::addColumn<QString>("zone");
    QTest::addColumn<QDate>("date");
    QTest::addColumn<int>("polar");     // Polar on the date
    QTest::addColumn<bool>("sunrise");  // a sunrise on the date
    QTest::addColumn<bool>("sunset");   // a sunset on the date

    auto row = [](const char *name, double lat, double lon, const char *zone, QDate date, Polar polar, bool rise,
                  bool set) {
        QTest::newRow(name) << lat << lon << QString::fromLatin1(zone) << date << int(polar) << rise << set;
    };
    const Polar none = Polar::None, day = Polar::Day, night = Polar::Night;

    // Tromsø (69.65 N): NTB via Altaposten, 21 January 2019: "Egentlig er det
    // 15. januar som er datoen da folk i Tromsø igjen kan se sola", the first
    // sunrise over a sea horizon after the polar night.
    const double tLat = 69.6492, tLon = 18.9553;
    row("Tromsø, 2019-01-14 polar night", tLat, tLon, "Europe/Oslo", {2019, 1, 14}, night, false, false);
    row("Tromsø, 2019-01-15 first sunrise", tLat, tLon, "Europe/Oslo", {2019, 1, 15}, none, true, true);

    // McMurdo Station (77 deg 50' 47.6" S, 166 deg 39' 41.3" E, as earthref.org's
    // 2012 expedition gives it). megaontheice.blogspot.com, August 2016: first
    // sunrise on 19 August, the Sun below the horizon since 24 April; last sunset
    // 23 October, the next on 20 February.
    const double mLat = -(77 + 50 / 60.0 + 47.6 / 3600), mLon = 166 + 39 / 60.0 + 41.3 / 3600;
    const char *mcmurdo = "Antarctica/McMurdo";
    row("McMurdo, 2016-04-24 last sunset", mLat, mLon, mcmurdo, {2016, 4, 24}, none, true, true);
    row("McMurdo, 2016-04-25 polar night", mLat, mLon, mcmurdo, {2016, 4, 25}, night, false, false);
    row("McMurdo, 2016-08-18 polar night", mLat, mLon, mcmurdo, {2016, 8, 18}, night, false, false);
    row("McMurdo, 2016-08-19 first sunrise", mLat, mLon, mcmurdo, {2016, 8, 19}, none, true, true);
    row("McMurdo, 2016-10-23 last sunset", mLat, mLon, mcmurdo, {2016, 10, 23}, none, false, true);
    row("McMurdo, 2016-10-24 polar day", mLat, mLon, mcmurdo, {2016, 10, 24}, day, false, false);
    row("McMurdo, 2017-02-19 polar day", mLat, mLon, mcmurdo, {2017, 2, 19}, day, false, false);
    row("McMurdo, 2017-02-20 first sunset", mLat, mLon, mcmurdo, {2017, 2, 20}, none, true, true);
    // "Sunset - brr" (South Pole Station blog, April 2023): at McMurdo the
    // midnight sun ended on 20 February; polar night from 25 April until 19
    // August; sunrises and sunsets until 24 October.
    row("McMurdo, 2023-04-25 polar night", mLat, mLon, mcmurdo, {2023, 4, 25}, night, false, false);
    row("McMurdo, 2023-08-19 first sunrise", mLat, mLon, mcmurdo, {2023, 8, 19}, none, true, true);
    row("McMurdo, 2023-10-24 polar day", mLat, mLon, mcmurdo, {2023, 10, 24}, day, false, false);
}

void TestPublishedSunTimes::polarDates()
{
    QFETCH(double, lat);
    QFETCH(double, lon);
    QFETCH(QString, zone);
    QFETCH(QDate, date);
    QFETCH(int, polar);
    QFETCH(bool, sunrise);
    QFETCH(bool, sunset);

    const SunTimesOfDate sun = clockAt(lat, lon, zone.toUtf8().constData()).sunTimesOn(daysOf(date));
    QCOMPARE(int(sun.polar), polar);
    QCOMPARE(sun.sunrise.has_value(), sunrise);
    QCOMPARE(sun.sunset.has_value(), sunset);
    QVERIFY(sun.noon);
}

QTEST_APPLESS_MAIN(TestPublishedSunTimes)
#include "tst_publishedsuntimes.moc"
