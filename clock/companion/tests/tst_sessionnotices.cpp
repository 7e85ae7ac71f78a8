// The real velmora on the session bus of this test (dbus-run-session), under
// a virtual X server, with a stand-in notification service (python3-dbusmock's
// notification template) that records each call. The clock's time comes from
// libfaketime, steered through a file: the test moves it just before an hour
// boundary and lets the clock cross it by itself. The last tests run against
// real notification servers, dunst and xfce4-notifyd, on the same bus and
// display, each where it is installed.

#include "hourpicture.h"

#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusPendingCall>
#include <QDBusReply>
#include <QDBusVariant>
#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QTimeZone>

#include <memory>

using namespace Qt::StringLiterals;

namespace {

const QTimeZone Zurich("Europe/Zurich");

// One recorded call of Notify, its arguments as sent.
struct Notice {
    QString appName;
    uint replacesId = 0;
    QString appIcon;
    QString summary;
    QString body;
    QVariantMap hints;
    int expireMs = 0;
    QImage image;  // from the image-data hint
};

QImage imageOf(const QVariant &hint)
{
    const QDBusArgument argument = hint.value<QDBusArgument>();
    int width = 0, height = 0, rowstride = 0, bitsPerSample = 0, channels = 0;
    bool alpha = false;
    QByteArray bytes;
    argument.beginStructure();
    argument >> width >> height >> rowstride >> alpha >> bitsPerSample >> channels >> bytes;
    argument.endStructure();
    if (!alpha || bitsPerSample != 8 || channels != 4 || bytes.size() < qsizetype(rowstride) * height)
        return {};
    return QImage(reinterpret_cast<const uchar *>(bytes.constData()), width, height, rowstride, QImage::Format_RGBA8888)
        .copy();
}

class Session {
public:
    Session()
    {
        QVERIFY(m_home.isValid());
        QDir(m_home.path()).mkpath(u"config/planeten.example"_s);
        QDir(m_home.path()).mkpath(u"runtime"_s);
        QFile::setPermissions(m_home.filePath(u"runtime"_s), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }
    ~Session()
    {
        for (QProcess *process : {m_clock.get(), m_second.get(), m_service.get(), m_monitor.get()}) {
            if (process && process->state() != QProcess::NotRunning) {
                process->terminate();
                if (!process->waitForFinished(3000))
                    process->kill();
                process->waitForFinished(1000);
            }
        }
    }

    void writeSettings(const QByteArray &ini)
    {
        QFile file(m_home.filePath(u"config/planeten.example/velmora.conf"_s));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(ini);
    }

    // The clock's wall time from now on, in Olten's zone.
    void setTime(const QDateTime &wall)
    {
        const qint64 offset = QDateTime::currentDateTimeUtc().secsTo(wall);
        QFile file(m_home.filePath(u"faketime"_s));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write((offset < 0 ? QByteArray::number(offset) : '+' + QByteArray::number(offset)) + '\n');
    }

    QProcessEnvironment environment() const
    {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(u"XDG_CONFIG_HOME"_s, m_home.filePath(u"config"_s));
        env.insert(u"XDG_RUNTIME_DIR"_s, m_home.filePath(u"runtime"_s));
        env.insert(u"TZ"_s, u"Europe/Zurich"_s);
        env.insert(u"LANG"_s, u"de_CH.UTF-8"_s);
        env.insert(u"QT_QPA_PLATFORM"_s, u"xcb"_s);
        env.insert(u"LD_PRELOAD"_s, QString::fromUtf8(LIBFAKETIME));
        env.insert(u"FAKETIME_TIMESTAMP_FILE"_s, m_home.filePath(u"faketime"_s));
        env.insert(u"FAKETIME_CACHE_DURATION"_s, u"1"_s);
        env.insert(u"FAKETIME_DONT_FAKE_MONOTONIC"_s, u"1"_s);
        env.insert(u"ASAN_OPTIONS"_s, env.value(u"ASAN_OPTIONS"_s) + u":verify_asan_link_order=0"_s);
        return env;
    }

    void startService()
    {
        m_service = std::make_unique<QProcess>();
        // Its log goes to a file: written to a pipe, a notice's picture would
        // fill it and stop the service until the test reads it.
        m_service->setStandardOutputFile(QProcess::nullDevice());
        m_service->setProcessChannelMode(QProcess::ForwardedErrorChannel);
        m_service->start(QString::fromUtf8(SYSTEM_PYTHON3),
                         {u"-m"_s, u"dbusmock"_s, u"--template"_s, u"notification_daemon"_s, u"-l"_s,
                          m_home.filePath(u"service.log"_s)});
        QVERIFY(m_service->waitForStarted());
        QTRY_VERIFY_WITH_TIMEOUT(bus().interface()->isServiceRegistered(u"org.freedesktop.Notifications"_s), 15000);
    }

    // dunst, a real notification server that reads the body as markup, on
    // this bus and display; its warnings go to dunst.log. Empty where it is
    // missing.
    bool startDunst()
    {
        const QString dunst = QStandardPaths::findExecutable(u"dunst"_s);
        if (dunst.isEmpty())
            return false;
        QFile config(m_home.filePath(u"dunstrc"_s));
        if (!config.open(QIODevice::WriteOnly))
            return false;
        // Bold summary over the body, as most desktops show a notice; no idle
        // pause, which would hold notices on a display nobody uses.
        config.write("[global]\n    markup = full\n    format = \"<b>%s</b>\\n%b\"\n    idle_threshold = 0\n"
                     "    history_length = 50\n");
        config.close();
        m_service = std::make_unique<QProcess>();
        m_service->setStandardOutputFile(m_home.filePath(u"dunst.log"_s));
        m_service->setStandardErrorFile(m_home.filePath(u"dunst.log"_s), QIODevice::Append);
        m_service->start(dunst, {u"-config"_s, config.fileName()});
        if (!m_service->waitForStarted())
            return false;
        QElapsedTimer waited;
        waited.start();
        while (!bus().interface()->isServiceRegistered(u"org.freedesktop.Notifications"_s) && waited.elapsed() < 15000)
            QTest::qWait(100);
        return bus().interface()->isServiceRegistered(u"org.freedesktop.Notifications"_s);
    }

    // xfce4-notifyd, Xfce's notification server, on this bus and display.
    // False where it is missing.
    bool startXfceNotifyd()
    {
        const QString notifyd = u"/usr/lib/%1/xfce4/notifyd/xfce4-notifyd"_s.arg(QString::fromUtf8(MULTIARCH));
        if (!QFile::exists(notifyd))
            return false;
        m_service = std::make_unique<QProcess>();
        m_service->setStandardOutputFile(m_home.filePath(u"notifyd.log"_s));
        m_service->setStandardErrorFile(m_home.filePath(u"notifyd.log"_s), QIODevice::Append);
        m_service->start(notifyd, QStringList());
        if (!m_service->waitForStarted())
            return false;
        QElapsedTimer waited;
        waited.start();
        while (!bus().interface()->isServiceRegistered(u"org.freedesktop.Notifications"_s) && waited.elapsed() < 15000)
            QTest::qWait(100);
        return bus().interface()->isServiceRegistered(u"org.freedesktop.Notifications"_s);
    }

    // Every NotificationClosed on the bus, also those a server sends to the
    // notice's sender alone (dunst does), as dbus-monitor sees them.
    void watchClosings()
    {
        m_monitor = std::make_unique<QProcess>();
        m_monitor->start(u"dbus-monitor"_s,
                         {u"--session"_s, u"--monitor"_s, u"type='signal',member='NotificationClosed'"_s});
        QVERIFY(m_monitor->waitForStarted());
        QTest::qWait(500);  // until it listens
    }
    // The reasons of the closings seen so far (1: expired), from watchClosings().
    QList<uint> closings()
    {
        m_monitorText += QString::fromUtf8(m_monitor->readAllStandardOutput());
        QList<uint> reasons;
        const QStringList lines = m_monitorText.split(u'\n');
        for (qsizetype i = 0; i + 2 < lines.size(); ++i)
            if (lines[i].contains(u"member=NotificationClosed"_s))
                reasons << lines[i + 2].trimmed().section(u' ', 1).toUInt();
        return reasons;
    }

    QByteArray dunstLog() const
    {
        QFile log(m_home.filePath(u"dunst.log"_s));
        return log.open(QIODevice::ReadOnly) ? log.readAll() : QByteArray();
    }

    // dunstctl's answer, run on this bus.
    static QByteArray dunstctl(const QStringList &arguments)
    {
        QProcess control;
        control.start(u"dunstctl"_s, arguments);
        control.waitForFinished(10000);
        return control.readAllStandardOutput().trimmed();
    }

    // The notices dunst has closed (expired, dismissed), newest first, each
    // field as its plain value: "summary", "body", "message" (the text dunst
    // renders as markup), "timeout" (µs).
    static QList<QVariantMap> dunstHistory()
    {
        const QJsonObject history = QJsonDocument::fromJson(dunstctl({u"history"_s})).object();
        QList<QVariantMap> closed;
        for (const QJsonValue &entry : history.value(u"data"_s).toArray().at(0).toArray()) {
            QVariantMap fields;
            const QJsonObject object = entry.toObject();
            for (auto field = object.begin(); field != object.end(); ++field)
                fields.insert(field.key(), field.value().toObject().value(u"data"_s).toVariant());
            closed << fields;
        }
        return closed;
    }

    // A process of hostileservice.py that owns `name`.
    void startHostile(const QString &name)
    {
        m_service = std::make_unique<QProcess>();
        m_service->setProcessChannelMode(QProcess::ForwardedChannels);
        m_service->start(QString::fromUtf8(SYSTEM_PYTHON3), {QString::fromUtf8(HOSTILE_SERVICE), name});
        QVERIFY(m_service->waitForStarted());
        QTRY_VERIFY_WITH_TIMEOUT(bus().interface()->isServiceRegistered(name), 15000);
    }

    QProcess &startClock(const QStringList &arguments = {})
    {
        m_clock = std::make_unique<QProcess>();
        m_clock->setProcessEnvironment(environment());
        m_clock->start(QString::fromUtf8(VELMORA), arguments);
        return *m_clock;
    }

    // Started, and on the bus under its name.
    void waitForClock()
    {
        QVERIFY(m_clock->waitForStarted());
        QTRY_VERIFY_WITH_TIMEOUT(bus().interface()->isServiceRegistered(u"example.planeten.velmora"_s), 20000);
    }

    QList<Notice> notices()
    {
        // A plain call: QDBusInterface would introspect the service and keep
        // what it learns to the end of the process.
        QDBusMessage call = QDBusMessage::createMethodCall(u"org.freedesktop.Notifications"_s,
                                                           u"/org/freedesktop/Notifications"_s,
                                                           u"org.freedesktop.DBus.Mock"_s, u"GetMethodCalls"_s);
        call << u"Notify"_s;
        const QDBusMessage reply = bus().call(call);
        QList<Notice> notices;
        if (reply.type() != QDBusMessage::ReplyMessage)
            return notices;
        const QDBusArgument calls = reply.arguments().at(0).value<QDBusArgument>();
        calls.beginArray();
        while (!calls.atEnd()) {
            qulonglong time = 0;
            QList<QVariant> args;
            calls.beginStructure();
            calls >> time;
            calls.beginArray();
            while (!calls.atEnd()) {
                QDBusVariant value;
                calls >> value;
                args << value.variant();
            }
            calls.endArray();
            calls.endStructure();
            if (args.size() != 8)
                continue;
            Notice n{.appName = args[0].toString(),
                     .replacesId = args[1].toUInt(),
                     .appIcon = args[2].toString(),
                     .summary = args[3].toString(),
                     .body = args[4].toString(),
                     .hints = qdbus_cast<QVariantMap>(args[6].value<QDBusArgument>()),
                     .expireMs = args[7].toInt(),
                     .image = {}};
            n.image = imageOf(n.hints.value(u"image-data"_s));
            notices << n;
        }
        calls.endArray();
        return notices;
    }

    static QDBusConnection bus() { return QDBusConnection::sessionBus(); }
    QProcess &clock() { return *m_clock; }
    std::unique_ptr<QProcess> &second() { return m_second; }
    std::unique_ptr<QProcess> &monitor() { return m_monitor; }

private:
    QTemporaryDir m_home;
    std::unique_ptr<QProcess> m_service, m_clock, m_second, m_monitor;
    QString m_monitorText;
};

QDateTime olten(int hour, int minute, int second)
{
    return QDateTime(QDate(2026, 5, 12), QTime(hour, minute, second), Zurich);
}

constexpr int NoticeWaitMs = 20000;

}  // namespace

class TestSessionNotices : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void oneNoticePerHour();
    void onlyChosenRulersAndOutsideQuietTime_data();
    void onlyChosenRulersAndOutsideQuietTime();
    void noServiceKeepsTheClockTicking();
    void secondStartHandsOver();
    void hostileAnswersAreSaidInGerman_data();
    void hostileAnswersAreSaidInGerman();
    void answersAgainAfterAFlood();
    void withoutBusEachStartStandsAlone();
    void trayWithoutPanelShowsTheWindow();
    void realServerShowsAndReplaces();
    void realServerReadsThePlaceAsWritten();
    void realServerExpiresAtTheHoursEndAfterAJump_data();
    void realServerExpiresAtTheHoursEndAfterAJump();
};

