#include "clocktesting.h"
#include "dayoverview.h"

#include <QTest>

#include <chrono>

using namespace velmora;
using namespace std::chrono;
using velmora::testing::qs;

namespace {

WallTime wallTime(QDate date, int hour, int minute)
{
    return local_days{year{date.year()} / date.month() / date.day()} + hours{hour} + minutes{minute};
}

QString text(WallTime minute)
{
    const ClockReading r = wallReadingAt(minute);
    return QString::asprintf("%04d-%02d-%02d %02d:%02d", r.year, r.month, r.dayOfMonth, r.hour, r.minute);
}

// Planetary days of each kind the table has, and the days around the
// summer-time switches, where the tick moves its reading into the table's
// frame. Days of the year are those of the clock's model.
void planetaryDays()
{
    QTest::addColumn<QDate>("date");
    QTest::newRow("day 11, evening case, first after the after-midnight stretch") << QDate(2026, 1, 11);
    QTest::newRow("day 10, after midnight, summer flag unset") << QDate(2026, 1, 10);
    QTest::newRow("day 20, hour 18 begins at exactly 1404") << QDate(2026, 1, 20);
    QTest::newRow("day 132, Tuesday 12 May 2026") << QDate(2026, 5, 12);
    QTest::newRow("day 200, after midnight, hour 16 past 00:00") << QDate(2026, 7, 19);
    QTest::newRow("day 320, evening case") << QDate(2026, 11, 16);
    QTest::newRow("day 86, table on summer time, wall not") << QDate(2026, 3, 27);
    QTest::newRow("28 March 2026, the wall clock springs forward in its night") << QDate(2026, 3, 28);
    QTest::newRow("29 March 2026, summer time on both") << QDate(2026, 3, 29);
    QTest::newRow("24 March 2029, springs forward before the table") << QDate(2029, 3, 24);
    QTest::newRow("25 March 2029, wall on summer time, table not") << QDate(2029, 3, 25);
    QTest::newRow("24 October 2026, the wall clock falls back in its night") << QDate(2026, 10, 24);
    QTest::newRow("25 October 2026, table on summer time, wall not") << QDate(2026, 10, 25);
    QTest::newRow("day 302, the table's last summer day") << QDate(2026, 10, 29);
    QTest::newRow("1 April, hour 16 again after midnight") << QDate(2026, 4, 1);
    QTest::newRow("31 December, into the new year, 17 again") << QDate(2026, 12, 31);
    QTest::newRow("29 February, day 60 as 1 March") << QDate(2024, 2, 29);
}

// One row for each hour 1 to 24, in order; their stretches, taken in time
// order, lie end to end from sunrise to sunrise.
QString faultOfShape(const DayOverview &day)
{
    if (day.hours.size() != 24)
        return QString("%1 hours").arg(day.hours.size());
    std::vector<HourStretch> stretches;
    for (std::size_t i = 0; i < day.hours.size(); ++i) {
        const HourOfDay &hour = day.hours[i];
        if (hour.hour != int(i) + 1)
            return QString("hour %1 in row %2").arg(hour.hour).arg(i + 1);
        if (hour.stretches.empty() || hour.stretches.size() > 2)
            return QString("hour %1 has %2 stretches").arg(hour.hour).arg(hour.stretches.size());
        for (const HourStretch &stretch : hour.stretches) {
            if (stretch.begins >= stretch.ends)
                return QString("hour %1 has an empty stretch").arg(hour.hour);
            stretches.push_back(stretch);
        }
    }
    std::sort(stretches.begin(), stretches.end(),
              [](const HourStretch &a, const HourStretch &b) { return a.begins < b.begins; });
    if (stretches.front().begins != day.begins || day.hours.front().stretches.front().begins != day.begins)
        return "the day does not begin with hour 1";
    for (std::size_t i = 1; i < stretches.size(); ++i)
        if (stretches[i].begins != stretches[i - 1].ends)
            return QString("gap or overlap at %1").arg(text(stretches[i].begins));
    return stretches.back().ends == day.ends ? QString() : QString("the last stretch does not end the day");
}

}  // namespace

