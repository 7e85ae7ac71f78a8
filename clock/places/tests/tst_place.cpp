/*
 * Tests the parsing of place text, the degree parser, writing a place back as text, the town
 * search and the nearest-town lookup, all against the small labelled town list below. SystemZones
 * stands behind every zone check. Each foo_data slot fills rows that the matching foo slot fetches
 * and checks. A refused text is checked only for a fragment of its German sentence, so wording
 * elsewhere may change. The town list is built and labelled once, before any slot runs, and every
 * slot only reads it.
 */
#include "place.h"
#include "systemzones.h"

#include <QTest>

using namespace velmora;

namespace {

// A small list, labelled as the town list labels its towns: a name in two
// states of a country and in another country, two German names alike.
const std::vector<Town> Towns = [] {
    // Towns given no .state keep the default, so their labels carry only the country: "Portland
    // (Australien)" but "Portland (Oregon, Vereinigte Staaten)". Atlantis has an empty country,
    // and the search rows expect its label to be the bare name "Atlantis".
    std::vector<Town> towns{
        Town{.name = "München",
             .englishName = "Munich",
             .country = "Deutschland",
             .latitudeDegrees = 48.133333,
             .longitudeDegrees = 11.566667,
             .zone = "Europe/Berlin"},
        Town{.name = "Portland",
             .englishName = "Portland",
             .country = "Vereinigte Staaten",
             .state = "Oregon",
             .latitudeDegrees = 45.52,
             .longitudeDegrees = -122.68,
             .zone = "America/Los_Angeles"},
        Town{.name = "Portland",
             .englishName = "Portland",
             .country = "Vereinigte Staaten",
             .state = "Maine",
             .latitudeDegrees = 43.661471,
             .longitudeDegrees = -70.255326,
             .zone = "America/New_York"},
        Town{.name = "Portland",
             .englishName = "Portland",
             .country = "Australien",
             .latitudeDegrees = -38.35,
             .longitudeDegrees = 141.6,
             .zone = "Australia/Melbourne"},
        Town{.name = "Zürich",
             .englishName = "Zurich",
             .country = "Schweiz",
             .latitudeDegrees = 47.366667,
             .longitudeDegrees = 8.55,
             .zone = "Europe/Zurich"},
        Town{.name = "Atlantis",
             .englishName = "Atlantis",
             .country = "",
             .latitudeDegrees = 0,
             .longitudeDegrees = 0,
             .zone = "Atlantic/Atlantis"},
        Town{.name = "Brjansk",
             .englishName = "Bryansk",
             .country = "Russland",
             .latitudeDegrees = 53.25,
             .longitudeDegrees = 34.366667,
             .zone = "Europe/Moscow"},
        // The catalogue gives Bratsk Bryansk's German name.
        Town{.name = "Brjansk",
             .englishName = "Bratsk",
             .country = "Russland",
             .latitudeDegrees = 56.35,
             .longitudeDegrees = 101.916667,
             .zone = "Asia/Irkutsk"},
    };
    // Labels must exist before any lookup, since parse and search match against them. The two
    // "Brjansk" entries show that a German name shared by two towns puts the English name into the
    // label: "Brjansk (Bratsk, Russland)".
    labelTowns(towns);
    return towns;
}();

}  // namespace

// Qt Test runs each private slot as a test; a slot named X_data supplies the rows for slot X.
class TestPlace : public QObject {
    Q_OBJECT

private slots:
    void parse_data();
    void parse();
    void degrees_data();
    void degrees();
    void textRoundTrip();
    void search_data();
    void search();
    void nearest();
};

