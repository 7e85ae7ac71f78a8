#include "clockfields.h"
#include "clocktesting.h"
#include "tick.h"

#include <QTest>

using namespace velmora;
using velmora::testing::qs;

Q_DECLARE_METATYPE(velmora::SummerFlag)

namespace {

QString shownIn(const FieldValues &values, std::string_view field)
{
    const std::size_t index = fieldIndex(field);
    if (index == ClockFields.size())
        qFatal("no field %s", field.data());
    return QString::fromStdString(values[index]);
}

// Hands every wall-clock minute of a year to check(), which says what is wrong
// with it; the first fault, or nothing. The minutes the wall clock skips in
// March are handed over too, as a user could set them.
template <typename Check>
QString firstFaultIn(int year, Check check)
{
    for (QDate date(year, 1, 1); date.year() == year; date = date.addDays(1))
        for (int minute = 0; minute < 1440; ++minute) {
            const ClockReading reading = testing::readingAt(date, minute);
            if (const QString fault = check(reading); !fault.isEmpty())
                return QString("%1 %2:%3: %4")
                    .arg(qs(reading.date))
                    .arg(reading.hour)
                    .arg(reading.minute, 2, 10, QChar('0'))
                    .arg(fault);
        }
    return {};
}

// The whole-year sweeps run over a year whose summer time begins after the
// table's (2026: 29 March, day 88) and one whose summer time begins before it
// (2029: 25 March, day 84).
void sweptYears()
{
    QTest::addColumn<int>("year");
    QTest::newRow("2026") << 2026;
    QTest::newRow("2029") << 2029;
}

// Minutes on the wall clock's own time line; a reading in the table's frame
// is a point on the same line.
qint64 minutesOf(const ClockReading &reading)
{
    return QDate(reading.year, reading.month, reading.dayOfMonth).toJulianDay() * 1440
           + minuteOfDay(reading.hour, reading.minute);
}

}  // namespace

class TestTick : public QObject {
    Q_OBJECT

private slots:
    void dayOfYearOf_data();
    void dayOfYearOf();
    void summerFlag_data();
    void summerFlag();
    void minuteOfDayOf_data();
    void minuteOfDayOf();
    void oneTick();
    void ticks_data();
    void ticks();
    void summerTimeSwitches_data();
    void summerTimeSwitches();
    void noMoveWithoutCalendarDate();
    void tableTimeRunsOnWithTheWallClock_data();
    void tableTimeRunsOnWithTheWallClock();
    void unsetHourKeepsHourFields();
    void dayRulerChangesOnlyAtSunrise_data();
    void dayRulerChangesOnlyAtSunrise();
    void everyPictureFromItsDisplaysSet_data();
    void everyPictureFromItsDisplaysSet();
    void openingValues();
};

void TestTick::dayOfYearOf_data()
{
    QTest::addColumn<int>("dayOfMonth");
    QTest::addColumn<int>("month");
    QTest::addColumn<int>("expected");
    QTest::newRow("1 January") << 1 << 1 << 1;
    QTest::newRow("31 January") << 31 << 1 << 31;
    QTest::newRow("1 February") << 1 << 2 << 32;
    QTest::newRow("29 February") << 29 << 2 << 60;
    QTest::newRow("1 March") << 1 << 3 << 60;
    QTest::newRow("27 March") << 27 << 3 << 86;
    QTest::newRow("10 May") << 10 << 5 << 130;
    QTest::newRow("12 May") << 12 << 5 << 132;
    QTest::newRow("29 October") << 29 << 10 << 302;
    QTest::newRow("30 October") << 30 << 10 << 303;
    QTest::newRow("31 December") << 31 << 12 << 365;
    QTest::newRow("month 13") << 1 << 13 << 0;
}

void TestTick::dayOfYearOf()
{
    QFETCH(int, dayOfMonth);
    QFETCH(int, month);
    QFETCH(int, expected);
    QCOMPARE(dayOfYear(dayOfMonth, month), expected);
}

