/*
 * Sits between the hour follower, the clock window and the desktop: it turns each hour reading
 * into a notice and into the icon and tooltip of a panel symbol, and keeps the companion settings.
 * The constructor loads the settings, connects hourRead to follow, and builds a menu that outlives
 * any symbol. applySymbol makes or removes the QSystemTrayIcon from the setting and whether a
 * panel is there; PanelWatch's panelCame calls it again when a panel appears. The settings dialog
 * feeds change, which applies the symbol, writes or removes the autostart entry and saves. m_last
 * lets a symbol made later show the current hour at once.
 */
#include "companion.h"

#include "autostart.h"
#include "clockobjectnames.h"
#include "clockwindow.h"
#include "coretext.h"
#include "hourfollower.h"
#include "hournotifier.h"
#include "hourpicture.h"
#include "hourtip.h"
#include "panelwatch.h"
#include "settingsdialog.h"
#include "settingsstore.h"

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QMessageBox>
#include <QSystemTrayIcon>

#include <cstdio>
#include <utility>

using namespace Qt::StringLiterals;

namespace velmora {

Companion::Companion(HourFollower &hours, ClockWindow &window, QObject *parent)
    : QObject(parent), m_hours(hours), m_window(window),
      m_notifier(new HourNotifier(QDBusConnection::sessionBus(), this)),
      m_panelWatch(new PanelWatch(QDBusConnection::sessionBus(), this))
{
    const std::unique_ptr<QSettings> file = openSettings();
    // Problems in the stored settings are reported on stderr and do not stop the start;
    // loaded.settings is used as read.
    const LoadedSettings loaded = loadCompanionSettings(*file);
    m_settings = loaded.settings;
    for (const QString &problem : loaded.problems)
        std::fprintf(stderr, "velmora: %s\n", problem.toLocal8Bit().constData());

    connect(&m_hours, &HourFollower::hourRead, this,
            [this](const NoticeReading &reading, const std::optional<NoticeReading> &before, const QString &hourTip) {
                // Stored before follow, so the tooltip eventFilter shows is the one of this
                // reading.
                m_hourTip = hourTip;
                follow(reading, before);
            });
    connect(&m_hours, &HourFollower::placeChanged, this, [this] {
        // An open settings dialog follows a change of place.
        if (m_dialog)
            m_dialog->setPlaceName(m_hours.placeName());
    });
    m_window.offerSettings();
    connect(m_window.settingsAction(), &QAction::triggered, this, &Companion::showSettings);

    // The symbol's menu.
    m_symbolMenu = new QMenu;
    m_symbolMenu->setObjectName(objectname::panelMenu);
    QAction *show = m_symbolMenu->addAction(u"&Uhr zeigen"_s);
    show->setObjectName(objectname::panelShowClock);
    connect(show, &QAction::triggered, this, &Companion::showWindow);
    QAction *day = m_symbolMenu->addAction(u"&Tagesübersicht"_s);
    day->setObjectName(objectname::panelDayOverview);
    connect(day, &QAction::triggered, &m_window, &ClockWindow::showDayOverview);
    QAction *place = m_symbolMenu->addAction(u"&Ort …"_s);
    place->setObjectName(objectname::panelPlace);
    connect(place, &QAction::triggered, &m_window, &ClockWindow::showPlaceDialog);
    QAction *settings = m_symbolMenu->addAction(u"Ein&stellungen …"_s);
    settings->setObjectName(objectname::panelSettings);
    connect(settings, &QAction::triggered, this, &Companion::showSettings);
    m_symbolMenu->addSeparator();
    QAction *end = m_symbolMenu->addAction(u"&Ende"_s);
    end->setObjectName(objectname::panelEnd);
    connect(end, &QAction::triggered, &m_window, &ClockWindow::end);

    connect(m_panelWatch, &PanelWatch::panelCame, this, &Companion::panelCame);
    // Makes the symbol at once if the setting wants one and a panel is there.
    applySymbol();
}

Companion::~Companion()
{
    delete m_symbolMenu;
}

QString Companion::panelWhyNot()
{
    if (PanelWatch::panelThere())
        return {};
    return u"Diese Arbeitsfläche hat keine Leiste, die Symbole von Programmen aufnimmt; darum kann velmora dort "
           u"kein Symbol zeigen."_s;
}

bool Companion::startsHidden(bool trayAsked)
{
    // If the symbol is wanted but no panel is there yet, the window is to hide when one comes (see
    // panelCame).
    m_hideIntoComingSymbol = trayAsked && !m_symbol && m_settings.panelSymbol;
    // Starts hidden only when a symbol exists to bring the window back.
    return trayAsked && m_symbol;
}

void Companion::panelCame()
{
    if (m_symbol || !m_settings.panelSymbol)
        return;  // a symbol made before goes with a panel that comes back by itself
    applySymbol();
    // std::exchange clears the wish, so only the first symbol after start hides the window.
    if (m_symbol && std::exchange(m_hideIntoComingSymbol, false))
        m_window.hide();
}

void Companion::follow(const NoticeReading &reading, const std::optional<NoticeReading> &before)
{
    // The first reading at a place has none before it: the clock starts
    // there in an hour the user sees, and no notice is due for it.
    if (noticeDue(before, reading, m_settings.notices))
        m_notifier->notify(*reading.hour, reading.present, m_hours.placeName());
    showOnSymbol(reading);
}

void Companion::showOnSymbol(const NoticeReading &reading)
{
    // Kept even without a symbol, so a symbol made later can show this reading.
    m_last = reading;
    if (!m_symbol)
        return;
    const std::optional<HourIdentity> hour = reading.hour ? std::optional(reading.hour->identity) : std::nullopt;
    // Nothing is set again while the hour stays the same; the flag tells a symbol just reset (no
    // hour, flag false) from one showing no hour, so the first reading without an hour still sets
    // the icon.
    if (hour == m_symbolHour && m_symbolShowsNoHour == !hour)
        return;
    m_symbolHour = hour;
    m_symbolShowsNoHour = !hour;
    if (reading.hour)
        m_symbol->setIcon(hourIcon(qs(reading.hour->ruler)));
    else
        m_symbol->setIcon(m_window.windowIcon());
    m_symbol->setToolTip(symbolTip(reading));
}

QString Companion::symbolTip(const NoticeReading &reading) const
{
    // With no hour the tooltip is "velmora – " and the place.
    if (!reading.hour)
        return u"velmora – %1"_s.arg(m_hours.placeName());
    // The hour tooltip without its countdown, which would change each minute.
    return qs(hourTipText(*reading.hour, std::nullopt)) + u" · "_s + m_hours.placeName();
}

bool Companion::eventFilter(QObject *watched, QEvent *event)
{
    // On the panels that embed the symbol as a window of ours (XEmbed), the
    // tooltip is ours to show, and is asked for as it opens: then it is the
    // window's hour tooltip as it reads this minute, countdown and all. A panel
    // that asks over the session bus gets the text above, which changes with
    // the hour only, so that a tick sends nothing.
    if (watched == m_symbol && event->type() == QEvent::ToolTip && !m_hourTip.isEmpty()
        && m_symbol->toolTip() != m_hourTip)
        m_symbol->setToolTip(m_hourTip);
    // The event goes on to the symbol; the filter never swallows it.
    return QObject::eventFilter(watched, event);
}

void Companion::applySymbol()
{
    // The setting alone is not enough: without a panel no symbol is made.
    const bool wanted = m_settings.panelSymbol && panelWhyNot().isEmpty();
    if (wanted && !m_symbol) {
        m_symbol = new QSystemTrayIcon(m_window.windowIcon(), this);
        m_symbol->setObjectName(objectname::panelSymbol);
        m_symbol->setToolTip(u"velmora"_s);
        m_symbol->setContextMenu(m_symbolMenu);
        m_symbol->installEventFilter(this);
        connect(m_symbol, &QSystemTrayIcon::activated, this, [this](QSystemTrayIcon::ActivationReason reason) {
            // Only a plain click toggles the window; other activations, such as the context menu,
            // are left alone.
            if (reason != QSystemTrayIcon::Trigger)
                return;
            if (m_window.isVisible() && !m_window.isMinimized())
                m_window.hide();
            else
                showWindow();
        });
        // Cleared so that showOnSymbol sets the new symbol's icon and tooltip instead of taking
        // them as already shown.
        m_symbolHour.reset();
        m_symbolShowsNoHour = false;
        if (m_last)
            showOnSymbol(*m_last);
        m_symbol->show();
    } else if (!wanted && m_symbol) {
        delete m_symbol;
        m_symbol = nullptr;
        // Without a symbol a hidden window could not be reached again, so it is shown.
        if (!m_window.isVisible())
            showWindow();
    }
    m_window.setHidesIntoPanel(m_symbol != nullptr);
    // A hidden clock must outlive its dialogs.
    QApplication::setQuitOnLastWindowClosed(m_symbol == nullptr);
}

void Companion::change(const CompanionSettings &settings)
{
    const CompanionSettings before = m_settings;
    m_settings = settings;
    applySymbol();
    // The entry is written when autostart is switched, or rewritten while on when the panel symbol
    // changes, since its Exec line carries --tray only with the symbol.
    if (settings.autostart != before.autostart || (settings.autostart && settings.panelSymbol != before.panelSymbol)) {
        if (const QString problem = setAutostart(settings.autostart, settings.panelSymbol); !problem.isEmpty()) {
            std::fprintf(stderr, "velmora: %s\n", problem.toLocal8Bit().constData());
            QMessageBox::warning(m_window.isVisible() ? &m_window : nullptr, u"Beim Anmelden starten"_s, problem);
            // On failure only autostart goes back to what it was, so what is saved matches the
            // entry on disk; the other settings stay changed.
            m_settings.autostart = before.autostart;
        }
    }
    const std::unique_ptr<QSettings> file = openSettings();
    // Saved after the autostart step, so a failed entry is not saved as on.
    saveCompanionSettings(*file, m_settings);
}

void Companion::showWindow()
{
    // A minimised window must be restored; show alone would leave it minimised.
    if (m_window.isMinimized())
        m_window.showNormal();
    else
        m_window.show();
    m_window.raise();
    m_window.activateWindow();
}

void Companion::showSettings()
{
    // Only one settings dialog: a second request brings the open one forward.
    if (m_dialog) {
        m_dialog->raise();
        m_dialog->activateWindow();
        return;
    }
    m_dialog = new SettingsDialog(
        m_settings, panelWhyNot(), m_hours.placeName(), [this] { m_window.showPlaceDialog(); }, &m_window);
    // The dialog deletes itself when closed.
    m_dialog->setAttribute(Qt::WA_DeleteOnClose);
    // Only an accepted dialog changes the settings.
    connect(m_dialog, &QDialog::accepted, this, [this] { change(m_dialog->settings()); });
    // open() returns at once, leaving the dialog window-modal to the clock.
    m_dialog->open();
}

}  // namespace velmora