void TestSessionNotices::initTestCase()
{
    QVERIFY2(Session::bus().isConnected(), "run under dbus-run-session");
    QVERIFY2(QFile::exists(QString::fromUtf8(LIBFAKETIME)), LIBFAKETIME);
}

void TestSessionNotices::oneNoticePerHour()
{
    Session session;
    session.writeSettings("[notices]\nenabled=true\n");
    session.setTime(olten(14, 30, 0));  // hour 7, Jupiter
    session.startService();
    session.startClock();
    session.waitForClock();
    QTest::qWait(1500);
    QVERIFY(session.notices().isEmpty());  // none at start

    // Just before hour 8 (Mars, 14:40 to 15:55), crossed by the clock's own ticks.
    session.setTime(olten(14, 39, 57));
    QTRY_COMPARE_WITH_TIMEOUT(session.notices().size(), 1, NoticeWaitMs);
    const Notice first = session.notices().at(0);
    QCOMPARE(first.appName, u"velmora"_s);
    QCOMPARE(first.replacesId, 0u);
    QCOMPARE(first.appIcon, u"example.planeten.velmora"_s);
    QCOMPARE(first.summary, u"8. Stunde: Mars – Impulsivität"_s);
    QCOMPARE(first.body, u"bis 15:55, danach Sonne · Olten"_s);
    QCOMPARE(first.hints.value(u"desktop-entry"_s).toString(), u"example.planeten.velmora"_s);
    QCOMPARE(first.expireMs, 75 * 60 * 1000);  // read at 14:40, the hour ends at 15:55
    QVERIFY(!first.image.isNull());
    QCOMPARE(first.image,
             velmora::hourPicture(u"Mars"_s, first.image.width()).convertToFormat(QImage::Format_RGBA8888));

    // Ticks inside the hour send nothing on the bus: watch everything the clock sends.
    const QString clockOnBus = Session::bus().interface()->serviceOwner(u"example.planeten.velmora"_s);
    auto &monitor = session.monitor();
    monitor = std::make_unique<QProcess>();
    monitor->start(u"dbus-monitor"_s, {u"--session"_s, u"sender='%1'"_s.arg(clockOnBus)});
    QVERIFY(monitor->waitForStarted());
    QTest::qWait(4000);  // six ticks and more
    monitor->terminate();
    monitor->waitForFinished(3000);
    const QString seen = QString::fromUtf8(monitor->readAllStandardOutput());
    QVERIFY2(!seen.contains(u"sender="_s + clockOnBus), qPrintable(seen));
    QCOMPARE(session.notices().size(), 1);

    // The clock set forward within hour 8 owes nothing; hour 9 (Sonne) then begins.
    session.setTime(olten(15, 54, 57));
    QTRY_COMPARE_WITH_TIMEOUT(session.notices().size(), 2, NoticeWaitMs);
    const Notice second = session.notices().at(1);
    QCOMPARE(second.summary, u"9. Stunde: Sonne – Tapferkeit"_s);
    QCOMPARE(second.body, u"bis 17:10, danach Venus · Olten"_s);
    QVERIFY2(second.replacesId == 1u,
             session.clock().readAllStandardError().constData());  // the id the service gave the first
    QCOMPARE(second.image,
             velmora::hourPicture(u"Sonne"_s, second.image.width()).convertToFormat(QImage::Format_RGBA8888));
    QTest::qWait(2000);
    QCOMPARE(session.notices().size(), 2);
    QCOMPARE(session.clock().state(), QProcess::Running);
}