void TestTick::summerFlag_data()
{
    QTest::addColumn<int>("dayOfYear");
    QTest::addColumn<SummerFlag>("expected");
    QTest::newRow("day 1") << 1 << SummerFlag::Unset;
    QTest::newRow("day 86") << 86 << SummerFlag::Unset;
    QTest::newRow("day 87") << 87 << SummerFlag::Ja;
    QTest::newRow("day 302") << 302 << SummerFlag::Ja;
    QTest::newRow("day 303") << 303 << SummerFlag::Nein;
    QTest::newRow("day 365") << 365 << SummerFlag::Nein;
}

void TestTick::summerFlag()
{
    QFETCH(int, dayOfYear);
    QFETCH(SummerFlag, expected);
    QCOMPARE(summerFlagOf(dayOfYear), expected);
}

void TestTick::minuteOfDayOf_data()
{
    QTest::addColumn<int>("hour");
    QTest::addColumn<int>("minute");
    QTest::addColumn<int>("expected");
    QTest::newRow("00:00") << 0 << 0 << 0;
    QTest::newRow("14:05") << 14 << 5 << 845;
    QTest::newRow("23:59") << 23 << 59 << 1439;
}

void TestTick::minuteOfDayOf()
{
    QFETCH(int, hour);
    QFETCH(int, minute);
    QFETCH(int, expected);
    QCOMPARE(minuteOfDay(hour, minute), expected);
}

// The tick's own values, and every field the window shows after it.
void TestTick::oneTick()
{
    const ClockReading reading = testing::tuesdayAfternoonReading();
    const ClockFace face = tick(reading);
    QCOMPARE(face.dayOfYear, 132);
    QCOMPARE(face.summer, SummerFlag::Ja);
    QCOMPARE(face.minuteOfDay, 845);
    QCOMPARE(face.planetaryHour, std::optional<int>(7));
    QCOMPARE(face.planetaryWeekday, 3);

    const FieldValues shown = shownAfter(face, velmora::openingValues());
    for (const testing::FieldShows &expected : testing::ExpectedFields)
        QCOMPARE(shownIn(shown, expected.field),
                 expected.tuesdayAfternoon ? qs(*expected.tuesdayAfternoon) : QString::fromStdString(reading.date));
}

// Whole ticks, as the window would show them after one refresh.
void TestTick::ticks_data()
{
    QTest::addColumn<QDateTime>("wall");
    QTest::addColumn<QString>("hourText");
    QTest::addColumn<QString>("dayText");
    QTest::addColumn<QString>("hourRulerText");
    QTest::addColumn<QString>("words");
    QTest::addColumn<QString>("dayPicture");

    // 19 June 2024 (day 170), Wednesday 00:05: hour 16 still runs, Tuesday's night.
    QTest::newRow("summer night, hour 16 after midnight") << QDateTime(QDate(2024, 6, 19), QTime(0, 5)) << "16"
                                                          << "Mars - Dynamik"
                                                          << "Sonne - Tapferkeit"
                                                          << "Intimität-Gestalten"
                                                          << "hMars";
    // Same night, 00:30: hour 17 (Mars day, group 3).
    QTest::newRow("summer night, hour 17 after midnight") << QDateTime(QDate(2024, 6, 19), QTime(0, 30)) << "17"
                                                          << "Mars - Dynamik"
                                                          << "Venus - Erotik"
                                                          << "Innenwesen-Gestalten"
                                                          << "hMars";
    // 5 January 2026, Monday 23:59: hour 17 before midnight on an after-midnight day.
    QTest::newRow("winter, hour 17 before midnight") << QDateTime(QDate(2026, 1, 5), QTime(23, 59)) << "17"
                                                     << "Mond - Kreativität"
                                                     << "Jupiter - Zuversicht"
                                                     << "Innenwesen-Gestalten"
                                                     << "hMond";
    // 11 January 2026, Sunday 05:00: hour 22, Saturday's night.
    QTest::newRow("winter morning, hour 22") << QDateTime(QDate(2026, 1, 11), QTime(5, 0)) << "22"
                                             << "Saturn - Abgrenzung"
                                             << "Saturn - Verantwortung"
                                             << "Individualisieren-Klären"
                                             << "hSaturn";
    // 12 January 2026, Monday 08:11: sunrise, hour 1 of Monday.
    QTest::newRow("sunrise") << QDateTime(QDate(2026, 1, 12), QTime(8, 11)) << "1"
                             << "Mond - Kreativität"
                             << "Mond - Romantik"
                             << "Stärke-Austausch"
                             << "hMond";
}

