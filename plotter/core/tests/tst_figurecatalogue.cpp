/*
 * Checks the figure catalogue from the outside: the exact menu bar that menuItems returns, that
 * every entry runs and yields a description, that separator, menu and unknown names are refused
 * without any events, the exact bytes of chosen descriptions, and the CR LF line rules every
 * description keeps. Each figure is run through descriptionOf, which wires one FigureRecorder and
 * one SteppingTimer into a FigureContext and hands it to runFigure. The tests share no state; each
 * run builds its own recorder.
 */
#include "figures/figurecatalogue.h"
#include "recorder.h"

#include <QtTest>

#include <set>

using namespace zorvane;

namespace {

// Runs one catalogue entry at speed 0 with no primitives kept, and returns only the text the
// figure reported. The sentinel "<no entry>" marks a name that runFigure refused, so callers can
// tell a refusal from a figure whose description is empty.
std::string descriptionOf(std::string_view entry)
{
    FigureRecorder recorder(0, false);
    // A timer is never needed at speed 0 except for the segment pause's two readings.
    SteppingTimer timer;
    // The recorder fills two of the context's slots, so whatever the figure sends to either lands
    // in the same object and can be read back from it.
    FigureContext context{recorder, timer, recorder};
    // A false return means the name named no figure; the recorder is not read in that case.
    if (!runFigure(entry, context))
        return "<no entry>";
    return recorder.description;
}

}  // namespace

// Each private slot is one test function; a slot with the _data suffix supplies the rows its
// namesake fetches with QFETCH.
class TestCatalogue : public QObject {
    Q_OBJECT

private slots:
    void menuItems();
    void everyEntryRuns();
    void unknownAndSeparatorNames_data();
    void unknownAndSeparatorNames();
    void descriptions_data();
    void descriptions();
    void lineBreaks();
};

