/*
 * Tests the planetary-day rules and their lookup tables. planetaryWeekday decides which weekday a
 * moment belongs to, and dayRulerOf maps weekdays 1 (Sunday) to 7 (Saturday) to ruler rows.
 * hourRulerOf finds the cell for a day ruler's planet and an hour from 1 to 24. Further slots
 * check that the table's keywords are distinct, that hour 24 hands over to the next day's ruler
 * along ChaldeanCycle, and that out-of-range input yields nullptr.
 */
#include "clocktesting.h"
#include "rulers.h"

#include <QTest>

#include <set>
#include <string>

using namespace velmora;
using velmora::testing::qs;

class TestRulers : public QObject {
    Q_OBJECT

private slots:
    void planetaryWeekdayOf_data();
    void planetaryWeekdayOf();
    void dayRulers_data();
    void dayRulers();
    void hourRulers_data();
    void hourRulers();
    void keywordsAllDifferent();
    void nextDayContinuesTheCycle();
    void outOfRange();
};

// The rows expect a night hour (13 to 24) during clock hours before 9 to belong to the previous
// weekday, with Sunday (1) wrapping back to Saturday (7). Day hours, evenings, clock hours from 9
// on and an unset hour keep the given weekday. For example, Monday (2) at 02:00 in hour 18 gives
// 1, Sunday.
void TestRulers::planetaryWeekdayOf_data()
{
    QTest::addColumn<int>("weekday");
    QTest::addColumn<int>("clockHour");
    QTest::addColumn<int>("planetaryHour");  // 0: unset
    QTest::addColumn<int>("expected");

    QTest::newRow("Monday 02:00, hour 18: back to Sunday") << 2 << 2 << 18 << 1;
    QTest::newRow("Sunday 05:00, hour 22: back to Saturday") << 1 << 5 << 22 << 7;
    QTest::newRow("Tuesday 22:30, hour 17: evening stays") << 3 << 22 << 17 << 3;
    QTest::newRow("Wednesday 08:30, hour 1: day hour") << 4 << 8 << 1 << 4;
    QTest::newRow("Wednesday 08:59, hour 24") << 4 << 8 << 24 << 3;
    // From clock hour 9 the morning rule no longer holds, so even hour 24 keeps Wednesday; at
    // 08:59 the same hour gives Tuesday.
    QTest::newRow("Wednesday 09:00, hour 24: clock hour 9") << 4 << 9 << 24 << 4;
    QTest::newRow("Tuesday 14:05, hour 7") << 3 << 14 << 7 << 3;
    QTest::newRow("Wednesday 02:00, unset hour") << 4 << 2 << 0 << 4;
    // Hour 16 running past midnight in summer is still a night hour of the day before.
    QTest::newRow("Wednesday 00:05, hour 16 after midnight") << 4 << 0 << 16 << 3;
    QTest::newRow("Sunday 00:05, hour 16 after midnight") << 1 << 0 << 16 << 7;
    QTest::newRow("Wednesday 00:30, hour 17 after midnight") << 4 << 0 << 17 << 3;
    QTest::newRow("Wednesday 08:00, hour 13") << 4 << 8 << 13 << 3;
    QTest::newRow("Wednesday 08:00, hour 12 is a day hour") << 4 << 8 << 12 << 4;
    QTest::newRow("Wednesday 23:30, hour 16 before midnight") << 4 << 23 << 16 << 4;
}

void TestRulers::planetaryWeekdayOf()
{
    QFETCH(int, weekday);
    QFETCH(int, clockHour);
    QFETCH(int, planetaryHour);
    QFETCH(int, expected);
    const std::optional<int> hour = planetaryHour ? std::optional<int>(planetaryHour) : std::nullopt;
    QCOMPARE(planetaryWeekday(weekday, clockHour, hour), expected);
}

void TestRulers::dayRulers_data()
{
    QTest::addColumn<int>("planetaryWeekday");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("picture");
    QTest::newRow("Sunday") << 1 << "Sonne - Lebenskern"
                            << "hSonne";
    QTest::newRow("Monday") << 2 << "Mond - Kreativität"
                            << "hMond";
    QTest::newRow("Tuesday") << 3 << "Mars - Dynamik"
                             << "hMars";
    QTest::newRow("Wednesday") << 4 << "Merkur - Kommunikation"
                               << "hMerkur";
    QTest::newRow("Thursday") << 5 << "Jupiter - Fülle"
                              << "hJupiter";
    QTest::newRow("Friday") << 6 << "Venus - Proportion"
                            << "hVenus";
    QTest::newRow("Saturday") << 7 << "Saturn - Abgrenzung"
                              << "hSaturn";
}

void TestRulers::dayRulers()
{
    QFETCH(int, planetaryWeekday);
    QFETCH(QString, text);
    QFETCH(QString, picture);
    const DayRuler *row = dayRulerOf(planetaryWeekday);
    QVERIFY(row);
    // The expected text is the planet and the keyword joined, so each keyword carries its own " -
    // " separator; the picture name is the planet with an "h" in front.
    QCOMPARE(qs(row->planet) + qs(row->keyword), text);
    QCOMPARE(qs(row->picture), picture);
}

