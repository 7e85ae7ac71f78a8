// What a second start hands the running clock from its launcher, with the
// real program on a virtual X server and a session bus of the test's own.
// An X client of the test's (LaunchWatcher) stands in for the launcher and
// the window manager: it reads the startup notification messages on the
// root window, and takes the requests to activate a window that a window
// manager would get.

#include "launchfeedback.h"
#include "sessionpresence.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <cstdlib>
#include <cstring>
#include <memory>

#include <xcb/xcb.h>

using namespace Qt::StringLiterals;
using velmora::Activation;

Q_DECLARE_METATYPE(velmora::Activation)

namespace {

template <typename T>
using XcbReply = std::unique_ptr<T, decltype(&std::free)>;

class LaunchWatcher {
public:
    LaunchWatcher() : m_connection(xcb_connect(nullptr, nullptr))
    {
        if (xcb_connection_has_error(m_connection))
            return;
        m_root = xcb_setup_roots_iterator(xcb_get_setup(m_connection)).data->root;
        m_begin = atom("_NET_STARTUP_INFO_BEGIN");
        m_more = atom("_NET_STARTUP_INFO");
        m_activeWindow = atom("_NET_ACTIVE_WINDOW");
        listen(XCB_EVENT_MASK_PROPERTY_CHANGE);
    }
    ~LaunchWatcher() { xcb_disconnect(m_connection); }

    bool connected() const { return !xcb_connection_has_error(m_connection); }

    // Takes the requests that only a window manager gets. Without one, a
    // window shown from now on would wait for it: show them first.
    bool actAsWindowManager() { return listen(XCB_EVENT_MASK_PROPERTY_CHANGE | XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT); }

    // The startup notification messages so far, each whole.
    QStringList messages()
    {
        read();
        return m_messages;
    }
    // The times of the requests to activate a window so far.
    QList<quint32> activations()
    {
        read();
        return m_activations;
    }
    xcb_connection_t *connection() const { return m_connection; }
    xcb_atom_t atom(const char *name) const
    {
        const XcbReply<xcb_intern_atom_reply_t> reply(
            xcb_intern_atom_reply(m_connection, xcb_intern_atom(m_connection, false, uint16_t(std::strlen(name)), name),
                                  nullptr),
            &std::free);
        return reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
    }

private:
    bool listen(std::uint32_t mask)
    {
        const XcbReply<xcb_generic_error_t> error(
            xcb_request_check(m_connection,
                              xcb_change_window_attributes_checked(m_connection, m_root, XCB_CW_EVENT_MASK, &mask)),
            &std::free);
        return !error;
    }

    void read()
    {
        while (xcb_generic_event_t *raw = xcb_poll_for_event(m_connection)) {
            const XcbReply<xcb_generic_event_t> event(raw, &std::free);
            if ((event->response_type & 0x7f) == XCB_MAP_REQUEST) {
                xcb_map_window(m_connection, reinterpret_cast<xcb_map_request_event_t *>(raw)->window);
                xcb_flush(m_connection);
            }
            if ((event->response_type & 0x7f) != XCB_CLIENT_MESSAGE)
                continue;
            const auto *message = reinterpret_cast<const xcb_client_message_event_t *>(raw);
            if (message->type == m_activeWindow && message->format == 32) {
                m_activations << message->data.data32[1];
                continue;
            }
            if (message->format != 8 || (message->type != m_begin && message->type != m_more))
                continue;
            QByteArray &pending = m_pending[message->window];
            if (message->type == m_begin)
                pending.clear();
            const char *bytes = reinterpret_cast<const char *>(message->data.data8);
            const qsizetype length = qsizetype(strnlen(bytes, 20));
            pending.append(bytes, length);
            if (length < 20)
                m_messages << QString::fromUtf8(std::exchange(pending, QByteArray()));
        }
    }