void TestTick::ticks()
{
    QFETCH(QDateTime, wall);
    QFETCH(QString, hourText);
    QFETCH(QString, dayText);
    QFETCH(QString, hourRulerText);
    QFETCH(QString, words);
    QFETCH(QString, dayPicture);

    const FieldValues shown = shownAfter(tick(testing::readingAt(wall)), velmora::openingValues());
    QCOMPARE(shownIn(shown, "PStundeTXT"), hourText);
    QCOMPARE(shownIn(shown, "TagesplanetTXT"), dayText);
    QCOMPARE(shownIn(shown, "StundenplanetTXT"), hourRulerText);
    QCOMPARE(shownIn(shown, "FunktionTXT"), words);
    QCOMPARE(shownIn(shown, "TPlanet"), dayPicture);
    QCOMPARE(shownIn(shown, "Text1"), QString("Olten"));
}

// Around the summer-time switches the wall clock and the sun table's frame
// (summer time on days 86 to 302) differ by an hour: the reading moves into the
// table's frame first, and everything comes from the moved reading. Switches:
// 2026 on 29 March and 25 October, 2027 on 31 October, 2029 on 25 March and
// 28 October.
void TestTick::summerTimeSwitches_data()
{
    QTest::addColumn<QDateTime>("wall");
    QTest::addColumn<QDateTime>("moved");  // the reading in the table's frame
    QTest::addColumn<int>("hour");
    QTest::addColumn<QString>("dayRuler");
    const auto at = [](int year, int month, int day, int hour, int minute) {
        return QDateTime(QDate(year, month, day), QTime(hour, minute));
    };

    // Day 85 is the table's last standard-time day, and the wall clock agrees.
    QTest::newRow("2026-03-26 23:59, day 85, no move")
        << at(2026, 3, 26, 23, 59) << at(2026, 3, 26, 23, 59) << 18 << "Jupiter - Fülle";
    // Day 86 (sunrise 07:11 summer time): the table is an hour ahead of the wall clock.
    QTest::newRow("2026-03-27 00:00, table ahead")
        << at(2026, 3, 27, 0, 0) << at(2026, 3, 27, 1, 0) << 18 << "Jupiter - Fülle";
    QTest::newRow("2026-03-27 06:10, a minute before sunrise")
        << at(2026, 3, 27, 6, 10) << at(2026, 3, 27, 7, 10) << 24 << "Jupiter - Fülle";
    // The sun rose at 06:11 standard time: Friday, Venus, has begun.
    QTest::newRow("2026-03-27 06:30, Venus day")
        << at(2026, 3, 27, 6, 30) << at(2026, 3, 27, 7, 30) << 1 << "Venus - Proportion";
    // Saturday night: the move crosses midnight into Sunday, day 88; the night is still Saturday's.
    QTest::newRow("2026-03-28 23:30, into Sunday")
        << at(2026, 3, 28, 23, 30) << at(2026, 3, 29, 0, 30) << 17 << "Saturn - Abgrenzung";
    QTest::newRow("2026-03-29 01:59, last standard-time minute")
        << at(2026, 3, 29, 1, 59) << at(2026, 3, 29, 2, 59) << 20 << "Saturn - Abgrenzung";
    QTest::newRow("2026-03-29 02:30, skipped hour counts as summer time")
        << at(2026, 3, 29, 2, 30) << at(2026, 3, 29, 2, 30) << 20 << "Saturn - Abgrenzung";
    QTest::newRow("2026-03-29 03:00, first summer-time minute")
        << at(2026, 3, 29, 3, 0) << at(2026, 3, 29, 3, 0) << 20 << "Saturn - Abgrenzung";
    QTest::newRow("2026-03-29 07:11, sunrise on summer time")
        << at(2026, 3, 29, 7, 11) << at(2026, 3, 29, 7, 11) << 1 << "Sonne - Lebenskern";

    // Day 298 (sunrise 08:05, night hours of 69 minutes from 01:11).
    QTest::newRow("2026-10-25 01:59, summer time, no move")
        << at(2026, 10, 25, 1, 59) << at(2026, 10, 25, 1, 59) << 19 << "Saturn - Abgrenzung";
    QTest::newRow("2026-10-25 02:30, repeated hour counts as summer time")
        << at(2026, 10, 25, 2, 30) << at(2026, 10, 25, 2, 30) << 20 << "Saturn - Abgrenzung";
    QTest::newRow("2026-10-25 03:00, first standard-time minute")
        << at(2026, 10, 25, 3, 0) << at(2026, 10, 25, 4, 0) << 21 << "Saturn - Abgrenzung";
    // Day 299, same row (sunrise 08:05 summer time, 07:05 on the wall clock).
    QTest::newRow("2026-10-26 07:00, Sunday's night still")
        << at(2026, 10, 26, 7, 0) << at(2026, 10, 26, 8, 0) << 24 << "Sonne - Lebenskern";
    QTest::newRow("2026-10-26 07:30, Moon day")
        << at(2026, 10, 26, 7, 30) << at(2026, 10, 26, 8, 30) << 1 << "Mond - Kreativität";
    // Day 302's last hour moves into day 303, the table's first standard-time day.
    QTest::newRow("2026-10-29 23:30, into day 303")
        << at(2026, 10, 29, 23, 30) << at(2026, 10, 30, 0, 30) << 19 << "Jupiter - Fülle";
    QTest::newRow("2026-10-30 00:00, day 303, no move")
        << at(2026, 10, 30, 0, 0) << at(2026, 10, 30, 0, 0) << 18 << "Jupiter - Fülle";
    // Summer time until 31 October: day 303 lags the wall clock by an hour.
    QTest::newRow("2027-10-30 12:00, table behind")
        << at(2027, 10, 30, 12, 0) << at(2027, 10, 30, 11, 0) << 5 << "Saturn - Abgrenzung";

    QTest::newRow("2029-03-25 01:59, last standard-time minute")
        << at(2029, 3, 25, 1, 59) << at(2029, 3, 25, 1, 59) << 20 << "Saturn - Abgrenzung";
    QTest::newRow("2029-03-25 02:30, skipped hour counts as summer time")
        << at(2029, 3, 25, 2, 30) << at(2029, 3, 25, 1, 30) << 20 << "Saturn - Abgrenzung";
    QTest::newRow("2029-03-25 03:00, first summer-time minute")
        << at(2029, 3, 25, 3, 0) << at(2029, 3, 25, 2, 0) << 20 << "Saturn - Abgrenzung";
    // Day 84 (sunrise 06:27 standard time, 07:27 on the wall clock); without the
    // move 08:00 would be hour 2.
    QTest::newRow("2029-03-25 08:00, Sunday's hour 1")
        << at(2029, 3, 25, 8, 0) << at(2029, 3, 25, 7, 0) << 1 << "Sonne - Lebenskern";
    // The move crosses midnight backwards into Sunday evening.
    QTest::newRow("2029-03-26 00:30, back into Sunday")
        << at(2029, 3, 26, 0, 30) << at(2029, 3, 25, 23, 30) << 18 << "Sonne - Lebenskern";
    QTest::newRow("2029-03-27 00:00, day 86, no move")
        << at(2029, 3, 27, 0, 0) << at(2029, 3, 27, 0, 0) << 17 << "Mond - Kreativität";
    QTest::newRow("2029-10-28 03:00, first standard-time minute")
        << at(2029, 10, 28, 3, 0) << at(2029, 10, 28, 4, 0) << 21 << "Saturn - Abgrenzung";
    QTest::newRow("2029-10-29 23:30, into day 303")
        << at(2029, 10, 29, 23, 30) << at(2029, 10, 30, 0, 30) << 19 << "Mond - Kreativität";
}