void TestSessionNotices::onlyChosenRulersAndOutsideQuietTime_data()
{
    QTest::addColumn<QByteArray>("settings");
    QTest::newRow("only the Sun's hours") << QByteArray("[notices]\nenabled=true\nhours=chosen\nrulers=Sonne\n");
    QTest::newRow("quiet from 14:00 to 15:00")
        << QByteArray("[notices]\nenabled=true\nquietFrom=14:00\nquietUntil=15:00\n");
}

// Hour 8 (Mars, 14:40) is left out either way; hour 9 (Sonne, 15:55) is told.
void TestSessionNotices::onlyChosenRulersAndOutsideQuietTime()
{
    QFETCH(QByteArray, settings);
    Session session;
    session.writeSettings(settings);
    session.setTime(olten(14, 39, 50));
    session.startService();
    session.startClock();
    session.waitForClock();
    QTest::qWait(14000);  // past 14:40
    QVERIFY(session.notices().isEmpty());
    session.setTime(olten(15, 54, 57));
    QTRY_COMPARE_WITH_TIMEOUT(session.notices().size(), 1, NoticeWaitMs);
    QCOMPARE(session.notices().at(0).summary, u"9. Stunde: Sonne – Tapferkeit"_s);
}

void TestSessionNotices::noServiceKeepsTheClockTicking()
{
    Session session;
    session.writeSettings("[notices]\nenabled=true\n");
    session.setTime(olten(14, 30, 0));
    QProcess &clock = session.startClock();
    session.waitForClock();
    QTest::qWait(1500);
    session.setTime(olten(14, 39, 57));
    QByteArray said;
    QTRY_VERIFY2_WITH_TIMEOUT((said += clock.readAllStandardError()).contains("Mitteilung nicht gezeigt"),
                              said.constData(), NoticeWaitMs);

    // The service comes; the clock, still ticking, tells it the next hour,
    // and says nothing more on its standard error.
    session.startService();
    session.setTime(olten(15, 54, 57));
    QTRY_COMPARE_WITH_TIMEOUT(session.notices().size(), 1, NoticeWaitMs);
    QCOMPARE(session.notices().at(0).summary, u"9. Stunde: Sonne – Tapferkeit"_s);
    QCOMPARE(clock.state(), QProcess::Running);
    QCOMPARE(clock.readAllStandardError(), QByteArray());
}

