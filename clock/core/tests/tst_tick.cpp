#include <QTest>

#include "clocktesting.h"
#include "clockfields.h"
#include "tick.h"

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

// Hands every minute of 2026, a common year, the weekday running on, to
// check(), which says what is wrong with it; the first fault, or nothing.
template <typename Check>
QString firstFaultIn2026(Check check)
{
    constexpr std::array<int, 12> daysInMonth{31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    int weekday = 5;  // 1 January 2026 is a Thursday
    for (int month = 1; month <= 12; ++month)
        for (int day = 1; day <= daysInMonth[month - 1]; ++day, weekday = weekday % 7 + 1)
            for (int minute = 0; minute < 1440; ++minute) {
                const ClockReading reading{.dayOfMonth = day, .month = month, .weekday = weekday,
                                           .hour = minute / 60, .minute = minute % 60};
                if (const QString fault = check(reading); !fault.isEmpty())
                    return QString("%1.%2. %3:%4: %5").arg(day).arg(month).arg(minute / 60)
                        .arg(minute % 60, 2, 10, QChar('0')).arg(fault);
            }
    return {};
}

} // namespace

class TestTick : public QObject
{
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
    void unsetHourKeepsHourFields();
    void dayRulerChangesOnlyAtSunrise();
    void everyPictureFromItsDisplaysSet();
    void openingValues();
};

void TestTick::dayOfYearOf_data()
{
    QTest::addColumn<int>("dayOfMonth");
    QTest::addColumn<int>("month");
    QTest::addColumn<int>("expected");
    QTest::newRow("1 January")   << 1  << 1  << 1;
    QTest::newRow("31 January")  << 31 << 1  << 31;
    QTest::newRow("1 February")  << 1  << 2  << 32;
    QTest::newRow("29 February") << 29 << 2  << 60;
    QTest::newRow("1 March")     << 1  << 3  << 60;
    QTest::newRow("27 March")    << 27 << 3  << 86;
    QTest::newRow("10 May")      << 10 << 5  << 130;
    QTest::newRow("12 May")      << 12 << 5  << 132;
    QTest::newRow("29 October")  << 29 << 10 << 302;
    QTest::newRow("30 October")  << 30 << 10 << 303;
    QTest::newRow("31 December") << 31 << 12 << 365;
    QTest::newRow("month 13")    << 1  << 13 << 0;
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
    QTest::newRow("day 1")   << 1   << SummerFlag::Unset;
    QTest::newRow("day 86")  << 86  << SummerFlag::Unset;
    QTest::newRow("day 87")  << 87  << SummerFlag::Ja;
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
    QTest::newRow("00:00") << 0  << 0  << 0;
    QTest::newRow("14:05") << 14 << 5  << 845;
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
        QCOMPARE(shownIn(shown, expected.field), expected.tuesdayAfternoon ? qs(*expected.tuesdayAfternoon)
                                                                            : QString::fromStdString(reading.date));
}

// Whole ticks, as the window would show them after one refresh.
void TestTick::ticks_data()
{
    QTest::addColumn<int>("dayOfMonth");
    QTest::addColumn<int>("month");
    QTest::addColumn<int>("weekday");
    QTest::addColumn<int>("hour");
    QTest::addColumn<int>("minute");
    QTest::addColumn<QString>("hourText");
    QTest::addColumn<QString>("dayText");
    QTest::addColumn<QString>("hourRulerText");
    QTest::addColumn<QString>("words");
    QTest::addColumn<QString>("dayPicture");

    // 19 June (day 170), Wednesday 00:05: hour 16 still runs, Tuesday's night.
    QTest::newRow("summer night, hour 16 after midnight")
        << 19 << 6 << 4 << 0 << 5 << "16" << "Mars - Dynamik" << "Sonne - Tapferkeit"
        << "Intimität-Gestalten" << "hMars";
    // Same night, 00:30: hour 17 (Mars day, group 3).
    QTest::newRow("summer night, hour 17 after midnight")
        << 19 << 6 << 4 << 0 << 30 << "17" << "Mars - Dynamik" << "Venus - Erotik"
        << "Innenwesen-Gestalten" << "hMars";
    // 5 January, Monday 23:59: hour 17 before midnight on an after-midnight day.
    QTest::newRow("winter, hour 17 before midnight")
        << 5 << 1 << 2 << 23 << 59 << "17" << "Mond - Kreativität" << "Jupiter - Zuversicht"
        << "Innenwesen-Gestalten" << "hMond";
    // 11 January, Sunday 05:00: hour 22, Saturday's night.
    QTest::newRow("winter morning, hour 22")
        << 11 << 1 << 1 << 5 << 0 << "22" << "Saturn - Abgrenzung" << "Saturn - Verantwortung"
        << "Individualisieren-Klären" << "hSaturn";
    // 11 January, Monday 08:11: sunrise, hour 1 of Monday.
    QTest::newRow("sunrise")
        << 11 << 1 << 2 << 8 << 11 << "1" << "Mond - Kreativität" << "Mond - Romantik"
        << "Stärke-Austausch" << "hMond";
}

void TestTick::ticks()
{
    QFETCH(int, dayOfMonth);
    QFETCH(int, month);
    QFETCH(int, weekday);
    QFETCH(int, hour);
    QFETCH(int, minute);
    QFETCH(QString, hourText);
    QFETCH(QString, dayText);
    QFETCH(QString, hourRulerText);
    QFETCH(QString, words);
    QFETCH(QString, dayPicture);

    const FieldValues shown = shownAfter(tick({dayOfMonth, month, weekday, hour, minute}), velmora::openingValues());
    QCOMPARE(shownIn(shown, "PStundeTXT"), hourText);
    QCOMPARE(shownIn(shown, "TagesplanetTXT"), dayText);
    QCOMPARE(shownIn(shown, "StundenplanetTXT"), hourRulerText);
    QCOMPARE(shownIn(shown, "FunktionTXT"), words);
    QCOMPARE(shownIn(shown, "TPlanet"), dayPicture);
    QCOMPARE(shownIn(shown, "Text1"), QString("Olten"));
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

// A whole common year minute by minute, the weekday running on: the planetary day
// begins at sunrise, so the day ruler may change only where hour 1 begins. This
// holds across midnight too, where hour 16 or 17 can still be running.
void TestTick::dayRulerChangesOnlyAtSunrise()
{
    std::string ruler;
    int changes = 0;
    const QString fault = firstFaultIn2026([&](const ClockReading &reading) -> QString {
        const ClockFace face = tick(reading);
        if (!face.dayRuler || !face.planetaryHour)
            return "no day ruler or no hour";
        const bool turns = !ruler.empty() && face.dayRuler->text != ruler;
        ruler = face.dayRuler->text;
        if (!turns)
            return {};
        ++changes;
        if (*face.planetaryHour != 1)
            return QString("day ruler turns to %1 in hour %2").arg(QString::fromStdString(ruler)).arg(*face.planetaryHour);
        return {};
    });
    QVERIFY2(fault.isEmpty(), qPrintable(fault));
    QCOMPARE(changes, 365);  // 00:00 on 1 January still belongs to 31 December: a turn at every sunrise
}

// Each display image takes its pictures from one set (TPlanet the day rulers',
// SPlanet the hour rulers', ...); a row of the field table that picked the
// wrong value of the tick would put, say, an hour ruler into TPlanet.
void TestTick::everyPictureFromItsDisplaysSet()
{
    const QString fault = firstFaultIn2026([](const ClockReading &reading) -> QString {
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