    xcb_connection_t *m_connection;
    xcb_window_t m_root = XCB_WINDOW_NONE;
    xcb_atom_t m_begin = XCB_ATOM_NONE, m_more = XCB_ATOM_NONE, m_activeWindow = XCB_ATOM_NONE;
    QHash<xcb_window_t, QByteArray> m_pending;
    QStringList m_messages;
    QList<quint32> m_activations;
};

// The real program, as a second start with this environment added.
QProcessEnvironment startEnvironment(const QTemporaryDir &home, const QStringList &extra)
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(u"XDG_CONFIG_HOME"_s, home.filePath(u"config"_s));
    env.insert(u"XDG_RUNTIME_DIR"_s, home.filePath(u"runtime"_s));
    env.insert(u"QT_QPA_PLATFORM"_s, u"xcb"_s);
    env.remove(u"DESKTOP_STARTUP_ID"_s);
    env.remove(u"XDG_ACTIVATION_TOKEN"_s);
    for (const QString &variable : extra)
        env.insert(variable.section(u'=', 0, 0), variable.section(u'=', 1));
    return env;
}

bool runSecondStart(const QTemporaryDir &home, const QStringList &extra, QByteArray *said)
{
    QProcess second;
    second.setProcessEnvironment(startEnvironment(home, extra));
    second.start(QString::fromUtf8(VELMORA), QStringList());
    const bool ended = second.waitForFinished(20000);
    *said = second.readAllStandardError();
    return ended && second.exitStatus() == QProcess::NormalExit && second.exitCode() == 0;
}

}  // namespace

class TestLaunchFeedback : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();
    void removeMessage_data();
    void removeMessage();
    void launchTime_data();
    void launchTime();
    void secondStartHandsOverItsLaunch_data();
    void secondStartHandsOverItsLaunch();
    void runningClockRaisesWithTheLaunchTime();

private:
    QTemporaryDir m_home;
};

