/*
 * Tests the place setting against INI files in a temporary folder. A written place reads back
 * equal, and removing it leaves Olten. Each row of a table of kept texts gives its place name or
 * part of its German reason. A town kept by name is read through a given list or, when installed,
 * the system's. The reader gets a list source that records whether it was called.
 */
#include "placesettings.h"
#include "systemzones.h"

#include <QSettings>
#include <QTemporaryDir>
#include <QTest>

using namespace velmora;

namespace {

// Three towns, two of them of one name, so that "Portland" alone is ambiguous and "Portland
// (Australien)" picks one by its country.
const std::vector<Town> Towns{
    Town{.name = "Zürich",
         .englishName = "Zurich",
         .country = "Schweiz",
         .latitudeDegrees = 47.366667,
         .longitudeDegrees = 8.55,
         .zone = "Europe/Zurich"},
    Town{.name = "Portland",
         .englishName = "Portland",
         .country = "Australien",
         .latitudeDegrees = -38.35,
         .longitudeDegrees = 141.6,
         .zone = "Australia/Melbourne"},
    Town{.name = "Portland",
         .englishName = "Portland",
         .country = "Vereinigte Staaten",
         .latitudeDegrees = 45.52,
         .longitudeDegrees = -122.68,
         .zone = "America/Los_Angeles"},
};

}  // namespace

class TestPlaceSettings : public QObject {
    Q_OBJECT

private slots:
    void roundTrip();
    void readBack_data();
    void readBack();
    void townOfTheSystemList();

private:
    // Every test writes its files here; the folder and its files go with the test object.
    QTemporaryDir m_dir;
};

void TestPlaceSettings::roundTrip()
{
    const QString file = m_dir.filePath("roundtrip.ini");
    QSettings settings(file, QSettings::IniFormat);
    const Place berlin = std::get<Place>(parsePlace("52.52,13.405,Europe/Berlin,Berlin, Mitte", SystemZones()));
    writePlaceSetting(settings, berlin);
    // A fresh QSettings on the same file sees only what writePlaceSetting() synced to it.
    QSettings again(file, QSettings::IniFormat);
    const PlaceSetting read = readPlaceSetting(again, SystemZones());
    QVERIFY(read.problem.isEmpty());
    QVERIFY(read.place && *read.place == berlin);
    // Writing none removes the key, and a setting without the key gives no place and no problem.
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
    QTest::addColumn<bool>("byName");      // the list is read for it
    QTest::newRow("nothing kept") << QByteArray("") << ""
                                  << "" << false;
    QTest::newRow("a place") << QByteArray("[General]\nOrt=\"48.2,16.366667,Europe/Vienna,Wien\"\n") << "Wien"
                             << "" << false;
    // Unquoted, QSettings splits the value at its commas into a list; the reader joins it again
    // with commas, so this row gives Wien too.
    QTest::newRow("unquoted commas") << QByteArray("[General]\nOrt=48.2,16.366667,Europe/Vienna,Wien\n") << "Wien"
                                     << "" << false;
    QTest::newRow("out of range") << QByteArray("[General]\nOrt=\"100,16,Europe/Vienna,Wien\"\n") << ""
                                  << "zwischen −90 und 90" << false;
    QTest::newRow("unknown zone") << QByteArray("[General]\nOrt=\"48,16,Europe/Wien,Wien\"\n") << ""
                                  << "unbekannt" << false;
    // An @ByteArray value reads back as bytes, not text, so it is refused before any parsing.
    QTest::newRow("garbage") << QByteArray("[General]\nOrt=@ByteArray(\\0\\x1)\n") << ""
                             << "kein Text" << false;
    QTest::newRow("empty text") << QByteArray("[General]\nOrt=\n") << ""
                                << "kein Ort" << false;
    // A town written by name is read through the town list, as the dialog
    // and clock-trace read it.
    QTest::newRow("a town by name") << QByteArray("[General]\nOrt=Zürich\n") << QString::fromUtf8("Zürich") << ""
                                    << true;
    QTest::newRow("a town with its country") << QByteArray("[General]\nOrt=Portland (Australien)\n") << "Portland"
                                             << "" << true;
    QTest::newRow("a town of two") << QByteArray("[General]\nOrt=Portland\n") << ""
                                   << "mehrere Städte der Liste" << true;
    QTest::newRow("no such town") << QByteArray("[General]\nOrt=Nirgendwo\n") << ""
                                  << "noch eine Stadt der Liste" << true;
    // Refused before the list is read, and quoted short.
    QTest::newRow("ten megabytes of name") << "[General]\nOrt=" + QByteArray(10'000'000, 'x') + "\n"
                                           << "" << QString::fromUtf8("…“ ist länger als 400 Zeichen") << false;
}

void TestPlaceSettings::readBack()
{
    QFETCH(QByteArray, ini);
    QFETCH(QString, name);
    QFETCH(QString, problem);
    QFETCH(bool, byName);
    // The data tag, with its spaces replaced, names the file, so each row writes and reads its
    // own.
    const QString file = m_dir.filePath(QString(QTest::currentDataTag()).replace(' ', '_') + ".ini");
    QFile out(file);
    QVERIFY(out.open(QIODevice::WriteOnly));
    out.write(ini);
    out.close();
    const QSettings settings(file, QSettings::IniFormat);
    bool listRead = false;
    // The source hands out the three towns above and marks that it was asked.
    const PlaceSetting read = readPlaceSetting(settings, SystemZones(), [&] {
        listRead = true;
        return std::span<const Town>(Towns);
    });
    QCOMPARE(read.place ? QString::fromStdString(read.place->name) : QString(), name);
    // Only a town's name needs the list; coordinates never wait for it.
    QCOMPARE(listRead, byName);
    // A row without a problem must read without any sentence; any other row's sentence must hold
    // its expected part and name Olten, where every unusable setting falls back.
    if (problem.isEmpty())
        QVERIFY2(read.problem.isEmpty(), qPrintable(read.problem));
    else
        QVERIFY2(read.problem.contains(problem) && read.problem.contains("Olten"), qPrintable(read.problem));
}

// Without a list of its own the setting is read through the system's, as
// the clock reads it when it starts.
void TestPlaceSettings::townOfTheSystemList()
{
    // Skipped rather than failed where the town list's package is absent, since the system's list
    // would then be empty.
    if (!QFile::exists(townListPath()))
        QSKIP("the town list's package is not installed");
    const QString file = m_dir.filePath("town.ini");
    QFile out(file);
    QVERIFY(out.open(QIODevice::WriteOnly));
    out.write("[General]\nOrt=Zürich\n");
    out.close();
    // No source is passed, so the default one reads systemTowns(), as the clock does when it
    // starts.
    const PlaceSetting read = readPlaceSetting(QSettings(file, QSettings::IniFormat), SystemZones());
    QVERIFY2(read.problem.isEmpty(), qPrintable(read.problem));
    QVERIFY(read.place);
    QCOMPARE(QString::fromStdString(read.place->name), QString::fromUtf8("Zürich"));
    QCOMPARE(QString::fromStdString(read.place->zone), QString("Europe/Zurich"));
}

QTEST_GUILESS_MAIN(TestPlaceSettings)
#include "tst_placesettings.moc"
