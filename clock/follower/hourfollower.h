#pragma once
// The clock's hours without a window: the place (none: Olten and its table)
// with its clock, and the planetary day of the last reading. Each tick hands
// it one reading of the local clock; it tells what the clock's fields show
// then, follows the day into the next at sunrise, and says which hour runs and
// which ran at the reading before, so that whoever listens (the window's
// tooltips and overview, the companion's notices and panel symbol) knows when
// an hour begins. QtCore only.

#include "dayoverview.h"
#include "hournotice.h"
#include "place.h"
#include "placeclock.h"
#include "tick.h"

#include <QObject>
#include <QString>

#include <optional>

class QDateTime;

namespace velmora {

// The reading the core takes, from one local date and time.
ClockReading readingOf(const QDateTime &now);

class HourFollower : public QObject {
    Q_OBJECT

public:
    explicit HourFollower(std::optional<Place> place = std::nullopt, QObject *parent = nullptr);

    // The place whose hours are followed; none: Olten and its table. Takes
    // effect at once: the next reading starts a day, and a time line, there.
    void setPlace(std::optional<Place> place);
    const std::optional<Place> &place() const { return m_place; }
    // The place by name: its own, or Olten.
    QString placeName() const;

    // What a tick at `now` shows; follows nothing, so that the pictures of a
    // tick to come can be drawn ahead.
    ClockFace faceAt(const QDateTime &now) const;
    // Follows the planetary day to `now`: dayFollowed(), then, where the
    // reading falls on the hours' time line, hourRead().
    void follow(const QDateTime &now);

    // As of the last reading: its planetary day, the row of its hour in it
    // (none outside an hour), and the hour's tooltip (empty where no hour runs).
    const DayOverview &day() const { return m_day; }
    std::optional<int> hourRow() const { return m_hourRow; }
    const QString &hourTip() const { return m_hourTip; }

signals:
    // After each reading: day(), hourRow() and hourTip() are the reading's.
    void dayFollowed();
    // The hour as the notices read it, the reading before it at this place
    // (none for the first: the clock starts there in an hour the user sees),
    // and the hour's tooltip.
    void hourRead(const velmora::NoticeReading &reading, const std::optional<velmora::NoticeReading> &before,
                  const QString &hourTip);
    // Another place: its hours are read on a time line of their own.
    void placeChanged();

private:
    // `second`: of the reading's minute, which the hours' minutes leave out.
    void followTable(const ClockReading &reading, int second);
    void followPlace(UtcMinute minute, int second);
    // The running hour as the notices read it, its instants on the line of `begins` and `ends`.
    RunningHour runningHour(const DayOverview::Place &place, NoticeTime begins, NoticeTime ends) const;
    void tellHourRead(const NoticeReading &reading);

    std::optional<Place> m_place;
    std::optional<PlaceClock> m_placeClock;  // of m_place; keeps each date's sun times
    DayOverview m_day;                       // of the last reading, kept until a reading falls outside it
    std::optional<int> m_hourRow;            // the last reading's hour in m_day
    QString m_hourTip;
    std::optional<NoticeReading> m_lastReading;  // at this place
};

}  // namespace velmora