void TestTick::summerTimeSwitches()
{
    QFETCH(QDateTime, wall);
    QFETCH(QDateTime, moved);
    QFETCH(int, hour);
    QFETCH(QString, dayRuler);

    const ClockReading reading = testing::readingAt(wall);
    const ClockReading table = inTableTime(reading);
    const ClockReading expected = testing::readingAt(moved);
    QCOMPARE(QDateTime(QDate(table.year, table.month, table.dayOfMonth), QTime(table.hour, table.minute)), moved);
    QCOMPARE(table.weekday, expected.weekday);
    QCOMPARE(table.date, reading.date);

    const ClockFace face = tick(reading);
    QCOMPARE(face.dayOfYear, dayOfYear(expected.dayOfMonth, expected.month));
    QCOMPARE(face.minuteOfDay, minuteOfDay(expected.hour, expected.minute));
    QCOMPARE(face.summer, summerFlagOf(face.dayOfYear));
    QCOMPARE(face.planetaryHour, std::optional<int>(hour));
    QVERIFY(face.dayRuler);
    QCOMPARE(qs(face.dayRuler->text), dayRuler);
    QCOMPARE(face.date, reading.date);  // Datum keeps the wall clock's date
}

// A reading that is no calendar date has no summer time to compare: it stays as it is.
void TestTick::noMoveWithoutCalendarDate()
{
    for (const ClockReading &wall :
         {testing::unknownMonth(),
          ClockReading{.year = 2026, .month = 6, .dayOfMonth = 31, .weekday = 4, .hour = 12, .minute = 0},
          ClockReading{.year = 2026, .month = 6, .dayOfMonth = 30, .weekday = 3, .hour = 24, .minute = 0}}) {
        QVERIFY(!wallClockOnSummerTime(wall));
        const ClockReading table = inTableTime(wall);
        QCOMPARE(table.dayOfMonth, wall.dayOfMonth);
        QCOMPARE(table.hour, wall.hour);
    }
}

