// The symbol in a real panel: trayer, a panel host that embeds the symbols of
// programs as X windows (XEmbed), started by the test on its own virtual X
// server, and the real velmora with the symbol switched on, driven from
// outside with xdotool and watched through the X server's windows.
// The test runs on a session bus of its own (dbus-run-session), which has no
// StatusNotifier host on it: Qt embeds the symbol in trayer whatever the
// desktop of the person running the tests offers.
// Without trayer the test is skipped (status 77, ctest's SKIP_RETURN_CODE).

#include "clockobjectnames.h"
#include "clocktesting.h"
#include "clockwindow.h"
#include "companion.h"
#include "hourpicture.h"
#include "settingsdialog.h"

#include <QCheckBox>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QSystemTrayIcon>
#include <QTimer>
#include <QToolTip>
#include <QtTest>

#include <cstdio>
#include <cstdlib>
#include <memory>

#include <xcb/xcb.h>

using namespace Qt::StringLiterals;
using namespace velmora;

namespace {

constexpr int SkipStatus = 77;
constexpr int WaitMs = 20000;

xcb_connection_t *display()
{
    return qGuiApp->nativeInterface<QNativeInterface::QX11Application>()->connection();
}

xcb_window_t rootWindow()
{
    return xcb_setup_roots_iterator(xcb_get_setup(display())).data->root;
}

xcb_atom_t atom(const char *name)
{
    const xcb_intern_atom_cookie_t cookie = xcb_intern_atom(display(), 0, uint16_t(qstrlen(name)), name);
    std::unique_ptr<xcb_intern_atom_reply_t, decltype(&std::free)> reply(
        xcb_intern_atom_reply(display(), cookie, nullptr), &std::free);
    return reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
}

QByteArray property(xcb_window_t window, xcb_atom_t name, xcb_atom_t type)
{
    const xcb_get_property_cookie_t cookie = xcb_get_property(display(), 0, window, name, type, 0, 1024);
    std::unique_ptr<xcb_get_property_reply_t, decltype(&std::free)> reply(
        xcb_get_property_reply(display(), cookie, nullptr), &std::free);
    if (!reply)
        return {};
    return QByteArray(static_cast<const char *>(xcb_get_property_value(reply.get())),
                      xcb_get_property_value_length(reply.get()));
}

// A window on the X server as the test sees it from outside.
struct XWindow {
    xcb_window_t id = 0;
    bool topLevel = false;  // a child of the root, not embedded in another program's window
    bool viewable = false;  // mapped, and all its ancestors too
    QString resourceClass;  // the second part of WM_CLASS
    QString name;           // _NET_WM_NAME
    QRect onScreen;
};

void collect(xcb_window_t window, xcb_window_t root, QList<XWindow> &into)
{
    const xcb_query_tree_cookie_t cookie = xcb_query_tree(display(), window);
    std::unique_ptr<xcb_query_tree_reply_t, decltype(&std::free)> tree(xcb_query_tree_reply(display(), cookie, nullptr),
                                                                       &std::free);
    if (!tree)
        return;
    const xcb_window_t *children = xcb_query_tree_children(tree.get());
    for (int i = 0; i < xcb_query_tree_children_length(tree.get()); ++i) {
        XWindow found;
        found.id = children[i];
        found.topLevel = window == root;
        std::unique_ptr<xcb_get_window_attributes_reply_t, decltype(&std::free)> attributes(
            xcb_get_window_attributes_reply(display(), xcb_get_window_attributes(display(), found.id), nullptr),
            &std::free);
        std::unique_ptr<xcb_get_geometry_reply_t, decltype(&std::free)> geometry(
            xcb_get_geometry_reply(display(), xcb_get_geometry(display(), found.id), nullptr), &std::free);
        std::unique_ptr<xcb_translate_coordinates_reply_t, decltype(&std::free)> origin(
            xcb_translate_coordinates_reply(display(), xcb_translate_coordinates(display(), found.id, root, 0, 0),
                                            nullptr),
            &std::free);
        if (!attributes || !geometry || !origin)
            continue;  // gone meanwhile
        found.viewable = attributes->map_state == XCB_MAP_STATE_VIEWABLE;
        found.onScreen = QRect(origin->dst_x, origin->dst_y, geometry->width, geometry->height);
        const QList<QByteArray> wmClass = property(found.id, XCB_ATOM_WM_CLASS, XCB_ATOM_STRING).split('\0');
        if (wmClass.size() >= 2)
            found.resourceClass = QString::fromLatin1(wmClass.at(1));
        found.name = QString::fromUtf8(property(found.id, atom("_NET_WM_NAME"), atom("UTF8_STRING")));
        into << found;
        collect(found.id, root, into);
    }
}

QList<XWindow> windowsOf(const QString &resourceClass)
{
    QList<XWindow> all;
    collect(rootWindow(), rootWindow(), all);
    QList<XWindow> matching;
    for (const XWindow &window : all)
        if (window.resourceClass == resourceClass)
            matching << window;
    return matching;
}

// Where the test's panel is: along the top edge, its symbols at the right.
bool inThePanel(const QRect &onScreen)
{
    return onScreen.top() < 32 && onScreen.left() >= 1100;
}

// velmora's symbol: its window embedded in the panel's.
std::optional<XWindow> panelSymbolWindow()
{
    for (const XWindow &window : windowsOf(u"velmora"_s))
        if (!window.topLevel && window.viewable && window.onScreen.width() >= 16)
            return window;
    return std::nullopt;
}

// The clock's own window (its caption ends with "VELMORA").
std::optional<XWindow> clockWindow()
{
    for (const XWindow &window : windowsOf(u"velmora"_s))
        if (window.topLevel && window.name.contains(u"VELMORA"_s))
            return window;
    return std::nullopt;
}

bool clockShown()
{
    const std::optional<XWindow> window = clockWindow();
    return window && window->viewable;
}

// What a window manager sends when the close box is clicked.
void askToClose(xcb_window_t window)
{
    xcb_client_message_event_t message{};
    message.response_type = XCB_CLIENT_MESSAGE;
    message.format = 32;
    message.window = window;
    message.type = atom("WM_PROTOCOLS");
    message.data.data32[0] = atom("WM_DELETE_WINDOW");
    message.data.data32[1] = XCB_CURRENT_TIME;
    xcb_send_event(display(), 0, window, XCB_EVENT_MASK_NO_EVENT, reinterpret_cast<const char *>(&message));
    xcb_flush(display());
}

bool xdotool(const QStringList &arguments)
{
    QProcess tool;
    tool.start(u"xdotool"_s, arguments);
    QDeadlineTimer deadline(10000);
    while (tool.state() != QProcess::NotRunning && !deadline.hasExpired())
        QTest::qWait(20);
    const bool ok = tool.state() == QProcess::NotRunning && tool.exitStatus() == QProcess::NormalExit
                    && tool.exitCode() == 0;
    if (!ok) {
        tool.kill();
        tool.waitForFinished(1000);
        qWarning("xdotool %s: %s %s", qPrintable(arguments.join(u' ')), tool.readAllStandardError().constData(),
                 tool.readAllStandardOutput().constData());
    }
    return ok;
}

// The pointer there, then a click. Not "mousemove --sync": it waits for ever
// when the pointer is there already.
bool pointAt(QPoint at)
{
    if (!xdotool({u"mousemove"_s, QString::number(at.x()), QString::number(at.y())}))
        return false;
    QTest::qWait(200);
    return true;
}

// One click on the symbol, far enough from the one before not to make a
// double click with it, where the panel has the symbol now (it moves it while
// it makes room for a symbol or takes one away). Gives where it clicked.
std::optional<QRect> clickSymbol(int button)
{
    QTest::qWait(1000);
    const std::optional<XWindow> symbol = panelSymbolWindow();
    if (!symbol || !pointAt(symbol->onScreen.center()) || !xdotool({u"click"_s, QString::number(button)}))
        return std::nullopt;
    return symbol->onScreen;
}

// The real velmora with its settings in a folder of its own.
class Clock {
public:
    explicit Clock(const QByteArray &settings = "[panel]\nsymbol=true\n")
    {
        QVERIFY(m_home.isValid());
        QVERIFY(QDir(m_home.path()).mkpath(u"planeten.example"_s));
        QFile file(m_home.filePath(u"planeten.example/velmora.conf"_s));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(settings);
    }
    ~Clock()
    {
        if (m_process.state() != QProcess::NotRunning) {
            m_process.terminate();
            if (!m_process.waitForFinished(5000))
                m_process.kill();
            m_process.waitForFinished(2000);
        }
    }

