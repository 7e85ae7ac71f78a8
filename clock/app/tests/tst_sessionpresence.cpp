// The one clock per session, in this process, on a session bus of the test's
// own (dbus-run-session): the name is taken, and calls from another start
// reach the window's thread as requests to show the clock, never more than
// one on its way at a time. The ThreadSanitize build runs it too: the calls
// are answered on Qt's bus thread and handed to this one.

#include "sessionpresence.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QProcess>
#include <QTest>

using namespace Qt::StringLiterals;
using velmora::SessionPresence;

namespace {

// Another process's calls of Activate, the last of them answered; run to
// its end while this thread does not return to its event loop.
void callFromAnotherStart(int count)
{
    QProcess caller;
    caller.setProcessChannelMode(QProcess::ForwardedChannels);
    caller.start(QString::fromUtf8(SYSTEM_PYTHON3),
                 {QString::fromUtf8(BUS_FLOOD), QString::number(count), u"--answered"_s});
    QVERIFY(caller.waitForFinished(60000));
    QCOMPARE(caller.exitStatus(), QProcess::NormalExit);
    QCOMPARE(caller.exitCode(), 0);
}

}  // namespace

class TestSessionPresence : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void callsComeAsOneRequestAtATime();
    void nameFreedWithThePresence();
};

void TestSessionPresence::initTestCase()
{
    QVERIFY2(QDBusConnection::sessionBus().isConnected(), "run under dbus-run-session");
}

void TestSessionPresence::callsComeAsOneRequestAtATime()
{
    SessionPresence presence;
    QString why;
    QCOMPARE(presence.claimMeanwhile(&why).get(), SessionPresence::Outcome::First);
    QCOMPARE(why, QString());
    int requests = 0;
    connect(&presence, &SessionPresence::activated, this, [&requests] { ++requests; });

    // Qt reads calls of a new connection once this thread's event loop has run.
    QTest::qWait(50);
    // Answered without this thread: a thousand calls and one more are one request.
    callFromAnotherStart(1000);
    QCOMPARE(requests, 0);
    QTRY_COMPARE(requests, 1);
    QTest::qWait(100);
    QCOMPARE(requests, 1);

    // Once that request is taken, the next call is one of its own.
    callFromAnotherStart(0);
    QTRY_COMPARE(requests, 2);
}

// The presence of the test above has ended: the name and the object are
// free for the next clock, which takes them as the first.
void TestSessionPresence::nameFreedWithThePresence()
{
    QDBusConnection bus = QDBusConnection::sessionBus();
    bus.interface()->unregisterService(QString::fromLatin1(velmora::BusName));
    QVERIFY(!bus.objectRegisteredAt(QString::fromLatin1(velmora::BusPath)));
    SessionPresence presence;
    QCOMPARE(presence.claim(), SessionPresence::Outcome::First);
    QVERIFY(bus.objectRegisteredAt(QString::fromLatin1(velmora::BusPath)));
}

QTEST_GUILESS_MAIN(TestSessionPresence)
#include "tst_sessionpresence.moc"
