/*
 * Table-driven Qt tests for the hour-notice logic. noticeDue decides from the previous reading,
 * the current reading and the settings whether a notice is due. isQuiet tests one minute against a
 * quiet window, noticeTextOf builds the notice summary and body, and markupEscaped escapes text.
 * The helpers in the anonymous namespace build RunningHour, NoticeReading and NoticeSettings
 * values on a single minute line, so each data row only has to state minutes and an hour identity.
 * Each _data slot fills the rows that its paired slot fetches and compares.
 */
#include "hournotice.h"

#include <QTest>

using namespace velmora;
using namespace std::chrono;

// These declarations let the optional reading, the reading, the settings and the running hour be
// used as QTest data columns and read back with QFETCH.
Q_DECLARE_METATYPE(std::optional<velmora::NoticeReading>)
Q_DECLARE_METATYPE(velmora::NoticeReading)
Q_DECLARE_METATYPE(velmora::NoticeSettings)
Q_DECLARE_METATYPE(velmora::RunningHour)

namespace {

// Times in minutes on one line; day 0 begins at minute 0.
RunningHour hourOf(int planetaryDay, int number, int beginsMinute, int endsMinute, std::string_view ruler = "Jupiter")
{
    // endsMinuteOfDay folds the absolute end into one day. For example, an end at 1440 + 75 gives
    // 75, which the text rows expect to be printed as 01:15.
    return RunningHour{.identity = {.planetaryDay = planetaryDay, .number = number},
                       .begins = minutes(beginsMinute),
                       .ends = minutes(endsMinute),
                       .endsMinuteOfDay = endsMinute % 1440,
                       .ruler = ruler,
                       .rulerText = std::string(ruler) + " - Stichwort",
                       .rulerNext = "Mars"};
}

NoticeReading at(int minute, const RunningHour &hour)
{
    // present is set to the same minute as at, and minuteOfDay folds the minute into a day, so
    // 1440 + 845 gives 845.
    return NoticeReading{.at = minutes(minute), .present = minutes(minute), .minuteOfDay = minute % 1440, .hour = hour};
}

// A moment with no planetary hour.
NoticeReading at(int minute)
{
    // Only at and minuteOfDay are set here; hour and present keep the defaults of NoticeReading.
    // The polar rows use this as a reading with no planetary hour.
    NoticeReading reading;
    reading.at = minutes(minute);
    reading.minuteOfDay = minute % 1440;
    return reading;
}

NoticeSettings on()
{
    // on() switches on only enabled. The "notices off" row shows that a default NoticeSettings
    // gives no notice.
    NoticeSettings s;
    s.enabled = true;
    return s;
}

NoticeSettings quietFrom(int from, int until)
{
    NoticeSettings s = on();
    // fromMinute is the first quiet minute and untilMinute the first minute after the window, as
    // the quietTime rows show; a window with from greater than until wraps past midnight.
    s.quiet = QuietTime{.fromMinute = from, .untilMinute = until};
    return s;
}

NoticeSettings onlyRuler(std::string_view planet)
{
    NoticeSettings s = on();
    s.allHours = false;
    s.rulers = {};
    // All rulers are cleared, then only the one at the index noticePlanetIndex gives for the name
    // is ticked. Because allHours is false, the ruler list decides.
    s.rulers[*noticePlanetIndex(planet)] = true;
    return s;
}

}  // namespace

class TestHourNotice : public QObject {
    Q_OBJECT

private slots:
    void decision_data();
    void decision();
    void quietTime_data();
    void quietTime();
    void text_data();
    void text();
    void markup_data();
    void markup();
};