    void start(const QStringList &arguments = {})
    {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(u"XDG_CONFIG_HOME"_s, m_home.path());
        env.insert(u"TZ"_s, u"Europe/Zurich"_s);
        m_process.setProcessEnvironment(env);
        m_process.setProcessChannelMode(QProcess::ForwardedChannels);
        m_process.start(QString::fromUtf8(VELMORA), arguments);
        QVERIFY(m_process.waitForStarted());
        // On the bus: its start is over and its windows are made.
        QTRY_VERIFY_WITH_TIMEOUT(
            QDBusConnection::sessionBus().interface()->isServiceRegistered(u"example.planeten.velmora"_s), WaitMs);
    }

    // Ended by itself, with status 0.
    bool ends()
    {
        // Waiting with this process's events handled: the clock's keys pass
        // the accessibility bus, which this process is on too.
        QDeadlineTimer deadline(WaitMs);
        while (m_process.state() != QProcess::NotRunning && !deadline.hasExpired())
            QTest::qWait(50);
        if (m_process.state() != QProcess::NotRunning) {
            qWarning("velmora still runs");
            return false;
        }
        if (m_process.exitStatus() != QProcess::NormalExit || m_process.exitCode() != 0) {
            qWarning("velmora ended with status %d%s", m_process.exitCode(),
                     m_process.exitStatus() == QProcess::CrashExit ? " (crashed)" : "");
            return false;
        }
        return true;
    }

