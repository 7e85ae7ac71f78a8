// The ruler search against the clock's ticks: walking the minutes one by one,
// the hours whose ticks show a chosen ruler (in the chosen half of the day,
// beginning on a chosen weekday) are the hours the search finds, with the
// same first and last minute, in the same order.

#include "placetesting.h"
#include "readablenames.h"
#include "rulersearch.h"

#include <QTest>

#include <optional>

using namespace velmora;
using namespace std::chrono;
using velmora::testing::clockAt;

namespace {

// One stretch of minutes whose ticks show the same planetary hour: its first minute and the minute
// the change was seen, both as clock time, its hour number and its ruler's readable name.
struct Seen {
    WallTime begins, ends;
    int hour;
    std::string_view ruler;
};

// Reads a wall minute from text in the format text() writes. For example, "2026-05-12 14:05"
// becomes that date's days plus 14 hours and 5 minutes. Q_ASSERT checks only in debug builds.
WallTime wallOf(const QString &text)
{
    const QDateTime at = QDateTime::fromString(text, QStringLiteral("yyyy-MM-dd HH:mm"));
    Q_ASSERT(at.isValid());
    return WallTime{floor<minutes>(testing::daysOf(at.date()) + hours{at.time().hour()} + minutes{at.time().minute()})};
}

// Applies the search's filters to a seen hour. Day keeps hours 1 to 12 and Night keeps hours 13
// and up. The ruler must be listed under its readable name exactly.
bool wanted(const RulerSearch &search, const Seen &hour)
{
    if ((search.hours == HoursOfDay::Day && hour.hour > 12) || (search.hours == HoursOfDay::Night && hour.hour <= 12))
        return false;
    if (std::find(search.rulers.begin(), search.rulers.end(), hour.ruler) == search.rulers.end())
        return false;
    // Weekday of the date the hour begins on, with Sunday = 1. A Friday has c_encoding 5, so
    // weekday 6 and bit 5, which is 0b0100000. A mask of 0 lets every day through.
    const int weekday = int(std::chrono::weekday{floor<days>(hour.begins)}.c_encoding()) + 1;
    return search.weekdays == 0 || (search.weekdays >> (weekday - 1) & 1u);
}

// The stretches of equal hour as the ticks show them, from a day before
// `from` so that the running hour's first minute is known, until `count`
// wanted ones have ended after `from` or the walk reaches `until`.
template <typename Minute, typename FaceAt, typename ClockTimeOf, typename Next>
std::vector<Seen> seenByTicks(const RulerSearch &search, Minute from, Minute until, FaceAt faceAt,
                              ClockTimeOf clockTimeOf, Next next)
{
    // A stretch that is still open when the walk stops is never closed, so it is never reported.
    std::vector<Seen> seen;
    std::optional<Seen> open;
    // Kept beside the open stretch so that the same hour number under a different planetary
    // weekday starts a new stretch instead of extending the old one.
    int openWeekday = 0;
    auto close = [&](Minute at) {
        if (!open)
            return;
        // The stretch ends at the minute that first shows something else.
        open->ends = clockTimeOf(at);
        // Stretches that ended at or before `from` are dropped. The hour running at `from` ends
        // after it, so it comes first, as in the search.
        if (at > from && wanted(search, *open))
            seen.push_back(*open);
        open.reset();
    };
    // The count is checked before each minute, so a count of 0 walks nothing.
    for (Minute at = from - days{1}; at < until && int(seen.size()) < search.count; at = next(at)) {
        const ClockFace face = faceAt(at);
        // A minute without a planetary hour or ruler, such as in a polar night, ends the open
        // stretch and starts none.
        if (!face.planetaryHour || !face.hourRuler) {
            close(at);
            continue;
        }
        if (open && open->hour == *face.planetaryHour && openWeekday == face.planetaryWeekday)
            continue;
        close(at);
        open = Seen{clockTimeOf(at), {}, *face.planetaryHour, readableNameOf(face.hourRuler->picture)};
        openWeekday = face.planetaryWeekday;
    }
    return seen;
}

// The table's ints are cast as they stand. Hours 0, 1 and 2 must therefore follow HoursOfDay's
// order, and the weekday mask is passed on unchanged.
RulerSearch searchOf(const QStringList &rulers, int hours, int weekdays, int count, int horizon)
{
    RulerSearch search{
        .hours = HoursOfDay(hours), .weekdays = unsigned(weekdays), .count = count, .horizonDays = horizon};
    for (const QString &ruler : rulers)
        search.rulers.push_back(ruler.toStdString());
    return search;
}

QString text(WallTime minute)
{
    // Zero-padded to four year digits, so year 1 reads "0001-01-01 00:00" and round-trips through
    // wallOf.
    const ClockReading r = wallReadingAt(minute);
    return QString::asprintf("%04d-%02d-%02d %02d:%02d", r.year, r.month, r.dayOfMonth, r.hour, r.minute);
}

// Both lists are rendered as text rows so a failing comparison shows which hour differs. The count
// is checked afterwards, against the row's expectation.
void compare(const std::vector<FoundHour> &found, const std::vector<Seen> &seen, int expected)
{
    QStringList foundRows, seenRows;
    for (const FoundHour &hour : found)
        foundRows << QStringLiteral("%1 %2 %3 %4")
                         .arg(hour.hour)
                         .arg(text(hour.begins), text(hour.ends),
                              QString::fromUtf8(hour.ruler.data(), hour.ruler.size()));
    for (const Seen &hour : seen)
        seenRows << QStringLiteral("%1 %2 %3 %4")
                        .arg(hour.hour)
                        .arg(text(hour.begins), text(hour.ends),
                             QString::fromUtf8(hour.ruler.data(), hour.ruler.size()));
    QCOMPARE(foundRows, seenRows);
    QCOMPARE(int(found.size()), expected);
}

}  // namespace

