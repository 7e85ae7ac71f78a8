#include "systemzones.h"
#include "townlist.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <future>

#include <sys/stat.h>

using namespace velmora;

namespace {

// The list's shape in small: a country with one zone, a state with a hint of
// its own, a city with its own hint, a country of several zones without one,
// weather stations, a translator's context and a name in another language.
const QByteArray Fixture = R"(<?xml version="1.0" encoding="utf-8"?>
<gweather format="1.0">
  <named-timezone><_name>Coordinated Universal Time (UTC)</_name>
    <timezones><timezone id="UTC" /></timezones><tz-hint>UTC</tz-hint><code>@UTC</code></named-timezone>
  <region>
    <_name>Europe</_name>
    <country>
      <_name msgctxt="Country">Germany</_name>
      <iso-code>DE</iso-code><fips-code>GM</fips-code>
      <timezones><timezone id="Europe/Berlin"><_name>Central European Time</_name></timezone></timezones>
      <location><name>Munich</name><code>EDDM</code><coordinates>48.350000 11.783333</coordinates></location>
      <city><_name>Munich</_name><coordinates>48.133333 11.566667</coordinates></city>
      <city><_name>Nowhere</_name></city>
      <city><_name>Bad Coordinates</_name><coordinates>95.0 11.0</coordinates></city>
    </country>
    <country>
      <_name>Spain</_name>
      <iso-code>ES</iso-code><fips-code>SP</fips-code>
      <timezones><timezone id="Europe/Madrid" /><timezone id="Atlantic/Canary" /></timezones>
      <state><_name>Canary Islands</_name><fips-code>SP53</fips-code><tz-hint>Atlantic/Canary</tz-hint>
        <city><_name>Las Palmas</_name><coordinates>28.1 -15.416667</coordinates></city>
      </state>
      <city><_name>Madrid</_name><coordinates>40.4 -3.683333</coordinates><tz-hint>Europe/Madrid</tz-hint></city>
      <city><_name>Somewhere</_name><coordinates>40.0 -3.0</coordinates></city>
      <city><_name>Lost Zone</_name><coordinates>40.0 -3.0</coordinates><tz-hint>Europe/Atlantis</tz-hint></city>
    </country>
  </region>
</gweather>
)";

// Names the list gives more than once: a town in two states of a country,
// a town given twice a few hundred metres apart, and two towns whose German
// names agree.
const QByteArray Namesakes = R"(<?xml version="1.0" encoding="utf-8"?>
<gweather format="1.0">
  <region>
    <_name>North America</_name>
    <country>
      <_name>United States</_name>
      <timezones><timezone id="America/New_York" /><timezone id="America/Los_Angeles" /></timezones>
      <state><_name>Maine</_name><tz-hint>America/New_York</tz-hint>
        <city><_name msgctxt="City in Maine, United States">Portland</_name><coordinates>43.661471 -70.255326</coordinates></city>
      </state>
      <state><_name>Oregon</_name><tz-hint>America/Los_Angeles</tz-hint>
        <city><_name msgctxt="City in Oregon, United States">Portland</_name><coordinates>45.52 -122.68</coordinates></city>
      </state>
    </country>
  </region>
  <region>
    <_name>Europe</_name>
    <country>
      <_name>France</_name>
      <timezones><timezone id="Europe/Paris" /></timezones>
      <city><_name>Évreux</_name><coordinates>49.02 1.15</coordinates></city>
      <city><_name>Évreux</_name><coordinates>49.016667 1.150000</coordinates></city>
      <city><_name>Paris</_name><coordinates>48.866667 2.333333</coordinates></city>
    </country>
    <country>
      <_name>Russia</_name>
      <timezones><timezone id="Europe/Moscow" /><timezone id="Asia/Irkutsk" /></timezones>
      <city><_name>Bratsk</_name><coordinates>56.35 101.916667</coordinates><tz-hint>Asia/Irkutsk</tz-hint></city>
      <city><_name>Bryansk</_name><coordinates>53.25 34.366667</coordinates><tz-hint>Europe/Moscow</tz-hint></city>
    </country>
  </region>
