// The panel symbol over the session bus, as Plasma, GNOME's extension and
// Xfce's plugin show it: the real velmora, with the symbol switched on, on a
// virtual X server and a session bus of the test's own, and a small watcher
// and host (statusnotifierpanel.py, python3-gi) as the panel. The test reads
// the clock's item as the panel's host would: its menu (dbusmenu), its
// picture and tooltip, and activates it. The clock's time comes from
// libfaketime, steered through a file.

#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QDBusVariant>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QTimeZone>

using namespace Qt::StringLiterals;

namespace {

constexpr int WaitMs = 20000;

QDBusConnection bus()
{
    return QDBusConnection::sessionBus();
}

QDBusMessage call(QDBusMessage message)
{
    return bus().call(message, QDBus::Block, 10000);
}

QVariant propertyOf(const QString &service, const QString &path, const QString &interface, const QString &name)
{
    QDBusMessage get = QDBusMessage::createMethodCall(service, path, u"org.freedesktop.DBus.Properties"_s, u"Get"_s);
    get << interface << name;
    const QDBusMessage reply = call(get);
    if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty())
        return {};
    return reply.arguments().at(0).value<QDBusVariant>().variant();
}

// An item as the watcher lists it: the service and the object's path.
struct Item {
    QString service, path;
    QVariant property(const QString &name) const
    {
        return propertyOf(service, path, u"org.kde.StatusNotifierItem"_s, name);
    }
};

QList<Item> registeredItems()
{
    QList<Item> items;
    const QVariant listed = propertyOf(u"org.kde.StatusNotifierWatcher"_s, u"/StatusNotifierWatcher"_s,
                                       u"org.kde.StatusNotifierWatcher"_s, u"RegisteredStatusNotifierItems"_s);
    for (const QString &entry : listed.toStringList()) {
        const qsizetype slash = entry.indexOf(u'/');
        items << Item{entry.left(slash), entry.mid(slash)};
    }
    return items;
}

// The largest of the item's pictures (IconPixmap, a(iiay)), as its bytes.
QByteArray largestPicture(const Item &item)
{
    const QDBusArgument pixmaps = item.property(u"IconPixmap"_s).value<QDBusArgument>();
    QByteArray largest;
    int largestWidth = 0;
    pixmaps.beginArray();
    while (!pixmaps.atEnd()) {
        int width = 0, height = 0;
        QByteArray bytes;
        pixmaps.beginStructure();
        pixmaps >> width >> height >> bytes;
        pixmaps.endStructure();
        if (width > largestWidth && bytes.size() == qsizetype(width) * height * 4) {
            largestWidth = width;
            largest = bytes;
        }
    }
    pixmaps.endArray();
    return largest;
}

// The title of the item's tooltip (ToolTip, (sa(iiay)ss)).
QString tooltipTitle(const Item &item)
{
    const QDBusArgument tip = item.property(u"ToolTip"_s).value<QDBusArgument>();
    QString icon, title, text;
    tip.beginStructure();
    tip >> icon;
    tip.beginArray();
    while (!tip.atEnd()) {
        int width = 0, height = 0;
        QByteArray bytes;
        tip.beginStructure();
        tip >> width >> height >> bytes;
        tip.endStructure();
    }
    tip.endArray();
    tip >> title >> text;
    tip.endStructure();
    return title;
}

// The labels of a dbusmenu layout's entries, depth first; a separator as "-".
void collectLabels(const QDBusArgument &layout, QStringList &labels, bool isRoot)
{
    int id = 0;
    QVariantMap properties;
    layout.beginStructure();
    layout >> id >> properties;
    if (!isRoot) {
        if (properties.value(u"type"_s).toString() == u"separator"_s)
            labels << u"-"_s;
        else if (properties.value(u"visible"_s, true).toBool())
            labels << properties.value(u"label"_s).toString();
    }
    layout.beginArray();
    while (!layout.atEnd()) {
        QDBusVariant child;
        layout >> child;
        collectLabels(child.variant().value<QDBusArgument>(), labels, false);
    }
    layout.endArray();
    layout.endStructure();
}