    QProcess &process() { return m_process; }

private:
    QTemporaryDir m_home;
    QProcess m_process;
};

}  // namespace

class TestPanel : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void symbolInThePanel();
    void clickShowsAndHides();
    void panelMenu_data();
    void panelMenu();
    void closeBoxHidesEndeEnds_data();
    void closeBoxHidesEndeEnds();
    void trayStartsHidden();
    void tooltipIsTheHourTooltip();
    void symbolIsCrispInThePanel();
    void settingsOfferTheSymbol();
    void panelAfterTheClock();

private:
    void startPanel();
    void stopPanel();

    QProcess m_panel;
    QTemporaryDir m_config;
};

void TestPanel::initTestCase()
{
    QVERIFY2(QGuiApplication::platformName() == u"xcb"_s, "run on the virtual X server (QT_QPA_PLATFORM=xcb)");
    QVERIFY2(QDBusConnection::sessionBus().isConnected(), "run under dbus-run-session");
    // A bus of the test's own: no StatusNotifier host, which Qt would take
    // in place of the panel started here.
    QVERIFY2(!QDBusConnection::sessionBus().interface()->isServiceRegistered(u"org.kde.StatusNotifierWatcher"_s),
             "a StatusNotifier host is on this bus: run under dbus-run-session, as ctest does");
    QVERIFY2(!QSystemTrayIcon::isSystemTrayAvailable(), "a panel is there before the test's own");

    startPanel();
    QTRY_VERIFY_WITH_TIMEOUT(QSystemTrayIcon::isSystemTrayAvailable(), WaitMs);

    // The settings of the clocks made in this process (QSettings reads the
    // folder once per process).
    QVERIFY(m_config.isValid());
    qputenv("XDG_CONFIG_HOME", m_config.path().toLocal8Bit());
    QVERIFY(QDir(m_config.path()).mkpath(u"planeten.example"_s));
    QFile file(m_config.filePath(u"planeten.example/velmora.conf"_s));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("[panel]\nsymbol=true\n");
}

void TestPanel::cleanupTestCase()
{
    stopPanel();
}

void TestPanel::startPanel()
{
    m_panel.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    m_panel.setStandardOutputFile(QProcess::nullDevice());
    m_panel.start(u"trayer"_s, {u"--edge"_s, u"top"_s, u"--align"_s, u"right"_s, u"--widthtype"_s, u"request"_s,
                                u"--height"_s, u"32"_s, u"--SetDockType"_s, u"true"_s});
    QVERIFY(m_panel.waitForStarted());
}

void TestPanel::stopPanel()
{
    m_panel.terminate();
    if (!m_panel.waitForFinished(5000))
        m_panel.kill();
    m_panel.waitForFinished(2000);
}

