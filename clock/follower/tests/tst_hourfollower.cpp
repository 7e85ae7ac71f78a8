/*
 * Drives HourFollower with fixed local date-times and checks what it reports. A Listener collects
 * each hourRead in order, so each test can read the reading, the one before it and the tip;
 * QSignalSpy counts dayFollowed and placeChanged. Table tests run with no place, and place tests
 * parse a place string against the system's zones. Together they cover the weekday mapping, the
 * change of hour, the turn of day at sunrise, a change of place, polar night, faceAt leaving state
 * alone, and the seconds left in an hour.
 */
#include "clocktesting.h"
#include "hourfollower.h"
#include "systemzones.h"

#include <QSignalSpy>
#include <QTest>
#include <QTimeZone>

using namespace velmora;
using velmora::testing::qs;

namespace {

// Parses the "latitude,longitude,zone,name" text; a problem string stops the run with qFatal, so a
// bad fixture fails loudly rather than giving an empty Place.
Place placeOf(const char *text)
{
    PlaceOrProblem parsed = parsePlace(text, SystemZones());
    if (const auto *problem = std::get_if<std::string>(&parsed))
        qFatal("%s", problem->c_str());
    return std::get<Place>(std::move(parsed));
}

// The QDateTime is in local time, so the table path reads the wall clock exactly as given.
QDateTime tuesdayAt(int hour, int minute)
{
    return QDateTime(QDate(2026, 5, 12), QTime(hour, minute));
}

// One hourRead emission as received.
struct Heard {
    NoticeReading reading;
    std::optional<NoticeReading> before;
    QString tip;
};

// What the follower says after each reading, in order.
class Listener : public QObject {
public:
    // The lambda stores copies, since the references it gets live only for the emission.
    explicit Listener(HourFollower &hours)
    {
        connect(&hours, &HourFollower::hourRead, this,
                [this](const NoticeReading &reading, const std::optional<NoticeReading> &before, const QString &tip) {
                    heard.push_back({reading, before, tip});
                });
    }
    std::vector<Heard> heard;
};

// Zero stands for no reading or no running hour, so an hour can be compared as a plain int.
int hourNumber(const std::optional<NoticeReading> &reading)
{
    return reading && reading->hour ? reading->hour->identity.number : 0;
}

}  // namespace

class TestHourFollower : public QObject {
    Q_OBJECT

private slots:
    void readingOfTheLocalClock_data();
    void readingOfTheLocalClock();
    void hourOfTheTable();
    void saysWhenAnHourBegins();
    void dayTurnsAtSunrise();
    void anotherPlaceStartsAfresh();
    void placesHours_data();
    void placesHours();
    void faceFollowsNothing();
    void leftOfTheHourCountsTheSecond_data();
    void leftOfTheHourCountsTheSecond();
};

void TestHourFollower::readingOfTheLocalClock_data()
{
    QTest::addColumn<QDateTime>("now");
    QTest::addColumn<int>("weekday");
    // Saturday, Qt's 6, gives 7 through the same % 7 + 1.
    QTest::newRow("Tuesday 12 May 2026, 14:05:42") << testing::tuesdayAfternoon() << 3;
    QTest::newRow("Sunday 10 May 2026, 00:00") << QDateTime(QDate(2026, 5, 10), QTime(0, 0)) << 1;
    QTest::newRow("Saturday 31 December 2022, 23:59:59") << QDateTime(QDate(2022, 12, 31), QTime(23, 59, 59)) << 7;
}

// One reading gives date and time alike; Qt counts the week from Monday, the clock from Sunday.
void TestHourFollower::readingOfTheLocalClock()
{
    QFETCH(QDateTime, now);
    QFETCH(int, weekday);
    const ClockReading reading = readingOf(now);
    QCOMPARE(reading.year, now.date().year());
    QCOMPARE(reading.month, now.date().month());
    QCOMPARE(reading.dayOfMonth, now.date().day());
    QCOMPARE(reading.weekday, weekday);
    QCOMPARE(reading.hour, now.time().hour());
    QCOMPARE(reading.minute, now.time().minute());
    // The expected text is built with the system locale too, so the test holds in any language.
    QCOMPARE(QString::fromStdString(reading.date), QLocale::system().toString(now.date(), QLocale::ShortFormat));
}

