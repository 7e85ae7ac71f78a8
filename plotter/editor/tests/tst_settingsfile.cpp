// zorvane.conf: where QSettings() keeps it, and anything there but a regular
// file neither read nor written, said once.

#include "recentfigures.h"
#include "settingsfile.h"

#include <QTemporaryDir>
#include <QtTest>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <future>

#include <sys/stat.h>
#include <unistd.h>

using namespace Qt::StringLiterals;
using namespace zorvane;

class TestSettingsFile : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void regularFile();
    void notARegularFile_data();
    void notARegularFile();

private:
    QTemporaryDir m_config;
};

// QSettings finds its folder once per process: one XDG_CONFIG_HOME for all,
// emptied before each test.
void TestSettingsFile::initTestCase()
{
    QVERIFY(m_config.isValid());
    qputenv("XDG_CONFIG_HOME", m_config.path().toLocal8Bit());
    QCoreApplication::setOrganizationDomain(u"planeten.example"_s);
    QCoreApplication::setApplicationName(u"zorvane"_s);
}

void TestSettingsFile::init()
{
    QVERIFY(QDir(m_config.filePath(u"planeten.example"_s)).removeRecursively());
    QVERIFY(QDir(m_config.path()).mkpath(u"planeten.example"_s));
}

void TestSettingsFile::regularFile()
{
    const QString path = m_config.filePath(u"planeten.example/zorvane.conf"_s);
    QCOMPARE(settingsFilePath(), path);
    QCOMPARE(QSettings().fileName(), path);
    openSettings()->setValue(RecentFiguresKey, QStringList{u"kreis;S=1"_s});
    QCOMPARE(openSettings()->value(RecentFiguresKey).toStringList(), QStringList{u"kreis;S=1"_s});
    QVERIFY(QFileInfo(path).isFile());
}

void TestSettingsFile::notARegularFile_data()
{
    QTest::addColumn<QString>("kind");
    QTest::newRow("a FIFO") << u"fifo"_s;
    QTest::newRow("a folder") << u"folder"_s;
}

void TestSettingsFile::notARegularFile()
{
    QFETCH(QString, kind);
    const QString path = m_config.filePath(u"planeten.example/zorvane.conf"_s);
    if (kind == u"fifo")
        QCOMPARE(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
    else
        QVERIFY(QDir().mkpath(path));

    // Standard error into a file, and the work in a thread of its own: a FIFO
    // that blocks ends the test, not the whole run's patience.
    QTemporaryFile said;
    QVERIFY(said.open());
    std::fflush(stderr);
    const int keptError = ::dup(STDERR_FILENO);
    ::dup2(said.handle(), STDERR_FILENO);
    auto working = std::async(std::launch::async, [] {
        const RecentFigures read = readRecentFigures(*openSettings());
        writeRecentFigures(*openSettings(), {});
        openSettings()->setValue(u"save/folder"_s, u"/tmp"_s);
        return read;
    });
    const bool done = working.wait_for(std::chrono::seconds(10)) == std::future_status::ready;
    std::fflush(stderr);
    ::dup2(keptError, STDERR_FILENO);
    ::close(keptError);
    if (!done) {
        std::fprintf(stderr, "FAIL: the settings file %s blocks reading or writing\n", qPrintable(path));
        std::_Exit(1);
    }
    QVERIFY(working.get().figures.empty());
    QFile saidAgain(said.fileName());  // the shared descriptor's offset is at its end
    QVERIFY(saidAgain.open(QIODevice::ReadOnly));
    const QString text = QString::fromLocal8Bit(saidAgain.readAll());
    // Once per process: the first row says it, the second finds it said.
    const int expected = QTest::currentDataTag() == QByteArray("a FIFO") ? 1 : 0;
    QCOMPARE(text.count(u"ist nicht lesbar, es gelten die Grundeinstellungen."_s), expected);
    if (expected)
        QVERIFY2(text.contains(path), qPrintable(text));
    QVERIFY(!QFileInfo(path).isFile());  // left as it was
}

QTEST_GUILESS_MAIN(TestSettingsFile)
#include "tst_settingsfile.moc"