// Compares the menu bar row by row against a fixed table, so adding, removing or reordering any
// entry, separator or menu caption fails here until the table is updated.
void TestCatalogue::menuItems()
{
    // One row of the table: the menu's name and caption, then the item's name and caption, as
    // plain C strings compared with the item's fields.
    struct Expected {
        const char *menu, *menuCaption, *name, *caption;
    };
    // The menu bar, in order: menus, entries, separators.
    const Expected expected[] = {
        {"v0", "Venus", "vgeo2", "geozentrisch 8"},
        {"v0", "Venus", "ve_geo1", "geozentrisch 243 Jahre"},
        {"v0", "Venus", "v1", "Venus heliozentrisch"},
        {"v0", "Venus", "lin", "-"},
        {"v0", "Venus", "v2", "Venus-Erde-Konj."},
        {"v0", "Venus", "v3", "V-E-K 122 mal"},
        {"v0", "Venus", "vk_ma1", "V-E-K Mars"},
        {"v0", "Venus", "v4", "V-E-K Mars jede 5. Konj."},
        {"v0", "Venus", "v5", "V-E-K Mars - Venus"},
        {"v0", "Venus", "vk_jup10", "V-K-E Jupiter 10"},
        {"v0", "Venus", "v_jup", "V-E-K Jupiter 72"},
        {"v0", "Venus", "ve_jup5", "V-E-K Jupiter jede 4. Konj."},
        {"v0", "Venus", "vek_ju5", "V-E-K Jupiter jede 5. Konj."},
        {"v0", "Venus", "vk_sat5", "V-E-K Saturn 18"},
        {"v0", "Venus", "v_sat", "V-E-K Saturn jede 5. Konj."},
        {"v0", "Venus", "vk_ur", "V-E-K Uranus jede 5. Konj."},
        {"v0", "Venus", "vk_nept", "V-E-K Neptun jede 5. Konj."},
        {"ju", "Jupiter", "ju_geo", "Jupiter geozentrisch"},
        {"ju", "Jupiter", "ju_geo12", "Jupiter geozentrisch 6"},
        {"ju", "Jupiter", "ju_helio", "Jupiter heliozentrisch"},
        {"ju", "Jupiter", "ju_helio2", "Jupiter helio. Ausschnitt"},
        {"ju", "Jupiter", "lin2", "-"},
        {"ju", "Jupiter", "ju_sa_kon_ju", "Ju-Sa-Konj. Jupiterbahn"},
        {"ju", "Jupiter", "ju_ur_kon_ju", "Ju-Ur-Konj. Jupiterbahn"},
        {"ju", "Jupiter", "ju_ur_ju3", "Ju-Ur-Konj. Jupiterbahn 36"},
        {"me", "Merkur", "me_geo", "Merkur geozentrisch"},
        {"me", "Merkur", "me_geo6", "Merkur geozentrisch 6"},
        {"me", "Merkur", "me_helio", "Merkur heliozentrisch"},
        {"me", "Merkur", "lm", "-"},
        {"me", "Merkur", "me_vema", "Merkur Ve-Ju-Konj."},
        {"me", "Merkur", "me_vesa", "Merkur Ve-Sa-Konj."},
        {"me", "Merkur", "me_veur", "Merkur Ve-Ur-Konj."},
        {"me", "Merkur", "me_vene", "Merkur Ve-Ne Konj."},
        {"ma", "Mars", "ma_geo", "Mars geozentrisch"},
        {"ma", "Mars", "ma_geo7", "Mars geozentrisch 7"},
        {"ma", "Mars", "ma_geo16", "Mars geozentrisch 16"},
        {"ma", "Mars", "ma_helio", "Mars heliozentrisch"},
        {"ma", "Mars", "ma_helio2", "Mars helio. Ausschnitt"},
        {"sa", "Saturn", "sa_geo1", "Saturn geozentrisch"},
        {"sa", "Saturn", "sa_helio", "Saturn heliozentrisch"},
        {"sa", "Saturn", "sa_helio2", "Saturn helio. Ausschnitt"},
        {"sa", "Saturn", "ju_sa_kon_sa", "Ju-Sa_Konj. Saturnbahn"},
        {"ur", "Uranus", "urgeo", "Uranus geozentrisch"},
        {"ur", "Uranus", "ur_helio", "Uranus heliozentrisch"},
        {"ur", "Uranus", "ur_helio2", "Uranus helio. Ausschnitt"},
        {"ne", "Neptun", "negeo", "Neptun geozentrisch"},
        {"ne", "Neptun", "ne_helio1", "Neptun heliozentrisch"},
        {"ne", "Neptun", "ne_helio2", "Neptun helio. Ausschnitt"},
        {"pl", "Pluto", "plu_geo", "Pluto geozentrisch"},
        {"pl", "Pluto", "plu_helio", "Pluto heliozentrisch"},
        {"pl", "Pluto", "plu_helio2", "Pluto helio. Ausschnitt"},
        {"pl", "Pluto", "pl_aus", "Pluto Ausschnitt"},
        {"pl", "Pluto", "pl_aus2", "Pluto Ausschnitt 2"},
        {"er", "Erde", "er_me", "Erde-Venus Me-Konj."},
        {"er", "Erde", "er_ma", "Erde-Venus Ma-Konj."},
        {"er", "Erde", "er_ju", "Erde-Venus Ju-Konj."},
        {"er", "Erde", "er_sa", "Erde-Venus Sa-Konj."},
        {"er", "Erde", "er_ur", "Erde-Venus Ur-Konj."},
        {"er", "Erde", "er_ne", "Erde-Venus Ne-Konj."},
    };
    const auto items = zorvane::menuItems();
    // The sizes are compared first so that the loop below never indexes past the end of the table.
    QCOMPARE(items.size(), std::size(expected));
    for (std::size_t i = 0; i < items.size(); ++i) {
        const MenuItem &item = items[i];
        const Expected &e = expected[i];
        // The failure message pairs the index with the expected name, for example "3 lin", so a
        // mismatch shows where the lists part.
        const QByteArray where = QByteArray::number(qulonglong(i)) + " " + e.name;
        QVERIFY2(item.menuName == e.menu, where);
        QVERIFY2(item.menuCaption == e.menuCaption, where);
        QVERIFY2(item.name == e.name, where);
        QVERIFY2(item.caption == e.caption, where);
        // An item is a separator exactly when its caption is "-", and a caption of "-" marks
        // nothing else.
        QVERIFY2(item.separator == (std::string_view(e.caption) == "-"), where);
    }
}

// Names must be unique across all menus together, separators included, and every non-separator
// entry must run and produce non-empty text.
void TestCatalogue::everyEntryRuns()
{
    std::set<std::string_view> names;
    for (const MenuItem &item : zorvane::menuItems()) {
        // The insert comes before the separator check, so the separator names "lin", "lin2" and
        // "lm" must also be distinct from every other name; insert reports false on a duplicate.
        QVERIFY(names.insert(item.name).second);
        if (item.separator)
            continue;
        const std::string text = descriptionOf(item.name);
        // An empty description fails as well as a refused name.
        QVERIFY2(text != "<no entry>" && !text.empty(), item.name.data());
    }
}

