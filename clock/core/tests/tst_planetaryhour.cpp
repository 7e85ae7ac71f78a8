/*
 * Qt tests for the planetary hour arithmetic. sunTimesOf looks up a day's sunrise, noon and sunset
 * in minutes, and hourStartsOf turns that row and a summer flag into fractional start minutes of
 * hours 1-24 plus the night hour length. PlanetaryHour maps a day of the year and a minute of the
 * day to an hour number. The rows pin exact table values and boundary minutes, including hours
 * that start on a whole minute, night hours that cross midnight, and days outside 1-365.
 * wholeYearSweep checks every minute of every day for a complete, ordered run of hours.
 */
#include "planetaryhour.h"
#include "tick.h"

#include <QTest>

#include <set>

using namespace velmora;

// Lets SummerFlag be declared as a QTest data type.
Q_DECLARE_METATYPE(velmora::SummerFlag)

class TestPlanetaryHour : public QObject {
    Q_OBJECT

private slots:
    void sunTableRows_data();
    void sunTableRows();
    void hourStartsOfDay11();
    void hourStartsOfDay320();
    void boundaries_data();
    void boundaries();
    void dayOutsideTheTable();
    void wholeYearSweep();
};

void TestPlanetaryHour::sunTableRows_data()
{
    QTest::addColumn<int>("dayOfYear");
    QTest::addColumn<int>("sunrise");
    QTest::addColumn<int>("noon");
    QTest::addColumn<int>("sunset");
    // Days 1 and 10 share one row. From day 85 to 86 sunrise moves from 387 to 431 and sunset from
    // 1082 to 1195, and from day 302 to 303 both move back by about an hour.
    QTest::newRow("day 1") << 1 << 494 << 755 << 1092;
    QTest::newRow("day 10") << 10 << 494 << 755 << 1092;
    QTest::newRow("day 11") << 11 << 491 << 757 << 1037;
    QTest::newRow("day 85") << 85 << 387 << 755 << 1082;
    QTest::newRow("day 86") << 86 << 431 << 812 << 1195;
    QTest::newRow("day 132") << 132 << 354 << 804 << 1255;
    QTest::newRow("day 302") << 302 << 485 << 792 << 1097;
    QTest::newRow("day 303") << 303 << 428 << 732 << 1034;
    QTest::newRow("day 304") << 304 << 434 << 731 << 1034;
    QTest::newRow("day 365") << 365 << 493 << 747 << 1001;
}

void TestPlanetaryHour::sunTableRows()
{
    QFETCH(int, dayOfYear);
    QFETCH(int, sunrise);
    QFETCH(int, noon);
    QFETCH(int, sunset);
    const SunTimes *row = sunTimesOf(dayOfYear);
    QVERIFY(row);
    QCOMPARE(row->sunrise, sunrise);
    QCOMPARE(row->noon, noon);
    QCOMPARE(row->sunset, sunset);
}

// Day 11 (R 491, N 757, S 1037, summer flag unset), the first evening-case day
// of the year: night hours of 74.5 minutes, and hour 4 starting exactly on a
// whole minute, which therefore still counts to hour 3.
void TestPlanetaryHour::hourStartsOfDay11()
{
    const HourStarts h = hourStartsOf(*sunTimesOf(11), SummerFlag::Unset);
    // The night runs from sunset 1037 to the next sunrise, 491 + 1440 = 1931, which is 894
    // minutes; divided into 12 hours this gives 74.5. Starts past 1440 are reduced, so hour 19 at
    // 1037 + 6 × 74.5 = 1484 appears as 44.
    QCOMPARE(h.nightHourLength, 74.5);
    // Exact equality matters here: minute 624 must still be hour 3.
    QVERIFY(h.starts[4] == 624.0);
    // Sunrise to noon is split into six morning hours of (757 − 491) / 6 = 44.33 minutes, so hour
    // 4 starts at 491 + 133 = 624. Hour 7 starts at noon and hour 13 at sunset.
    QCOMPARE(h.starts[1], 491.0);
    QCOMPARE(h.starts[7], 757.0);
    QCOMPARE(h.starts[13], 1037.0);
    QCOMPARE(h.starts[17], 1335.0);
    QCOMPARE(h.starts[18], 1409.5);
    QCOMPARE(h.starts[19], 44.0);
    QCOMPARE(h.starts[24], 416.5);
}