QStringList menuLabels(const Item &item)
{
    const QString menuPath = item.property(u"Menu"_s).value<QDBusObjectPath>().path();
    if (menuPath.isEmpty())
        return {};
    QDBusMessage getLayout = QDBusMessage::createMethodCall(item.service, menuPath, u"com.canonical.dbusmenu"_s,
                                                            u"GetLayout"_s);
    getLayout << 0 << -1 << QStringList();
    const QDBusMessage reply = call(getLayout);
    if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().size() < 2)
        return {};
    QStringList labels;
    collectLabels(reply.arguments().at(1).value<QDBusArgument>(), labels, true);
    return labels;
}

bool activate(const Item &item)
{
    QDBusMessage message = QDBusMessage::createMethodCall(item.service, item.path, u"org.kde.StatusNotifierItem"_s,
                                                          u"Activate"_s);
    message << 0 << 0;
    return call(message).type() == QDBusMessage::ReplyMessage;
}

class Session {
public:
    Session()
    {
        QVERIFY(m_home.isValid());
        QDir(m_home.path()).mkpath(u"config/planeten.example"_s);
        QDir(m_home.path()).mkpath(u"runtime"_s);
        QFile::setPermissions(m_home.filePath(u"runtime"_s), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        QFile settings(m_home.filePath(u"config/planeten.example/velmora.conf"_s));
        QVERIFY(settings.open(QIODevice::WriteOnly));
        settings.write("[panel]\nsymbol=true\n");
    }
    ~Session()
    {
        for (QProcess *process : {&m_clock, &m_panel}) {
            if (process->state() != QProcess::NotRunning) {
                process->terminate();
                if (!process->waitForFinished(5000))
                    process->kill();
                process->waitForFinished(2000);
            }
        }
    }

    // The clock's wall time from now on, in Olten's zone.
    void setTime(const QDateTime &wall)
    {
        const qint64 offset = QDateTime::currentDateTimeUtc().secsTo(wall);
        QFile file(m_home.filePath(u"faketime"_s));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write((offset < 0 ? QByteArray::number(offset) : '+' + QByteArray::number(offset)) + '\n');
    }

    void startPanel()
    {
        m_panel.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        m_panel.start(QString::fromUtf8(SYSTEM_PYTHON3), {QString::fromUtf8(STATUS_NOTIFIER_PANEL)});
        QVERIFY(m_panel.waitForStarted());
        QTRY_VERIFY_WITH_TIMEOUT(bus().interface()->isServiceRegistered(u"org.kde.StatusNotifierWatcher"_s), WaitMs);
    }

    void startClock(const QStringList &arguments = {})
    {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(u"XDG_CONFIG_HOME"_s, m_home.filePath(u"config"_s));
        env.insert(u"XDG_RUNTIME_DIR"_s, m_home.filePath(u"runtime"_s));
        env.insert(u"TZ"_s, u"Europe/Zurich"_s);
        env.insert(u"QT_QPA_PLATFORM"_s, u"xcb"_s);
        env.insert(u"LD_PRELOAD"_s, QString::fromUtf8(LIBFAKETIME));
        env.insert(u"FAKETIME_TIMESTAMP_FILE"_s, m_home.filePath(u"faketime"_s));
        env.insert(u"FAKETIME_CACHE_DURATION"_s, u"1"_s);
        env.insert(u"FAKETIME_DONT_FAKE_MONOTONIC"_s, u"1"_s);
        env.insert(u"ASAN_OPTIONS"_s, env.value(u"ASAN_OPTIONS"_s) + u":verify_asan_link_order=0"_s);
        m_clock.setProcessEnvironment(env);
        m_clock.setProcessChannelMode(QProcess::ForwardedChannels);
        m_clock.start(QString::fromUtf8(VELMORA), arguments);
        QVERIFY(m_clock.waitForStarted());
        QTRY_VERIFY_WITH_TIMEOUT(bus().interface()->isServiceRegistered(u"example.planeten.velmora"_s), WaitMs);
    }

    QProcess &clock() { return m_clock; }

private:
    QTemporaryDir m_home;
    QProcess m_clock, m_panel;
};

QDateTime olten(int hour, int minute, int second)
{
    return QDateTime(QDate(2026, 5, 12), QTime(hour, minute, second), QTimeZone("Europe/Zurich"));
}

// Whether the clock's window is on the screen, as xdotool finds it.
bool clockShown()
{
    QProcess search;
    search.start(u"xdotool"_s, {u"search"_s, u"--onlyvisible"_s, u"--name"_s, u"VELMORA"_s});
    search.waitForFinished(5000);
    return !search.readAllStandardOutput().trimmed().isEmpty();
}

}  // namespace