void TestSessionNotices::secondStartHandsOver()
{
    Session session;
    session.setTime(olten(14, 30, 0));
    session.startClock();
    session.waitForClock();

    auto &second = session.second();
    second = std::make_unique<QProcess>();
    second->setProcessEnvironment(session.environment());
    second->start(QString::fromUtf8(VELMORA), QStringList());
    QVERIFY(second->waitForFinished(15000));
    QCOMPARE(second->exitStatus(), QProcess::NormalExit);
    QCOMPARE(second->exitCode(), 0);
    QCOMPARE(second->readAllStandardError(), QByteArray());
    QCOMPARE(session.clock().state(), QProcess::Running);
}

void TestSessionNotices::hostileAnswersAreSaidInGerman_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("sentence");
    QTest::newRow("the clock's name") << u"example.planeten.velmora"_s
                                      << QByteArray(
                                             "velmora: die laufende Uhr antwortet nicht: der Dienst meldet einen "
                                             "Fehler (org.example.Error.Kaputt); diese startet für sich.\n");
    QTest::newRow("the notification service")
        << u"org.freedesktop.Notifications"_s
        << QByteArray("velmora: Mitteilung nicht gezeigt: der Dienst meldet einen Fehler (org.example.Error.Kaputt). "
                      "Die Uhr läuft weiter; weitere Fehler werden nicht gemeldet.\n");
}