class TestRulerSearch : public QObject {
    Q_OBJECT

private slots:
    void namesOfRulers();
    void olten_data();
    void olten();
    void atAPlace_data();
    void atAPlace();
    void nothingAsked();
};

void TestRulerSearch::namesOfRulers()
{
    // Lookup ignores case and returns the canonical spelling. A prefix such as "Jupite" or an
    // unknown name gives nothing.
    QCOMPARE(rulerNamed("jupiter").value_or(""), std::string_view("Jupiter"));
    QCOMPARE(rulerNamed("MERKUR").value_or(""), std::string_view("Merkur"));
    QVERIFY(!rulerNamed("Jupite"));
    QVERIFY(!rulerNamed("Pluto"));
    QCOMPARE(rulerNames().size(), std::size_t(7));
}

void TestRulerSearch::olten_data()
{
    QTest::addColumn<QString>("from");
    QTest::addColumn<QStringList>("rulers");
    QTest::addColumn<int>("hours");     // 0 all, 1 day, 2 night
    // 0b0111110 sets bits 1 to 5, weekdays 2 to 6, which is Monday to Friday. 0b1 is Sunday alone.
    QTest::addColumn<int>("weekdays");  // bit (weekday - 1), Sunday = 1; 0 all
    QTest::addColumn<int>("count");
    QTest::addColumn<int>("expected");
    const QStringList all{"Sonne", "Mond", "Mars", "Merkur", "Jupiter", "Venus", "Saturn"};
    QTest::newRow("Jupiter, the running hour first")
        << "2026-05-12 14:05" << QStringList{"Jupiter"} << 0 << 0 << 20 << 20;
    QTest::newRow("Saturn and Venus at night across the March switch")
        << "2026-03-25 00:00" << QStringList{"Saturn", "Venus"} << 2 << 0 << 20 << 20;
    QTest::newRow("Jupiter on weekday days across the October switch")
        << "2026-10-20 12:00" << QStringList{"Jupiter"} << 1 << 0b0111110 << 20 << 20;
    QTest::newRow("every hour through the night hour 16 comes back") << "2026-03-31 20:00" << all << 0 << 0 << 40 << 40;
    QTest::newRow("Sunday's Sun hours") << "2026-01-01 00:00" << QStringList{"Sonne"} << 0 << 0b1 << 20 << 20;
    QTest::newRow("year 1") << "0001-01-01 00:00" << QStringList{"Mond"} << 0 << 0 << 20 << 20;
    // Two hundred hours are asked for, but only 15 are expected because the walk and the search
    // both stop at the clock's last day.
    QTest::newRow("up to the end of 9999") << "9999-12-27 00:00" << QStringList{"Mars"} << 0 << 0 << 200 << 15;
}

void TestRulerSearch::olten()
{
    QFETCH(QString, from);
    QFETCH(QStringList, rulers);
    QFETCH(int, hours);
    QFETCH(int, weekdays);
    QFETCH(int, count);
    QFETCH(int, expected);
    // A 400-day horizon, the same for every row.
    const RulerSearch search = searchOf(rulers, hours, weekdays, count, 400);
    const WallTime start = wallOf(from);
    const std::vector<FoundHour> found = findHours(search, start);
    // The last planetary day the clock has begins on 30 December 9999.
    const WallTime until = dayOverviewOf(9999, 12, 30).ends;
    // The wall-clock walk reads ticks at each wall minute, and clock time is the minute itself.
    const std::vector<Seen> seen = seenByTicks(
        search, start, until, [](WallTime at) { return tick(wallReadingAt(at)); }, [](WallTime at) { return at; },
        [](WallTime at) {
            // Minutes the wall clock jumps over at the spring switch are stepped past, so only
            // minutes that exist are read.
            do
                at += 1min;
            while (skippedByTheWallClock(at));
            return at;
        });
    compare(found, seen, expected);
    // Each hour lies in the day overview of the date it names.
    for (const FoundHour &hour : found) {
        const year_month_day ymd{hour.day};
        const DayOverview day = dayOverviewOf(int(ymd.year()), int(unsigned(ymd.month())), int(unsigned(ymd.day())));
        const std::optional<DayOverview::Place> place = day.placeOf(hour.begins);
        QVERIFY(place);
        QCOMPARE(place->hour->hour, hour.hour);
    }
}