// Rows of names that runFigure must refuse: two separator names, a menu name, a name in no menu,
// the empty name, and a real name in the wrong case, which shows the lookup is case-sensitive.
void TestCatalogue::unknownAndSeparatorNames_data()
{
    QTest::addColumn<QString>("name");
    QTest::newRow("separator lin") << "lin";
    QTest::newRow("separator lm") << "lm";
    QTest::newRow("menu name") << "v0";
    QTest::newRow("unknown") << "v6";
    QTest::newRow("empty") << "";
    QTest::newRow("case differs") << "V2";
}

// A refused name must not only return false but leave the recorder with no events at all, so
// nothing may be shown or drawn before the name is looked up.
void TestCatalogue::unknownAndSeparatorNames()
{
    QFETCH(QString, name);
    FigureRecorder recorder;
    SteppingTimer timer;
    FigureContext context{recorder, timer, recorder};
    // The UTF-8 bytes are kept in a named array so that the string_view below points at live
    // storage; the explicit size lets the empty row give a zero-length view.
    const QByteArray utf8 = name.toUtf8();
    QVERIFY(!runFigure(std::string_view(utf8.constData(), utf8.size()), context));
    // Nothing shown, nothing drawn.
    QVERIFY(recorder.events.empty());
}

// Expected texts are compared byte for byte, so line breaks are spelt out as CR LF, umlauts and
// the degree sign must reach the figure as UTF-8, and a trailing blank, as in v3, or a trailing
// break, as in v1, is part of the text.
void TestCatalogue::descriptions_data()
{
    QTest::addColumn<QString>("entry");
    QTest::addColumn<QByteArray>("text");
    QTest::newRow("er_ju")
        << "er_ju"
        << QByteArray(
               "Venusorte durch Gerade mit Erdorte verbunden bei Konjunktionen der Venus mit dem entsprechenden Planeten.\r\n");
    QTest::newRow("v1") << "v1" << QByteArray("Venusorte durch Gerade mit Erdorte verbunden ca. jeden 5. Tag.\r\n");
    QTest::newRow("v2")
        << "v2"
        << QByteArray("Die Orte der Erde-Venus- Konjunktionen werden fortlaufend durch Geraden verbunden. Dauer von 20 "
                      "Konjunktionen = ca. 31 Jahre.\r\nDer Mittelwert dieser Konjunktionen beträgt 583,92 Tage.\r\n"
                      "Max. 587,70\r\nMin. 579,83");
    QTest::newRow("v3, last line ends in a blank")
        << "v3"
        << QByteArray(
               "Die Orte der Erde-Venus- Konjunktionen werden fortlaufend durch Geraden verbunden.\r\nDauer von 122 "
               "Konjunktionen = ca. 195 Jahre. Der Mittelwert dieser Konjunktionen beträgt 583,92 Tage.\r\n"
               "Max. 587,70\r\nMin. 579,83 ");
    QTest::newRow("v5") << "v5"
                        << QByteArray(
                               "Die Orte auf der Marsbahn bei Venus-Erde Konjunktionen werden mit Gerade verbunden.\r\n"
                               "Innen die Geraden auf der Erdbahn.");
    QTest::newRow("v4, one line")
        << "v4" << QByteArray("Die Orte auf der Marsbahn bei Venus-Erde Konjunktionen werden mit Gerade verbunden.");
    QTest::newRow("ve_geo1")
        << "ve_geo1"
        << QByteArray("Geozentrische Venusbahn in 243 Jahren.\r\nGeschwindigkeitseinstellung nur 0 oder langsam!");
    QTest::newRow("sa_geo1")
        << "sa_geo1"
        << QByteArray("Geozentrische Saturnbahn für einen siderischen Umlauf 10759.2268 Tage = 29,45664 Jahre.");
    QTest::newRow("ma_geo") << "ma_geo"
                            << QByteArray(
                                   "Geozentrische Marsbahn für einen siderischen Umlauf 686,979853 Tage = 1,88 Jahre.");
    QTest::newRow("me_helio, empty second line")
        << "me_helio" << QByteArray("Merkurorte durch Gerade mit Erdorte verbunden ca. jeden 20. Tag.\r\n");
    QTest::newRow("ju_helio2") << "ju_helio2"
                               << QByteArray("Jupiterorte durch Gerade mit Erdorte verbunden ca. jeden 30. Tag.\r\n"
                                             "Ausschnitt innerhalb der Erdbahn, während 60 Jahren.");
    QTest::newRow("ne_helio2")
        << "ne_helio2"
        << QByteArray(
               "Neptunorte durch Gerade mit Erdorte verbunden ca. jeden 150. Tag.\r\nAusschnitt innerhalb der Erdbahn.");
    QTest::newRow("pl_aus2")
        << "pl_aus2"
        << QByteArray("Plutoorte durch Gerade mit Erdorte verbunden ca. jeden 130. Tag.\r\n"
                      "Ausschnitt im Zentrum während 5 Plutoumläufen. Durchmesser zwei mal Merkur-Sonne Entfernung.");
    QTest::newRow("ju_sa_kon_sa, as ju_sa_kon_ju")
        << "ju_sa_kon_sa"
        << QByteArray(
               "Jupiterorte durch Gerade verbunden bei Jupiter-Saturn- Konjunktionen.\r\n45 Konjunktionen = ca. 893 Jahre.");
    QTest::newRow("me_vene")
        << "me_vene"
        << QByteArray("Merkurorte durch Gerade verbunden bei Venus-Neptun- Konjunktionen.\r\n15 Konjunktionen.");
    QTest::newRow("v_jup") << "v_jup"
                           << QByteArray("Jupiterorte durch Gerade verbunden bei Venus-Erde-Konjunktionen.\r\n"
                                         "46 Konjunktionen = ca. 72 Jahre = 1° Präzession.");
    QTest::newRow("vk_ur, no full stop")
        << "vk_ur"
        << QByteArray("Uranusorte durch Gerade verbunden bei Venus-Erde-Konjunktionen, jede 5. Konjunktion.\r\n"
                      "50 Konjunktionen = ca. 80 Jahre");
    // 95 conjunctions × 583.92137 days = 55472.5 days = 151.9 years.
    QTest::newRow("vk_nept")
        << "vk_nept"
        << QByteArray("Neptunorte durch Gerade verbunden bei Venus-Erde-Konjunktionen, jede 5. Konjunktion.\r\n"
                      "95 Konjunktionen = ca. 152 Jahre.");
}