// An empty expected name means the text must be refused, and problem is then a fragment the
// refusal sentence must contain; otherwise name, coordinates and zone must come back.
void TestPlace::parse_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("name");  // empty: refused
    QTest::addColumn<double>("lat");
    QTest::addColumn<double>("lon");
    QTest::addColumn<QString>("zone");
    QTest::addColumn<QString>("problem");  // a part of the sentence

    // With no fourth part the name is made from the coordinates: the point becomes a comma, and
    // signs become N/S and O/W, as the next row shows with "54,8° S, 68,3° W".
    QTest::newRow("coordinates") << "52.52,13.405,Europe/Berlin" << QString::fromUtf8("52,52° N, 13,405° O") << 52.52
                                 << 13.405 << "Europe/Berlin"
                                 << "";
    QTest::newRow("south and west") << "-54.8,-68.3,America/Argentina/Ushuaia" << QString::fromUtf8("54,8° S, 68,3° W")
                                    << -54.8 << -68.3 << "America/Argentina/Ushuaia"
                                    << "";
    // Everything after the third comma is the name, commas and blanks included.
    QTest::newRow("with a name") << "47.35,7.9,Europe/Zurich,Olten, Bahnhof"
                                 << "Olten, Bahnhof" << 47.35 << 7.9 << "Europe/Zurich"
                                 << "";
    QTest::newRow("pole") << "90,0,UTC" << QString::fromUtf8("90° N, 0° O") << 90.0 << 0.0 << "UTC"
                          << "";
    // Text that is not coordinates is looked up as a town by its German name, its English name in
    // any letter case, or its label.
    QTest::newRow("town, German") << QString::fromUtf8("München") << QString::fromUtf8("München") << 48.133333
                                  << 11.566667 << "Europe/Berlin"
                                  << "";
    QTest::newRow("town, English, any case")
        << "zurich" << QString::fromUtf8("Zürich") << 47.366667 << 8.55 << "Europe/Zurich"
        << "";
    QTest::newRow("town with country") << "Portland (Australien)"
                                       << "Portland" << -38.35 << 141.6 << "Australia/Melbourne"
                                       << "";
    QTest::newRow("town's label") << "Portland (Oregon, Vereinigte Staaten)"
                                  << "Portland" << 45.52 << -122.68 << "America/Los_Angeles"
                                  << "";
    // Label matching ignores case and a missing blank after the comma inside the brackets.
    QTest::newRow("town's label, any case, no brackets' blank")
        << "portland (maine,vereinigte staaten)"
        << "Portland" << 43.661471 << -70.255326 << "America/New_York"
        << "";
    // A bracket may hold the state alone. "(Vereinigte Staaten)" alone still fits both Portlands
    // and is refused at 223.
    QTest::newRow("town with its state") << "Portland (Oregon)"
                                         << "Portland" << 45.52 << -122.68 << "America/Los_Angeles"
                                         << "";
    // "Bratsk" is unique as an English name, so it resolves even though its German name is shared;
    // "Brjansk" alone is refused at 226, quoting both labels.
    QTest::newRow("town by the list's name") << "Bratsk"
                                             << "Brjansk" << 56.35 << 101.916667 << "Asia/Irkutsk"
                                             << "";
    QTest::newRow("town by its label with the list's name") << "Brjansk (Bryansk, Russland)"
                                                            << "Brjansk" << 53.25 << 34.366667 << "Europe/Moscow"
                                                            << "";

    // The bounds include their ends: the "pole" row accepts 90 and the degrees rows accept 180,
    // while 91 and -180.5 are refused.
    QTest::newRow("latitude out of range") << "91,13,Europe/Berlin"
                                           << "" << 0.0 << 0.0 << ""
                                           << "zwischen −90 und 90";
    QTest::newRow("longitude out of range") << "52,-180.5,Europe/Berlin"
                                            << "" << 0.0 << 0.0 << ""
                                            << "zwischen −180 und 180";
    // A number may have only a leading minus, digits and one separator. "+52" and "nan" are
    // refused with the "weder" sentence, which means the text was taken as neither coordinates nor
    // a known town.
    QTest::newRow("latitude no number") << "52x,13,Europe/Berlin"
                                        << "" << 0.0 << 0.0 << ""
                                        << "keine Zahl";
    QTest::newRow("plus sign") << "+52,13,Europe/Berlin"
                               << "" << 0.0 << 0.0 << ""
                               << "weder";
    QTest::newRow("blank in number") << "52, 13,Europe/Berlin"
                                     << "" << 0.0 << 0.0 << ""
                                     << "keine Zahl";
    QTest::newRow("exponent") << "5e1,13,Europe/Berlin"
                              << "" << 0.0 << 0.0 << ""
                              << "keine Zahl";
    QTest::newRow("unknown zone") << "52,13,Europe/Atlantis"
                                  << "" << 0.0 << 0.0 << ""
                                  << "unbekannt";
    // An empty third part gets a sentence about the zone, while text with only two parts gets the
    // expected format BREITE,LÄNGE,ZONE.
    QTest::newRow("no zone") << "52,13,"
                             << "" << 0.0 << 0.0 << ""
                             << "Zeitzone";
    QTest::newRow("two parts") << "52,13"
                               << "" << 0.0 << 0.0 << ""
                               << "BREITE,LÄNGE,ZONE";
    QTest::newRow("empty") << ""
                           << "" << 0.0 << 0.0 << ""
                           << "kein Ort";
    QTest::newRow("unknown town") << "Nirgendwo"
                                  << "" << 0.0 << 0.0 << ""
                                  << "weder";
    // An ambiguous town is refused with every candidate label quoted, in list order, with "und"
    // before the last.
    QTest::newRow("town thrice") << "Portland"
                                 << "" << 0.0 << 0.0 << ""
                                 << QString::fromUtf8(
                                        "„Portland“ passt auf mehrere Städte der Liste: "
                                        "„Portland (Oregon, Vereinigte Staaten)“, "
                                        "„Portland (Maine, Vereinigte Staaten)“ und „Portland (Australien)“.");
    QTest::newRow("town twice in a country")
        << "Portland (Vereinigte Staaten)"
        << "" << 0.0 << 0.0 << "" << QString::fromUtf8("mehrere Städte der Liste: „Portland (Oregon, ");
    QTest::newRow("German name twice") << "Brjansk"
                                       << "" << 0.0 << 0.0 << ""
                                       << QString::fromUtf8(
                                              "„Brjansk (Bryansk, Russland)“ und „Brjansk (Bratsk, Russland)“");
    QTest::newRow("town in no such country") << "Portland (Atlantis)"
                                             << "" << 0.0 << 0.0 << ""
                                             << "weder";
    QTest::newRow("town with empty brackets") << "Portland ()"
                                              << "" << 0.0 << 0.0 << ""
                                              << "weder";
    // A town that is found is still refused when SystemZones does not know its zone.
    QTest::newRow("town with an unknown zone") << "Atlantis"
                                               << "" << 0.0 << 0.0 << ""
                                               << "unbekannt";
    QTest::newRow("not a number, nan") << "nan,13,UTC"
                                       << "" << 0.0 << 0.0 << ""
                                       << "weder";
    QTest::newRow("huge") << "1" + QString(300, '0') + ",13,UTC"
                          << "" << 0.0 << 0.0 << ""
                          << "keine Zahl";
    // A name goes into every notice and caption: bounded in characters, not bytes.
    const QString longestName = QString(MaxPlaceNameCharacters / 2, QChar(0x00e4))
                                + QString::fromUtf8("🪐").repeated(MaxPlaceNameCharacters / 2);
    // The bound counts code points: half are ä (two UTF-8 bytes each) and half are a character
    // outside the Basic Multilingual Plane (four bytes, two UTF-16 units). So neither bytes nor
    // QString length equals the count, and one more character at 251 is refused.
    QTest::newRow("name at its bound") << "47.35,7.9,Europe/Zurich," + longestName << longestName << 47.35 << 7.9
                                       << "Europe/Zurich"
                                       << "";
    QTest::newRow("name a character too long")
        << "47.35,7.9,Europe/Zurich," + longestName + "x"
        << "" << 0.0 << 0.0 << "" << QString::fromUtf8("ist länger als 200 Zeichen");
    // The whole text has its own bound, which applies even when the text begins like valid
    // coordinates, as in the ten-megabyte row.
    QTest::newRow("text too long") << QString(MaxPlaceTextCharacters + 1, 'x') << "" << 0.0 << 0.0 << ""
                                   << QString::fromUtf8("…“ ist länger als 400 Zeichen");
    QTest::newRow("text of ten megabytes") << "47.35,7.9,Europe/Zurich," + QString(10'000'000, 'x') << "" << 0.0 << 0.0
                                           << "" << QString::fromUtf8("ist länger als 400 Zeichen");
    // What the sentence quotes goes to standard error: a terminal must not act on it.
    QTest::newRow("escape sequence quoted")
        << "Mu\x1b[2Jnchen"
        << "" << 0.0 << 0.0 << "" << QString::fromUtf8("„Mu\\x1b[2Jnchen“ ist weder");
    // A quoted text is cut to 80 characters and closed with "…" inside the quotes.
    QTest::newRow("long text cut") << QString(100, 'x') << "" << 0.0 << 0.0 << ""
                                   << QString::fromUtf8("„") + QString(80, 'x') + QString::fromUtf8("…“ ist weder");
}

