#pragma once
// Whether the desktop has a panel that takes programs' symbols, and word when
// one comes: a StatusNotifierWatcher on the session bus with a host that
// shows its items (Plasma, GNOME's extension, Xfce's plugin, waybar), or on
// X11 an XEmbed tray, the owner of the _NET_SYSTEM_TRAY_S<n> selection. At
// login with autostart the panel often starts after the clock.
//
// Qt decides once, as the first symbol is made, whether symbols go over the
// bus; asked before a host is there it would keep the answer "no" for good.
// So nothing here asks Qt, and the companion makes its symbol only once a
// panel is there.

#include <QAbstractNativeEventFilter>
#include <QDBusConnection>
#include <QObject>

#include <vector>

namespace velmora {

class PanelWatch : public QObject, private QAbstractNativeEventFilter {
    Q_OBJECT

public:
    explicit PanelWatch(QDBusConnection bus = QDBusConnection::sessionBus(), QObject *parent = nullptr);
    ~PanelWatch() override;

    // Asks the bus and the X server now.
    static bool panelThere(const QDBusConnection &bus = QDBusConnection::sessionBus());

signals:
    // A panel came: a watcher with a host, or an XEmbed tray.
    void panelCame();

private slots:
    void watcherCame();
    void hostRegistered();

private:
    bool nativeEventFilter(const QByteArray &eventType, void *message, qintptr *result) override;

    QDBusConnection m_bus;
    std::vector<unsigned> m_traySelections;  // _NET_SYSTEM_TRAY_S<n>, one atom per screen of the X server
    unsigned m_manager = 0;                  // the MANAGER atom a new tray announces itself with
};

}  // namespace velmora
