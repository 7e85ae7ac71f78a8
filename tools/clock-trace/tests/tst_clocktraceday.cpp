// clock-trace --day against clock-trace minute by minute: every minute of the
// planetary day falls in the line of --day that names the hour the minute's
// tick shows, with its ruler and function words.

#include "tracelines.h"

#include <QTest>

namespace {

struct Stretch {
    int hour;
    QDateTime begins, ends;
    QString ruler, organ, words;
};

// Wall-clock times without a time zone: the trace knows none.
QDateTime wall(const QString &date, const QString &time)
{
    return QDateTime(QDate::fromString(date, Qt::ISODate), QTime::fromString(time, "HH:mm"), Qt::UTC);
}

QList<QStringList> trace(const QStringList &arguments)
{
    return velmora::testing::traceLines(QStringLiteral(CLOCK_TRACE), arguments);
}

// The hour the wall clock skips, 02:00 to 02:59 on the last Sunday of March.
bool skipped(const QDateTime &minute)
{
    const QDate date = minute.date();
    return date.month() == 3 && date.dayOfWeek() == 7 && date.addDays(7).month() == 4 && minute.time().hour() == 2;
}

}  // namespace

class TestClockTraceDay : public QObject {
    Q_OBJECT

private slots:
    void minutesFallInTheirLines_data();
    void minutesFallInTheirLines();
    void atAPlace_data();
    void atAPlace();
};

void TestClockTraceDay::minutesFallInTheirLines_data()
{
    QTest::addColumn<QString>("date");
    QTest::addColumn<int>("lines");
    QTest::newRow("day 11, evening case") << "2026-01-11" << 24;
    QTest::newRow("day 20, evening case, hour 18 at 1404") << "2026-01-20" << 24;
    QTest::newRow("day 200, after midnight") << "2026-07-19" << 24;
    QTest::newRow("28 March 2026, springs forward in the night") << "2026-03-28" << 24;
    QTest::newRow("27 March 2026, table an hour ahead of the wall") << "2026-03-27" << 24;
    QTest::newRow("25 October 2026, table an hour ahead again") << "2026-10-25" << 24;
    QTest::newRow("1 April 2026, back to hour 16 at midnight") << "2026-04-01" << 26;
}

void TestClockTraceDay::minutesFallInTheirLines()
{
    QFETCH(QString, date);
    QFETCH(int, lines);
    QList<Stretch> day;
    for (const QStringList &line : trace({"--day", date})) {
        QCOMPARE(line.size(), 8);
        day.append({line[0].toInt(), wall(line[1], line[2]), wall(line[3], line[4]), line[5], line[6], line[7]});
    }
    QCOMPARE(day.size(), lines);
    QCOMPARE(day.first().hour, 1);
    QCOMPARE(day.first().begins.date(), QDate::fromString(date, Qt::ISODate));
    QCOMPARE(day.last().hour, 24);
    for (int i = 1; i < day.size(); ++i)
        QCOMPARE(day[i].begins, day[i - 1].ends);
    QSet<int> hours;
    for (const Stretch &stretch : day)
        hours.insert(stretch.hour);
    QCOMPARE(hours.size(), 24);

    // Two calendar days of minutes cover the planetary day from sunrise to sunrise.
    int minutes = 0, skippedMinutes = 0;
    for (const QStringList &tick : trace({date, "00:00", "2880"})) {
        const QDateTime minute = wall(tick[0], tick[1]);
        if (minute < day.first().begins || minute >= day.last().ends)
            continue;
        if (skipped(minute)) {
            ++skippedMinutes;  // the trace ticks it; no clock shows it
            continue;
        }
        const auto line = std::find_if(day.begin(), day.end(),
                                       [&](const Stretch &s) { return s.begins <= minute && minute < s.ends; });
        QVERIFY(line != day.end());
        QVERIFY2(line->hour == tick[2].toInt() && line->ruler == tick[4] && line->words == tick[5],
                 qPrintable(QString("%1 %2: the trace shows hour %3 (%4, %5), --day hour %6 (%7, %8)")
                                .arg(tick[0], tick[1], tick[2], tick[4], tick[5])
                                .arg(line->hour)
                                .arg(line->ruler, line->words)));
        ++minutes;
    }
    QCOMPARE(skippedMinutes, date == "2026-03-28" ? 60 : 0);
    QCOMPARE(minutes, int(day.first().begins.secsTo(day.last().ends) / 60) - skippedMinutes);
}