// Walking a year's wall-clock minutes, the table's frame advances a minute per
// minute, except where one of the two frames switches: at midnight into day 86
// and day 303 (the table), and at the switches of the wall clock, where the
// walk passes the skipped March hour and does not repeat the October hour.
void TestTick::tableTimeRunsOnWithTheWallClock_data()
{
    QTest::addColumn<int>("year");
    QTest::addColumn<QList<QDateTime>>("jumps");  // wall-clock minutes where the step is not 1
    QTest::addColumn<QList<int>>("steps");        // the step there, in minutes

    const auto at = [](int year, int month, int day, int hour) {
        return QDateTime(QDate(year, month, day), QTime(hour, 0));
    };
    // 2026: the table switches first in March, the wall clock first in October.
    QTest::newRow("2026") << 2026
                          << QList{at(2026, 3, 27, 0), at(2026, 3, 29, 2), at(2026, 10, 25, 3), at(2026, 10, 30, 0)}
                          << QList{61, -59, 61, -59};
    // 2029: the wall clock switches first in March and in October.
    QTest::newRow("2029") << 2029
                          << QList{at(2029, 3, 25, 2), at(2029, 3, 27, 0), at(2029, 10, 28, 3), at(2029, 10, 30, 0)}
                          << QList{-59, 61, 61, -59};
}

void TestTick::tableTimeRunsOnWithTheWallClock()
{
    QFETCH(int, year);
    QFETCH(QList<QDateTime>, jumps);
    QFETCH(QList<int>, steps);

    QList<QDateTime> foundJumps;
    QList<int> foundSteps;
    std::optional<qint64> last;
    const QString fault = firstFaultIn(year, [&](const ClockReading &wall) -> QString {
        const ClockReading table = inTableTime(wall);
        const qint64 moved = minutesOf(table) - minutesOf(wall);
        if (moved != 0 && moved != 60 && moved != -60)
            return QString("moved by %1 minutes").arg(moved);
        const qint64 now = minutesOf(table);
        if (last && now - *last != 1) {
            foundJumps << QDateTime(QDate(wall.year, wall.month, wall.dayOfMonth), QTime(wall.hour, wall.minute));
            foundSteps << int(now - *last);
        }
        last = now;
        return {};
    });
    QVERIFY2(fault.isEmpty(), qPrintable(fault));
    QCOMPARE(foundJumps, jumps);
    QCOMPARE(foundSteps, steps);
}

