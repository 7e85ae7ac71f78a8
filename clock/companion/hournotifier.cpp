#include "hournotifier.h"

#include "busfailure.h"
#include "hourpicture.h"

#include <QDBusArgument>
#include <QDBusMessage>
#include <QDBusMetaType>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>

#include <algorithm>
#include <cstdio>
#include <utility>

using namespace Qt::StringLiterals;

namespace velmora {

namespace {

// The image-data hint: width, height, rowstride, has alpha, bits per sample,
// channels, then the pixels as RGBA bytes, not premultiplied.
struct NoticeImage {
    QImage image;
};

QDBusArgument &operator<<(QDBusArgument &argument, const NoticeImage &picture)
{
    const QImage rgba = picture.image.convertToFormat(QImage::Format_RGBA8888);
    argument.beginStructure();
    argument << rgba.width() << rgba.height() << int(rgba.bytesPerLine()) << true << 8 << 4
             << QByteArray(reinterpret_cast<const char *>(rgba.constBits()), rgba.sizeInBytes());
    argument.endStructure();
    return argument;
}

const QDBusArgument &operator>>(const QDBusArgument &argument, NoticeImage &)
{
    return argument;  // only ever sent
}

// Large enough for a notice's picture at twice the usual scale.
constexpr int PicturePixels = 96;
// A call left unanswered this long counts as failed; the clock never waits for it.
constexpr int CallTimeoutMs = 10000;

}  // namespace

}  // namespace velmora

Q_DECLARE_METATYPE(velmora::NoticeImage)

namespace velmora {

HourNotifier::HourNotifier(QDBusConnection bus, QObject *parent) : QObject(parent), m_bus(std::move(bus))
{
    qDBusRegisterMetaType<NoticeImage>();
}

void HourNotifier::notify(const RunningHour &hour, NoticeTime now, const QString &place)
{
    if (!m_bus.isConnected()) {
        failed(u"keine Sitzungsverbindung (D-Bus)"_s);
        return;
    }
    const NoticeText text = noticeTextOf(hour, place.toStdString());
    Pending notice{.summary = QString::fromStdString(text.summary),
                   .body = QString::fromStdString(text.body),
                   .hints = {},
                   .hourLeftMs = std::chrono::milliseconds(hour.ends - now).count(),
                   .sinceReading = {}};
    notice.sinceReading.start();
    notice.hints[u"desktop-entry"_s] = u"example.planeten.velmora"_s;
    notice.hints[u"category"_s] = u"x-velmora.hour"_s;
    const QImage picture = hourPicture(QString::fromUtf8(hour.ruler.data(), qsizetype(hour.ruler.size())),
                                       PicturePixels);
    if (!picture.isNull())
        notice.hints[u"image-data"_s] = QVariant::fromValue(NoticeImage{picture});
    if (m_bodyMarkup) {
        send(notice);
        return;
    }
    m_pending = std::move(notice);
    askCapabilities();
}

void HourNotifier::askCapabilities()
{
    if (m_asking)
        return;
    m_asking = true;
    const QDBusMessage call = QDBusMessage::createMethodCall(u"org.freedesktop.Notifications"_s,
                                                             u"/org/freedesktop/Notifications"_s,
                                                             u"org.freedesktop.Notifications"_s, u"GetCapabilities"_s);
    auto *watcher = new QDBusPendingCallWatcher(m_bus.asyncCall(call, CallTimeoutMs), this);
    connect(watcher, &QDBusPendingCallWatcher::finished, this, [this](QDBusPendingCallWatcher *w) {
        w->deleteLater();
        m_asking = false;
        const QDBusPendingReply<QStringList> reply = *w;
        // A service that cannot say is asked again with the next notice;
        // this one goes as plain text, which any service shows as written.
        if (!reply.isError())
            m_bodyMarkup = reply.value().contains(u"body-markup"_s);
        if (m_pending)
            send(*std::exchange(m_pending, std::nullopt));
    });
}

void HourNotifier::send(const Pending &notice)
{
    QString body = notice.body;
    if (m_bodyMarkup.value_or(false))
        body = QString::fromStdString(markupEscaped(body.toStdString()));
    // Until the hour ends, and at least a few seconds. The reading is known
    // to the second, and so is the time it took to be sent.
    const qint64 leftMs = notice.hourLeftMs - notice.sinceReading.elapsed() / 1000 * 1000;
    const int expireMs = int(std::clamp<qint64>(leftMs, 5000, 24 * 3600 * 1000));

    QDBusMessage call = QDBusMessage::createMethodCall(u"org.freedesktop.Notifications"_s,
                                                       u"/org/freedesktop/Notifications"_s,
                                                       u"org.freedesktop.Notifications"_s, u"Notify"_s);
    call << u"velmora"_s << m_id << u"example.planeten.velmora"_s << notice.summary << body << QStringList()
         << notice.hints << expireMs;
    auto *watcher = new QDBusPendingCallWatcher(m_bus.asyncCall(call, CallTimeoutMs), this);
    connect(watcher, &QDBusPendingCallWatcher::finished, this, [this](QDBusPendingCallWatcher *w) {
        w->deleteLater();
        const QDBusPendingReply<uint> reply = *w;
        if (reply.isError()) {
            failed(QString::fromStdString(busFailureText(reply.error().name().toStdString())));
            emit answered(false);
            return;
        }
        m_id = reply.value();
        emit answered(true);
    });
}

void HourNotifier::failed(const QString &why)
{
    if (m_failureTold)
        return;
    m_failureTold = true;
    std::fprintf(stderr,
                 "velmora: Mitteilung nicht gezeigt: %s. Die Uhr läuft weiter; weitere Fehler "
                 "werden nicht gemeldet.\n",
                 why.toLocal8Bit().constData());
}

}  // namespace velmora