// Checks one parse_data row: refused rows by a sentence fragment, accepted rows by name,
// coordinates, zone and resolved rules.
void TestPlace::parse()
{
    QFETCH(QString, text);
    QFETCH(QString, name);
    QFETCH(double, lat);
    QFETCH(double, lon);
    QFETCH(QString, zone);
    QFETCH(QString, problem);
    const PlaceOrProblem parsed = parsePlace(text.toStdString(), SystemZones(), Towns);
    if (name.isEmpty()) {
        const auto *sentence = std::get_if<std::string>(&parsed);
        QVERIFY(sentence);
        // On failure, the whole refusal sentence is printed.
        QVERIFY2(QString::fromStdString(*sentence).contains(problem), sentence->c_str());
        return;
    }
    const auto *place = std::get_if<Place>(&parsed);
    // If parsing was refused, the failure message shows the refusal sentence.
    QVERIFY2(place, std::get_if<std::string>(&parsed) ? std::get_if<std::string>(&parsed)->c_str() : "");
    QCOMPARE(QString::fromStdString(place->name), name);
    QCOMPARE(place->latitudeDegrees, lat);
    QCOMPARE(place->longitudeDegrees, lon);
    QCOMPARE(QString::fromStdString(place->zone), zone);
    // An accepted place must carry the zone rules it was checked against.
    QVERIFY(place->rules);
}