// Tuesday 12 May 2026, 14:05: hour 7 (Jupiter) of Mars's day, from 13:25 to
// 14:40 (clock-trace --day 2026-05-12); the day, the row, the tip and the
// reading agree, and the first reading has none before it.
void TestHourFollower::hourOfTheTable()
{
    HourFollower hours;
    QSignalSpy followed(&hours, &HourFollower::dayFollowed);
    Listener listener(hours);
    hours.follow(testing::tuesdayAfternoon());

    // Exactly one dayFollowed and one hourRead for one follow.
    QCOMPARE(followed.size(), 1);
    QCOMPARE(listener.heard.size(), std::size_t(1));
    const Heard &heard = listener.heard.front();
    QCOMPARE(heard.tip, QString("7. Stunde (Jupiter) bis 14:40 – noch 35 min, danach Mars"));
    QCOMPARE(hours.hourTip(), heard.tip);
    QVERIFY(!heard.before);
    QCOMPARE(hourNumber(heard.reading), 7);
    QCOMPARE(qs(heard.reading.hour->ruler), QString("Jupiter"));
    QCOMPARE(qs(heard.reading.hour->rulerNext), QString("Mars"));
    QCOMPARE(heard.reading.hour->endsMinuteOfDay, 14 * 60 + 40);
    QCOMPARE(heard.reading.minuteOfDay, 14 * 60 + 5);
    // The hour's end minus the reading's minute is 14:40 less 14:05, the 35 minutes the tip names.
    QCOMPARE(heard.reading.hour->ends - heard.reading.at, NoticeTime(std::chrono::minutes(35)));

    QCOMPARE(qs(hours.day().dayRuler), QString("Mars"));
    QVERIFY(hours.hourRow());
    // hourRow indexes day().hours, so the row's hour number must be the one heard.
    QCOMPARE(hours.day().hours[std::size_t(*hours.hourRow())].hour, 7);
    QCOMPARE(hours.placeName(), QString("Olten"));
}

// Each reading says the one before it, so that a listener sees the hour change.
void TestHourFollower::saysWhenAnHourBegins()
{
    HourFollower hours;
    Listener listener(hours);
    // The third reading crosses the end of hour 7.
    for (const QDateTime &now : {tuesdayAt(14, 38), tuesdayAt(14, 39), tuesdayAt(14, 40)})
        hours.follow(now);

    QCOMPARE(listener.heard.size(), std::size_t(3));
    QCOMPARE(hourNumber(listener.heard[1].before), 7);
    QCOMPARE(hourNumber(listener.heard[1].reading), 7);
    QCOMPARE(hourNumber(listener.heard[2].before), 7);
    QCOMPARE(hourNumber(listener.heard[2].reading), 8);
    // before is the previous reading itself, down to its minute.
    QCOMPARE(listener.heard[2].before->at, listener.heard[1].reading.at);

    NoticeSettings on;
    on.enabled = true;
    // With notices on, noticeDue stays quiet while hour 7 runs on and fires when hour 8 begins.
    QVERIFY(!noticeDue(listener.heard[1].before, listener.heard[1].reading, on));
    QVERIFY(noticeDue(listener.heard[2].before, listener.heard[2].reading, on));
}

// Hour 24 of Mars's day ends at Wednesday's sunrise, 05:54; then Mercury's day begins.
void TestHourFollower::dayTurnsAtSunrise()
{
    HourFollower hours;
    // One minute before sunrise, the last hour of the day before still runs.
    hours.follow(QDateTime(QDate(2026, 5, 13), QTime(5, 53)));
    QCOMPARE(qs(hours.day().dayRuler), QString("Mars"));
    QCOMPARE(hours.day().hours[std::size_t(*hours.hourRow())].hour, 24);
    // At sunrise the reading falls outside Mars's day, so followTable reads the next day and its
    // row is hour 1.
    hours.follow(QDateTime(QDate(2026, 5, 13), QTime(5, 54)));
    QCOMPARE(qs(hours.day().dayRuler), QString("Merkur"));
    QCOMPARE(hours.day().hours[std::size_t(*hours.hourRow())].hour, 1);
}

