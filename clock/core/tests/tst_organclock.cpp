/*
 * Table-driven Qt tests for organOf, which maps an hour number to the organ shown: a wheel name,
 * an energy name and the hour's words. organs checks the fields for chosen hours. nextHourChanges
 * checks whether wheel and energy change together between neighbouring hours while the words
 * change on every step. hourOutsideTheClock checks that numbers outside 1-24 give nothing. qs from
 * clocktesting.h is used to compare the returned fields with the QString columns.
 */
#include "clocktesting.h"
#include "organclock.h"

#include <QTest>

using namespace velmora;
using velmora::testing::qs;

class TestOrganClock : public QObject {
    Q_OBJECT

private slots:
    void organs_data();
    void organs();
    void nextHourChanges_data();
    void nextHourChanges();
    void hourOutsideTheClock();
};

void TestOrganClock::organs_data()
{
    QTest::addColumn<int>("hour");
    QTest::addColumn<QString>("wheel");
    QTest::addColumn<QString>("energy");
    QTest::addColumn<QString>("words");
    // In these rows neighbouring hours share an organ in pairs, such as 24 and 1, 6 and 7, 14 and
    // 15, 16 and 17, and 22 and 23, yet each hour of a pair has its own words. The energy is the
    // wheel name with a z in front.
    QTest::newRow("hour 24, before sunrise") << 24 << "Dickdarm"
                                             << "zDickdarm"
                                             << "Klären-Austausch";
    QTest::newRow("hour 1") << 1 << "Dickdarm"
                            << "zDickdarm"
                            << "Stärke-Austausch";
    QTest::newRow("hour 2") << 2 << "Magen"
                            << "zMagen"
                            << "Bewahren-Stabilität";
    QTest::newRow("hour 5") << 5 << "Milz"
                            << "zMilz"
                            << "Offenheit-Integration";
    QTest::newRow("hour 6") << 6 << "Herz"
                            << "zHerz"
                            << "Offenheit-Respekt";
    QTest::newRow("hour 7") << 7 << "Herz"
                            << "zHerz"
                            << "Liebe-Respekt";
    QTest::newRow("hour 9") << 9 << "Dünndarm"
                            << "zDünndarm"
                            << "Dynamik-Umwandlung";
    QTest::newRow("hour 10") << 10 << "Blase"
                             << "zBlase"
                             << "Umwandlung-Verbinden";
    QTest::newRow("hour 13") << 13 << "Niere"
                             << "zNiere"
                             << "Sanftheit-Zentrieren";
    // The wheel name is spelled Pericard, but its energy name is zPerikard, so this pair does not
    // follow the z-prefix pattern literally.
    QTest::newRow("hour 14, Pericard") << 14 << "Pericard"
                                       << "zPerikard"
                                       << "Zentrieren-Intimität";
    QTest::newRow("hour 15, Pericard") << 15 << "Pericard"
                                       << "zPerikard"
                                       << "Zulassen-Intimität";
    QTest::newRow("hour 16") << 16 << "Wärmer"
                             << "zWärmer"
                             << "Intimität-Gestalten";
    QTest::newRow("hour 17") << 17 << "Wärmer"
                             << "zWärmer"
                             << "Innenwesen-Gestalten";
    QTest::newRow("hour 18") << 18 << "Gallenblase"
                             << "zGallenblase"
                             << "Gestalten-Energetisieren";
    QTest::newRow("hour 21") << 21 << "Leber"
                             << "zLeber"
                             << "Nähren-Individualisieren";
    QTest::newRow("hour 22") << 22 << "Lunge"
                             << "zLunge"
                             << "Individualisieren-Klären";
    QTest::newRow("hour 23") << 23 << "Lunge"
                             << "zLunge"
                             << "Aufnahme-Klären";
}

void TestOrganClock::organs()
{
    QFETCH(int, hour);
    QFETCH(QString, wheel);
    QFETCH(QString, energy);
    QFETCH(QString, words);
    const std::optional<OrganShown> shown = organOf(hour);
    QVERIFY(shown);
    QCOMPARE(qs(shown->wheel), wheel);
    QCOMPARE(qs(shown->energy), energy);
    QCOMPARE(qs(shown->words), words);
}

void TestOrganClock::nextHourChanges_data()
{
    QTest::addColumn<int>("from");
    QTest::addColumn<int>("to");
    QTest::addColumn<bool>("picturesChange");
    // picturesChange holds when both wheel and energy differ. For example, 24 to 1 stays on
    // Dickdarm but goes from Klären-Austausch to Stärke-Austausch.
    QTest::newRow("23 to 24: Lunge to Dickdarm") << 23 << 24 << true;
    QTest::newRow("24 to 1: only the words") << 24 << 1 << false;
    QTest::newRow("7 to 8") << 7 << 8 << true;
    QTest::newRow("8 to 9") << 8 << 9 << false;
}

void TestOrganClock::nextHourChanges()
{
    QFETCH(int, from);
    QFETCH(int, to);
    QFETCH(bool, picturesChange);
    // Both hours must map to an organ. The wheel and energy comparisons must each agree with
    // picturesChange, so a step that changes only one of them fails, and the words must differ on
    // every step.
    const auto a = organOf(from), b = organOf(to);
    QVERIFY(a && b);
    QCOMPARE(a->wheel != b->wheel, picturesChange);
    QCOMPARE(a->energy != b->energy, picturesChange);
    QVERIFY(a->words != b->words);
}

void TestOrganClock::hourOutsideTheClock()
{
    // The hour numbers 0 and 25 give an empty optional.
    QVERIFY(!organOf(0));
    QVERIFY(!organOf(25));
}

QTEST_APPLESS_MAIN(TestOrganClock)
#include "tst_organclock.moc"
