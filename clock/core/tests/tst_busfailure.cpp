/*
 * Checks that busFailureText turns a D-Bus error name into a German sentence. The four bus errors
 * named in the rows get their own wording. Any other name gets the general "der Dienst meldet
 * einen Fehler". In each case the name follows in parentheses, with control bytes written as \x
 * escapes and anything past 255 bytes cut with an ellipsis.
 */
#include "busfailure.h"

#include <QTest>

using namespace velmora;

class TestBusFailure : public QObject {
    Q_OBJECT

private slots:
    void said_data();
    void said();
};

// Each row gives an error name and the exact sentence expected for it.
void TestBusFailure::said_data()
{
    QTest::addColumn<QByteArray>("name");
    QTest::addColumn<QByteArray>("text");

    QTest::newRow("no reply") << QByteArray("org.freedesktop.DBus.Error.NoReply")
                              << QByteArray("keine Antwort in der Frist (org.freedesktop.DBus.Error.NoReply)");
    QTest::newRow("nobody there") << QByteArray("org.freedesktop.DBus.Error.ServiceUnknown")
                                  << QByteArray("der Dienst ist nicht da (org.freedesktop.DBus.Error.ServiceUnknown)");
    QTest::newRow("no bus") << QByteArray("org.freedesktop.DBus.Error.Disconnected")
                            << QByteArray("keine Verbindung zum Sitzungsbus (org.freedesktop.DBus.Error.Disconnected)");
    QTest::newRow("refused") << QByteArray("org.freedesktop.DBus.Error.AccessDenied")
                             << QByteArray("der Zugriff ist verweigert (org.freedesktop.DBus.Error.AccessDenied)");
    QTest::newRow("the peer's own") << QByteArray("org.example.Error.Failed")
                                    << QByteArray("der Dienst meldet einen Fehler (org.example.Error.Failed)");
    // Only the bus's own names say what they mean: a peer cannot borrow one
    // by a name that merely begins like it.
    QTest::newRow("a name that begins like the bus's")
        << QByteArray("org.freedesktop.DBus.Error.NoReplyX")
        << QByteArray("der Dienst meldet einen Fehler (org.freedesktop.DBus.Error.NoReplyX)");
    // An empty name has nothing to show, so the sentence carries no parentheses at all.
    QTest::newRow("no name") << QByteArray() << QByteArray("ein unbekannter Fehler");
    // A name that breaks the bus's rules still reaches no terminal as it stands.
    QTest::newRow("escape in the name") << QByteArray("a.\x1b[2J.b")
                                        << QByteArray("der Dienst meldet einen Fehler (a.\\x1b[2J.b)");
    // 300 bytes of 'n' come back as the first 255 followed by "…", so the cut falls after byte
    // 255.
    QTest::newRow("long name cut") << QByteArray(300, 'n')
                                   << "der Dienst meldet einen Fehler (" + QByteArray(255, 'n') + "…)";
}

void TestBusFailure::said()
{
    QFETCH(QByteArray, name);
    QFETCH(QByteArray, text);
    // The name goes in as a std::string and the result comes back as one, so the comparison is
    // byte for byte.
    QCOMPARE(QByteArray::fromStdString(busFailureText(name.toStdString())), text);
}

QTEST_APPLESS_MAIN(TestBusFailure)
#include "tst_busfailure.moc"
