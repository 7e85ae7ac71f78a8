/*
 * Checks the sidereal and tropical sign lookups against day numbers of a 365-day year, mostly on
 * the first or last day of a table row, and checks that days outside 1-365 give an empty view. The
 * data function supplies rows of day number and both expected pictures, and signs fetches each row
 * and compares both lookups' results with the expected text.
 */
#include "clocktesting.h"
#include "zodiac.h"

#include <QTest>

using namespace velmora;
using velmora::testing::qs;

class TestZodiac : public QObject {
    Q_OBJECT

private slots:
    void signs_data();
    void signs();
    void dayOutsideTheYear();
};

void TestZodiac::signs_data()
{
    QTest::addColumn<int>("dayOfYear");
    QTest::addColumn<QString>("sidereal");
    QTest::addColumn<QString>("tropical");
    // The tropical pictures carry their leading "s" as the table names them; day 1 lies in the
    // sidereal row 1-14 and in the tropical row 1-19.
    QTest::newRow("1 Jan") << 1 << "Schütze"
                           << "sSteinbock";
    QTest::newRow("14 Jan") << 14 << "Schütze"
                            << "sSteinbock";
    QTest::newRow("15 Jan") << 15 << "Steinbock"
                            << "sSteinbock";
    QTest::newRow("20 Jan") << 20 << "Steinbock"
                            << "sWassermann";
    QTest::newRow("14 Feb") << 45 << "Wassermann"
                            << "sWassermann";
    QTest::newRow("20 Mar") << 79 << "Fische"
                            << "sFische";
    // Day 80 opens the tropical row 80-109 while the sidereal sign stays in its row 75-104, so
    // here the two tables part on the same day.
    QTest::newRow("21 Mar") << 80 << "Fische"
                            << "sWidder";
    QTest::newRow("10 May") << 130 << "Widder"
                            << "sStier";
    QTest::newRow("16 May") << 136 << "Stier"
                            << "sStier";
    QTest::newRow("21 May") << 141 << "Stier"
                            << "sZwillinge";
    QTest::newRow("18 Jul") << 199 << "Krebs"
                            << "sKrebs";
    QTest::newRow("23 Jul") << 204 << "Krebs"
                            << "sLöwe";
    QTest::newRow("18 Aug") << 230 << "Löwe"
                            << "sLöwe";
    QTest::newRow("24 Aug") << 236 << "Löwe"
                            << "sJungfrau";
    QTest::newRow("18 Sep") << 261 << "Jungfrau"
                            << "sJungfrau";
    QTest::newRow("19 Oct") << 292 << "Waage"
                            << "sWaage";
    QTest::newRow("24 Oct") << 297 << "Waage"
                            << "sSkorpion";
    QTest::newRow("18 Nov") << 322 << "Skorpion"
                            << "sSkorpion";
    QTest::newRow("23 Nov") << 327 << "Skorpion"
                            << "sSchütze";
    QTest::newRow("17 Dec") << 351 << "Schütze"
                            << "sSchütze";
    QTest::newRow("22 Dec") << 356 << "Schütze"
                            << "sSteinbock";
    // Day 365 is the last day either table covers; a year of 365 days has no day 366 here.
    QTest::newRow("31 Dec") << 365 << "Schütze"
                            << "sSteinbock";
}

void TestZodiac::signs()
{
    QFETCH(int, dayOfYear);
    QFETCH(QString, sidereal);
    QFETCH(QString, tropical);
    QCOMPARE(qs(siderealSignOf(dayOfYear)), sidereal);
    QCOMPARE(qs(tropicalSignOf(dayOfYear)), tropical);
}

void TestZodiac::dayOutsideTheYear()
{
    // 0 lies below every row's first day and 366 past every row's last day, so the scan finds no
    // row and returns a default, empty view.
    QVERIFY(siderealSignOf(0).empty());
    QVERIFY(tropicalSignOf(366).empty());
}

QTEST_APPLESS_MAIN(TestZodiac)
#include "tst_zodiac.moc"