class TestDayOverview : public QObject {
    Q_OBJECT

private slots:
    void everyMinuteInTheRowTheTickNames_data();
    void everyMinuteInTheRowTheTickNames();
    void tuesdayAfternoon();
    void hourAcrossTheSkippedHour();
    void hoursTheClockReturnsTo();
    void theDayOfAReadingBeforeSunrise();
    void readingNoTableKnows();
    void daysOfWholeYearsFollowOneAnother_data();
    void daysOfWholeYearsFollowOneAnother();
};

void TestDayOverview::everyMinuteInTheRowTheTickNames_data()
{
    planetaryDays();
}

// Minute by minute, the hour the tick gives (what the window and clock-trace
// show) is the row the minute falls in, and the row says what the tick says.
void TestDayOverview::everyMinuteInTheRowTheTickNames()
{
    QFETCH(QDate, date);
    const DayOverview day = dayOverviewOf(date.year(), date.month(), date.day());
    const QString shape = faultOfShape(day);
    QVERIFY2(shape.isEmpty(), qPrintable(shape));
    // The day begins at sunrise on its own date and ends at the next one.
    const ClockReading sunrise = wallReadingAt(day.begins);
    QCOMPARE(QDate(sunrise.year, sunrise.month, sunrise.dayOfMonth), date);
    QVERIFY(sunrise.hour >= 4 && sunrise.hour <= 9);
    QCOMPARE(day.weekday, date.dayOfWeek() % 7 + 1);

    const ClockFace before = tick(wallReadingAt(day.begins - 1min));
    QVERIFY(before.planetaryWeekday != day.weekday);
    const ClockFace after = tick(wallReadingAt(day.ends));
    QVERIFY(after.planetaryWeekday != day.weekday);
    QCOMPARE(after.planetaryHour, std::optional<int>(1));
    QCOMPARE(qs(day.rulerAfter), qs(after.hourRuler->picture));

    int skipped = 0;
    for (WallTime minute = day.begins; minute < day.ends; minute += 1min) {
        if (skippedByTheWallClock(minute)) {
            QVERIFY(!day.placeOf(minute));
            ++skipped;
            continue;
        }
        const ClockFace face = tick(wallReadingAt(minute));
        const std::optional<DayOverview::Place> place = day.placeOf(minute);
        const HourOfDay *hour = place ? place->hour : nullptr;
        QVERIFY2(hour && face.planetaryHour && hour->hour == *face.planetaryHour,
                 qPrintable(QString("%1: row %2, tick %3")
                                .arg(text(minute))
                                .arg(hour ? hour->hour : 0)
                                .arg(face.planetaryHour.value_or(0))));
        QCOMPARE(face.planetaryWeekday, day.weekday);
        QCOMPARE(qs(day.dayRulerText), qs(face.dayRuler->text));
        QCOMPARE(qs(hour->rulerText), qs(face.hourRuler->text));
        QCOMPARE(qs(hour->words), qs(face.organ->words));
    }
    // The night before the last Sunday of March loses the hour from 02:00 on.
    const QDate next = date.addDays(1);
    const bool springsForward = next.month() == 3 && next.dayOfWeek() == 7 && next.addDays(7).month() == 4;
    QCOMPARE(skipped, springsForward ? 60 : 0);
}

