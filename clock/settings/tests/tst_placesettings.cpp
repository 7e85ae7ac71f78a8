#include <QTest>

#include <QSettings>
#include <QTemporaryDir>

#include "placesettings.h"
#include "systemzones.h"

using namespace velmora;

class TestPlaceSettings : public QObject
{
    Q_OBJECT

private slots:
    void roundTrip();
    void readBack_data();
    void readBack();

private:
    QTemporaryDir m_dir;
};

void TestPlaceSettings::roundTrip()
{
    const QString file = m_dir.filePath("roundtrip.ini");
    QSettings settings(file, QSettings::IniFormat);
    const Place berlin = std::get<Place>(parsePlace("52.52,13.405,Europe/Berlin,Berlin, Mitte", SystemZones()));
    writePlaceSetting(settings, berlin);
    QSettings again(file, QSettings::IniFormat);
    const PlaceSetting read = readPlaceSetting(again, SystemZones());
    QVERIFY(read.problem.isEmpty());
    QVERIFY(read.place && *read.place == berlin);
    writePlaceSetting(again, std::nullopt);
    QSettings third(file, QSettings::IniFormat);
    QVERIFY(!third.contains(PlaceSettingKey));
    QVERIFY(!readPlaceSetting(third, SystemZones()).place);
}

void TestPlaceSettings::readBack_data()
{
    QTest::addColumn<QByteArray>("ini");
    QTest::addColumn<QString>("name");     // empty: Olten
    QTest::addColumn<QString>("problem");  // part of the sentence; empty: none
    QTest::newRow("nothing kept") << QByteArray("") << "" << "";
    QTest::newRow("a place") << QByteArray("[General]\nOrt=\"48.2,16.366667,Europe/Vienna,Wien\"\n") << "Wien" << "";
    QTest::newRow("unquoted commas") << QByteArray("[General]\nOrt=48.2,16.366667,Europe/Vienna,Wien\n") << "Wien" << "";
    QTest::newRow("out of range") << QByteArray("[General]\nOrt=\"100,16,Europe/Vienna,Wien\"\n") << "" << "zwischen −90 und 90";
    QTest::newRow("unknown zone") << QByteArray("[General]\nOrt=\"48,16,Europe/Wien,Wien\"\n") << "" << "unbekannt";
    QTest::newRow("garbage") << QByteArray("[General]\nOrt=@ByteArray(\\0\\x1)\n") << "" << "kein Text";
    QTest::newRow("empty text") << QByteArray("[General]\nOrt=\n") << "" << "kein Ort";
}

void TestPlaceSettings::readBack()
{
    QFETCH(QByteArray, ini);
    QFETCH(QString, name);
    QFETCH(QString, problem);
    const QString file = m_dir.filePath(QString(QTest::currentDataTag()).replace(' ', '_') + ".ini");
    QFile out(file);
    QVERIFY(out.open(QIODevice::WriteOnly));
    out.write(ini);
    out.close();
    const QSettings settings(file, QSettings::IniFormat);
    const PlaceSetting read = readPlaceSetting(settings, SystemZones());
    QCOMPARE(read.place ? QString::fromStdString(read.place->name) : QString(), name);
    if (problem.isEmpty())
        QVERIFY2(read.problem.isEmpty(), qPrintable(read.problem));
    else
        QVERIFY2(read.problem.contains(problem) && read.problem.contains("Olten"), qPrintable(read.problem));
}

QTEST_GUILESS_MAIN(TestPlaceSettings)
#include "tst_placesettings.moc"