// 12 May 2026 in Olten: hour 7 from 804 to 880 (14:40), hour 8 to 955, hour 9 to 1030.
void TestHourNotice::decision_data()
{
    // last is the reading from the previous tick and is empty on the first tick. now is the
    // current reading, and due is what noticeDue must return.
    QTest::addColumn<std::optional<NoticeReading>>("last");
    QTest::addColumn<NoticeReading>("now");
    QTest::addColumn<NoticeSettings>("settings");
    QTest::addColumn<bool>("due");

    const RunningHour h7 = hourOf(132, 7, 804, 880);
    const RunningHour h8 = hourOf(132, 8, 880, 955, "Mars");
    const RunningHour h9 = hourOf(132, 9, 955, 1030, "Sonne");

    // With no previous reading nothing is due, even inside a running hour.
    QTest::newRow("first tick: the clock starts in an hour already seen")
        << std::optional<NoticeReading>() << at(845, h7) << on() << false;
    QTest::newRow("next tick in the same hour") << std::optional(at(845, h7)) << at(846, h7) << on() << false;
    // A different hour between the two readings makes a notice due. Reading the same boundary
    // minute a second time, as the next row does, does not.
    QTest::newRow("one tick across a boundary") << std::optional(at(879, h7)) << at(880, h8) << on() << true;
    QTest::newRow("the boundary itself, read twice") << std::optional(at(880, h8)) << at(880, h8) << on() << false;
    QTest::newRow("notices off") << std::optional(at(879, h7)) << at(880, h8) << NoticeSettings{} << false;
    // A jump from 870 to 1000 skips hour 8, and only the single notice for hour 9 is expected.
    QTest::newRow("two boundaries crossed at once: the running hour, not the missed one")
        << std::optional(at(870, h7)) << at(1000, h9) << on() << true;
    QTest::newRow("suspended and woken in the same hour") << std::optional(at(806, h7)) << at(878, h7) << on() << false;
    // The number is again 7, but the planetary day is 133 instead of 132, so the hour counts as
    // new and a notice is due.
    QTest::newRow("woken a day later in the hour of the same number")
        << std::optional(at(845, h7)) << at(1440 + 845, hourOf(133, 7, 1440 + 805, 1440 + 881)) << on() << true;
    // Setting the clock back into an earlier hour counts as a new hour, while moving inside one
    // hour in either direction does not.
    QTest::newRow("clock set back into the hour before") << std::optional(at(890, h8)) << at(860, h7) << on() << true;
    QTest::newRow("clock set back within the hour") << std::optional(at(900, h8)) << at(885, h8) << on() << false;
    QTest::newRow("clock set forward within the hour") << std::optional(at(885, h8)) << at(950, h8) << on() << false;

    // On four nights a year the table sends the clock back from 17 to 16 at
    // midnight and on to 17 again a few minutes later: neither hour begins.
    const RunningHour h16 = hourOf(90, 16, 1310, 1440 + 18);
    const RunningHour h17 = hourOf(90, 17, 1421, 1440);
    // h16 (1310 to 1458) and h17 (1421 to 1440) overlap. The reading falls back from hour 17 to 16
    // at 1440 and returns to 17 at 1458, and neither switch may raise a notice.
    QTest::newRow("midnight return to the hour before")
        << std::optional(at(1439, h17)) << at(1440, h16) << on() << false;
    QTest::newRow("and on to the hour it left")
        << std::optional(at(1440 + 17, h16)) << at(1440 + 18, hourOf(90, 17, 1421, 1440 + 24)) << on() << false;

    // The window 22:00 to 07:00 wraps past midnight. 1410 (23:30) and 1440 + 180 (03:00) lie
    // inside it, but 420 is the window's exclusive end, so the hour beginning at 07:00 is due.
    QTest::newRow("quiet time across midnight, at 23:30")
        << std::optional(at(1409, hourOf(5, 17, 1350, 1410))) << at(1410, hourOf(5, 18, 1410, 1480))
        << quietFrom(22 * 60, 7 * 60) << false;
    QTest::newRow("quiet time across midnight, at 03:00")
        << std::optional(at(1440 + 179, hourOf(5, 20, 1440 + 100, 1440 + 180)))
        << at(1440 + 180, hourOf(5, 21, 1440 + 180, 1440 + 260)) << quietFrom(22 * 60, 7 * 60) << false;
    QTest::newRow("quiet time across midnight has ended at 07:00")
        << std::optional(at(419, hourOf(5, 24, 350, 420))) << at(420, hourOf(6, 1, 420, 500))
        << quietFrom(22 * 60, 7 * 60) << true;
    // 880 (14:40) lies inside 14:00 to 15:00. In the next row the window ends at 880, and since
    // its end is excluded, the hour beginning then is due.
    QTest::newRow("quiet time in the day, an hour begins in it")
        << std::optional(at(879, h7)) << at(880, h8) << quietFrom(14 * 60, 15 * 60) << false;
    QTest::newRow("quiet time in the day, an hour begins after it")
        << std::optional(at(879, h7)) << at(880, h8) << quietFrom(13 * 60, 14 * 60 + 40) << true;
    // A window whose from equals its until is empty, so it silences nothing.
    QTest::newRow("quiet time from and until the same minute holds nothing")
        << std::optional(at(879, h7)) << at(880, h8) << quietFrom(880, 880) << true;

    // Hour 8's ruler is Mars. With allHours false, only the hours of ticked rulers are due.
    QTest::newRow("a chosen ruler's hour") << std::optional(at(879, h7)) << at(880, h8) << onlyRuler("Mars") << true;
    QTest::newRow("a ruler not chosen") << std::optional(at(879, h7)) << at(880, h8) << onlyRuler("Jupiter") << false;
    // The settings keep only Jupiter ticked but set allHours back to true, so the ruler list is
    // ignored and Mars's hour is still due.
    QTest::newRow("all hours, whichever rulers are ticked") << std::optional(at(879, h7)) << at(880, h8) << [] {
        NoticeSettings s = onlyRuler("Jupiter");
        s.allHours = true;
        return s;
    }() << true;

    // A reading without a planetary hour gives no notice. The first hour that follows such
    // readings, as in the last two rows, does.
    QTest::newRow("polar day: no hour to tell") << std::optional(at(600)) << at(601) << on() << false;
    QTest::newRow("polar day begins: an hour ends, none begins")
        << std::optional(at(879, h7)) << at(880) << on() << false;
    QTest::newRow("the first sunrise after the polar night")
        << std::optional(at(659)) << at(660, hourOf(20, 1, 660, 680)) << on() << true;
    QTest::newRow("minutes the table leaves unset, then an hour")
        << std::optional(at(1439)) << at(1440, hourOf(200, 18, 1440, 1500)) << on() << true;
}