// The first reading at another place is a start there: none before it, the
// day read anew, and the change said before that reading.
void TestHourFollower::anotherPlaceStartsAfresh()
{
    HourFollower hours;
    Listener listener(hours);
    QSignalSpy changed(&hours, &HourFollower::placeChanged);
    hours.follow(testing::tuesdayAfternoon());
    const Place berlin = placeOf("52.52,13.405,Europe/Berlin,Berlin");
    // setPlace empties the day and the row at once, before any follow.
    hours.setPlace(berlin);
    QCOMPARE(changed.size(), 1);
    QVERIFY(hours.day().hours.empty());
    QVERIFY(!hours.hourRow());
    QCOMPARE(hours.placeName(), QString("Berlin"));

    hours.follow(testing::tuesdayAfternoon());
    hours.follow(testing::tuesdayAfternoon().addSecs(60));
    // Three readings in all: one before the change and two after it.
    QCOMPARE(listener.heard.size(), std::size_t(3));
    // The first reading in Berlin has no before, even though a table reading came before it.
    QVERIFY(!listener.heard[1].before);
    QVERIFY(listener.heard[2].before);
    // atPlace marks a day read by the PlaceClock; going back to the table clears it.
    QVERIFY(hours.day().atPlace);

    hours.setPlace(std::nullopt);
    QCOMPARE(changed.size(), 2);
    QCOMPARE(hours.placeName(), QString("Olten"));
    hours.follow(testing::tuesdayAfternoon());
    QVERIFY(!listener.heard.back().before);
    QVERIFY(!hours.day().atPlace);
}

void TestHourFollower::placesHours_data()
{
    QTest::addColumn<QString>("place");
    QTest::addColumn<QDateTime>("now");
    QTest::addColumn<QString>("firstLine");  // of the tip; the second names the place
    // An empty firstLine asks the test to rebuild the hour line from the reading itself.
    QTest::newRow("Berlin, Tuesday afternoon")
        << "52.52,13.405,Europe/Berlin,Berlin"
        << QDateTime(QDate(2026, 5, 12), QTime(14, 5), QTimeZone("Europe/Berlin")) << "";
    // In polar night no hour runs, and the tip's first line is the polar sentence.
    QTest::newRow("Tromsø, polar night") << "69.65,18.95,Europe/Oslo,Tromsø"
                                         << QDateTime(QDate(2026, 12, 21), QTime(12, 0), QTimeZone("Europe/Oslo"))
                                         << qs(PolarNightSentence);
}

// At a place of one's own the hours run in real time and the tip names the
// place and its coordinates; in polar night the sentence stands for the hour.
void TestHourFollower::placesHours()
{
    QFETCH(QString, place);
    QFETCH(QDateTime, now);
    QFETCH(QString, firstLine);
    HourFollower hours(placeOf(qPrintable(place)));
    Listener listener(hours);
    hours.follow(now);

    QCOMPARE(listener.heard.size(), std::size_t(1));
    const Heard &heard = listener.heard.front();
    // at is the epoch seconds floored to the minute: real time, not wall-clock time.
    QCOMPARE(heard.reading.at, NoticeTime(now.toSecsSinceEpoch() / 60 * 60));
    // The QDateTime is in the place's zone, so its hour and minute give the local minute of day.
    QCOMPARE(heard.reading.minuteOfDay, now.time().hour() * 60 + now.time().minute());
    const QStringList lines = heard.tip.split('\n');
    QCOMPARE(lines.size(), 2);
    QCOMPARE(lines[1], QString("%1: Sonnenaufgang, Mittag und Sonnenuntergang berechnet für %2")
                           .arg(qs(hours.place()->name),
                                qs(coordinatesText(hours.place()->latitudeDegrees, hours.place()->longitudeDegrees))));
    if (firstLine.isEmpty()) {
        QVERIFY(heard.reading.hour);
        const RunningHour &hour = *heard.reading.hour;
        // Whole minutes from the reading's minute to the hour's end, as the tip counts them.
        const int left = int((hour.ends - heard.reading.at).count() / 60);
        // The line is rebuilt from the RunningHour, so the check holds for whatever sun times are
        // computed.
        QCOMPARE(lines[0], QString("%1. Stunde (%2) bis %3:%4 – noch %5 min, danach %6")
                               .arg(hour.identity.number)
                               .arg(qs(hour.ruler))
                               .arg(hour.endsMinuteOfDay / 60, 2, 10, QChar('0'))
                               .arg(hour.endsMinuteOfDay % 60, 2, 10, QChar('0'))
                               .arg(left)
                               .arg(qs(hour.rulerNext)));
    } else {
        QVERIFY(!heard.reading.hour);
        QCOMPARE(lines[0], firstLine);
        // With no hour there is no row either.
        QVERIFY(!hours.hourRow());
    }
}

