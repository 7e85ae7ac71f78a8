#pragma once
// velmora as a companion: a notice when a planetary hour begins, a symbol in
// the panel, the start at login and the dialog that sets them. It listens to
// the hours the HourFollower reads and adds to the window; with every option
// off, which is the default, the clock is what it is without it.

#include "companionsettings.h"

#include <QObject>
#include <QPointer>
#include <QString>

#include <optional>

class QAction;
class QMenu;
class QSystemTrayIcon;

namespace velmora {

class ClockWindow;
class HourFollower;
class HourNotifier;
class PanelWatch;
class SettingsDialog;

class Companion : public QObject {
    Q_OBJECT

public:
    // Reads the settings (what cannot be used is said once on standard error).
    Companion(HourFollower &hours, ClockWindow &window, QObject *parent = nullptr);
    ~Companion() override;

    // Whether the window stays hidden at start: asked to (velmora --tray), and
    // a symbol in the panel to bring it back. Asked to, but with no panel yet,
    // the window shows, and goes into the symbol once a panel comes.
    bool startsHidden(bool trayAsked);

    const CompanionSettings &settings() const { return m_settings; }
    // Applies and keeps new settings: the symbol, the autostart entry, the file.
    void change(const CompanionSettings &settings);

    // The menu of the panel symbol.
    QMenu *panelMenu() const { return m_symbolMenu; }
    // The symbol, while there is one.
    QSystemTrayIcon *panelSymbol() const { return m_symbol; }

    // The sentence why the panel cannot hold a symbol; empty where it can.
    static QString panelWhyNot();

public slots:
    // Shows the clock and raises it, from the panel or another start.
    void showWindow();
    // "Einstellungen …".
    void showSettings();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // A notice where the hour read began since the reading before, and the symbol.
    void follow(const NoticeReading &reading, const std::optional<NoticeReading> &before);
    // The symbol changes with the hour only, so that an idle tick sends the panel nothing.
    void showOnSymbol(const NoticeReading &reading);
    void applySymbol();
    void panelCame();
    QString symbolTip(const NoticeReading &reading) const;

    HourFollower &m_hours;
    ClockWindow &m_window;
    CompanionSettings m_settings;
    std::optional<NoticeReading> m_last;  // the last reading, which a new symbol shows
    QString m_hourTip;                    // the window's hour tooltip, as of the last tick
    HourNotifier *m_notifier;
    QSystemTrayIcon *m_symbol = nullptr;
    QMenu *m_symbolMenu = nullptr;
    std::optional<HourIdentity> m_symbolHour;  // the hour the symbol shows
    bool m_symbolShowsNoHour = false;
    QPointer<SettingsDialog> m_dialog;
    PanelWatch *m_panelWatch;
    bool m_hideIntoComingSymbol = false;  // started with --tray before the panel
};

}  // namespace velmora
