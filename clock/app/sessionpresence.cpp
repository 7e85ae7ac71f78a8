#include "sessionpresence.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusReply>

using namespace Qt::StringLiterals;

namespace velmora {

SessionPresence::SessionPresence(QObject *parent) : QObject(parent) {}

SessionPresence::Outcome SessionPresence::claim(QString *why)
{
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected())
        return Outcome::Alone;
    const QString name = QString::fromLatin1(BusName);
    const QString path = QString::fromLatin1(BusPath);
    // The object first, so that a start racing this one finds it answering
    // as soon as the name is ours.
    bus.registerObject(path, this, QDBusConnection::ExportScriptableSlots);
    const QDBusReply<QDBusConnectionInterface::RegisterServiceReply> registered = bus.interface()->registerService(
        name, QDBusConnectionInterface::DontQueueService, QDBusConnectionInterface::DontAllowReplacement);
    if (registered.isValid() && registered.value() == QDBusConnectionInterface::ServiceRegistered)
        return Outcome::First;
    bus.unregisterObject(path);

    QVariantMap platformData;
    // Lets the desktop raise the running clock's window for this start.
    if (const QByteArray token = qgetenv("XDG_ACTIVATION_TOKEN"); !token.isEmpty())
        platformData[u"activation-token"_s] = QString::fromUtf8(token);
    if (const QByteArray id = qgetenv("DESKTOP_STARTUP_ID"); !id.isEmpty())
        platformData[u"desktop-startup-id"_s] = QString::fromUtf8(id);
    QDBusMessage call = QDBusMessage::createMethodCall(name, path, u"org.freedesktop.Application"_s, u"Activate"_s);
    call << platformData;
    const QDBusMessage reply = bus.call(call, QDBus::Block, 5000);
    if (reply.type() == QDBusMessage::ReplyMessage)
        return Outcome::HandedOver;
    if (why)
        *why = registered.isValid() ? reply.errorMessage() : registered.error().message();
    return Outcome::Alone;
}

std::future<SessionPresence::Outcome> SessionPresence::claimMeanwhile(QString *why)
{
    return std::async(std::launch::async, [this, why] { return claim(why); });
}

void SessionPresence::Activate(const QVariantMap &)
{
    emit activated();
}

void SessionPresence::Open(const QStringList &, const QVariantMap &)
{
    emit activated();
}

void SessionPresence::ActivateAction(const QString &, const QVariantList &, const QVariantMap &)
{
    emit activated();
}

}  // namespace velmora