// 12 May 2026 (day 132; sunrise 354, noon 804, sunset 1255): the minute of
// sunrise and of each hour's start belong to the hour before it, so hour 2
// begins after s2 = 429 exactly, hour 7 after noon, hour 8 after s8 = 879.17.
void TestDayOverview::tuesdayAfternoon()
{
    const ClockReading reading = testing::tuesdayAfternoonReading();
    const DayOverview day = dayOverview(reading);
    QCOMPARE(day.hours.size(), std::size_t(24));
    QCOMPARE(qs(day.dayRuler), QString("Mars"));
    QCOMPARE(qs(day.dayRulerText), QString("Mars - Dynamik"));
    const QDate tuesday(2026, 5, 12);
    QCOMPARE(day.begins, wallTime(tuesday, 5, 54));
    QCOMPARE(day.hours[1].stretches.front().begins, wallTime(tuesday, 7, 10));

    const std::optional<DayOverview::Place> place = day.placeOf(*wallTimeOf(reading));
    QVERIFY(place);
    const HourOfDay &hour = *place->hour;
    QCOMPARE(hour.hour, 7);
    QCOMPARE(hour.stretches.size(), std::size_t(1));
    QCOMPARE(place->stretch->begins, wallTime(tuesday, 13, 25));
    QCOMPARE(place->stretch->ends, wallTime(tuesday, 14, 40));
    QCOMPARE(qs(hour.ruler), QString("Jupiter"));
    QCOMPARE(qs(hour.rulerText), QString("Jupiter - erfolgreich"));
    QCOMPARE(qs(hour.organ), QString("Herz"));
    QCOMPARE(qs(hour.words), QString("Liebe-Respekt"));
    QCOMPARE(minutesLeft(*place->stretch, *wallTimeOf(reading)), 35);
    QCOMPARE(minutesLeft(*place->stretch, wallTime(tuesday, 14, 39)), 1);
    QCOMPARE(qs(day.rulerNext(*place->stretch)), QString("Mars"));  // hour 8
    // Hour 24 runs to Wednesday's sunrise (354 again); Mercury, Wednesday's ruler, follows it.
    QCOMPARE(day.ends, wallTime(QDate(2026, 5, 13), 5, 54));
    QCOMPARE(qs(day.rulerNext(day.hours.back().stretches.back())), QString("Merkur"));
    QCOMPARE(qs(day.rulerAfter), QString("Merkur"));
}

// 29 March 2026: the table is on summer time since day 86, the wall clock from
// 02:00 on. Before the switch the tick reads an hour later; at 02:00 it
// would read 02:00 again, but the wall clock goes on at 03:00. Hour 20
// (table 149.3 to 205.7) spans the switch: wall 01:30 to 03:26.
void TestDayOverview::hourAcrossTheSkippedHour()
{
    const DayOverview saturday = dayOverviewOf(2026, 3, 28);
    const QDate sunday(2026, 3, 29);
    const std::optional<DayOverview::Place> place = saturday.placeOf(wallTime(sunday, 1, 45));
    QVERIFY(place);
    QCOMPARE(place->hour->hour, 20);
    QCOMPARE(place->stretch->begins, wallTime(sunday, 1, 30));
    QCOMPARE(place->stretch->ends, wallTime(sunday, 3, 26));
    QVERIFY(!saturday.placeOf(wallTime(sunday, 2, 15)));
    QCOMPARE(saturday.placeOf(wallTime(sunday, 3, 0))->stretch, place->stretch);
    // 01:45 to 01:59 and 03:00 to 03:25.
    QCOMPARE(minutesLeft(*place->stretch, wallTime(sunday, 1, 45)), 41);
}