// What a tick would show is asked without following: the day stays unread.
void TestHourFollower::faceFollowsNothing()
{
    HourFollower hours;
    Listener listener(hours);
    const ClockFace face = hours.faceAt(testing::tuesdayAfternoon());
    // The face shows hour 7, yet nothing is emitted and neither the day nor the tip is filled.
    QCOMPARE(QString::fromStdString(face.hourText), QString("7"));
    QVERIFY(listener.heard.empty());
    QVERIFY(hours.day().hours.empty());
    QVERIFY(hours.hourTip().isEmpty());
}

void TestHourFollower::leftOfTheHourCountsTheSecond_data()
{
    QTest::addColumn<QString>("place");  // empty: Olten and its table
    QTest::addColumn<QDateTime>("now");
    QTest::addColumn<int>("secondsLeft");
    // Olten's table, 12 May 2026: hour 7 ends at 14:40.
    QTest::newRow("table, twelve seconds before the end")
        << "" << QDateTime(QDate(2026, 5, 12), QTime(14, 39, 48), QTimeZone("Europe/Zurich")) << 12;
    // On the minute, present equals at, so the full 35 minutes remain.
    QTest::newRow("table, on the minute")
        << "" << QDateTime(QDate(2026, 5, 12), QTime(14, 5, 0), QTimeZone("Europe/Zurich")) << 35 * 60;
    // At 14:05:59 present is 59 seconds past 14:05, leaving 34 minutes and 1 second to 14:40.
    QTest::newRow("table, a second before a minute")
        << "" << QDateTime(QDate(2026, 5, 12), QTime(14, 5, 59), QTimeZone("Europe/Zurich")) << 34 * 60 + 1;
    // -1 checks no fixed end, since a place's end comes from computed sun times; present is
    // compared with the real epoch second instead.
    QTest::newRow("a place, in real time")
        << "52.52,13.405,Europe/Berlin,Berlin"
        << QDateTime(QDate(2026, 5, 12), QTime(14, 5, 48), QTimeZone("Europe/Berlin")) << -1;
}

// What is left of the hour, which a notice's expiry is taken from, counts
// from the reading's second, not from its minute.
void TestHourFollower::leftOfTheHourCountsTheSecond()
{
    QFETCH(QString, place);
    QFETCH(QDateTime, now);
    QFETCH(int, secondsLeft);
    // An empty place string builds the follower for the table.
    HourFollower hours(place.isEmpty() ? std::nullopt : std::optional(placeOf(qPrintable(place))));
    Listener listener(hours);
    // readingOf takes date and time in the QDateTime's own zone, so the Zurich rows read 14:39:48
    // and so on wherever the test runs.
    hours.follow(now);
    QCOMPARE(listener.heard.size(), std::size_t(1));
    const NoticeReading &reading = listener.heard.front().reading;
    QVERIFY(reading.hour);
    // In every row, present lies the reading's second past at.
    QCOMPARE(reading.present - reading.at, NoticeTime(now.time().second()));
    if (secondsLeft >= 0)
        QCOMPARE(reading.hour->ends - reading.present, NoticeTime(secondsLeft));
    else
        QCOMPARE(reading.present, NoticeTime(now.toSecsSinceEpoch()));
}

QTEST_GUILESS_MAIN(TestHourFollower)
#include "tst_hourfollower.moc"
