#include "panelwatch.h"

#include <QCoreApplication>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusServiceWatcher>
#include <QDBusVariant>
#include <QGuiApplication>

#include <cstdlib>
#include <memory>
#include <string>

#include <xcb/xcb.h>

using namespace Qt::StringLiterals;

namespace velmora {

namespace {

const QString WatcherService = u"org.kde.StatusNotifierWatcher"_s;
const QString WatcherPath = u"/StatusNotifierWatcher"_s;
const QString WatcherInterface = u"org.kde.StatusNotifierWatcher"_s;
// A watcher that does not answer this soon counts as none; the clock starts regardless.
constexpr int WatcherTimeoutMs = 2000;

xcb_connection_t *x11Connection()
{
    if (auto *x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr)
        return x11->connection();
    return nullptr;
}

xcb_atom_t atom(xcb_connection_t *connection, const std::string &name)
{
    const std::unique_ptr<xcb_intern_atom_reply_t, decltype(&std::free)> reply(
        xcb_intern_atom_reply(connection, xcb_intern_atom(connection, false, uint16_t(name.size()), name.c_str()),
                              nullptr),
        &std::free);
    return reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
}

std::vector<xcb_atom_t> traySelections(xcb_connection_t *connection)
{
    std::vector<xcb_atom_t> selections;
    const int screens = xcb_setup_roots_length(xcb_get_setup(connection));
    for (int screen = 0; screen < screens; ++screen)
        selections.push_back(atom(connection, "_NET_SYSTEM_TRAY_S" + std::to_string(screen)));
    return selections;
}

bool watcherHasHost(const QDBusConnection &bus)
{
    if (!bus.isConnected() || !bus.interface()->isServiceRegistered(WatcherService))
        return false;
    QDBusMessage get = QDBusMessage::createMethodCall(WatcherService, WatcherPath, u"org.freedesktop.DBus.Properties"_s,
                                                      u"Get"_s);
    get << WatcherInterface << u"IsStatusNotifierHostRegistered"_s;
    const QDBusMessage reply = QDBusConnection(bus).call(get, QDBus::Block, WatcherTimeoutMs);
    if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty())
        return false;
    return reply.arguments().at(0).value<QDBusVariant>().variant().toBool();
}

bool trayOwned()
{
    xcb_connection_t *connection = x11Connection();
    if (!connection)
        return false;
    for (const xcb_atom_t selection : traySelections(connection)) {
        const std::unique_ptr<xcb_get_selection_owner_reply_t, decltype(&std::free)> owner(
            xcb_get_selection_owner_reply(connection, xcb_get_selection_owner(connection, selection), nullptr),
            &std::free);
        if (owner && owner->owner != XCB_WINDOW_NONE)
            return true;
    }
    return false;
}

}  // namespace

PanelWatch::PanelWatch(QDBusConnection bus, QObject *parent) : QObject(parent), m_bus(std::move(bus))
{
    if (m_bus.isConnected()) {
        auto *watcher = new QDBusServiceWatcher(WatcherService, m_bus, QDBusServiceWatcher::WatchForRegistration, this);
        connect(watcher, &QDBusServiceWatcher::serviceRegistered, this, &PanelWatch::watcherCame);
        // A watcher tells when a host begins to show its items, which may be
        // well after the watcher itself came (the watcher and the panel are
        // separate programs on some desktops).
        m_bus.connect(WatcherService, WatcherPath, WatcherInterface, u"StatusNotifierHostRegistered"_s, this,
                      SLOT(hostRegistered()));
    }
    if (xcb_connection_t *connection = x11Connection()) {
        // Qt's X11 platform listens to the root windows' structure, where a
        // tray announces itself (the MANAGER message of the XEmbed tray).
        m_traySelections = traySelections(connection);
        m_manager = atom(connection, "MANAGER");
        QCoreApplication::instance()->installNativeEventFilter(this);
    }
}

PanelWatch::~PanelWatch()
{
    if (m_manager && QCoreApplication::instance())
        QCoreApplication::instance()->removeNativeEventFilter(this);
}

bool PanelWatch::panelThere(const QDBusConnection &bus)
{
    return watcherHasHost(bus) || trayOwned();
}

void PanelWatch::watcherCame()
{
    // Without a host yet, StatusNotifierHostRegistered will say when.
    if (watcherHasHost(m_bus))
        emit panelCame();
}

void PanelWatch::hostRegistered()
{
    emit panelCame();
}

bool PanelWatch::nativeEventFilter(const QByteArray &eventType, void *message, qintptr *)
{
    if (eventType != "xcb_generic_event_t")
        return false;
    const auto *event = static_cast<const xcb_generic_event_t *>(message);
    if ((event->response_type & 0x7f) != XCB_CLIENT_MESSAGE)
        return false;
    const auto *client = static_cast<const xcb_client_message_event_t *>(message);
    if (client->type != m_manager || client->format != 32)
        return false;
    for (const xcb_atom_t selection : m_traySelections) {
        if (client->data.data32[1] == selection) {
            // After Qt has seen it too: its tray code learns of the tray from the same message.
            QMetaObject::invokeMethod(this, &PanelWatch::panelCame, Qt::QueuedConnection);
            break;
        }
    }
    return false;
}

}  // namespace velmora