// parseDegrees accepts a point or a comma as the separator, but needs digits on both sides of it
// and nothing else around the number.
void TestPlace::degrees_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("valid");
    QTest::addColumn<double>("value");
    QTest::newRow("point") << "47.35" << true << 47.35;
    QTest::newRow("comma") << "7,9" << true << 7.9;
    QTest::newRow("negative") << "-0.5" << true << -0.5;
    QTest::newRow("whole") << "180" << true << 180.0;
    QTest::newRow("bare point") << "5." << false << 0.0;
    QTest::newRow("leading point") << ".5" << false << 0.0;
    QTest::newRow("minus only") << "-" << false << 0.0;
    QTest::newRow("blank") << " 5" << false << 0.0;
    QTest::newRow("two points") << "1.2.3" << false << 0.0;
    QTest::newRow("empty") << "" << false << 0.0;
}

void TestPlace::degrees()
{
    QFETCH(QString, text);
    QFETCH(bool, valid);
    QFETCH(double, value);
    const std::optional<double> parsed = parseDegrees(text.toStdString());
    QCOMPARE(parsed.has_value(), valid);
    if (valid)
        QCOMPARE(*parsed, value);
}

// Writing the place back gives the same text: a point as separator, 138.6 with no trailing zeros,
// and the name with its comma unchanged. Parsing that text again yields an equal Place.
void TestPlace::textRoundTrip()
{
    const PlaceOrProblem first = parsePlace("-34.933333,138.6,Australia/Adelaide,Adelaide, SA", SystemZones());
    QVERIFY(std::holds_alternative<Place>(first));
    const std::string text = placeText(std::get<Place>(first));
    QCOMPARE(QString::fromStdString(text), QString("-34.933333,138.6,Australia/Adelaide,Adelaide, SA"));
    const PlaceOrProblem again = parsePlace(text, SystemZones());
    QVERIFY(std::get<Place>(again) == std::get<Place>(first));
}