// A tick without an hour number empties PStundeTXT, still refreshes the day
// ruler, the date and both signs, and leaves the organ and the hour ruler as
// the last tick with an hour put them.
void TestTick::unsetHourKeepsHourFields()
{
    const FieldValues before = shownAfter(tick(testing::tuesdayAfternoonReading()), velmora::openingValues());
    const ClockFace face = tick(testing::unknownMonth());
    QVERIFY(!face.planetaryHour);
    const FieldValues after = shownAfter(face, before);

    QCOMPARE(shownIn(after, "PStundeTXT"), QString());
    QCOMPARE(shownIn(after, "TagesplanetTXT"), QString("Jupiter - Fülle"));
    QCOMPARE(shownIn(after, "TPlanet"), QString("hJupiter"));
    QCOMPARE(shownIn(after, "Datum"), QString::fromStdString(testing::unknownMonth().date));
    for (const char *kept : {"StundenplanetTXT", "SPlanet", "FunktionTXT", "KREIS", "ENERGIE"})
        QCOMPARE(shownIn(after, kept), shownIn(before, kept));
    // Month 13 has no day of the year, so no sign: the signs keep theirs too.
    for (const char *kept : {"STierkreis", "TTierkreis"})
        QCOMPARE(shownIn(after, kept), shownIn(before, kept));
}

// A whole year minute by minute: the planetary day begins at sunrise, so the
// day ruler may change only where hour 1 begins. This holds across midnight
// too, where hour 16 or 17 can still be running, and across the summer-time
// switches, where the table's frame steps an hour back or ahead.
void TestTick::dayRulerChangesOnlyAtSunrise_data()
{
    sweptYears();
}

void TestTick::dayRulerChangesOnlyAtSunrise()
{
    QFETCH(int, year);
    std::string ruler;
    int changes = 0;
    const QString fault = firstFaultIn(year, [&](const ClockReading &reading) -> QString {
        const ClockFace face = tick(reading);
        if (!face.dayRuler || !face.planetaryHour)
            return "no day ruler or no hour";
        const bool turns = !ruler.empty() && face.dayRuler->text != ruler;
        ruler = face.dayRuler->text;
        if (!turns)
            return {};
        ++changes;
        if (*face.planetaryHour != 1)
            return QString("day ruler turns to %1 in hour %2")
                .arg(QString::fromStdString(ruler))
                .arg(*face.planetaryHour);
        return {};
    });
    QVERIFY2(fault.isEmpty(), qPrintable(fault));
    QCOMPARE(changes, 365);  // 00:00 on 1 January still belongs to 31 December: a turn at every sunrise
}

// Each display image takes its pictures from one set (TPlanet the day rulers',
// SPlanet the hour rulers', ...); a row of the field table that picked the
// wrong value of the tick would put, say, an hour ruler into TPlanet.
void TestTick::everyPictureFromItsDisplaysSet_data()
{
    sweptYears();
}

void TestTick::everyPictureFromItsDisplaysSet()
{
    QFETCH(int, year);
    const QString fault = firstFaultIn(year, [](const ClockReading &reading) -> QString {
        const ClockFace face = tick(reading);
        for (const ClockField &field : ClockFields) {
            if (field.kind != FieldKind::Picture)
                continue;
            const Written picture = field.fromFace(face);
            if (!picture)
                return qs(field.objectName) + " gets no picture";
            if (!isPictureOf(*picture, *field.pictures))
                return qs(field.objectName) + " shows " + qs(*picture);
        }
        return {};
    });
    QVERIFY2(fault.isEmpty(), qPrintable(fault));
}

void TestTick::openingValues()
{
    const FieldValues opening = velmora::openingValues();
    for (const testing::FieldShows &expected : testing::ExpectedFields)
        QCOMPARE(shownIn(opening, expected.field), qs(expected.opening));
}

QTEST_APPLESS_MAIN(TestTick)
#include "tst_tick.moc"
