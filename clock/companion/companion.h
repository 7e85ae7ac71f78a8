#pragma once
// velmora as a companion: a notice when a planetary hour begins, a symbol in
// the panel, the start at login and the dialog that sets them. It follows
// the clock window's ticks and adds to the window; with every option off,
// which is the default, the clock is what it is without it.

#include <QObject>
#include <QPointer>
#include <QString>

#include <optional>

#include "companionsettings.h"

class QAction;
class QMenu;
class QSystemTrayIcon;

namespace velmora {

class ClockWindow;
class HourNotifier;
class SettingsDialog;

class Companion : public QObject
{
    Q_OBJECT

public:
    // Reads the settings (what cannot be used is said once on standard error).
    explicit Companion(ClockWindow &window, QObject *parent = nullptr);
    ~Companion() override;

    // Whether the window stays hidden at start: asked to (velmora --tray), and
    // a symbol in the panel to bring it back.
    bool startsHidden(bool trayAsked) const;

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
    void follow(const NoticeReading &reading);
    void applySymbol();
    QString symbolTip(const NoticeReading &reading) const;

    ClockWindow &m_window;
    CompanionSettings m_settings;
    std::optional<NoticeReading> m_last;  // the last tick's reading
    QString m_hourTip;                    // the window's hour tooltip, as of the last tick
    HourNotifier *m_notifier;
    QSystemTrayIcon *m_symbol = nullptr;
    QMenu *m_symbolMenu = nullptr;
    std::optional<HourIdentity> m_symbolHour;  // the hour the symbol shows
    bool m_symbolShowsNoHour = false;
    QPointer<SettingsDialog> m_dialog;
};

} // namespace velmora