void TestHourNotice::decision()
{
    QFETCH(std::optional<NoticeReading>, last);
    QFETCH(NoticeReading, now);
    QFETCH(NoticeSettings, settings);
    QFETCH(bool, due);
    QCOMPARE(noticeDue(last, now, settings), due);
}

void TestHourNotice::quietTime_data()
{
    QTest::addColumn<int>("from");
    QTest::addColumn<int>("until");
    QTest::addColumn<int>("minute");
    QTest::addColumn<bool>("quiet");
    // The window includes from and excludes until. With 1320 to 420, the minutes 1320, 0 and 419
    // are quiet, while 1319 and 420 are not.
    QTest::newRow("across midnight, its first minute") << 1320 << 420 << 1320 << true;
    QTest::newRow("across midnight, the minute before") << 1320 << 420 << 1319 << false;
    QTest::newRow("across midnight, midnight") << 1320 << 420 << 0 << true;
    QTest::newRow("across midnight, its last minute") << 1320 << 420 << 419 << true;
    QTest::newRow("across midnight, its end") << 1320 << 420 << 420 << false;
    QTest::newRow("in the day, inside") << 720 << 840 << 800 << true;
    QTest::newRow("in the day, before") << 720 << 840 << 0 << false;
    QTest::newRow("in the day, its end") << 720 << 840 << 840 << false;
    // Equal from and until give an empty window, even at that very minute.
    QTest::newRow("empty") << 600 << 600 << 600 << false;
}