class TestStatusNotifier : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void itemWithMenuPictureAndActivation();
    void panelAfterTheClockGetsTheItem();
};

void TestStatusNotifier::initTestCase()
{
    QVERIFY2(bus().isConnected(), "run under dbus-run-session");
    if (QStandardPaths::findExecutable(u"xdotool"_s).isEmpty())
        QSKIP("xdotool is not installed (scripts/setup installs it)");
    QProcess gi;
    gi.start(QString::fromUtf8(SYSTEM_PYTHON3), {u"-c"_s, u"from gi.repository import Gio"_s});
    if (!gi.waitForFinished(20000) || gi.exitCode() != 0)
        QSKIP("python3-gi is not installed (scripts/setup installs it)");
}

// The panel is there first: the clock registers its item, whose menu holds
// the entries, whose activation shows and hides the window, and whose
// picture and tooltip change as an hour begins.
void TestStatusNotifier::itemWithMenuPictureAndActivation()
{
    Session session;
    session.setTime(olten(14, 39, 50));  // hour 7, Jupiter; hour 8, Mars, at 14:40
    session.startPanel();
    session.startClock();
    QTRY_COMPARE_WITH_TIMEOUT(registeredItems().size(), 1, WaitMs);
    const Item item = registeredItems().at(0);

    QStringList labels = menuLabels(item);
    labels.replaceInStrings(u"_"_s, QString());
    QCOMPARE(labels,
             (QStringList{u"Uhr zeigen"_s, u"Tagesübersicht"_s, u"Ort …"_s, u"Einstellungen …"_s, u"-"_s, u"Ende"_s}));

    QTRY_VERIFY_WITH_TIMEOUT(clockShown(), WaitMs);
    QVERIFY(activate(item));
    QTRY_VERIFY_WITH_TIMEOUT(!clockShown(), WaitMs);
    QVERIFY(activate(item));
    QTRY_VERIFY_WITH_TIMEOUT(clockShown(), WaitMs);

    QTRY_VERIFY_WITH_TIMEOUT(tooltipTitle(item).startsWith(u"7. Stunde (Jupiter)"_s), WaitMs);
    const QByteArray jupiter = largestPicture(item);
    QVERIFY(!jupiter.isEmpty());
    QTRY_VERIFY_WITH_TIMEOUT(tooltipTitle(item).startsWith(u"8. Stunde (Mars)"_s), WaitMs);
    const QByteArray mars = largestPicture(item);
    QVERIFY(!mars.isEmpty());
    QVERIFY(mars != jupiter);
    QCOMPARE(session.clock().state(), QProcess::Running);
}

// At login the clock may start before the panel: asked to start in the
// panel, it shows its window while there is none, then registers its item
// with the watcher that comes, and goes into it.
void TestStatusNotifier::panelAfterTheClockGetsTheItem()
{
    Session session;
    session.setTime(olten(14, 30, 0));
    session.startClock({u"--tray"_s});
    QTRY_VERIFY_WITH_TIMEOUT(clockShown(), WaitMs);
    QTest::qWait(1000);
    session.startPanel();
    QTRY_COMPARE_WITH_TIMEOUT(registeredItems().size(), 1, WaitMs);
    QTRY_VERIFY_WITH_TIMEOUT(!clockShown(), WaitMs);
    const Item item = registeredItems().at(0);
    QVERIFY(activate(item));
    QTRY_VERIFY_WITH_TIMEOUT(clockShown(), WaitMs);
    QCOMPARE(session.clock().state(), QProcess::Running);
}

QTEST_GUILESS_MAIN(TestStatusNotifier)
#include "tst_statusnotifier.moc"