</gweather>
)";

// Stands in for the catalogue: known names, and a context that matters.
std::string fixtureGerman(const std::string &context, const std::string &name)
{
    if (name == "Munich")
        return "München";
    if (name == "Bratsk" || name == "Bryansk")
        return "Brjansk";  // as the catalogue has both
    if (name == "United States")
        return "Vereinigte Staaten von Amerika";
    if (name == "Russia")
        return "Russland";
    if (name == "Germany" && context == "Country")
        return "Deutschland";
    if (name == "Spain")
        return "Spanien";
    return name;
}

QStringList describe(const std::vector<Town> &towns)
{
    QStringList lines;
    for (const Town &t : towns)
        lines << QStringLiteral("%1|%2|%3|%4|%5|%6")
                     .arg(QString::fromStdString(t.name), QString::fromStdString(t.englishName),
                          QString::fromStdString(t.country))
                     .arg(t.latitudeDegrees)
                     .arg(t.longitudeDegrees)
                     .arg(QString::fromStdString(t.zone));
    return lines;
}

}  // namespace

class TestTownList : public QObject {
    Q_OBJECT

private slots:
    void fixture();
    void brokenDocuments_data();
    void brokenDocuments();
    void systemList();
    void namesakes();
    void everyTownReadsBackByItsLabel();
    void onlyARegularFileIsRead();
};

void TestTownList::fixture()
{
    const QStringList expected{
        QString::fromUtf8("Las Palmas|Las Palmas|Spanien|28.1|-15.4167|Atlantic/Canary"),
        QString::fromUtf8("Madrid|Madrid|Spanien|40.4|-3.68333|Europe/Madrid"),
        QString::fromUtf8("München|Munich|Deutschland|48.1333|11.5667|Europe/Berlin"),
    };
    QCOMPARE(describe(readTowns(Fixture, fixtureGerman, SystemZones())), expected);
}

void TestTownList::brokenDocuments_data()
{
    QTest::addColumn<QByteArray>("xml");
    QTest::addColumn<int>("towns");
    QTest::newRow("empty") << QByteArray() << 0;
    QTest::newRow("not XML") << QByteArray("\x00\xff garbage <<<", 14) << 0;
    QTest::newRow("cut off after a town") << Fixture.left(Fixture.indexOf("<city><_name>Nowhere")) << 1;
    QTest::newRow("city outside a country")
        << QByteArray("<gweather><city><_name>X</_name><coordinates>1 2</coordinates></city></gweather>") << 0;
    QTest::newRow("coordinates not numbers")
        << QByteArray(R"(<gweather><region><_name>R</_name><country><_name>C</_name>
        <timezones><timezone id="UTC"/></timezones><city><_name>X</_name><coordinates>nan inf</coordinates></city>
        </country></region></gweather>)")
        << 0;
    QTest::newRow("entity") << QByteArray(
        R"(<!DOCTYPE g [<!ENTITY a "aaaaaaaaaa">]><gweather><region><_name>&a;</_name></region></gweather>)")
                            << 0;
    // Regions opened inside a zone list once left the list pointing into
    // memory given back; the country's zone still reaches its city.
    QTest::newRow("regions inside a zone list") << QByteArray(R"(<gweather><country><_name>C</_name>
        <timezones><region/><region/><region/><region/><region/><region/><region/><region/><region/>
        <timezone id="Europe/Berlin"/></timezones>
        <city><_name>Berlin</_name><coordinates>52.52 13.405</coordinates></city></country></gweather>)")
                                                << 1;
}

void TestTownList::brokenDocuments()
{
    QFETCH(QByteArray, xml);
    QFETCH(int, towns);
    QCOMPARE(int(readTowns(xml, fixtureGerman, SystemZones()).size()), towns);
}