void TestPlanetaryHour::hourStartsOfDay320()
{
    const HourStarts h = hourStartsOf(*sunTimesOf(320), SummerFlag::Nein);
    // 73.75 × 12 = 885 night minutes after sunset 1010. Hour 18 starts at 1010 + 5 × 73.75 =
    // 1378.75, and hour 19 at 1452.5, reduced to 12.5.
    QCOMPARE(h.nightHourLength, 73.75);
    QCOMPARE(h.starts[18], 1378.75);
    QCOMPARE(h.starts[19], 12.5);
}

void TestPlanetaryHour::boundaries_data()
{
    QTest::addColumn<int>("dayOfYear");
    QTest::addColumn<int>("minuteOfDay");
    QTest::addColumn<int>("hour");

    // Day 11, evening case: hour 18 begins before midnight.
    QTest::newRow("day 11, sunrise 08:11") << 11 << 491 << 1;
    QTest::newRow("day 11, 08:55 still hour 1") << 11 << 535 << 1;
    QTest::newRow("day 11, hour 2 at 08:56") << 11 << 536 << 2;
    QTest::newRow("day 11, s4 exact") << 11 << 624 << 3;
    QTest::newRow("day 11, hour 4") << 11 << 625 << 4;
    QTest::newRow("day 11, noon is hour 6") << 11 << 757 << 6;
    QTest::newRow("day 11, after noon") << 11 << 758 << 7;
    QTest::newRow("day 11, sunset is hour 12") << 11 << 1037 << 12;
    QTest::newRow("day 11, after sunset") << 11 << 1038 << 13;
    QTest::newRow("day 11, end of hour 16") << 11 << 1335 << 16;
    QTest::newRow("day 11, hour 17 begins") << 11 << 1336 << 17;
    QTest::newRow("day 11, end of hour 17") << 11 << 1409 << 17;
    QTest::newRow("day 11, hour 18 begins") << 11 << 1410 << 18;
    QTest::newRow("day 11, 23:59") << 11 << 1439 << 18;
    QTest::newRow("day 11, midnight") << 11 << 0 << 18;
    QTest::newRow("day 11, 00:43") << 11 << 43 << 18;
    QTest::newRow("day 11, hour 19 at 00:44") << 11 << 44 << 19;
    QTest::newRow("day 11, 01:58") << 11 << 118 << 19;
    QTest::newRow("day 11, hour 20 at 01:59") << 11 << 119 << 20;
    QTest::newRow("day 11, 06:56") << 11 << 416 << 23;
    QTest::newRow("day 11, hour 24 at 06:57") << 11 << 417 << 24;
    QTest::newRow("day 11, before sunrise") << 11 << 490 << 24;

    // Day 320: L 73.75, s18 1378.75, s19 12.5.
    QTest::newRow("day 320, sunset") << 320 << 1010 << 12;
    QTest::newRow("day 320, hour 13") << 320 << 1011 << 13;
    QTest::newRow("day 320, hour 17 begins") << 320 << 1306 << 17;
    QTest::newRow("day 320, end of hour 17") << 320 << 1378 << 17;
    QTest::newRow("day 320, hour 18 start") << 320 << 1379 << 18;
    QTest::newRow("day 320, 00:12") << 320 << 12 << 18;
    QTest::newRow("day 320, hour 19 at 00:13") << 320 << 13 << 19;
    QTest::newRow("day 320, sunrise 07:35") << 320 << 455 << 1;

    // s18 exactly a whole minute: that minute is still hour 17.
    QTest::newRow("day 17, s18 1404") << 17 << 1404 << 17;
    QTest::newRow("day 17, 1405") << 17 << 1405 << 18;
    QTest::newRow("day 20, s18 1404") << 20 << 1404 << 17;
    QTest::newRow("day 304, s18 1384") << 304 << 1384 << 17;
    QTest::newRow("day 311, 1385") << 311 << 1385 << 18;

    // First evening-case day after the summer stretch: L 69.5, s17 1312, s18 1381.5, s19 11.
    QTest::newRow("day 303, end of hour 16") << 303 << 1312 << 16;
    QTest::newRow("day 303, hour 17") << 303 << 1313 << 17;
    QTest::newRow("day 303, 1381") << 303 << 1381 << 17;
    QTest::newRow("day 303, hour 18") << 303 << 1382 << 18;
    QTest::newRow("day 303, 00:10") << 303 << 10 << 18;
    QTest::newRow("day 303, hour 19 at 00:11") << 303 << 11 << 19;

    // A summer afternoon, day 130: afternoon hours last 75.17 minutes, so hour 7
    // runs from noon (804) to 879.17 and 14:05 (845) lies well inside it.
    QTest::newRow("day 130, noon") << 130 << 804 << 6;
    QTest::newRow("day 130, 14:05") << 130 << 845 << 7;
    QTest::newRow("day 130, 879") << 130 << 879 << 7;
    QTest::newRow("day 130, 880") << 130 << 880 << 8;
    QTest::newRow("day 130, sunset") << 130 << 1255 << 12;

    // After midnight, s17 below 1440. Days 1-10: s17 1372.67, s18 2.83 (1442.83
    // reduced), s19 73.
    QTest::newRow("day 5, end of hour 16") << 5 << 1372 << 16;
    QTest::newRow("day 5, hour 17 before midnight") << 5 << 1373 << 17;
    QTest::newRow("day 5, 23:59") << 5 << 1439 << 17;
    QTest::newRow("day 5, midnight") << 5 << 0 << 17;
    QTest::newRow("day 5, 00:02") << 5 << 2 << 17;
    QTest::newRow("day 5, hour 18 at 00:03") << 5 << 3 << 18;
    QTest::newRow("day 5, 01:12") << 5 << 72 << 18;
    QTest::newRow("day 5, hour 19 at 01:13") << 5 << 73 << 19;
    // Day 302 (summer): L 69, s17 1373, s18 2, s19 71.
    QTest::newRow("day 302, end of hour 16") << 302 << 1373 << 16;
    QTest::newRow("day 302, hour 17") << 302 << 1374 << 17;
    QTest::newRow("day 302, s18 exact") << 302 << 2 << 17;
    QTest::newRow("day 302, hour 18") << 302 << 3 << 18;
    QTest::newRow("day 302, 01:10") << 302 << 70 << 18;
    QTest::newRow("day 302, hour 19") << 302 << 71 << 19;
    // Day 130: L 44.92, s17 1434.67, s18 39.58, s19 84.5.
    QTest::newRow("day 130, end of hour 16") << 130 << 1434 << 16;
    QTest::newRow("day 130, hour 17") << 130 << 1435 << 17;
    QTest::newRow("day 130, 00:39") << 130 << 39 << 17;
    QTest::newRow("day 130, hour 18 at 00:40") << 130 << 40 << 18;
    QTest::newRow("day 130, 01:24") << 130 << 84 << 18;
    QTest::newRow("day 130, hour 19 at 01:25") << 130 << 85 << 19;

    // After midnight, s17 above 1440. Day 170: L 40.33, s17 1448.33, s18 48.67, s19 89.
    QTest::newRow("day 170, 23:59 is hour 16") << 170 << 1439 << 16;
    // Here s17 is 1448.33, which reduces to 8.33, so 23:59 through 00:08 stay in hour 16 and hour
    // 17 begins at minute 9.
    QTest::newRow("day 170, midnight is hour 16") << 170 << 0 << 16;
    QTest::newRow("day 170, 00:08 is hour 16") << 170 << 8 << 16;
    QTest::newRow("day 170, hour 17 at 00:09") << 170 << 9 << 17;
    QTest::newRow("day 170, 00:48") << 170 << 48 << 17;
    QTest::newRow("day 170, hour 18 at 00:49") << 170 << 49 << 18;
    QTest::newRow("day 170, 01:28") << 170 << 88 << 18;
    QTest::newRow("day 170, hour 19 at 01:29") << 170 << 89 << 19;
    QTest::newRow("day 170, sunrise") << 170 << 331 << 1;
}

