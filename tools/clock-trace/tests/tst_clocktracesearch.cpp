// clock-trace --search against clock-trace --day: the hours it prints are the
// lines of the planetary days that --day prints (tested against the ticks in
// tst_clocktraceday) whose ruler, half of the day and weekday were asked for,
// the first COUNT of them that end after the search's start.

#include "tracelines.h"

#include <QDate>
#include <QProcess>
#include <QTest>

namespace {

// Passes the exit status the trace is expected to end with on to traceLines; it is 0 unless a
// caller asks otherwise.
QList<QStringList> trace(const QStringList &arguments, int status = 0)
{
    return velmora::testing::traceLines(QStringLiteral(CLOCK_TRACE), arguments, status);
}

// Index 0 is Sunday. dayOfWeek counts Monday as 1 through Sunday as 7, and % 7 turns Sunday's 7
// into 0. For example, 2026-05-12 has dayOfWeek 2 and gives "Di".
const QStringList WeekdayNames{"So", "Mo", "Di", "Mi", "Do", "Fr", "Sa"};

QString weekdayOf(const QString &date)
{
    return WeekdayNames[QDate::fromString(date, Qt::ISODate).dayOfWeek() % 7];
}

}  // namespace

class TestClockTraceSearch : public QObject {
    Q_OBJECT

private slots:
    void linesOfTheDays_data();
    void linesOfTheDays();
    void polarNightFindsNothing();
    void refusals_data();
    void refusals();
};

void TestClockTraceSearch::linesOfTheDays_data()
{
    QTest::addColumn<QStringList>("place");  // empty: Olten
    QTest::addColumn<QString>("from");
    QTest::addColumn<QStringList>("rulers");
    QTest::addColumn<QString>("half");  // "", "--day-hours", "--night-hours"
    QTest::addColumn<QStringList>("weekdays");
    QTest::addColumn<int>("count");
    const QStringList berlin{"--place", "52.52,13.405,Europe/Berlin"};
    QTest::newRow("Olten, Jupiter") << QStringList() << "2026-05-12" << QStringList{"Jupiter"} << "" << QStringList()
                                    << 12;
    QTest::newRow("Olten, Venus and Saturn at night over the spring switch")
        << QStringList() << "2026-03-26" << QStringList{"Venus", "Saturn"} << "--night-hours" << QStringList() << 15;
    QTest::newRow("Olten, Mond by day on Mondays and Fridays, the autumn switch")
        << QStringList() << "2026-10-20" << QStringList{"Mond"} << "--day-hours" << QStringList{"Mo", "Fr"} << 6;
    QTest::newRow("Olten, year 1") << QStringList() << "0001-01-02" << QStringList{"Merkur"} << "" << QStringList()
                                   << 8;
    QTest::newRow("Berlin, Mars over the spring switch")
        << berlin << "2026-03-27" << QStringList{"Mars"} << "" << QStringList() << 12;
    QTest::newRow("Berlin, Sonne by day on Sundays")
        << berlin << "2026-10-20" << QStringList{"Sonne"} << "--day-hours" << QStringList{"So"} << 4;
    QTest::newRow("Tromsø as the polar night ends") << QStringList{"--place", "69.6496,18.956,Europe/Oslo"}
                                                    << "2027-01-13" << QStringList{"Sonne"} << "" << QStringList() << 6;
}

void TestClockTraceSearch::linesOfTheDays()
{
    QFETCH(QStringList, place);
    QFETCH(QString, from);
    QFETCH(QStringList, rulers);
    QFETCH(QString, half);
    QFETCH(QStringList, weekdays);
    QFETCH(int, count);
    QStringList arguments = place;
    // Several rulers or weekdays go in as one comma-separated value. An empty place adds no
    // --place.
    arguments << "--search" << rulers.join(',') << "--from" << from << "--count" << QString::number(count);
    if (!half.isEmpty())
        arguments << half;
    if (!weekdays.isEmpty())
        arguments << "--weekdays" << weekdays.join(',');
    const QList<QStringList> found = trace(arguments);
    // --search must print exactly COUNT lines. Its first field is the date the hour begins, and
    // this gives the last date to rebuild below.
    QCOMPARE(found.size(), count);

    // The same from the days' lines: from the day before the start (its
    // night runs into the start's date) to the date of the last hour found.
    QList<QStringList> expected;
    const QDate first = QDate::fromString(from, Qt::ISODate);
    const QDate last = QDate::fromString(found.last().value(0), Qt::ISODate);
    // An empty result would give an invalid date here, and the loop would not run.
    QVERIFY(last.isValid());
    // Stops once the date passes the last hour found or COUNT lines are collected. The break below
    // only leaves the inner loop.
    for (QDate date = first.addDays(-1); date <= last && expected.size() < count; date = date.addDays(1)) {
        // QStringList(place) copies the place arguments, so the row's list is not changed.
        const QList<QStringList> day = trace(QStringList(place) << "--day" << date.toString(Qt::ISODate));
        for (const QStringList &line : day) {
            if (line.size() != 8)
                continue;  // a polar day or night
            const int hour = line[0].toInt();
            // Ends after the start: the ending date, or the time on it, lies past the start's midnight.
            if (line[3] < from || (line[3] == from && line[4].left(5) == "00:00"))
                continue;
            // Only the text before the first blank of the ruler field is matched, and case counts.
            if (!rulers.contains(line[5].section(' ', 0, 0)))
                continue;
            if ((half == "--day-hours" && hour > 12) || (half == "--night-hours" && hour <= 12))
                continue;
            // The weekday is that of the calendar date the hour begins on, not of its planetary
            // day. A night hour after midnight takes the next weekday.
            if (!weekdays.isEmpty() && !weekdays.contains(weekdayOf(line[1])))
                continue;
            // The layout of a --search line: begin date, weekday, begin time, end date, end time,
            // hour, ruler, organ and words.
            expected << QStringList{line[1], weekdayOf(line[1]), line[2], line[3], line[4], line[0], line[5], line[6],
                                    line[7]};
            if (expected.size() == count)
                break;
        }
    }
    // Compares order as well as content, so --search must list the hours in time order.
    QCOMPARE(found, expected);
}