// A FIFO where the list belongs gives no towns, at once.
void TestTownList::onlyARegularFileIsRead()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString list = dir.filePath("Locations.xml");
    const QString fifo = dir.filePath("fifo.xml");
    QFile file(list);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(Fixture);
    file.close();
    QCOMPARE(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    QVERIFY(!readTownFile(list).empty());
    QVERIFY(readTownFile(dir.filePath("missing.xml")).empty());
    auto reading = std::async(std::launch::async, [&] { return readTownFile(fifo); });
    if (reading.wait_for(std::chrono::seconds(10)) != std::future_status::ready) {
        std::fprintf(stderr, "FAIL: reading the town list %s blocks\n", qPrintable(fifo));
        std::_Exit(1);
    }
    QVERIFY(reading.get().empty());
}

void TestTownList::systemList()
{
    if (!QFile::exists(townListPath()))
        QSKIP("the town list's package is not installed");
    const std::vector<Town> &towns = systemTowns();
    QVERIFY(towns.size() > 4000);
    auto named = [&](const char *name) -> const Town * {
        for (const Town &t : towns)
            if (t.name == name)
                return &t;
        return nullptr;
    };
    // German names from the list's catalogue, whatever the environment's language.
    for (const char *german : {"München", "Wien", "Zürich", "Genf"}) {
        const Town *town = named(german);
        QVERIFY2(town, german);
    }
    QCOMPARE(named("Wien")->zone, std::string("Europe/Vienna"));
    for (const Town &t : towns) {
        QVERIFY(t.latitudeDegrees >= -90 && t.latitudeDegrees <= 90);
        QVERIFY(t.longitudeDegrees >= -180 && t.longitudeDegrees <= 180);
        QVERIFY(!t.zone.empty());
    }
}

// Each town of the list has a label of its own: its state where the country
// has two of the name, the list's name where the German names agree; a town
// the list gives twice is read once.
void TestTownList::namesakes()
{
    const std::vector<Town> towns = readTowns(Namesakes, fixtureGerman, SystemZones());
    QStringList labels;
    for (const Town &town : towns)
        labels << QString::fromStdString(townLabel(town));
    labels.sort();  // the list's order is the locale's
    const QStringList expected{
        QString::fromUtf8("Brjansk (Bratsk, Russland)"),
        QString::fromUtf8("Brjansk (Bryansk, Russland)"),
        QString::fromUtf8("Paris (France)"),
        QString::fromUtf8("Portland (Maine, Vereinigte Staaten von Amerika)"),
        QString::fromUtf8("Portland (Oregon, Vereinigte Staaten von Amerika)"),
        QString::fromUtf8("Évreux (France)"),
    };
    QCOMPARE(labels, expected);
    const auto evreux = std::find_if(towns.begin(), towns.end(),
                                     [](const Town &t) { return t.englishName == "Évreux"; });
    QCOMPARE(evreux->latitudeDegrees, 49.02);  // the first of the two
}

// Every town of the system's list reads back by its label as that town, and
// by its label typed in lower case without accents; no two labels read alike.
void TestTownList::everyTownReadsBackByItsLabel()
{
    if (!QFile::exists(townListPath()))
        QSKIP("the town list's package is not installed");
    const std::vector<Town> &towns = systemTowns();
    const SystemZones zones;
    QSet<QString> keys;
    for (std::size_t i = 0; i < towns.size(); ++i) {
        const Town &town = towns[i];
        const std::string label = townLabel(town);
        QVERIFY2(!keys.contains(QString::fromStdString(searchKey(label))), label.c_str());
        keys.insert(QString::fromStdString(searchKey(label)));
        // Typed as the search compares it: every 25th, since each such text
        // is compared with every label.
        for (const std::string &text : {label, i % 25 == 0 ? searchKey(label) : label}) {
            const PlaceOrProblem parsed = parsePlace(text, zones, towns);
            const auto *place = std::get_if<Place>(&parsed);
            QVERIFY2(place, (text + ": " + (place ? std::string() : std::get<std::string>(parsed))).c_str());
            QVERIFY2(place->latitudeDegrees == town.latitudeDegrees && place->longitudeDegrees == town.longitudeDegrees
                         && place->zone == town.zone && place->name == town.name,
                     text.c_str());
        }
    }
}

QTEST_APPLESS_MAIN(TestTownList)
#include "tst_townlist.moc"