// A process that owns the clock's name or the notification service's
// answers with an error whose text would clear the terminal, in libdbus's
// English words: the clock says in German what failed, names the error,
// and never prints its text.
void TestSessionNotices::hostileAnswersAreSaidInGerman()
{
    QFETCH(QString, name);
    QFETCH(QByteArray, sentence);
    Session session;
    session.writeSettings("[notices]\nenabled=true\n");
    session.setTime(olten(14, 39, 57));  // a notice is due in three seconds
    session.startHostile(name);
    QProcess &clock = session.startClock();
    QVERIFY(clock.waitForStarted());
    QByteArray said;
    QTRY_VERIFY2_WITH_TIMEOUT((said += clock.readAllStandardError()).contains(sentence), said.constData(),
                              NoticeWaitMs);
    QVERIFY2(!said.contains('\x1b') && !said.contains('\x07'), said.constData());
    QVERIFY2(!said.contains("Did not receive"), said.constData());
    QCOMPARE(clock.state(), QProcess::Running);
}

// Senders that pour calls on the clock's name faster than it reads them:
// when they stop, the clock answers on the bus again, a second start hands
// over to it, and what the flood left is given back.
void TestSessionNotices::answersAgainAfterAFlood()
{
    Session session;
    session.setTime(olten(14, 30, 0));
    QProcess &clock = session.startClock();
    session.waitForClock();
    const auto residentKilobytes = [&clock] {
        QFile status(u"/proc/%1/status"_s.arg(clock.processId()));
        if (!status.open(QIODevice::ReadOnly))
            return -1;
        for (const QByteArray &line : status.readAll().split('\n'))
            if (line.startsWith("VmRSS:"))
                return line.mid(6).trimmed().split(' ').value(0).toInt();
        return -1;
    };
    const int before = residentKilobytes();

    // Twelve senders of 15,000 calls of a kilobyte each.
    std::vector<std::unique_ptr<QProcess>> senders;
    for (int i = 0; i < 12; ++i) {
        auto &sender = senders.emplace_back(std::make_unique<QProcess>());
        sender->setProcessChannelMode(QProcess::ForwardedChannels);
        sender->start(QString::fromUtf8(SYSTEM_PYTHON3), {QString::fromUtf8(BUS_FLOOD), u"15000"_s});
    }
    for (auto &sender : senders) {
        QVERIFY(sender->waitForFinished(120000));
        QCOMPARE(sender->exitCode(), 0);
    }

    // Asked as any peer asks: the bus's own Ping of the clock's name. Not a
    // blocking call: Qt's does not always keep to its timeout when the peer is deaf.
    const auto answers = [] {
        const QDBusMessage ping = QDBusMessage::createMethodCall(u"example.planeten.velmora"_s, u"/"_s,
                                                                 u"org.freedesktop.DBus.Peer"_s, u"Ping"_s);
        const QDBusPendingCall pending = Session::bus().asyncCall(ping, 2000);
        QElapsedTimer waited;
        waited.start();
        while (!pending.isFinished() && waited.elapsed() < 3000)
            QTest::qWait(20);
        return pending.isFinished() && !pending.isError();
    };
    QTRY_VERIFY_WITH_TIMEOUT(answers(), 30000);

    auto &second = session.second();
    second = std::make_unique<QProcess>();
    second->setProcessEnvironment(session.environment());
    second->start(QString::fromUtf8(VELMORA), QStringList());
    QVERIFY(second->waitForFinished(15000));
    QCOMPARE(second->exitCode(), 0);
    QCOMPARE(second->readAllStandardError(), QByteArray());

    QCOMPARE(clock.state(), QProcess::Running);
    const QByteArray said = clock.readAllStandardError();
    QVERIFY2(!said.contains("QSocketNotifier"), said.constData());
    // 180 MB of calls came; the clock keeps no queue of them.
    QTRY_VERIFY2_WITH_TIMEOUT(residentKilobytes() < before + 40 * 1024,
                              qPrintable(u"%1 kB before, %2 kB after"_s.arg(before).arg(residentKilobytes())), 10000);
}