void TestPanel::symbolInThePanel()
{
    QVERIFY(!panelSymbolWindow());
    Clock clock;
    clock.start();
    QTRY_VERIFY_WITH_TIMEOUT(panelSymbolWindow(), WaitMs);
    const XWindow symbol = *panelSymbolWindow();
    QVERIFY2(inThePanel(symbol.onScreen), "in the panel at the top right");
    QTRY_VERIFY_WITH_TIMEOUT(clockShown(), WaitMs);

    // With the symbol in the panel, the clock's ticks send nothing on the session bus.
    const QString clockOnBus = QDBusConnection::sessionBus().interface()->serviceOwner(u"example.planeten.velmora"_s);
    QProcess monitor;
    monitor.start(u"dbus-monitor"_s, {u"--session"_s, u"sender='%1'"_s.arg(clockOnBus)});
    QVERIFY(monitor.waitForStarted());
    QTest::qWait(4000);  // six ticks and more
    monitor.terminate();
    QTRY_COMPARE_WITH_TIMEOUT(monitor.state(), QProcess::NotRunning, WaitMs);
    const QString seen = QString::fromUtf8(monitor.readAllStandardOutput());
    QVERIFY2(!seen.contains(u"sender="_s + clockOnBus), qPrintable(seen));

    // Switched off, the symbol leaves the panel.
    Clock without("[panel]\nsymbol=false\n");
    clock.process().terminate();
    QTRY_COMPARE_WITH_TIMEOUT(clock.process().state(), QProcess::NotRunning, WaitMs);
    QTRY_VERIFY_WITH_TIMEOUT(!panelSymbolWindow(), WaitMs);
    without.start();
    QTRY_VERIFY_WITH_TIMEOUT(clockShown(), WaitMs);
    QTest::qWait(1000);
    QVERIFY(!panelSymbolWindow());
}

void TestPanel::clickShowsAndHides()
{
    Clock clock;
    clock.start();
    QTRY_VERIFY_WITH_TIMEOUT(panelSymbolWindow() && clockShown(), WaitMs);
    QVERIFY(clickSymbol(1));
    QTRY_VERIFY_WITH_TIMEOUT(!clockShown(), WaitMs);
    QCOMPARE(clock.process().state(), QProcess::Running);
    QVERIFY(clickSymbol(1));
    QTRY_VERIFY_WITH_TIMEOUT(clockShown(), WaitMs);
}

void TestPanel::panelMenu_data()
{
    QTest::addColumn<QString>("letter");
    // The caption of the window the entry shows, as a pattern (the day overview names its date); none: the clock ends
    QTest::addColumn<QString>("opens");
    QTest::newRow("Uhr zeigen") << u"u"_s << u"^  https://www\\.velmora\\.example      VELMORA $"_s;
    QTest::newRow("Tagesübersicht") << u"t"_s << u"^Tagesübersicht – .+ – Olten — Velmora$"_s;
    QTest::newRow("Ort …") << u"o"_s << u"^Ort — Velmora$"_s;
    QTest::newRow("Einstellungen …") << u"s"_s << u"^Einstellungen — Velmora$"_s;
    QTest::newRow("Ende") << u"e"_s << QString();
}

// The symbol's menu, opened with a right click on the symbol in the panel;
// each entry chosen by its letter, with the clock's window hidden (--tray).
// Its texts are checked where the menu is made (tst_companion).
void TestPanel::panelMenu()
{
    QFETCH(QString, letter);
    QFETCH(QString, opens);
    Clock clock;
    clock.start({u"--tray"_s});
    QTRY_VERIFY_WITH_TIMEOUT(panelSymbolWindow(), WaitMs);
    const auto shown = [](const QString &caption) {
        const QRegularExpression pattern(caption);
        for (const XWindow &window : windowsOf(u"velmora"_s))
            if (window.topLevel && window.viewable && pattern.match(window.name).hasMatch())
                return true;
        return false;
    };
    QVERIFY(!clockShown());
    const std::optional<QRect> clicked = clickSymbol(3);
    QVERIFY(clicked);
    const QRect symbol = *clicked;
    // The menu opens where the pointer is.
    QTRY_VERIFY_WITH_TIMEOUT(
        [&] {
            for (const XWindow &window : windowsOf(u"velmora"_s))
                if (window.topLevel && window.viewable && window.onScreen.contains(symbol.center())
                    && window.onScreen.height() > symbol.height())
                    return true;
            return false;
        }(),
        WaitMs);
    QVERIFY(xdotool({u"key"_s, letter}));
    if (opens.isEmpty()) {
        QVERIFY(clock.ends());
        return;
    }
    QTRY_VERIFY_WITH_TIMEOUT(shown(opens), WaitMs);
    QCOMPARE(clock.process().state(), QProcess::Running);
}

