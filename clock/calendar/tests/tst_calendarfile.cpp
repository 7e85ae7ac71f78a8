/*
 * Qt Test cases for the calendar export. Most build an HourCalendar, turn it into text with
 * calendarText and parse it back through libical in readBack, so what is checked is what a
 * calendar program would read: counts, UTC begins and ends, summaries, GEO and UIDs. Others check
 * the splitting and lookup of ruler lists, the limits of a stretch of dates, and that
 * writeCalendarFile refuses links, FIFOs and missing folders while leaving the directory as it
 * was. A fixed Stamp keeps DTSTAMP comparable from run to run.
 */
#include "calendarfile.h"
#include "hourcalendar.h"
#include "placeclock.h"
#include "rulersearch.h"
#include "systemzones.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <memory>
#include <set>
#include <string>
#include <vector>

#include <libical/ical.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace velmora;
using namespace std::chrono;
using namespace Qt::StringLiterals;

namespace {

PlaceClock clockAt(const char *name, const char *lat, const char *lon, const char *zone)
{
    // A place the system's zones cannot give stops the whole run with qFatal: no case can go on
    // without its clock.
    const PlaceOrProblem parsed = placeFrom(name, lat, lon, zone, SystemZones());
    if (const auto *problem = std::get_if<std::string>(&parsed))
        qFatal("%s", problem->c_str());
    return PlaceClock(std::get<Place>(parsed));
}

PlaceClock zurich()
{
    return clockAt("Zürich", "47.3769", "8.5417", "Europe/Zurich");
}

local_days dateOf(int y, unsigned m, unsigned d)
{
    return local_days{year{y} / month{m} / day{d}};
}

// A fixed DTSTAMP; uidsStable adds 3600s to it to get a second, different stamp.
constexpr sys_seconds Stamp{seconds{1'780'000'000}};

// One event as read back by libical.
struct Event {
    std::string uid, summary, description, location;
    double lat = 0, lon = 0;
    // Kept as seconds since the epoch so that they compare directly with sys_seconds built by
    // utc().
    sys_seconds begins{}, ends{}, stamp{};
    bool utc = false;  // both begin and end
};

sys_seconds instantOf(icaltimetype time)
{
    // Reads the time in the UTC zone; for the Z times calendarText writes, that is their instant.
    return sys_seconds{seconds{icaltime_as_timet_with_zone(time, icaltimezone_get_utc_timezone())}};
}

// Every VEVENT of the text, in the file's order; fails the test on text libical cannot read.
std::vector<Event> readBack(const std::string &text)
{
    std::vector<Event> events;
    // The parsed root is owned here and freed on both ways out.
    icalcomponent *root = icalparser_parse_string(text.c_str());
    // On text libical cannot read, the empty result makes the count comparisons that follow fail.
    if (!root || icalcomponent_isa(root) != ICAL_VCALENDAR_COMPONENT) {
        if (root)
            icalcomponent_free(root);
        qWarning("libical reads no VCALENDAR");
        return events;
    }
    // Walks only the VEVENT children of the root, in the order they stand in the text.
    for (icalcomponent *c = icalcomponent_get_first_component(root, ICAL_VEVENT_COMPONENT); c;
         c = icalcomponent_get_next_component(root, ICAL_VEVENT_COMPONENT)) {
        Event e;
        e.uid = icalcomponent_get_uid(c);
        e.summary = icalcomponent_get_summary(c);
        e.description = icalcomponent_get_description(c);
        e.location = icalcomponent_get_location(c);
        // calendarText writes one GEO per event, so the first one is the event's.
        const icalgeotype geo = icalproperty_get_geo(icalcomponent_get_first_property(c, ICAL_GEO_PROPERTY));
        e.lat = geo.lat;
        e.lon = geo.lon;
        const icaltimetype start = icalcomponent_get_dtstart(c), end = icalcomponent_get_dtend(c);
        e.utc = icaltime_is_utc(start) && icaltime_is_utc(end);
        e.begins = instantOf(start);
        e.ends = instantOf(end);
        e.stamp = instantOf(icalcomponent_get_dtstamp(c));
        events.push_back(e);
    }
    icalcomponent_free(root);
    return events;
}

std::vector<Event> written(const HourCalendar &calendar)
{
    // The text always carries the fixed Stamp, which oltenWeek checks in DTSTAMP.
    return readBack(calendarText(calendar, Stamp));
}

sys_seconds utc(int y, unsigned m, unsigned d, int h, int min)
{
    // A civil date and time of day read as UTC, e.g. utc(2026, 5, 12, 11, 25) for 11:25Z.
    return sys_days{year{y} / month{m} / day{d}} + hours{h} + minutes{min};
}

}  // namespace

class TestCalendarFile : public QObject {
    Q_OBJECT

private slots:
    // clock-trace --day 2026-05-12 (Olten's table): hour 7 from 13:25 to 14:40,
    // summer time, so 11:25 to 12:40 UTC.
    void oltenWeek()
    {
        // A null clock is Olten's table; seven dates from 12 May 2026.
        const HourCalendar calendar = hourCalendar(nullptr, dateOf(2026, 5, 12), 7);
        const std::vector<Event> events = written(calendar);
        // Twenty-four hours for each date: 7 × 24 = 168 events.
        QCOMPARE(events.size(), std::size_t(7 * 24));
        // Index 6 is the seventh hour of the first date, 13:25 to 14:40 local, so 11:25 to 12:40
        // UTC.
        const Event &seventh = events[6];
        QCOMPARE(seventh.summary, std::string("Jupiterstunde (7.) – erfolgreich"));
        QCOMPARE(seventh.description, std::string("Organ: Herz\nFunktion: Liebe-Respekt"));
        QCOMPARE(seventh.location, std::string("Olten"));
        QCOMPARE(seventh.lat, OltenLatitudeDegrees);
        QCOMPARE(seventh.lon, OltenLongitudeDegrees);
        QVERIFY(seventh.utc);
        QCOMPARE(seventh.begins, utc(2026, 5, 12, 11, 25));
        QCOMPARE(seventh.ends, utc(2026, 5, 12, 12, 40));
        QCOMPARE(seventh.stamp, Stamp);
        // The UID starts with the hour's UTC begin in iCalendar's basic form, then the place's
        // key.
        QCOMPARE(seventh.uid, std::string("20260512T112500Z-olten@velmora.planeten.example"));
        // The hours follow each other without a gap or an overlap.
        for (std::size_t i = 1; i < events.size(); ++i)
            QCOMPARE(events[i].begins, events[i - 1].ends);
    }

    // The Sun's hour joins as "Sonnenstunde".
    void sunHourSummary()
    {
        const HourCalendar calendar = hourCalendar(nullptr, dateOf(2026, 5, 10), 1,
                                                   std::vector<std::string_view>{"Sonne"});
        // Guards against the loop below passing because there is nothing to loop over.
        QVERIFY(!calendar.hours.empty());
        for (const Event &event : written(calendar))
            QVERIFY2(event.summary.starts_with("Sonnenstunde ("), event.summary.c_str());
    }

    // Zürich's clock springs forward on 29 March 2026: the planetary day of
    // the 29th begins an hour later on the clock than the day before, and
    // only a minute or two earlier in real time; the night between keeps
    // its twelve hours, equal in real length, without a gap.
    void summerTimeSwitchAtZurich()
    {
        const PlaceClock clock = zurich();
        // Two dates from 28 March, so the switch falls between the two planetary days.
        const HourCalendar calendar = hourCalendar(&clock, dateOf(2026, 3, 28), 2);
        const std::vector<Event> events = written(calendar);
        QCOMPARE(events.size(), std::size_t(48));
        for (std::size_t i = 1; i < events.size(); ++i)
            QCOMPARE(events[i].begins, events[i - 1].ends);
        // events[24] is the first hour of the second date; minus a whole day, the difference is
        // how much earlier the day begins in real time.
        const seconds realShift = events[24].begins - events[0].begins - days{1};
        QVERIFY2(realShift > -5min && realShift < 0min, std::to_string(realShift.count()).c_str());
        const auto wall = [&](sys_seconds at) { return clock.localTimeOf(at.time_since_epoch().count()); };
        // The same difference on Zürich's wall clock, which springs forward one hour: a real shift
        // of −2 min reads as +58 min.
        const seconds wallShift = wall(events[24].begins) - wall(events[0].begins) - days{1};
        QCOMPARE(wallShift, realShift + 1h);
        // Events 12 to 23 are the night's twelve hours; each must be within a minute of the first
        // one's length.
        const seconds night = events[12].ends - events[12].begins;
        for (std::size_t i = 13; i < 24; ++i)
            QVERIFY(abs(events[i].ends - events[i].begins - night) <= 1min);
        QCOMPARE(events[0].location, std::string("Zürich"));
        // substr(16) drops the 16 characters of the UTC begin ("20260512T112500Z"); at a place the
        // key is its coordinates, not its name.
        QCOMPARE(events[0].uid.substr(16), std::string("-47.3769N-8.5417E@velmora.planeten.example"));
    }

    // Tromsø: the Sun sets for the last time late in November 2026 and rises
    // again in January. The dates of the polar night have no hours; the others
    // have the day overview's 24 (clock-trace --day).
    void polarNightAtTromso()
    {
        const PlaceClock clock = clockAt("Tromsø", "69.6496", "18.956", "Europe/Oslo");
        const local_days first = dateOf(2026, 11, 20);
        // Twenty dates from 20 November, so the stretch reaches into the polar night.
        const HourCalendar calendar = hourCalendar(&clock, first, 20);
        int daysWithHours = 0, polarNights = 0;
        local_days firstPolar{};
        for (int i = 0; i < 20; ++i) {
            // The day overview is the reference the calendar must agree with.
            const DayOverview day = clock.dayOverviewOf(first + days{i});
            daysWithHours += !day.hours.empty();
            // polarNights++ == 0 is true only for the first polar date, which is kept in
            // firstPolar.
            if (day.polar == PolarNightSentence && polarNights++ == 0)
                firstPolar = first + days{i};
        }
        // Makes sure the stretch really holds both kinds of date, or the checks below would prove
        // little.
        QVERIFY(polarNights >= 10 && daysWithHours >= 3);
        const std::vector<Event> events = written(calendar);
        // Each date with hours gives 24 events and each polar date none.
        QCOMPARE(events.size(), std::size_t(daysWithHours * 24));
        for (const Event &event : events)
            QVERIFY(clock.localTimeOf(event.begins.time_since_epoch().count()) < firstPolar + days{1});
        // A week inside the polar night gives no hours at all.
        QVERIFY(hourCalendar(&clock, dateOf(2026, 12, 5), 7).hours.empty());
    }

    // Writing the same stretch again gives the same UIDs, each once, so that
    // a calendar replaces what it imported before.
    void uidsStable()
    {
        const PlaceClock clock = zurich();
        // Once at Olten's table (null) and once at Zürich.
        for (const PlaceClock *place : {static_cast<const PlaceClock *>(nullptr), &clock}) {
            const std::vector<Event> first = readBack(
                calendarText(hourCalendar(place, dateOf(2026, 10, 20), 14), Stamp));
            // A fresh clock, so that equal UIDs do not rest on the state of one PlaceClock object.
            const PlaceClock again = zurich();
            const std::vector<Event> second = readBack(
                calendarText(hourCalendar(place ? &again : nullptr, dateOf(2026, 10, 20), 14), Stamp + 3600s));
            QCOMPARE(first.size(), second.size());
            std::set<std::string> uids;
            for (std::size_t i = 0; i < first.size(); ++i) {
                QCOMPARE(first[i].uid, second[i].uid);
                QVERIFY(second[i].stamp != first[i].stamp);
                uids.insert(first[i].uid);
            }
            // As many distinct UIDs as events: none repeats within the 14 dates.
            QCOMPARE(uids.size(), first.size());
        }
    }

    // A leap year of every hour, 366 x 24 events; and only Jupiter's.
    void leapYear()
    {
        const PlaceClock clock = zurich();
        QElapsedTimer timer;
        timer.start();
        // 2024 is a leap year, so 366 dates from 1 January.
        const HourCalendar calendar = hourCalendar(&clock, dateOf(2024, 1, 1), 366);
        const qint64 reckoned = timer.elapsed();
        QTemporaryDir dir;
        const QString path = dir.filePath(u"jahr.ics"_s);
        // An empty message means the file was written.
        QCOMPARE(writeCalendarFile(path, calendar, Stamp), QString());
        const qint64 writtenAfter = timer.elapsed();
        // Measured, not judged: a loaded machine must not fail the test.
        qInfo("A year of hours at Zürich: %lld ms reckoned, %lld ms in all with the file written", reckoned,
              writtenAfter);
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const std::vector<Event> events = readBack(file.readAll().toStdString());
        QCOMPARE(events.size(), std::size_t(8784));

        timer.restart();
        const HourCalendar olten = hourCalendar(nullptr, dateOf(2024, 1, 1), 366);
        const std::string oltenText = calendarText(olten, Stamp);
        qInfo("A year of hours at Olten's table: %lld ms, text written", timer.elapsed());
        QVERIFY(olten.hours.size() >= 8784);

        const std::vector<std::string_view> jupiter{"Jupiter"};
        // The same year with the ruler filter set to Jupiter.
        const std::vector<Event> jupiterHours = written(hourCalendar(&clock, dateOf(2024, 1, 1), 366, jupiter));
        std::size_t expected = 0;
        for (const CalendarHour &hour : calendar.hours)
            expected += hour.ruler == "Jupiter";
        QCOMPARE(jupiterHours.size(), expected);
        // Seven rulers take turns, so about one hour in seven: 8784 / 7 is 1254 in integer
        // division, allowing 1253 to 1255.
        QVERIFY(expected > 8784 / 7 - 2 && expected < 8784 / 7 + 2);
        for (const Event &event : jupiterHours)
            QVERIFY(event.summary.starts_with("Jupiterstunde ("));
    }

    void rulerNames_data()
    {
        QTest::addColumn<QString>("list");
        QTest::addColumn<QStringList>("names");  // as rulerNamed finds them; "-" for none
        QTest::newRow("two") << "Jupiter,Venus" << QStringList{"Jupiter", "Venus"};
        // Blanks are trimmed and the case is set to the ruler's own spelling.
        QTest::newRow("blanks and case") << " jupiter , SONNE" << QStringList{"Jupiter", "Sonne"};
        QTest::newRow("unknown") << "Jupiter,Pluto" << QStringList{"Jupiter", "-"};
        // The trailing comma leaves an empty piece, which names no ruler.
        QTest::newRow("empty piece") << "Mars," << QStringList{"Mars", "-"};
        QTest::newRow("umlaut-free only") << "Merkur,Mond,Saturn" << QStringList{"Merkur", "Mond", "Saturn"};
    }

    void rulerNames()
    {
        QFETCH(QString, list);
        QFETCH(QStringList, names);
        // The pieces splitRulerList returns are views into text, which must outlive the loop.
        const std::string text = list.toStdString();
        QStringList found;
        for (const std::string_view name : velmora::splitRulerList(text)) {
            const std::optional<std::string_view> ruler = rulerNamed(name);
            found << (ruler ? QString::fromUtf8(ruler->data(), ruler->size()) : u"-"_s);
        }
        QCOMPARE(found, names);
    }

    void stretchProblems_data()
    {
        QTest::addColumn<int>("y");
        QTest::addColumn<int>("m");
        QTest::addColumn<int>("d");
        QTest::addColumn<int>("days");
        QTest::addColumn<bool>("fits");
        QTest::newRow("a week") << 2026 << 5 << 12 << 7 << true;
        // 366 dates is the most a stretch may hold; 367 and 0 are refused.
        QTest::newRow("366 days") << 2024 << 1 << 1 << 366 << true;
        QTest::newRow("367 days") << 2024 << 1 << 1 << 367 << false;
        QTest::newRow("no day") << 2024 << 1 << 1 << 0 << false;
        // From the 24th through the 30th is seven dates; starting on the 25th reaches 9999-12-31,
        // which is refused.
        QTest::newRow("up to 9999-12-30") << 9999 << 12 << 24 << 7 << true;
        QTest::newRow("into 9999-12-31") << 9999 << 12 << 25 << 7 << false;
        QTest::newRow("first date") << 1 << 1 << 1 << 1 << true;
    }

    void stretchProblems()
    {
        QFETCH(int, y);
        QFETCH(int, m);
        QFETCH(int, d);
        QFETCH(int, days);
        QFETCH(bool, fits);
        // A stretch fits exactly when calendarStretchProblem returns no text.
        QCOMPARE(calendarStretchProblem(dateOf(y, unsigned(m), unsigned(d)), days).empty(), fits);
    }

    // The calendar goes only where it is asked to: not through a link, not
    // into a FIFO; and a failure leaves nothing behind.
    void refusedTargets()
    {
        QTemporaryDir dir;
        const HourCalendar calendar = hourCalendar(nullptr, dateOf(2026, 5, 12), 1);
        const QString target = dir.filePath(u"ziel.txt"_s);
        {
            QFile file(target);
            QVERIFY(file.open(QIODevice::WriteOnly));
            // The content the refused writes must leave untouched.
            file.write("bleibt");
        }
        const QString link = dir.filePath(u"link.ics"_s);
        QVERIFY(QFile::link(target, link));
        // Writing through the symbolic link is refused, so the target keeps "bleibt".
        QVERIFY(!writeCalendarFile(link, calendar, Stamp).isEmpty());
        const QString fifo = dir.filePath(u"fifo.ics"_s);
        // mkfifo returns 0 on success; the refusal then names the FIFO.
        QCOMPARE(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
        QVERIFY(writeCalendarFile(fifo, calendar, Stamp).contains(u"FIFO"_s));
        // A path in a folder that does not exist is refused too.
        QVERIFY(!writeCalendarFile(dir.filePath(u"fehlt/k.ics"_s), calendar, Stamp).isEmpty());
        QFile kept(target);
        QVERIFY(kept.open(QIODevice::ReadOnly));
        QCOMPARE(kept.readAll(), QByteArray("bleibt"));
        // Exactly the three names made by the test: the failures left no temporary file and no new
        // folder.
        QCOMPARE(QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot | QDir::System),
                 (QStringList{u"fifo.ics"_s, u"link.ics"_s, u"ziel.txt"_s}));
        // And over a regular file it goes, whole.
        QCOMPARE(writeCalendarFile(target, calendar, Stamp), QString());
        QFile replaced(target);
        QVERIFY(replaced.open(QIODevice::ReadOnly));
        // The replaced file parses back into as many events as the calendar has hours.
        QCOMPARE(readBack(replaced.readAll().toStdString()).size(), calendar.hours.size());
    }
};

// Runs the cases without a GUI application.
QTEST_GUILESS_MAIN(TestCalendarFile)
#include "tst_calendarfile.moc"