// 1 April 2026 (day 91, sun row 86-91: hour 17 from 1420.3) to 2 April (day 92,
// row 92-97: hour 16 runs to 1457.7, that is 00:17): at midnight the clock
// goes back from hour 17 to hour 16 for 18 minutes.
void TestDayOverview::hoursTheClockReturnsTo()
{
    const DayOverview day = dayOverviewOf(2026, 4, 1);
    QVERIFY(faultOfShape(day).isEmpty());
    const QDate first(2026, 4, 1), second(2026, 4, 2);
    const HourOfDay &sixteen = day.hours[15], &seventeen = day.hours[16];
    QCOMPARE(sixteen.stretches.size(), std::size_t(2));
    QCOMPARE(sixteen.stretches[0].begins, wallTime(first, 22, 45));
    QCOMPARE(sixteen.stretches[0].ends, wallTime(first, 23, 41));
    QCOMPARE(sixteen.stretches[1].begins, wallTime(second, 0, 0));
    QCOMPARE(sixteen.stretches[1].ends, wallTime(second, 0, 18));
    QCOMPARE(seventeen.stretches.size(), std::size_t(2));
    QCOMPARE(seventeen.stretches[0].ends, wallTime(second, 0, 0));
    QCOMPARE(seventeen.stretches[1].begins, wallTime(second, 0, 18));
    // At 23:45 the clock shows 17 and will show 16 (Mond on Mercury's day) next.
    const std::optional<DayOverview::Place> place = day.placeOf(wallTime(first, 23, 45));
    QCOMPARE(place->hour, &seventeen);
    QCOMPARE(minutesLeft(*place->stretch, wallTime(first, 23, 45)), 15);
    QCOMPARE(qs(day.rulerNext(*place->stretch)), qs(sixteen.ruler));
    for (std::size_t i = 0; i < day.hours.size(); ++i)
        if (i != 15 && i != 16)
            QCOMPARE(day.hours[i].stretches.size(), std::size_t(1));
}

// At 03:00 the night still belongs to the day that began at the last sunrise.
void TestDayOverview::theDayOfAReadingBeforeSunrise()
{
    const ClockReading night = testing::readingAt(QDate(2026, 5, 13), 3 * 60);
    const DayOverview day = dayOverview(night);
    QCOMPARE(qs(day.dayRuler), QString("Mars"));
    QCOMPARE(wallReadingAt(day.begins).dayOfMonth, 12);
    QCOMPARE(day.hours.size(), std::size_t(24));
    QVERIFY(day.placeOf(*wallTimeOf(night)));
    QVERIFY(day.placeOf(*wallTimeOf(night))->hour->hour > 12);
}

void TestDayOverview::readingNoTableKnows()
{
    QVERIFY(dayOverview(testing::unknownMonth()).hours.empty());
    QVERIFY(dayOverviewOf(2026, 2, 30).hours.empty());
    QVERIFY(!dayOverview(testing::unknownMonth()).placeOf(wallTime(QDate(2026, 5, 12), 12, 0)));
}

void TestDayOverview::daysOfWholeYearsFollowOneAnother_data()
{
    QTest::addColumn<int>("year");
    QTest::newRow("2026, summer time from 29 March") << 2026;
    QTest::newRow("2029, summer time from 25 March") << 2029;
}

// Every date of a year has its planetary day of 24 hours, each day beginning
// where the one before ended. Only on the four nights when the new date's row
// of the sun table sends the clock back an hour does an hour have two stretches.
void TestDayOverview::daysOfWholeYearsFollowOneAnother()
{
    QFETCH(int, year);
    std::optional<WallTime> lastEnd;
    QStringList returning;
    for (QDate date(year, 1, 1); date.year() == year; date = date.addDays(1)) {
        const DayOverview day = dayOverviewOf(date.year(), date.month(), date.day());
        const QString shape = faultOfShape(day);
        QVERIFY2(shape.isEmpty(), qPrintable(date.toString(Qt::ISODate) + ": " + shape));
        if (lastEnd)
            QVERIFY2(day.begins == *lastEnd, qPrintable(date.toString(Qt::ISODate)));
        lastEnd = day.ends;
        if (std::any_of(day.hours.begin(), day.hours.end(), [](const HourOfDay &h) { return h.stretches.size() > 1; }))
            returning << date.toString("MM-dd");
    }
    QCOMPARE(returning, QStringList({"04-01", "05-26", "10-29", "12-31"}));
}

QTEST_MAIN(TestDayOverview)
#include "tst_dayoverview.moc"
