#pragma once
// Tells the desktop's notification service that an hour began
// (org.freedesktop.Notifications on the session bus). Each notice replaces
// the one before, so a day leaves one notice rather than 24, and expires when
// its hour ends. The call never waits for the service: a missing, failing or
// slow service costs the clock nothing, and its first failure is written once
// to standard error.

#include "hournotice.h"

#include <QDBusConnection>
#include <QObject>
#include <QString>

namespace velmora {

class HourNotifier : public QObject {
    Q_OBJECT

public:
    explicit HourNotifier(QDBusConnection bus = QDBusConnection::sessionBus(), QObject *parent = nullptr);

    // Sends the notice of `hour`, read at `now`, for the place named.
    void notify(const RunningHour &hour, NoticeTime now, const QString &place);

    // The id the service gave the last notice; 0 before it answered.
    uint noticeId() const { return m_id; }

signals:
    // The service answered a notice, or failed it.
    void answered(bool delivered);

private:
    void failed(const QString &why);

    QDBusConnection m_bus;
    uint m_id = 0;
    bool m_failureTold = false;
};

}  // namespace velmora