void TestSessionNotices::withoutBusEachStartStandsAlone()
{
    Session session;
    session.setTime(olten(14, 30, 0));
    session.startClock();
    session.waitForClock();

    QProcess alone;
    QProcessEnvironment env = session.environment();
    env.insert(u"DBUS_SESSION_BUS_ADDRESS"_s, u"unix:path=/nonexistent/bus"_s);
    alone.setProcessEnvironment(env);
    alone.start(QString::fromUtf8(VELMORA), QStringList());
    QVERIFY(alone.waitForStarted());
    QVERIFY(!alone.waitForFinished(4000));  // a clock of its own, still running
    alone.terminate();
    QVERIFY(alone.waitForFinished(5000));
}

// The virtual X server has no panel for symbols: asked to start as a symbol,
// the clock shows its window rather than vanish.
void TestSessionNotices::trayWithoutPanelShowsTheWindow()
{
    const QString xdotool = QStandardPaths::findExecutable(u"xdotool"_s);
    if (xdotool.isEmpty())
        QSKIP("xdotool missing");
    Session session;
    session.writeSettings("[panel]\nsymbol=true\n");
    session.setTime(olten(14, 30, 0));
    session.startClock({u"--tray"_s});
    session.waitForClock();
    const auto visibleClocks = [&xdotool] {
        QProcess search;
        search.start(xdotool, {u"search"_s, u"--onlyvisible"_s, u"--name"_s, u"VELMORA"_s});
        search.waitForFinished(5000);
        return QString::fromUtf8(search.readAllStandardOutput()).split(u'\n', Qt::SkipEmptyParts).size();
    };
    QTRY_COMPARE_WITH_TIMEOUT(visibleClocks(), 1, 15000);
}

