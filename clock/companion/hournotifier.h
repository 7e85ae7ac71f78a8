#pragma once
// Tells the desktop's notification service that an hour began
// (org.freedesktop.Notifications on the session bus). Each notice replaces
// the one before, so a day leaves one notice rather than 24, and expires when
// its hour ends. The call never waits for the service: a missing, failing or
// slow service costs the clock nothing, and its first failure is written once
// to standard error. A service that reads the body as markup (it says so
// when first asked for its capabilities) gets the body's & < > escaped, so
// that a place's name reads as written.

#include "hournotice.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QElapsedTimer>
#include <QObject>
#include <QString>

#include <optional>

namespace velmora {

class HourNotifier : public QObject {
    Q_OBJECT

public:
    explicit HourNotifier(QDBusConnection bus = QDBusConnection::sessionBus(), QObject *parent = nullptr);

    // Sends the notice of `hour`, read at `now` (to the second), for the place named.
    void notify(const RunningHour &hour, NoticeTime now, const QString &place);

    // Whether the service reads the body as markup; none until it has said.
    std::optional<bool> bodyMarkup() const { return m_bodyMarkup; }

    // The id the service gave the last notice; 0 before it answered.
    uint noticeId() const { return m_id; }

signals:
    // The service answered a notice, or failed it.
    void answered(bool delivered);

private:
    // What notify() was asked to send, kept while the service's capabilities are asked.
    struct Pending {
        QString summary, body;
        QVariantMap hints;
        qint64 hourLeftMs = 0;       // at the reading
        QElapsedTimer sinceReading;  // so that waiting for an answer does not lengthen the notice
    };
    void askCapabilities();
    void send(const Pending &notice);
    void failed(const QString &why);

    QDBusConnection m_bus;
    uint m_id = 0;
    bool m_failureTold = false;
    std::optional<bool> m_bodyMarkup;
    bool m_asking = false;
    std::optional<Pending> m_pending;  // the latest only: a notice replaces the one before anyway
};

}  // namespace velmora