void TestCatalogue::descriptions()
{
    QFETCH(QString, entry);
    QFETCH(QByteArray, text);
    // toStdString converts to UTF-8, which matches how the catalogue names are spelt.
    const std::string actual = descriptionOf(entry.toStdString());
    QCOMPARE(QByteArray::fromStdString(actual), text);
}

// Applies the line rules to every entry's description, not only the rows chosen above.
void TestCatalogue::lineBreaks()
{
    // Lines are joined by CR LF only; these entries, and no others, end with it.
    const std::set<std::string_view> endWithBreak{"er_me",    "er_ma",    "er_ju",     "er_sa",    "er_ur",
                                                  "er_ne",    "v1",       "ju_helio",  "me_helio", "ma_helio",
                                                  "sa_helio", "ur_helio", "ne_helio1", "plu_helio"};
    for (const MenuItem &item : zorvane::menuItems()) {
        if (item.separator)
            continue;
        const QByteArray text = QByteArray::fromStdString(descriptionOf(item.name));
        const QByteArray name(item.name.data(), qsizetype(item.name.size()));
        // Every CR and every LF must belong to a CR LF pair: "a\rb\r\n" has two CRs but one pair,
        // and a lone LF likewise makes the counts differ.
        QVERIFY2(text.count('\r') == text.count("\r\n") && text.count('\n') == text.count("\r\n"), name);
        // Whether the text ends with a break must match the set exactly, in both directions, so
        // adding or removing a trailing break on any entry fails.
        QVERIFY2(text.endsWith("\r\n") == endWithBreak.contains(item.name), name);
        // No leading blank, no empty line inside the text and no blank just before a break; a
        // blank at the very end, as in v3, is still allowed.
        QVERIFY2(!text.startsWith(' ') && !text.contains("\r\n\r\n") && !text.contains(" \r\n"), name);
        // At most three breaks, so a description has at most four lines; v2 uses all three.
        QVERIFY2(text.count("\r\n") <= 3, name);
        // Invalid bytes are replaced when decoded, so the round trip differs from the original
        // whenever the text is not valid UTF-8.
        QVERIFY2(QString::fromUtf8(text).toUtf8() == text, name);  // valid UTF-8
    }
}

// Builds main without an application object, which these tests do not need.
QTEST_APPLESS_MAIN(TestCatalogue)
#include "tst_figurecatalogue.moc"
