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
    QVariantMap hints;
    hints[u"desktop-entry"_s] = u"example.planeten.velmora"_s;
    hints[u"category"_s] = u"x-velmora.hour"_s;
    const QImage picture = hourPicture(QString::fromUtf8(hour.ruler.data(), qsizetype(hour.ruler.size())),
                                       PicturePixels);
    if (!picture.isNull())
        hints[u"image-data"_s] = QVariant::fromValue(NoticeImage{picture});
    // Until the hour ends, and at least a few seconds.
    const qint64 leftMs = std::chrono::milliseconds(hour.ends - now).count();
    const int expireMs = int(std::clamp<qint64>(leftMs, 5000, 24 * 3600 * 1000));

    QDBusMessage call = QDBusMessage::createMethodCall(u"org.freedesktop.Notifications"_s,
                                                       u"/org/freedesktop/Notifications"_s,
                                                       u"org.freedesktop.Notifications"_s, u"Notify"_s);
    call << u"velmora"_s << m_id << u"example.planeten.velmora"_s << QString::fromStdString(text.summary)
         << QString::fromStdString(text.body) << QStringList() << hints << expireMs;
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