void TestPanel::closeBoxHidesEndeEnds_data()
{
    QTest::addColumn<QString>("key");  // the keys that end it, once the close box has hidden it; none: "Ende"
    QTest::newRow("Ctrl+Q") << u"ctrl+q"_s;
    QTest::newRow("Escape") << u"Escape"_s;
    QTest::newRow("Ende") << QString();
}

// While the symbol is on, the close box puts the clock into the panel; the
// keys and the button that end it still end it, not only hide it.
void TestPanel::closeBoxHidesEndeEnds()
{
    QFETCH(QString, key);
    Clock clock;
    clock.start();
    QTRY_VERIFY_WITH_TIMEOUT(panelSymbolWindow() && clockShown(), WaitMs);
    askToClose(clockWindow()->id);
    QTRY_VERIFY_WITH_TIMEOUT(!clockShown(), WaitMs);
    QTest::qWait(500);
    QCOMPARE(clock.process().state(), QProcess::Running);
    QVERIFY(panelSymbolWindow());

    QVERIFY(clickSymbol(1));
    QTRY_VERIFY_WITH_TIMEOUT(clockShown(), WaitMs);
    if (key.isEmpty()) {
        // "Ende" lies at 10515, 6495 twips, 735 by 375, 15 twips to the pixel.
        QVERIFY(pointAt(clockWindow()->onScreen.topLeft() + QPoint((10515 + 735 / 2) / 15, (6495 + 375 / 2) / 15)));
        QVERIFY(xdotool({u"click"_s, u"1"_s}));
    } else {
        const QString id = QString::number(clockWindow()->id);
        QVERIFY(xdotool({u"windowfocus"_s, u"--sync"_s, id}));
        QVERIFY(xdotool({u"key"_s, u"--clearmodifiers"_s, key}));
    }
    QVERIFY(clock.ends());
}

// velmora --tray with a panel there: the symbol, and no window until it is clicked.
void TestPanel::trayStartsHidden()
{
    Clock clock;
    clock.start({u"--tray"_s});
    QTRY_VERIFY_WITH_TIMEOUT(panelSymbolWindow(), WaitMs);
    QTest::qWait(2000);
    QVERIFY(!clockShown());
    QVERIFY(clickSymbol(1));
    QTRY_VERIFY_WITH_TIMEOUT(clockShown(), WaitMs);
}

// In this process: the window's hour tooltip, with its countdown, as the
// symbol's tooltip opens; between hours the symbol keeps a text that changes
// only with the hour.
void TestPanel::tooltipIsTheHourTooltip()
{
    ClockWindow window;
    control<QTimer>(window, objectname::timer)->stop();
    Companion companion(window.hours(), window);
    QSystemTrayIcon *symbol = control<QSystemTrayIcon>(companion, objectname::panelSymbol);
    QVERIFY(symbol->isVisible());
    window.refresh(testing::tuesdayAfternoon());
    QCOMPARE(symbol->toolTip(), u"7. Stunde (Jupiter) bis 14:40, danach Mars · Olten"_s);
    window.refresh(testing::tuesdayAfternoon().addSecs(5 * 60));
    QCOMPARE(symbol->toolTip(), u"7. Stunde (Jupiter) bis 14:40, danach Mars · Olten"_s);

    QTRY_VERIFY_WITH_TIMEOUT(inThePanel(symbol->geometry()), WaitMs);
    const QPoint over = symbol->geometry().center();
    QVERIFY(pointAt(over));
    QVERIFY(pointAt(over + QPoint(1, 0)));
    const QString hourTip = control<QLineEdit>(window, objectname::field("PStundeTXT"))->toolTip();
    QCOMPARE(hourTip, u"7. Stunde (Jupiter) bis 14:40 – noch 30 min, danach Mars"_s);
    QTRY_VERIFY_WITH_TIMEOUT(QToolTip::isVisible(), WaitMs);
    QCOMPARE(QToolTip::text(), hourTip);
    QToolTip::hideText();
    QVERIFY(pointAt(QPoint(600, 600)));
}

