#include "sessionpresence.h"

#include "busfailure.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusReply>
#include <QVariantList>
#include <QVariantMap>

#include <utility>

using namespace Qt::StringLiterals;

namespace velmora {

namespace {

// The object on the bus. It lives on the thread where Qt reads the bus, so
// that a call is answered and its message freed there. A message freed on
// another thread can make the D-Bus library switch reading back on from that
// thread, which Qt's socket notifier refuses ("cannot be enabled or disabled
// from another thread"): after a flood of calls had held enough messages to
// stop the reading, the clock never read its bus again. Here each call costs
// an exchange of a flag, and however many come, at most one request waits
// for the window's thread.
QString stringIn(const QVariantMap &map, const QString &key)
{
    const QVariant value = map.value(key);
    return value.metaType() == QMetaType::fromType<QString>() ? value.toString() : QString();
}

class PresenceDoor : public QObject {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.Application")

public:
    explicit PresenceDoor(std::shared_ptr<SessionPresence::Asked> asked) : m_asked(std::move(asked)) {}

public slots:
    Q_SCRIPTABLE void Activate(const QVariantMap &platformData) { knock(platformData); }
    Q_SCRIPTABLE void Open(const QStringList &, const QVariantMap &platformData) { knock(platformData); }
    Q_SCRIPTABLE void ActivateAction(const QString &, const QVariantList &, const QVariantMap &platformData)
    {
        knock(platformData);
    }

signals:
    void knocked();

private:
    void knock(const QVariantMap &platformData)
    {
        bool wasPending = false;
        {
            // Only strings are taken; anything else a caller sends is no token.
            const std::lock_guard lock(m_asked->mutex);
            m_asked->latest = Activation{.token = stringIn(platformData, u"activation-token"_s),
                                         .startupId = stringIn(platformData, u"desktop-startup-id"_s)};
            wasPending = m_asked->pending.exchange(true);
        }
        if (!wasPending)
            emit knocked();
    }

    const std::shared_ptr<SessionPresence::Asked> m_asked;
};

}  // namespace

Activation activationOfThisStart()
{
    return Activation{.token = qEnvironmentVariable("XDG_ACTIVATION_TOKEN"),
                      .startupId = qEnvironmentVariable("DESKTOP_STARTUP_ID")};
}

SessionPresence::SessionPresence(Activation launch, QObject *parent) : QObject(parent), m_launch(std::move(launch)) {}

SessionPresence::~SessionPresence()
{
    if (m_door)
        closeDoor(m_door);
}

void SessionPresence::closeDoor(QObject *door)
{
    QDBusConnection::sessionBus().unregisterObject(QString::fromLatin1(BusPath));
    // Qt's connection learns of a registered object's end by a blocking call
    // to its own thread, which is the door's: made from there, it would wait
    // for itself. The door is no longer registered, so nothing need learn.
    QObject::disconnect(door, &QObject::destroyed, nullptr, nullptr);
    // On its own thread; Qt deletes what is left to delete there when that
    // thread ends.
    door->deleteLater();
}

SessionPresence::Outcome SessionPresence::claim(QString *why)
{
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected())
        return Outcome::Alone;
    const QString name = QString::fromLatin1(BusName);
    const QString path = QString::fromLatin1(BusPath);
    // The object first, so that a start racing this one finds it answering
    // as soon as the name is ours. The bus's own interface object is a child
    // of Qt's connection, so its thread is the one that reads the bus.
    m_asked = std::make_shared<Asked>();
    auto *door = new PresenceDoor(m_asked);
    door->moveToThread(bus.interface()->thread());
    connect(door, &PresenceDoor::knocked, this, &SessionPresence::answer, Qt::QueuedConnection);
    bus.registerObject(path, door, QDBusConnection::ExportScriptableSlots);
    const QDBusReply<QDBusConnectionInterface::RegisterServiceReply> registered = bus.interface()->registerService(
        name, QDBusConnectionInterface::DontQueueService, QDBusConnectionInterface::DontAllowReplacement);
    if (registered.isValid() && registered.value() == QDBusConnectionInterface::ServiceRegistered) {
        m_door = door;
        return Outcome::First;
    }
    closeDoor(door);

    QVariantMap platformData;
    // Lets the desktop raise the running clock's window for this start.
    if (!m_launch.token.isEmpty())
        platformData[u"activation-token"_s] = m_launch.token;
    if (!m_launch.startupId.isEmpty())
        platformData[u"desktop-startup-id"_s] = m_launch.startupId;
    QDBusMessage call = QDBusMessage::createMethodCall(name, path, u"org.freedesktop.Application"_s, u"Activate"_s);
    call << platformData;
    const QDBusMessage reply = bus.call(call, QDBus::Block, 5000);
    if (reply.type() == QDBusMessage::ReplyMessage)
        return Outcome::HandedOver;
    if (why)
        *why = QString::fromStdString(
            busFailureText((registered.isValid() ? reply.errorName() : registered.error().name()).toStdString()));
    return Outcome::Alone;
}

std::future<SessionPresence::Outcome> SessionPresence::claimMeanwhile(QString *why)
{
    return std::async(std::launch::async, [this, why] { return claim(why); });
}

void SessionPresence::answer()
{
    // Cleared with the activation taken: a call that comes while the window
    // is shown asks again, with its own.
    Activation activation;
    {
        const std::lock_guard lock(m_asked->mutex);
        m_asked->pending.store(false);
        activation = std::exchange(m_asked->latest, Activation{});
    }
    emit activated(activation);
}

}  // namespace velmora

#include "sessionpresence.moc"