void TestPlanetaryHour::boundaries()
{
    QFETCH(int, dayOfYear);
    QFETCH(int, minuteOfDay);
    QFETCH(int, hour);
    // The summer flag for the row's day comes from summerFlagOf. An empty result fails the row
    // with its own message before the hour is compared.
    const std::optional<int> got = PlanetaryHour(dayOfYear, minuteOfDay, summerFlagOf(dayOfYear));
    QVERIFY2(got.has_value(), "minute left without an hour");
    QCOMPARE(*got, hour);
}

void TestPlanetaryHour::dayOutsideTheTable()
{
    // Day numbers 0 and 366 fall outside the table, so sunTimesOf returns null and PlanetaryHour
    // gives an empty optional.
    QCOMPARE(sunTimesOf(0), nullptr);
    QCOMPARE(sunTimesOf(366), nullptr);
    QVERIFY(!PlanetaryHour(0, 600, SummerFlag::Unset));
    QVERIFY(!PlanetaryHour(366, 600, SummerFlag::Unset));
}

// Every minute of every day gets one hour 1-24; from sunrise to midnight and
// from midnight to sunrise the number only ever steps up by one, and across
// midnight it goes on from where it was (no hour skipped, none repeated later).
void TestPlanetaryHour::wholeYearSweep()
{
    for (int day = 1; day <= 365; ++day) {
        const SummerFlag summer = summerFlagOf(day);
        const int sunrise = sunTimesOf(day)->sunrise;
        // hourOf holds the hour of each minute of the day, and seen holds the distinct hour
        // numbers.
        std::array<int, 1440> hourOf{};
        std::set<int> seen;
        for (int m = 0; m < 1440; ++m) {
            const std::optional<int> h = PlanetaryHour(day, m, summer);
            if (!h || *h < 1 || *h > 24)
                QFAIL(qPrintable(QString("day %1 minute %2: no hour 1-24").arg(day).arg(m)));
            hourOf[m] = *h;
            seen.insert(*h);
        }
        // All 24 numbers must appear, so no hour may be so short that no whole minute falls into
        // it.
        if (seen.size() != 24)
            QFAIL(qPrintable(QString("day %1: only %2 different hours").arg(day).arg(seen.size())));
        // The minute before sunrise must be hour 24 and sunrise itself hour 1.
        if (hourOf[sunrise] != 1 || hourOf[sunrise - 1] != 24)
            QFAIL(qPrintable(QString("day %1: sunrise is not the turn from hour 24 to 1").arg(day)));

        // stepsUp returns the first minute in [from, to) whose successor, with 1439 wrapping to 0,
        // is neither the same hour nor the next one; it returns -1 if there is none.
        auto stepsUp = [&](int from, int to) {  // minutes from..to-1 against their successor
            for (int m = from; m < to; ++m) {
                const int next = hourOf[(m + 1) % 1440];
                if (next != hourOf[m] && next != hourOf[m] + 1)
                    return m;
            }
            return -1;
        };
        // Sunrise to 23:59, then across midnight, then 00:00 to the minute before sunrise.
        const int bad = std::max(stepsUp(sunrise, 1440), stepsUp(0, sunrise - 1));
        if (bad >= 0)
            QFAIL(qPrintable(QString("day %1: hour goes from %2 to %3 after minute %4")
                                 .arg(day)
                                 .arg(hourOf[bad])
                                 .arg(hourOf[(bad + 1) % 1440])
                                 .arg(bad)));
    }
}

QTEST_APPLESS_MAIN(TestPlanetaryHour)
#include "tst_planetaryhour.moc"