void TestRulerSearch::atAPlace_data()
{
    QTest::addColumn<double>("lat");
    QTest::addColumn<double>("lon");
    QTest::addColumn<QString>("zone");
    QTest::addColumn<QString>("from");
    QTest::addColumn<QStringList>("rulers");
    QTest::addColumn<int>("hours");
    QTest::addColumn<int>("weekdays");
    QTest::addColumn<int>("horizon");
    QTest::addColumn<int>("expected");
    QTest::newRow("Berlin, Jupiter across the spring switch")
        << 52.52 << 13.405 << "Europe/Berlin"
        << "2026-03-26 10:00" << QStringList{"Jupiter"} << 0 << 0 << 60 << 20;
    QTest::newRow("Berlin, Merkur at night across the autumn switch")
        << 52.52 << 13.405 << "Europe/Berlin"
        << "2026-10-22 18:00" << QStringList{"Merkur"} << 2 << 0 << 60 << 20;
    QTest::newRow("Adelaide, Venus by day on Fridays")
        << -34.933333 << 138.6 << "Australia/Adelaide"
        << "2026-03-30 00:00" << QStringList{"Venus"} << 1 << 0b0100000 << 200 << 20;
    // Twenty days into the polar night, neither the search nor the ticks may show a Sun or Saturn
    // hour.
    QTest::newRow("Tromsø in the polar night: none")
        << 69.6496 << 18.956 << "Europe/Oslo"
        << "2026-12-05 12:00" << QStringList{"Sonne", "Saturn"} << 0 << 0 << 20 << 0;
    QTest::newRow("Tromsø as the polar night ends")
        << 69.6496 << 18.956 << "Europe/Oslo"
        << "2027-01-05 12:00" << QStringList{"Sonne", "Saturn"} << 0 << 0 << 60 << 20;
}

void TestRulerSearch::atAPlace()
{
    QFETCH(double, lat);
    QFETCH(double, lon);
    QFETCH(QString, zone);
    QFETCH(QString, from);
    QFETCH(QStringList, rulers);
    QFETCH(int, hours);
    QFETCH(int, weekdays);
    QFETCH(int, horizon);
    QFETCH(int, expected);
    const PlaceClock clock = clockAt(lat, lon, zone.toUtf8().constData());
    // The count is fixed at 20 here. Only the horizon comes from the row.
    const RulerSearch search = searchOf(rulers, hours, weekdays, 20, horizon);
    // The wall start is turned into the place's instant in seconds. The QVERIFY ends the row if
    // the clock gives none.
    const std::optional<std::int64_t> instant = clock.instantOf(local_seconds{wallOf(from).time_since_epoch()});
    QVERIFY(instant);
    const UtcMinute start{minutes{*instant / 60}};
    const std::vector<FoundHour> found = findHours(clock, search, start);
    // The place walk steps through UTC minutes, which have no gaps, and shows each one as its
    // local wall minute. It ends after `horizon` days.
    const std::vector<Seen> seen = seenByTicks(
        search, start, start + days{horizon}, [&](UtcMinute at) { return clock.tick(at); },
        [&](UtcMinute at) { return floor<minutes>(clock.localTimeOf(at.time_since_epoch().count() * 60)); },
        [](UtcMinute at) { return at + 1min; });
    compare(found, seen, expected);
    for (const FoundHour &hour : found) {
        // A found hour's local first minute must be its UTC first minute as the place's clock
        // shows it. Its day overview must then place that UTC minute at the same hour number.
        QCOMPARE(floor<minutes>(clock.localTimeOf(hour.beginsUtc.time_since_epoch().count() * 60)), hour.begins);
        const DayOverview day = clock.dayOverviewOf(hour.day);
        const std::optional<DayOverview::Place> place = day.placeAt(hour.beginsUtc);
        QVERIFY(place);
        QCOMPARE(place->hour->hour, hour.hour);
    }
}

// A default search, a count of 0 and an unknown ruler must each find nothing.
void TestRulerSearch::nothingAsked()
{
    const WallTime from = wallOf(QStringLiteral("2026-05-12 14:05"));
    QVERIFY(findHours(RulerSearch{}, from).empty());
    QVERIFY(findHours(RulerSearch{.rulers = {"Jupiter"}, .count = 0}, from).empty());
    QVERIFY(findHours(RulerSearch{.rulers = {"Pluto"}}, from).empty());
}

// Runs the slots with a QCoreApplication and no GUI.
QTEST_GUILESS_MAIN(TestRulerSearch)
#include "tst_rulersearch.moc"