// dunst: the notice at the hour's beginning with its picture, then the next
// hour's in its place.
void TestSessionNotices::realServerShowsAndReplaces()
{
    Session session;
    if (!session.startDunst())
        QSKIP("dunst is not installed (scripts/setup installs it)");
    session.writeSettings("[notices]\nenabled=true\n");
    session.setTime(olten(14, 39, 57));
    session.startClock();
    session.waitForClock();
    QTRY_COMPARE_WITH_TIMEOUT(Session::dunstctl({u"count"_s, u"displayed"_s}), QByteArray("1"), NoticeWaitMs);
    // The picture came with the notice: dunst looks for none by name.
    QVERIFY2(!session.dunstLog().contains("No icon found"), session.dunstLog().constData());

    session.setTime(olten(15, 54, 57));
    QTest::qWait(6000);  // past 15:55
    // One notice on screen, the second hour's: the first was replaced, never closed into the history.
    QCOMPARE(Session::dunstctl({u"count"_s, u"displayed"_s}), QByteArray("1"));
    Session::dunstctl({u"close-all"_s});
    QTRY_COMPARE_WITH_TIMEOUT(Session::dunstHistory().size(), 1, 5000);
    const QVariantMap shown = Session::dunstHistory().at(0);
    QCOMPARE(shown.value(u"summary"_s).toString(), u"9. Stunde: Sonne – Tapferkeit"_s);
    QCOMPARE(shown.value(u"body"_s).toString(), u"bis 17:10, danach Venus · Olten"_s);
    QVERIFY2(!session.dunstLog().contains("No icon found"), session.dunstLog().constData());
    QVERIFY2(!session.dunstLog().contains("Unable to parse markup"), session.dunstLog().constData());
}

