/*
 * Table-driven Qt test for hourTipText, which writes a running hour's number, ruler, end time and
 * next ruler as one German tip line, optionally with the minutes left. text() builds a RunningHour
 * from each row, with default begin and end times, and compares the returned string.
 */
#include "hourtip.h"

#include <QTest>

using namespace velmora;

class TestHourTip : public QObject {
    Q_OBJECT

private slots:
    void text_data();
    void text();
};

void TestHourTip::text_data()
{
    QTest::addColumn<int>("number");
    QTest::addColumn<QString>("ruler");
    QTest::addColumn<int>("endsMinuteOfDay");
    QTest::addColumn<QString>("rulerNext");
    QTest::addColumn<int>("minutesLeft");  // -1: none
    QTest::addColumn<QString>("tip");

    // Tuesday 12 May 2026 at 14:05: hour 7 runs to 14:40 (clock-trace --day 2026-05-12).
    QTest::newRow("window, Tuesday afternoon")
        << 7 << "Jupiter" << 14 * 60 + 40 << "Mars" << 35 << "7. Stunde (Jupiter) bis 14:40 – noch 35 min, danach Mars";
    // With no minutes given, the " – noch N min" part is left out. With 0 it is still printed, as
    // the last row shows.
    QTest::newRow("panel, Tuesday afternoon")
        << 7 << "Jupiter" << 14 * 60 + 40 << "Mars" << -1 << "7. Stunde (Jupiter) bis 14:40, danach Mars";
    QTest::newRow("last minute of an hour")
        << 24 << "Venus" << 5 * 60 + 54 << "Mars" << 1 << "24. Stunde (Venus) bis 05:54 – noch 1 min, danach Mars";
    // An end minute of 0 is printed as 00:00, and 1439 as 23:59.
    QTest::newRow("ends at midnight") << 16 << "Mond" << 0 << "Saturn" << 200
                                      << "16. Stunde (Mond) bis 00:00 – noch 200 min, danach Saturn";
    QTest::newRow("ends in the day's last minute")
        << 1 << "Sonne" << 1439 << "Venus" << -1 << "1. Stunde (Sonne) bis 23:59, danach Venus";
    QTest::newRow("no minutes left") << 12 << "Merkur" << 9 * 60 + 5 << "Mond" << 0
                                     << "12. Stunde (Merkur) bis 09:05 – noch 0 min, danach Mond";
}

void TestHourTip::text()
{
    QFETCH(int, number);
    QFETCH(QString, ruler);
    QFETCH(int, endsMinuteOfDay);
    QFETCH(QString, rulerNext);
    QFETCH(int, minutesLeft);
    QFETCH(QString, tip);
    const std::string rulerUtf8 = ruler.toStdString(), nextUtf8 = rulerNext.toStdString();
    // Only endsMinuteOfDay supplies the printed time here; begins and ends stay default.
    const RunningHour hour{.identity = {.planetaryDay = 20585, .number = number},
                           .begins = {},
                           .ends = {},
                           .endsMinuteOfDay = endsMinuteOfDay,
                           .ruler = rulerUtf8,
                           .rulerText = rulerUtf8 + " - Stichwort",
                           .rulerNext = nextUtf8};
    // A negative minutesLeft becomes nullopt, so the -1 rows test the tip without a countdown.
    const std::string text = hourTipText(hour, minutesLeft < 0 ? std::nullopt : std::optional(minutesLeft));
    QCOMPARE(QString::fromStdString(text), tip);
}

QTEST_APPLESS_MAIN(TestHourTip)
#include "tst_hourtip.moc"