void TestClockTraceSearch::polarNightFindsNothing()
{
    // Tromsø's polar night lasts into the middle of January: the first hour
    // found lies after it, and none before.
    const QList<QStringList> found = trace({"--place", "69.6496,18.956,Europe/Oslo", "--search",
                                            "Sonne,Mond,Mars,Merkur,Jupiter,Venus,Saturn", "--from", "2026-12-10",
                                            "--count", "1"});
    QCOMPARE(found.size(), 1);
    // Works as a string comparison because ISO dates sort like the dates.
    QVERIFY2(found[0][0] >= "2027-01-10", qPrintable(found[0].join(' ')));
    // On a polar night, --day prints one line with a single field. This is why linesOfTheDays
    // skips lines that do not have eight fields.
    QCOMPARE(trace({"--place", "69.6496,18.956,Europe/Oslo", "--day", "2026-12-20"}),
             QList<QStringList>{{"Polarnacht – keine Planetenstunden"}});
}

void TestClockTraceSearch::refusals_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("message");
    QTest::newRow("no planet") << QStringList{"--search", "Pluto"} << "--search 'Pluto': 'Pluto' is no planet";
    QTest::newRow("empty name") << QStringList{"--search", "Mars,"} << "--search 'Mars,': '' is no planet";
    QTest::newRow("a planet twice") << QStringList{"--search", "Mars,mars"} << "'mars' stands twice";
    QTest::newRow("no weekday") << QStringList{"--search", "Mars", "--weekdays", "Mo,Xy"}
                                << "'Xy' is none of So,Mo,Di,Mi,Do,Fr,Sa";
    QTest::newRow("both halves") << QStringList{"--search", "Mars", "--day-hours", "--night-hours"}
                                 << "'--day-hours' has no effect with '--night-hours'";
    // "0" is a number under plainNumber's rule, so the refusal is about the range, not the form.
    QTest::newRow("count zero") << QStringList{"--search", "Mars", "--count", "0"}
                                << "--count '0' is not a whole number from 1";
    QTest::newRow("count with a sign") << QStringList{"--search", "Mars", "--count", "+5"}
                                       << "--count '+5' is not a whole number";
    QTest::newRow("from no date") << QStringList{"--search", "Mars", "--from", "2026-02-30"}
                                  << "date '2026-02-30' is no day of the calendar";
    // The start date parses, but no planetary day can begin after the last date the calendar
    // holds.
    QTest::newRow("from the last day") << QStringList{"--search", "Mars", "--from", "9999-12-31"}
                                       << "no planetary day begins after it";
    QTest::newRow("an operand") << QStringList{"--search", "Mars", "2026-05-12"} << "--search takes no arguments";
    QTest::newRow("with --day") << QStringList{"--search", "Mars", "--day", "2026-05-12"}
                                << "'--day' has no effect with '--search'";
    QTest::newRow("count without search")
        << QStringList{"--count", "3", "2026-05-12", "14:00"} << "'--count' has no effect without '--search'";
}

void TestClockTraceSearch::refusals()
{
    QFETCH(QStringList, arguments);
    QFETCH(QString, message);
    QProcess process;
    process.start(QStringLiteral(CLOCK_TRACE), arguments);
    // Allows the trace up to 60 seconds to finish.
    QVERIFY(process.waitForFinished(60000));
    // Status 2 is UsageStatus; status 1 is left for lost output.
    QCOMPARE(process.exitCode(), 2);
    QCOMPARE(process.readAllStandardOutput(), QByteArray());
    const QString error = QString::fromUtf8(process.readAllStandardError());
    // contains rather than an exact match, so the message need only include the expected words
    // after the program's prefix.
    QVERIFY2(error.startsWith("clock-trace: ") && error.contains(message), qPrintable(error));
}

QTEST_GUILESS_MAIN(TestClockTraceSearch)
#include "tst_clocktracesearch.moc"