// A place whose name holds markup's characters: dunst reads the body as
// markup, so the clock escapes them, and the notice reads as written
// (unescaped, dunst drops what it cannot parse, bold summary and all).
void TestSessionNotices::realServerReadsThePlaceAsWritten()
{
    Session session;
    if (!session.startDunst())
        QSKIP("dunst is not installed (scripts/setup installs it)");
    session.writeSettings("[General]\nOrt=\"47.35,7.9,Europe/Zurich,Olten <S\xc3\xbc\x64> & Co\"\n"
                          "[notices]\nenabled=true\n");
    session.setTime(olten(10, 0, 0));
    session.startClock();
    session.waitForClock();
    QTest::qWait(1500);
    session.setTime(olten(13, 0, 0));  // a jump: the hour then running gets its notice
    QTRY_COMPARE_WITH_TIMEOUT(Session::dunstctl({u"count"_s, u"displayed"_s}), QByteArray("1"), NoticeWaitMs);
    Session::dunstctl({u"close-all"_s});
    QTRY_COMPARE_WITH_TIMEOUT(Session::dunstHistory().size(), 1, 5000);
    const QString message = Session::dunstHistory().at(0).value(u"message"_s).toString();
    QVERIFY2(message.startsWith(u"<b>"_s) && message.endsWith(u" · Olten &lt;Süd&gt; &amp; Co"_s), qPrintable(message));
    QVERIFY2(!session.dunstLog().contains("Unable to parse markup"), session.dunstLog().constData());
}

void TestSessionNotices::realServerExpiresAtTheHoursEndAfterAJump_data()
{
    QTest::addColumn<QString>("server");
    QTest::newRow("dunst") << u"dunst"_s;
    QTest::newRow("xfce4-notifyd") << u"xfce4-notifyd"_s;
}

// After the clock jumps to twelve seconds before an hour's end, the notice
// of that hour asks for those twelve seconds, and the server closes it then.
// Only Mars's hours are told, so that the next hour sends none in its place.
void TestSessionNotices::realServerExpiresAtTheHoursEndAfterAJump()
{
    QFETCH(QString, server);
    Session session;
    if (server == u"dunst"_s && !session.startDunst())
        QSKIP("dunst is not installed (scripts/setup installs it)");
    if (server == u"xfce4-notifyd"_s && !session.startXfceNotifyd())
        QSKIP("xfce4-notifyd is not installed (scripts/setup installs it)");
    session.watchClosings();
    session.writeSettings("[notices]\nenabled=true\nhours=chosen\nrulers=Mars\n");
    session.setTime(olten(14, 30, 0));  // hour 7, Jupiter
    session.startClock();
    session.waitForClock();
    QTest::qWait(1500);
    QElapsedTimer sinceJump;
    session.setTime(olten(15, 54, 48));  // hour 8, Mars, ends at 15:55
    sinceJump.start();
    QTRY_COMPARE_WITH_TIMEOUT(session.closings().size(), 1, 30000);
    QVERIFY2(qAbs(sinceJump.elapsed() - 12000) <= 2000,
             qPrintable(u"closed %1 ms after the jump, the hour ended 12000 ms after it"_s.arg(sinceJump.elapsed())));
    QCOMPARE(session.closings().at(0), 1u);  // expired
    if (server == u"dunst"_s) {
        const qint64 timeoutUs = Session::dunstHistory().at(0).value(u"timeout"_s).toLongLong();
        QVERIFY2(timeoutUs >= 10'000'000 && timeoutUs <= 12'000'000, qPrintable(QString::number(timeoutUs)));
    }
}

QTEST_GUILESS_MAIN(TestSessionNotices)
#include "tst_sessionnotices.moc"