// The group in each row name is (hour − 1) mod 7 + 1. Hour 22 gives 21 mod 7 = 0, so group 1; hour
// 24 gives 23 mod 7 = 2, so group 3. The day ruler's name selects the table row.
void TestRulers::hourRulers_data()
{
    QTest::addColumn<QString>("dayRuler");
    QTest::addColumn<int>("hour");
    QTest::addColumn<QString>("planet");
    QTest::addColumn<QString>("keyword");
    QTest::newRow("Sonne, hour 18 (group 4)") << "Sonne" << 18 << "Mond"
                                              << " - Lebensfreude";
    QTest::newRow("Saturn, hour 22 (group 1)") << "Saturn" << 22 << "Saturn"
                                               << " - Verantwortung";
    QTest::newRow("Mars, hour 17 (group 3)") << "Mars" << 17 << "Venus"
                                             << " - Erotik";
    QTest::newRow("Merkur, hour 1") << "Merkur" << 1 << "Merkur"
                                    << " - Rede-Gegenrede";
    QTest::newRow("Mars, hour 7 (group 7)") << "Mars" << 7 << "Jupiter"
                                            << " - erfolgreich";
    QTest::newRow("Mars, hour 16 (group 2)") << "Mars" << 16 << "Sonne"
                                             << " - Tapferkeit";
    QTest::newRow("Jupiter, hour 21") << "Jupiter" << 21 << "Saturn"
                                      << " - Vertrauen in Wandlung";
    QTest::newRow("Venus, hour 13 (group 6)") << "Venus" << 13 << "Mars"
                                              << " - Gefühl für Rhythmus";
    QTest::newRow("Saturn, hour 23 (group 2)") << "Saturn" << 23 << "Jupiter"
                                               << " - nachhaltiges Wachstum";
    QTest::newRow("Mond, hour 24 (group 3)") << "Mond" << 24 << "Jupiter"
                                             << " - Zuversicht";
    QTest::newRow("Saturn, hour 19 (group 5)") << "Saturn" << 19 << "Venus"
                                               << " - klassisches Ebenmass";
}

void TestRulers::hourRulers()
{
    QFETCH(QString, dayRuler);
    QFETCH(int, hour);
    QFETCH(QString, planet);
    QFETCH(QString, keyword);
    const QByteArray day = dayRuler.toUtf8();
    // hourRulerOf takes a std::string_view, so the QString is first turned into UTF-8 bytes held
    // in day, which stays alive for as long as the view is used.
    const HourRulerCell *cell = hourRulerOf(std::string_view(day.constData(), day.size()), hour);
    QVERIFY(cell);
    QCOMPARE(qs(cell->planet), planet);
    QCOMPARE(qs(cell->keyword), keyword);
}

void TestRulers::keywordsAllDifferent()
{
    // A set keeps each keyword once, so any duplicate in HourRulerTable leaves fewer than the 49
    // entries expected.
    std::set<std::string_view> keywords;
    for (const auto &row : HourRulerTable)
        for (const auto &cell : row.groups) {
            // Every keyword must start with " - " so that planet plus keyword reads like the day
            // ruler texts; a failing keyword is printed in the message.
            QVERIFY2(cell.keyword.starts_with(" - "), cell.keyword.data());
            keywords.insert(cell.keyword);
        }
    QCOMPARE(keywords.size(), size_t(49));
}

// Hour 1 of the next day follows hour 24 along the Chaldean cycle.
void TestRulers::nextDayContinuesTheCycle()
{
    for (int weekday = 1; weekday <= 7; ++weekday) {
        const DayRuler *today = dayRulerOf(weekday);
        // weekday % 7 + 1 wraps Saturday (7) around to Sunday (1).
        const DayRuler *tomorrow = dayRulerOf(weekday % 7 + 1);
        const HourRulerCell *hour24 = hourRulerOf(today->planet, 24);
        int at = 0;
        // Finds the index of hour 24's planet in ChaldeanCycle; the planet after it, wrapping at
        // 7, must be tomorrow's day ruler.
        while (ChaldeanCycle[at] != hour24->planet)
            ++at;
        QCOMPARE(qs(ChaldeanCycle[(at + 1) % 7]), qs(tomorrow->planet));
    }
}

void TestRulers::outOfRange()
{
    // Weekdays outside 1 to 7, hours outside 1 to 24 and an unknown planet name all give nullptr
    // instead of a row.
    QCOMPARE(dayRulerOf(0), nullptr);
    QCOMPARE(dayRulerOf(8), nullptr);
    QCOMPARE(hourRulerOf("Sonne", 0), nullptr);
    QCOMPARE(hourRulerOf("Sonne", 25), nullptr);
    QCOMPARE(hourRulerOf("Pluto", 1), nullptr);
}

QTEST_APPLESS_MAIN(TestRulers)
#include "tst_rulers.moc"
