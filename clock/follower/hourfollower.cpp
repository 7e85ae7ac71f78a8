/*
 * Turns one local QDateTime into the planetary hour running then, along one of two paths. With no
 * place, it builds a ClockReading and looks it up in the wall-clock table's DayOverview; with a
 * place, it floors the instant to a UTC minute and asks the PlaceClock. Both paths keep m_day
 * until a reading falls outside it and then rebuild it, record the hour's row and tooltip, and
 * emit dayFollowed. Where a notice reading exists, they hand it to tellHourRead, which swaps it
 * into m_lastReading and emits hourRead with the one before. faceAt reads the same clock without
 * touching any of this state.
 */
#include "hourfollower.h"

#include "coretext.h"
#include "hourtip.h"

#include <QDateTime>
#include <QLocale>

namespace velmora {

namespace {

UtcMinute utcMinuteOf(const QDateTime &now)
{
    // Floors the epoch seconds to whole minutes, so 14:05:42 and 14:05:00 give the same UtcMinute;
    // follow carries the seconds separately.
    return UtcMinute{std::chrono::floor<std::chrono::minutes>(std::chrono::seconds{now.toSecsSinceEpoch()})};
}

}  // namespace

ClockReading readingOf(const QDateTime &now)
{
    const QDate date = now.date();
    const QTime time = now.time();
    // Tuesday, Qt's 2, becomes 3 and Sunday, Qt's 7, wraps to 1; the date text is the system
    // locale's short format.
    return ClockReading{
        .year = date.year(),
        .month = date.month(),
        .dayOfMonth = date.day(),
        .weekday = date.dayOfWeek() % 7 + 1,  // Qt counts Monday 1 .. Sunday 7
        .hour = time.hour(),
        .minute = time.minute(),
        .date = QLocale::system().toString(date, QLocale::ShortFormat).toStdString(),
    };
}

HourFollower::HourFollower(std::optional<Place> place, QObject *parent) : QObject(parent), m_place(std::move(place))
{
    // A PlaceClock is built only when a place is given; without one, every path below uses the
    // table.
    if (m_place)
        m_placeClock.emplace(*m_place);
}

void HourFollower::setPlace(std::optional<Place> place)
{
    m_place = std::move(place);
    if (m_place)
        m_placeClock.emplace(*m_place);
    else
        m_placeClock.reset();
    // The emptied day makes the next follow read a fresh one for the new place, and the cleared
    // m_lastReading gives that reading no before.
    m_day = DayOverview{};
    m_hourRow.reset();
    m_lastReading.reset();
    // Emitted after the reset, so a listener reading day() or hourRow() sees them empty.
    emit placeChanged();
}

QString HourFollower::placeName() const
{
    return m_place ? qs(m_place->name) : qs(LocationName);
}

ClockFace HourFollower::faceAt(const QDateTime &now) const
{
    if (!m_placeClock)
        return tick(readingOf(now));
    const UtcMinute minute = utcMinuteOf(now);
    const std::int64_t at = std::chrono::duration_cast<std::chrono::seconds>(minute.time_since_epoch()).count();
    // The place's local calendar day, floored from its local time; that count of days, added to
    // the epoch's QDate, gives the date whose short locale text the face shows.
    const std::chrono::local_days today = std::chrono::floor<std::chrono::days>(m_placeClock->localTimeOf(at));
    const QDate date = QDate(1970, 1, 1).addDays(today.time_since_epoch().count());
    return m_placeClock->tick(minute, QLocale::system().toString(date, QLocale::ShortFormat).toStdString());
}

void HourFollower::follow(const QDateTime &now)
{
    // Both paths pass the seconds past the reading's minute: a place's come from the epoch count,
    // the table's from the local time.
    if (m_placeClock)
        followPlace(utcMinuteOf(now), int(now.toSecsSinceEpoch() % 60));
    else
        followTable(readingOf(now), now.time().second());
}

void HourFollower::followTable(const ClockReading &reading, int second)
{
    // Where wallTimeOf gives no time, there is no place, row, tip or hourRead, though dayFollowed
    // is still emitted.
    const std::optional<WallTime> minute = wallTimeOf(reading);
    std::optional<DayOverview::Place> place = minute ? m_day.placeOf(*minute) : std::nullopt;
    if (minute && !place) {
        // Sunrise began the next day, or this is the first reading.
        m_day = dayOverview(reading);
        place = m_day.placeOf(*minute);
    }
    // The row is the hour's index, taken by pointer distance into m_day.hours, so place must point
    // into the current m_day; that is why it is looked up again after m_day is replaced.
    m_hourRow = place ? std::optional<int>(int(place->hour - m_day.hours.data())) : std::nullopt;

    // The table's hours live on the wall clock's own time line.
    const auto onLine = [](WallTime wall) { return NoticeTime(wall.time_since_epoch()); };
    std::optional<NoticeReading> notice;
    // at is the reading's minute and present adds its second: at 14:39:48 in an hour ending 14:40,
    // present lies 12 seconds before the end.
    if (minute)
        notice = NoticeReading{.at = onLine(*minute),
                               .present = onLine(*minute) + std::chrono::seconds(second),
                               .minuteOfDay = reading.hour * 60 + reading.minute,
                               .hour = {}};
    // The hour runs from the start of its first stretch to the end of the stretch holding the
    // reading.
    if (notice && place)
        notice->hour = runningHour(*place, onLine(place->hour->stretches.front().begins), onLine(place->stretch->ends));
    // The tip's minutes left come from the wall-clock stretch and the floored minute, not from the
    // second.
    m_hourTip = notice && notice->hour ? qs(hourTipText(*notice->hour, minutesLeft(*place->stretch, *minute)))
                                       : QString();
    // Emitted before hourRead, so its listeners find day(), hourRow() and hourTip() already
    // updated.
    emit dayFollowed();
    if (notice)
        tellHourRead(*notice);
}

void HourFollower::followPlace(UtcMinute minute, int second)
{
    // A day not read at a place, such as the empty one after setPlace, is not searched by UTC
    // minute and is replaced at once.
    std::optional<DayOverview::Place> place = m_day.atPlace ? m_day.placeAt(minute) : std::nullopt;
    if (!place) {
        // Sunrise began the next day, or this is the first reading here.
        m_day = m_placeClock->dayOverviewAt(minute);
        place = m_day.placeAt(minute);
    }
    m_hourRow = place ? std::optional<int>(int(place->hour - m_day.hours.data())) : std::nullopt;

    // A place's hours live in real time.
    const auto onLine = [](UtcMinute utc) { return NoticeTime(utc.time_since_epoch()); };
    const std::int64_t at = onLine(minute).count();
    // minuteOfDay counts from the place's local midnight: local time less its floored day, in
    // seconds, divided by 60, so 14:05 local gives 845.
    const std::chrono::local_seconds clock = m_placeClock->localTimeOf(at);
    NoticeReading notice{.at = onLine(minute),
                         .present = onLine(minute) + std::chrono::seconds(second),
                         .minuteOfDay = int((clock - std::chrono::floor<std::chrono::days>(clock)).count() / 60),
                         .hour = {}};
    // Here the instants come from the stretches' UTC fields, unlike the table path's wall-clock
    // fields.
    if (place)
        notice.hour = runningHour(*place, onLine(place->hour->stretches.front().beginsUtc),
                                  onLine(place->stretch->endsUtc));

    const QString where = QStringLiteral("%1: Sonnenaufgang, Mittag und Sonnenuntergang berechnet für %2")
                              .arg(qs(m_place->name),
                                   qs(coordinatesText(m_place->latitudeDegrees, m_place->longitudeDegrees)));
    // Minutes left are the stretch's UTC end minus the floored minute; with neither an hour nor a
    // polar sentence, the tip is empty and the place line is dropped.
    if (notice.hour)
        m_hourTip = qs(hourTipText(*notice.hour, int((place->stretch->endsUtc - minute).count()))) + QLatin1Char('\n')
                    + where;
    else if (!m_day.polar.empty())
        m_hourTip = qs(m_day.polar) + QLatin1Char('\n') + where;
    else
        m_hourTip.clear();
    emit dayFollowed();
    // Unlike the table path, every reading at a place is told, whether an hour runs or not.
    tellHourRead(notice);
}

void HourFollower::tellHourRead(const NoticeReading &reading)
{
    // Moved out first: a listener may read again, or change the place.
    const std::optional<NoticeReading> before = std::exchange(m_lastReading, reading);
    // The first reading after construction or setPlace goes out with no before.
    emit hourRead(reading, before, m_hourTip);
}

RunningHour HourFollower::runningHour(const DayOverview::Place &place, NoticeTime begins, NoticeTime ends) const
{
    // The minute of day comes from the wall-clock end less its day, so an end at 14:40 gives 880.
    // The day number is m_day's begin floored to days, which every hour of one planetary day
    // shares, even past midnight.
    const WallTime endsOnClock = place.stretch->ends;
    return RunningHour{
        .identity = {.planetaryDay = std::chrono::floor<std::chrono::days>(m_day.begins).time_since_epoch().count(),
                     .number = place.hour->hour},
        .begins = begins,
        .ends = ends,
        .endsMinuteOfDay = int((endsOnClock - std::chrono::floor<std::chrono::days>(endsOnClock)).count()),
        .ruler = place.hour->ruler,
        .rulerText = place.hour->rulerText,
        .rulerNext = m_day.rulerNext(*place.stretch)};
}

}  // namespace velmora
