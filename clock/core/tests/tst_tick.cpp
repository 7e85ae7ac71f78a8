#include <QTest>

#include "tick.h"

using namespace velmora;

Q_DECLARE_METATYPE(velmora::SummerFlag)

static QString qs(std::string_view s) { return QString::fromUtf8(s.data(), qsizetype(s.size())); }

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
    void roadOfOneTick();
    void ticks_data();
    void ticks();
    void unsetHourKeepsHourFields();
    void dayRulerChangesOnlyAtSunrise();
    void initialForm();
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

// 10 May of a common year, a Tuesday, at 14:05.
void TestTick::roadOfOneTick()
{
    const ClockFace face = RefreshClock({.dayOfMonth = 10, .month = 5, .weekday = 3, .hour = 14, .minute = 5});
    QCOMPARE(face.dayOfYear, 130);
    QCOMPARE(face.summer, SummerFlag::Ja);
    QCOMPARE(face.minuteOfDay, 845);
    QCOMPARE(qs(face.location), QString("Olten"));
    QCOMPARE(qs(face.siderealSign), QString("Widder"));
    QCOMPARE(qs(face.tropicalSign), QString("sStier"));
    QCOMPARE(face.planetaryHour, std::optional<int>(7));
    QVERIFY(face.organ);
    QCOMPARE(qs(face.organ->wheel), QString("Herz"));
    QCOMPARE(qs(face.organ->energy), QString("zHerz"));
    QCOMPARE(qs(face.organ->words), QString("Liebe-Respekt"));
    QCOMPARE(face.planetaryWeekday, 3);
    QVERIFY(face.dayRuler && face.hourRuler);
    QCOMPARE(qs(face.dayRuler->picture), QString("hMars"));
    QCOMPARE(QString::fromStdString(face.dayRuler->text), QString("Mars - Dynamik"));
    QCOMPARE(qs(face.hourRuler->picture), QString("Jupiter"));
    QCOMPARE(QString::fromStdString(face.hourRuler->text), QString("Jupiter - erfolgreich"));
    QCOMPARE(QString::fromStdString(face.hourText), QString("7"));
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

    FormState form = velmora::initialForm();
    applyFace(RefreshClock({dayOfMonth, month, weekday, hour, minute}), form);
    QCOMPARE(QString::fromStdString(form.PStundeTXT), hourText);
    QCOMPARE(QString::fromStdString(form.TagesplanetTXT), dayText);
    QCOMPARE(QString::fromStdString(form.StundenplanetTXT), hourRulerText);
    QCOMPARE(QString::fromStdString(form.FunktionTXT), words);
    QCOMPARE(QString::fromStdString(form.TPlanet), dayPicture);
    QCOMPARE(QString::fromStdString(form.Text1), QString("Olten"));
}

// A reading that no table knows (month 13) leaves the hour unset: PStundeTXT is
// emptied, the day ruler still follows the weekday, the rest keeps what it shows.
void TestTick::unsetHourKeepsHourFields()
{
    FormState form = velmora::initialForm();
    applyFace(RefreshClock({10, 5, 3, 14, 5}), form);
    const FormState before = form;

    const ClockFace face = RefreshClock({1, 13, 5, 14, 5});
    QVERIFY(!face.planetaryHour);
    applyFace(face, form);
    QCOMPARE(form.PStundeTXT, std::string());
    QCOMPARE(form.TagesplanetTXT, std::string("Jupiter - Fülle"));
    QCOMPARE(form.TPlanet, std::string("hJupiter"));
    QCOMPARE(form.StundenplanetTXT, before.StundenplanetTXT);
    QCOMPARE(form.SPlanet, before.SPlanet);
    QCOMPARE(form.FunktionTXT, before.FunktionTXT);
    QCOMPARE(form.KREIS, before.KREIS);
    QCOMPARE(form.ENERGIE, before.ENERGIE);
    QCOMPARE(form.STierkreis, before.STierkreis);
    QCOMPARE(form.TTierkreis, before.TTierkreis);
}

// A whole common year minute by minute, the weekday running on: the planetary day
// begins at sunrise, so the day ruler may change only where hour 1 begins. This
// holds across midnight too, where hour 16 or 17 can still be running.
void TestTick::dayRulerChangesOnlyAtSunrise()
{
    constexpr std::array<int, 12> daysInMonth{31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    int weekday = 5;  // 1 January 2026 is a Thursday
    std::string ruler;
    int changes = 0;
    for (int month = 1; month <= 12; ++month)
        for (int day = 1; day <= daysInMonth[month - 1]; ++day, weekday = weekday % 7 + 1)
            for (int minute = 0; minute < 1440; ++minute) {
                const ClockFace face = RefreshClock({day, month, weekday, minute / 60, minute % 60});
                QVERIFY(face.dayRuler && face.planetaryHour);
                if (!ruler.empty() && face.dayRuler->text != ruler) {
                    ++changes;
                    if (*face.planetaryHour != 1)
                        QFAIL(qPrintable(QString("%1.%2. %3:%4: day ruler turns to %5 in hour %6")
                                             .arg(day).arg(month).arg(minute / 60).arg(minute % 60, 2, 10, QChar('0'))
                                             .arg(QString::fromStdString(face.dayRuler->text))
                                             .arg(*face.planetaryHour)));
                }
                ruler = face.dayRuler->text;
            }
    QCOMPARE(changes, 365);  // 00:00 on 1 January still belongs to 31 December: a turn at every sunrise
}

void TestTick::initialForm()
{
    const FormState f = velmora::initialForm();
    QCOMPARE(f.TagesplanetTXT, std::string("Text2"));
    QCOMPARE(f.FunktionTXT, std::string("Text5"));
    QCOMPARE(f.PStundeTXT, std::string("Text5"));
    QCOMPARE(f.StundenplanetTXT, std::string("Text2"));
    QCOMPARE(f.Datum, std::string("Text2"));
    QCOMPARE(f.Text1, std::string("Text1"));
    QCOMPARE(f.TPlanet, std::string("hMond"));
    QCOMPARE(f.SPlanet, std::string("Jupiter"));
    QCOMPARE(f.KREIS, std::string("Lunge"));
    QCOMPARE(f.ENERGIE, std::string("zDickdarm"));
    QCOMPARE(f.STierkreis, std::string("Fische"));
    QCOMPARE(f.TTierkreis, std::string("sFische"));
}

QTEST_APPLESS_MAIN(TestTick)
#include "tst_tick.moc"