// The place's clock time with its offset, "2026-03-29" and "03:00+02:00", as an instant.
QDateTime atPlace(const QString &date, const QString &time)
{
    return QDateTime::fromString(date + 'T' + time, Qt::ISODate);
}

void TestClockTraceDay::atAPlace_data()
{
    QTest::addColumn<QString>("place");
    QTest::addColumn<QString>("date");
    QTest::newRow("Berlin, springs forward in the night") << "52.52,13.405,Europe/Berlin"
                                                          << "2026-03-28";
    QTest::newRow("Berlin, falls back in the night") << "52.52,13.405,Europe/Berlin"
                                                     << "2026-10-24";
    QTest::newRow("Adelaide, half-hour zone, falls back") << "-34.93,138.6,Australia/Adelaide"
                                                          << "2026-04-04";
    QTest::newRow("Ushuaia, January") << "-54.8,-68.3,America/Argentina/Ushuaia"
                                      << "2026-01-15";
    QTest::newRow("Tromsø, near the midnight Sun") << "69.65,18.95,Europe/Oslo"
                                                   << "2026-05-16";
    // Clocks far from the Sun: it crosses the meridian about 02:00 on UTC+14's
    // clock at 0 and rises the evening before, and about 22:00 on UTC-12's
    // clock at 30 E.
    QTest::newRow("UTC+14 far from its meridian") << "10,0,Pacific/Kiritimati"
                                                  << "2026-03-10";
    QTest::newRow("UTC-12 far from its meridian") << "-20,30,UTC-12:00"
                                                  << "2026-07-01";
    QTest::newRow("Apia, before the date its clock skipped") << "-13.8333,-171.75,Pacific/Apia"
                                                             << "2011-12-29";
}

// clock-trace --day at a place against its minutes, real minute by real
// minute across a switch: 24 lines that join, and every minute in the line
// that names the hour its tick shows.
void TestClockTraceDay::atAPlace()
{
    QFETCH(QString, place);
    QFETCH(QString, date);
    QList<Stretch> day;
    for (const QStringList &line : trace({"--place", place, "--day", date})) {
        QCOMPARE(line.size(), 8);
        day.append({line[0].toInt(), atPlace(line[1], line[2]), atPlace(line[3], line[4]), line[5], line[6], line[7]});
        QVERIFY(day.last().begins.isValid() && day.last().ends.isValid());
    }
    QCOMPARE(day.size(), 24);
    // It begins at the sunrise --sun gives for the date, from its first whole minute.
    const QStringList sun = trace({"--place", place, "--sun", date}).value(0);
    QCOMPARE(sun.value(0), date);
    const QDateTime sunrise(QDate::fromString(date, Qt::ISODate), QTime::fromString(sun.value(1), "HH:mm:ss"),
                            Qt::OffsetFromUTC, day.first().begins.offsetFromUtc());
    QVERIFY2(sunrise <= day.first().begins && day.first().begins <= sunrise.addSecs(60),
             qPrintable(sun.value(1) + " and " + day.first().begins.toString(Qt::ISODate)));
    for (int i = 0; i < day.size(); ++i) {
        QCOMPARE(day[i].hour, i + 1);
        QVERIFY(day[i].begins < day[i].ends);
        if (i > 0)
            QCOMPARE(day[i].begins, day[i - 1].ends);
    }
    int minutes = 0;
    for (const QStringList &tick : trace({"--place", place, date, "00:00", "2880"})) {
        const QDateTime minute = atPlace(tick[0], tick[1]);
        if (minute < day.first().begins || minute >= day.last().ends)
            continue;
        const auto line = std::find_if(day.begin(), day.end(),
                                       [&](const Stretch &s) { return s.begins <= minute && minute < s.ends; });
        QVERIFY(line != day.end());
        QVERIFY2(line->hour == tick[2].toInt() && line->ruler == tick[4] && line->words == tick[5],
                 qPrintable(QString("%1 %2: the trace shows hour %3, --day hour %4")
                                .arg(tick[0], tick[1], tick[2])
                                .arg(line->hour)));
        ++minutes;
    }
    // Real minutes: as many as the day lasts, whatever the clock did meanwhile.
    QCOMPARE(minutes, int(day.first().begins.secsTo(day.last().ends) / 60));
}

QTEST_GUILESS_MAIN(TestClockTraceDay)
#include "tst_clocktraceday.moc"