void TestLaunchFeedback::initTestCase()
{
    QVERIFY2(QDBusConnection::sessionBus().isConnected(), "run under dbus-run-session");
    QCOMPARE(QGuiApplication::platformName(), u"xcb"_s);
    QVERIFY(m_home.isValid());
    QVERIFY(QDir(m_home.path()).mkpath(u"runtime"_s));
    QVERIFY(
        QFile::setPermissions(m_home.filePath(u"runtime"_s), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
}

// The name stays with this process's connection when a presence ends; the
// next test's clock takes it afresh.
void TestLaunchFeedback::cleanup()
{
    QDBusConnection::sessionBus().interface()->unregisterService(QString::fromLatin1(velmora::BusName));
}

void TestLaunchFeedback::removeMessage_data()
{
    QTest::addColumn<QString>("id");
    QTest::addColumn<QString>("message");
    QTest::newRow("a launcher's id") << "gtk-launch-4242-host-velmora-0_TIME1234"
                                     << "remove: ID=\"gtk-launch-4242-host-velmora-0_TIME1234\"";
    QTest::newRow("blank, quote and backslash") << "a b\"c\\d"
                                                << "remove: ID=\"a b\\\"c\\\\d\"";
}

void TestLaunchFeedback::removeMessage()
{
    QFETCH(QString, id);
    QFETCH(QString, message);
    QCOMPARE(QString::fromStdString(velmora::startupRemoveMessage(id.toStdString())), message);
}

void TestLaunchFeedback::launchTime_data()
{
    QTest::addColumn<QString>("id");
    QTest::addColumn<qint64>("time");  // -1: none
    QTest::newRow("at the end") << "velmora-17-host_TIME1234" << qint64(1234);
    QTest::newRow("the last of two") << "a_TIME9_TIME77" << qint64(77);
    QTest::newRow("none") << "velmora-17-host" << qint64(-1);
    QTest::newRow("not a number") << "velmora_TIMEx1" << qint64(-1);
    QTest::newRow("empty number") << "velmora_TIME" << qint64(-1);
    QTest::newRow("too large") << "velmora_TIME99999999999" << qint64(-1);
}

void TestLaunchFeedback::launchTime()
{
    QFETCH(QString, id);
    QFETCH(qint64, time);
    const std::optional<std::uint32_t> read = velmora::startupTimeOf(id.toStdString());
    QCOMPARE(read ? qint64(*read) : qint64(-1), time);
}

void TestLaunchFeedback::secondStartHandsOverItsLaunch_data()
{
    QTest::addColumn<QStringList>("environment");
    QTest::addColumn<Activation>("handedOver");
    QTest::addColumn<QStringList>("messages");
    QTest::newRow("from an X11 launcher")
        << QStringList{u"DESKTOP_STARTUP_ID=gtk-launch-4242-host-velmora-0_TIME1234"_s}
        << Activation{.token = {}, .startupId = u"gtk-launch-4242-host-velmora-0_TIME1234"_s}
        << QStringList{u"remove: ID=\"gtk-launch-4242-host-velmora-0_TIME1234\""_s};
    QTest::newRow("from a Wayland launcher")
        << QStringList{u"XDG_ACTIVATION_TOKEN=token-of-the-launch"_s}
        << Activation{.token = u"token-of-the-launch"_s, .startupId = {}} << QStringList();
    QTest::newRow("from a terminal") << QStringList() << Activation{} << QStringList();
}

// This process is the running clock; the real program, started again, hands
// over what its launcher gave it and ends the launcher's startup sequence.
void TestLaunchFeedback::secondStartHandsOverItsLaunch()
{
    QFETCH(QStringList, environment);
    QFETCH(Activation, handedOver);
    QFETCH(QStringList, messages);
    LaunchWatcher watcher;
    QVERIFY(watcher.connected());
    velmora::SessionPresence presence;
    QCOMPARE(presence.claim(), velmora::SessionPresence::Outcome::First);
    QList<Activation> heard;
    connect(&presence, &velmora::SessionPresence::activated, this,
            [&heard](const Activation &activation) { heard << activation; });
    QTest::qWait(50);  // Qt reads calls of a new connection once this thread's event loop has run

    QByteArray said;
    QVERIFY2(runSecondStart(m_home, environment, &said), said.constData());
    QCOMPARE(said, QByteArray());
    QTRY_COMPARE(heard.size(), 1);
    QCOMPARE(heard.at(0).token, handedOver.token);
    QCOMPARE(heard.at(0).startupId, handedOver.startupId);
    QTest::qWait(200);
    QCOMPARE(watcher.messages(), messages);
}

// The real clock runs; a second start from an X11 launcher makes it ask
// the window manager to activate its window at the time of the launch.
void TestLaunchFeedback::runningClockRaisesWithTheLaunchTime()
{
    const QString xdotool = QStandardPaths::findExecutable(u"xdotool"_s);
    if (xdotool.isEmpty())
        QSKIP("xdotool missing (scripts/setup installs it)");
    LaunchWatcher watcher;
    QVERIFY(watcher.connected());
    QProcess first;
    first.setProcessEnvironment(startEnvironment(m_home, {}));
    first.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    first.start(QString::fromUtf8(VELMORA), QStringList());
    QVERIFY(first.waitForStarted());
    const auto shownClock = [&xdotool] {
        QProcess search;
        search.start(xdotool, {u"search"_s, u"--onlyvisible"_s, u"--name"_s, u"VELMORA"_s});
        search.waitForFinished(5000);
        return QString::fromUtf8(search.readAllStandardOutput()).section(u'\n', 0, 0).trimmed();
    };
    QTRY_VERIFY_WITH_TIMEOUT(!shownClock().isEmpty(), 20000);
    QTRY_VERIFY_WITH_TIMEOUT(
        QDBusConnection::sessionBus().interface()->isServiceRegistered(QString::fromLatin1(velmora::BusName)), 20000);
    QVERIFY2(watcher.actAsWindowManager(), "another window manager runs on this display");

    QByteArray said;
    QVERIFY2(runSecondStart(m_home, {u"DESKTOP_STARTUP_ID=menu-7-host-velmora_TIME4242"_s}, &said), said.constData());
    QTRY_COMPARE(watcher.activations(), QList<quint32>{4242u});
    QCOMPARE(watcher.messages(), QStringList{u"remove: ID=\"menu-7-host-velmora_TIME4242\""_s});

    // The window carries the launch's id, by which a window manager ties it to the launch.
    const xcb_window_t window = xcb_window_t(shownClock().toULong());
    const XcbReply<xcb_get_property_reply_t> property(
        xcb_get_property_reply(watcher.connection(),
                               xcb_get_property(watcher.connection(), false, window, watcher.atom("_NET_STARTUP_ID"),
                                                XCB_ATOM_ANY, 0, 256),
                               nullptr),
        &std::free);
    QVERIFY(property);
    QCOMPARE(QByteArray(static_cast<const char *>(xcb_get_property_value(property.get())),
                        xcb_get_property_value_length(property.get())),
             QByteArray("menu-7-host-velmora_TIME4242"));

    first.terminate();
    QVERIFY(first.waitForFinished(10000));
}

QTEST_MAIN(TestLaunchFeedback)
#include "tst_launchfeedback.moc"