// found lists labels in rank order. The query is matched at word beginnings in any field, umlauts
// are folded ("munchen" and "zuerich" both match), and words may come in any order.
void TestPlace::search_data()
{
    QTest::addColumn<QString>("query");
    QTest::addColumn<QStringList>("found");  // labels, in order
    QTest::newRow("umlaut") << QString::fromUtf8("mün") << QStringList{QString::fromUtf8("München (Deutschland)")};
    QTest::newRow("without umlaut") << "munchen" << QStringList{QString::fromUtf8("München (Deutschland)")};
    QTest::newRow("written out") << "zuerich" << QStringList{QString::fromUtf8("Zürich (Schweiz)")};
    QTest::newRow("English") << "munich" << QStringList{QString::fromUtf8("München (Deutschland)")};
    QTest::newRow("town and country") << "port austr" << QStringList{"Portland (Australien)"};
    QTest::newRow("country") << "schweiz" << QStringList{QString::fromUtf8("Zürich (Schweiz)")};
    // "a" starts both "Atlantis" and "Australien". Atlantis comes later in the list but ranks
    // first because its name begins with the query, while for Portland only the country does.
    QTest::newRow("beginning first") << "a" << QStringList{"Atlantis", "Portland (Australien)"};
    QTest::newRow("country first, then town")
        << "staaten port"
        << QStringList{"Portland (Oregon, Vereinigte Staaten)", "Portland (Maine, Vereinigte Staaten)"};
    QTest::newRow("state") << "oregon" << QStringList{"Portland (Oregon, Vereinigte Staaten)"};
    QTest::newRow("the list's name") << "bratsk" << QStringList{"Brjansk (Bratsk, Russland)"};
    // "land" appears only inside "Portland" and "Deutschland", not at a word's start, so nothing
    // is found.
    QTest::newRow("inside a word") << "land" << QStringList{};
    QTest::newRow("nothing") << "xyz" << QStringList{};
}

void TestPlace::search()
{
    QFETCH(QString, query);
    QFETCH(QStringList, found);
    // find returns indices into Towns, at most as many as the limit given.
    const TownSearch search(Towns);
    QStringList labels;
    for (std::size_t i : search.find(query.toStdString(), 10))
        labels << QString::fromStdString(townLabel(Towns[i]));
    QCOMPARE(labels, found);
    // With a limit of 1, only the top hit comes back, or nothing when no town matches.
    QCOMPARE(search.find(query.toStdString(), 1).size(), std::min<std::size_t>(1, found.size()));
}

// nearestTown returns a pointer into the list and nullptr for an empty list. (-37.8, 144.9) picks
// Portland in Australia, the only southern-hemisphere town.
void TestPlace::nearest()
{
    QCOMPARE(nearestTown(Towns, 47.35, 7.9)->name, std::string("Zürich"));
    QCOMPARE(nearestTown(Towns, -37.8, 144.9)->country, std::string("Australien"));
    QCOMPARE(nearestTown({}, 0, 0), nullptr);
}

// Runs the tests without creating a QApplication.
QTEST_APPLESS_MAIN(TestPlace)
#include "tst_place.moc"