// The symbol as the panel shows it, pixel for pixel the hour ruler's picture
// drawn at the size the panel gives it.
void TestPanel::symbolIsCrispInThePanel()
{
    ClockWindow window;
    control<QTimer>(window, objectname::timer)->stop();
    Companion companion(window.hours(), window);
    window.refresh(testing::tuesdayAfternoon());  // hour 7, Jupiter
    QSystemTrayIcon *symbol = control<QSystemTrayIcon>(companion, objectname::panelSymbol);
    QTRY_VERIFY_WITH_TIMEOUT(inThePanel(symbol->geometry()), WaitMs);
    QTest::qWait(500);  // painted
    const QRect place = symbol->geometry();
    const int side = std::min(place.width(), place.height());
    QVERIFY2(side >= 16, qPrintable(u"%1 x %2"_s.arg(place.width()).arg(place.height())));

    const QImage shown = QGuiApplication::primaryScreen()
                             ->grabWindow(0, place.x(), place.y(), place.width(), place.height())
                             .toImage()
                             .convertToFormat(QImage::Format_RGB32);
    // The panel's own colour, around the picture, beneath it.
    QImage expected(place.size(), QImage::Format_RGB32);
    expected.fill(shown.pixel(0, 0));
    QPainter painter(&expected);
    painter.drawImage(QPoint((place.width() - side) / 2, (place.height() - side) / 2), hourPicture(u"Jupiter"_s, side));
    painter.end();
    int differ = 0;
    for (int y = 0; y < place.height(); ++y)
        for (int x = 0; x < place.width(); ++x) {
            const QRgb a = shown.pixel(x, y), b = expected.pixel(x, y);
            differ += std::abs(qRed(a) - qRed(b)) > 2 || std::abs(qGreen(a) - qGreen(b)) > 2
                      || std::abs(qBlue(a) - qBlue(b)) > 2;
        }
    QVERIFY2(differ == 0, qPrintable(u"%1 pixels differ at %2 pixels"_s.arg(differ).arg(side)));
}

// With a panel there, the dialog offers the symbol and says what the close box does.
void TestPanel::settingsOfferTheSymbol()
{
    QVERIFY(Companion::panelWhyNot().isEmpty());
    SettingsDialog dialog(CompanionSettings{}, Companion::panelWhyNot(), u"Olten"_s, {});
    QVERIFY(control<QCheckBox>(dialog, objectname::panelSymbolEnabled)->isEnabled());
    QVERIFY(control<QLabel>(dialog, objectname::panelNote)->text().contains(u"Leiste"_s));
}

// At login the clock may start before the panel: asked to start in the
// panel, it shows its window while there is none, then puts its symbol into
// the panel that comes, and goes into it.
void TestPanel::panelAfterTheClock()
{
    // Qt in this process keeps the tray it knew: ask the X server who holds the tray's selection.
    const auto panelThere = [] {
        const xcb_get_selection_owner_cookie_t cookie = xcb_get_selection_owner(display(), atom("_NET_SYSTEM_TRAY_S0"));
        std::unique_ptr<xcb_get_selection_owner_reply_t, decltype(&std::free)> reply(
            xcb_get_selection_owner_reply(display(), cookie, nullptr), &std::free);
        return reply && reply->owner != XCB_WINDOW_NONE;
    };
    QVERIFY(panelThere());
    stopPanel();
    QTRY_VERIFY_WITH_TIMEOUT(!panelThere(), WaitMs);
    Clock clock;
    clock.start({u"--tray"_s});
    QTRY_VERIFY_WITH_TIMEOUT(clockShown(), WaitMs);
    QTest::qWait(1000);
    QVERIFY(!panelSymbolWindow());
    startPanel();
    QTRY_VERIFY_WITH_TIMEOUT(panelSymbolWindow(), WaitMs);
    QTRY_VERIFY_WITH_TIMEOUT(!clockShown(), WaitMs);
    QVERIFY(clickSymbol(1));
    QTRY_VERIFY_WITH_TIMEOUT(clockShown(), WaitMs);
}

int main(int argc, char *argv[])
{
    if (QStandardPaths::findExecutable(u"trayer"_s).isEmpty()) {
        std::fprintf(stderr, "skipped: trayer, the panel host of this test, is not installed (scripts/setup)\n");
        return SkipStatus;
    }
    QApplication app(argc, argv);
    TestPanel test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "tst_panel.moc"