void TestHourNotice::quietTime()
{
    QFETCH(int, from);
    QFETCH(int, until);
    QFETCH(int, minute);
    QFETCH(bool, quiet);
    QCOMPARE(isQuiet(QuietTime{.fromMinute = from, .untilMinute = until}, minute), quiet);
}

void TestHourNotice::text_data()
{
    QTest::addColumn<RunningHour>("hour");
    QTest::addColumn<QString>("place");
    QTest::addColumn<QString>("summary");
    QTest::addColumn<QString>("body");

    RunningHour h = hourOf(132, 7, 804, 880);
    h.rulerText = "Jupiter - Zuversicht";
    // The summary turns the " - " between ruler and keyword into an en dash. The body gives the
    // end as HH:MM, then the next ruler, then the place after a middle dot.
    QTest::newRow("afternoon hour") << h << "Olten" << QString::fromUtf8("7. Stunde: Jupiter – Zuversicht")
                                    << QString::fromUtf8("bis 14:40, danach Mars · Olten");
    RunningHour night = hourOf(132, 18, 1440 + 10, 1440 + 75, "Mond");
    night.rulerText = "Mond - Lebensfreude";
    night.rulerNext = "Saturn";
    QTest::newRow("night hour ending after midnight")
        << night << "Zürich" << QString::fromUtf8("18. Stunde: Mond – Lebensfreude")
        << QString::fromUtf8("bis 01:15, danach Saturn · Zürich");
    // Only the separating " - " becomes a dash, not the hyphen inside the keyword. With an empty
    // next ruler and an empty place, the body ends after the time.
    RunningHour keywordWithHyphen = hourOf(1, 2, 0, 60, "Merkur");
    keywordWithHyphen.rulerText = "Merkur - Rede-Gegenrede";
    keywordWithHyphen.rulerNext = {};
    QTest::newRow("no next ruler, no place, a hyphen in the keyword")
        << keywordWithHyphen << "" << QString::fromUtf8("2. Stunde: Merkur – Rede-Gegenrede")
        << QString::fromUtf8("bis 01:00");
}

void TestHourNotice::text()
{
    QFETCH(RunningHour, hour);
    QFETCH(QString, place);
    QFETCH(QString, summary);
    QFETCH(QString, body);
    // The place is kept in a named string for the length of the call to noticeTextOf.
    const std::string placeText = place.toStdString();
    const NoticeText text = noticeTextOf(hour, placeText);
    QCOMPARE(QString::fromStdString(text.summary), summary);
    QCOMPARE(QString::fromStdString(text.body), body);
}

void TestHourNotice::markup_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("escaped");
    // markupEscaped turns <, > and & into entities and leaves other characters as they are,
    // including the middle dot and umlauts.
    QTest::newRow("plain") << QString::fromUtf8("bis 14:40, danach Mars · Olten")
                           << QString::fromUtf8("bis 14:40, danach Mars · Olten");
    QTest::newRow("brackets and ampersand")
        << QString::fromUtf8("Olten <Süd> & Co") << QString::fromUtf8("Olten &lt;Süd&gt; &amp; Co");
    // An & that already begins an entity is escaped again, so &amp; becomes &amp;amp; and a tag
    // turns into literal text.
    QTest::newRow("an entity stays text") << "&amp; <b>x</b>"
                                          << "&amp;amp; &lt;b&gt;x&lt;/b&gt;";
    QTest::newRow("quotes need nothing") << "\"O'Neil\""
                                         << "\"O'Neil\"";
}

void TestHourNotice::markup()
{
    QFETCH(QString, text);
    QFETCH(QString, escaped);
    QCOMPARE(QString::fromStdString(markupEscaped(text.toStdString())), escaped);
}

QTEST_APPLESS_MAIN(TestHourNotice)
#include "tst_hournotice.moc"
