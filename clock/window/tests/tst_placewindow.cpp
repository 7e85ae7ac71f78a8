/*
 * Tests the clock window set to a place other than Olten, and the dialog that chooses that place.
 * placeOf turns a "latitude,longitude,zone,name" text into a Place, checking the zone against the
 * system's zones. Each test builds its own ClockWindow, sets the place, the town list and the
 * place keeper on it, and then shows and refreshes it or opens the place dialog. The place tests
 * check the window's fields, tooltips and accessible names, the day overview and the about box
 * against a PlaceClock ticked on its own for the same place and minute. The dialog tests drive the
 * town list, search, coordinate and zone fields, and check what reaches the keeper and the window.
 */
#include "clockform.h"
#include "clockobjectnames.h"
#include "clockwindow.h"
#include "dayoverviewwindow.h"
#include "placeclock.h"
#include "placedialog.h"
#include "systemzones.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QTableView>
#include <QTimeZone>
#include <QtTest>

#include <algorithm>

using namespace velmora;

namespace {

// The town list the dialog tests hand to setTowns. Tromsø lies nearest to the coordinates 69.7,
// 19.1 typed in dialogShowsTheProblem, so its zone is the one expected there.
const std::vector<Town> Towns{
    Town{.name = "Berlin",
         .englishName = "Berlin",
         .country = "Deutschland",
         .latitudeDegrees = 52.516667,
         .longitudeDegrees = 13.4,
         .zone = "Europe/Berlin"},
    Town{.name = "Tromsø",
         .englishName = "Tromso",
         .country = "Norwegen",
         .latitudeDegrees = 69.65,
         .longitudeDegrees = 18.95,
         .zone = "Europe/Oslo"},
    Town{.name = "Zürich",
         .englishName = "Zurich",
         .country = "Schweiz",
         .latitudeDegrees = 47.366667,
         .longitudeDegrees = 8.55,
         .zone = "Europe/Zurich"},
};

// parsePlace yields either a Place or a problem string. A problem ends the whole run through
// qFatal rather than failing one test, so every place text in the tests must parse.
Place placeOf(const char *text)
{
    PlaceOrProblem parsed = parsePlace(text, SystemZones());
    if (const auto *problem = std::get_if<std::string>(&parsed))
        qFatal("%s", problem->c_str());
    return std::get<Place>(std::move(parsed));
}

// findChild gives null when no line edit has that object name, and this line would then
// dereference it; callers pass only field names the window has.
QString text(ClockWindow &w, const char *field)
{
    return w.findChild<QLineEdit *>(field)->text();
}

}  // namespace

class TestPlaceWindow : public QObject {
    Q_OBJECT

private slots:
    void showsThePlacesHours_data();
    void showsThePlacesHours();
    void longNameElided();
    void backToOlten();
    void dialogChoosesATown();
    void dialogRefusesOutOfRange_data();
    void dialogRefusesOutOfRange();
    void dialogChoosesOlten();
    void dialogShowsTheProblem();
};

// Each row gives a place text, a moment in that place's zone, and the polar sentence expected
// there. An empty sentence means the sun rises and sets that day, so hour numbers are expected:
// Tromsø on 21 December lies in polar night and McMurdo on 5 January in polar day.
void TestPlaceWindow::showsThePlacesHours_data()
{
    QTest::addColumn<QString>("place");
    QTest::addColumn<QDateTime>("now");
    QTest::addColumn<QString>("polar");  // empty: hours
    QTest::newRow("Berlin, Tuesday afternoon")
        << "52.52,13.405,Europe/Berlin,Berlin"
        << QDateTime(QDate(2026, 5, 12), QTime(14, 5), QTimeZone("Europe/Berlin")) << "";
    QTest::newRow("Tromsø, polar night") << "69.65,18.95,Europe/Oslo,Tromsø"
                                         << QDateTime(QDate(2026, 12, 21), QTime(12, 0), QTimeZone("Europe/Oslo"))
                                         << QString::fromUtf8(PolarNightSentence.data());
    QTest::newRow("McMurdo, polar day") << "-77.85,166.6667,Antarctica/McMurdo,McMurdo"
                                        << QDateTime(QDate(2026, 1, 5), QTime(3, 0), QTimeZone("Antarctica/McMurdo"))
                                        << QString::fromUtf8(PolarDaySentence.data());
}

// The window shows what the core's tick says for the place, the overview and
// the hour's tooltip name the place, and the polar sentence stands in the hour
// ruler's field and instead of the overview's table.
void TestPlaceWindow::showsThePlacesHours()
{
    QFETCH(QString, place);
    QFETCH(QDateTime, now);
    QFETCH(QString, polar);
    ClockWindow w;
    w.hours().setPlace(placeOf(qPrintable(place)));
    w.show();
    w.refresh(now);
    // The expected face comes from a separate PlaceClock for the window's own place.
    // now.toSecsSinceEpoch() / 60 drops the seconds, so both tick on the same whole UTC minute.
    const PlaceClock clock(*w.hours().place());
    const ClockFace face = clock.tick(UtcMinute{std::chrono::minutes{now.toSecsSinceEpoch() / 60}});

    QCOMPARE(text(w, "Text1"), QString::fromStdString(w.hours().place()->name));
    QCOMPARE(text(w, "PStundeTXT"), QString::fromStdString(face.hourText));
    QCOMPARE(text(w, "TagesplanetTXT"), QString::fromStdString(face.dayRuler->text));
    // With hours, the hour field's tooltip opens with the ordinal, for example "7. Stunde (" when
    // face.hourText is "7".
    if (polar.isEmpty()) {
        QCOMPARE(text(w, "StundenplanetTXT"), QString::fromStdString(face.hourRuler->text));
        QVERIFY(control<QLineEdit>(w, objectname::field("PStundeTXT"))
                    ->toolTip()
                    .startsWith(QString("%1. Stunde (").arg(face.hourText.c_str())));
    } else {
        // In polar cases the sentence stands in the hour ruler's field and opens the tooltip, and
        // the hour number field stays empty.
        QCOMPARE(text(w, "StundenplanetTXT"), polar);
        QCOMPARE(text(w, "PStundeTXT"), QString());
        QVERIFY(control<QLineEdit>(w, objectname::field("PStundeTXT"))->toolTip().startsWith(polar));
        // No placeholder stands as a reading: no function words, no hour
        // ruler or energy picture, the wheel with no organ at the top, and
        // no ordinal's dot without its number.
        QCOMPARE(text(w, "FunktionTXT"), QString());
        for (const char *blank : {"SPlanet", "ENERGIE"}) {
            const auto *picture = control<QLabel>(w, objectname::field(blank));
            QVERIFY2(picture->pixmap().isNull(), blank);
            // A blank picture keeps the form's default accessible name for that field, not a name
            // from a reading.
            QCOMPARE(picture->accessibleName(), form::accessibleNameOf(fieldIndex(blank)));
        }
        QVERIFY(control<QLabel>(w, objectname::field("KREIS"))->accessibleName().endsWith(u": keine Planetenstunde"));
        QVERIFY(!control<QLabel>(w, objectname::field("KREIS"))->pixmap().isNull());
    }
    // The hour caption is the caption whose "index" property is 1. Its ". Stunde:" follows the
    // hour number, so the dot is dropped when no number is shown.
    const auto captions = w.findChildren<QLabel *>(QString(objectname::caption));
    const auto hourCaption = std::find_if(captions.begin(), captions.end(),
                                          [](const QLabel *c) { return c->property("index").toInt() == 1; });
    QVERIFY(hourCaption != captions.end());
    QCOMPARE((*hourCaption)->text(), polar.isEmpty() ? QString(". Stunde:") : QString("Stunde:"));
    // Both with and without hours, the tooltip names the place together with its sunrise.
    QVERIFY(control<QLineEdit>(w, objectname::field("PStundeTXT"))
                ->toolTip()
                .contains(QString::fromStdString(w.hours().place()->name) + ": Sonnenaufgang"));

    // The overview's table is visible only when there are hours, and then it has 24 rows. In polar
    // cases the title carries the sentence instead.
    w.showDayOverview();
    auto *overview = w.findChild<DayOverviewWindow *>();
    QVERIFY(overview);
    const QString title = control<QLabel>(*overview, objectname::dayTitle)->text();
    QVERIFY2(title.contains(QString::fromStdString(w.hours().place()->name)), qPrintable(title));
    QCOMPARE(overview->table()->isVisible(), polar.isEmpty());
    if (!polar.isEmpty())
        QVERIFY(title.contains(polar));
    else
        QCOMPARE(overview->model().rowCount(), 24);
    w.showAbout();
    auto *about = control<QMessageBox>(w, objectname::aboutBox);
    QVERIFY(about->informativeText().contains(QString::fromStdString(w.hours().place()->name)));
    QVERIFY(about->informativeText().contains("NOAA"));
}

// The name is longer than the Text1 field. The field shows it cut with a trailing ellipsis
// (U+2026) that fits within contentsRect, while the tooltip and the accessible name keep the full
// name.
void TestPlaceWindow::longNameElided()
{
    ClockWindow w;
    const QString name = QString::fromUtf8("Sankt Johann im Pongau, Salzburger Land");
    w.hours().setPlace(placeOf(qPrintable("47.35,13.2,Europe/Vienna," + name)));
    w.show();
    w.refresh(QDateTime(QDate(2026, 5, 12), QTime(14, 5)));
    auto *field = control<QLineEdit>(w, objectname::field("Text1"));
    QVERIFY(field->text().endsWith(QChar(0x2026)));
    QVERIFY(field->fontMetrics().horizontalAdvance(field->text()) <= field->contentsRect().width());
    QCOMPARE(field->toolTip(), name);
    QCOMPARE(field->accessibleName(), "Ort: " + name);
}

void TestPlaceWindow::backToOlten()
{
    ClockWindow w;
    w.hours().setPlace(placeOf("52.52,13.405,Europe/Berlin,Berlin"));
    w.show();
    w.refresh(QDateTime(QDate(2026, 5, 12), QTime(14, 5)));
    // Clearing the place with std::nullopt brings back Olten's table. The tooltip empties, the
    // accessible name drops back to the bare "Ort", and the hour comes again from Olten's table.
    w.hours().setPlace(std::nullopt);
    w.refresh(QDateTime(QDate(2026, 5, 12), QTime(14, 5)));
    QCOMPARE(text(w, "Text1"), QString("Olten"));
    QCOMPARE(control<QLineEdit>(w, objectname::field("Text1"))->toolTip(), QString());
    QCOMPARE(control<QLineEdit>(w, objectname::field("Text1"))->accessibleName(), QString("Ort"));
    QCOMPARE(text(w, "PStundeTXT"), QString("7"));  // Olten's table: hour 7 from 13:25
}

void TestPlaceWindow::dialogChoosesATown()
{
    ClockWindow w;
    // The outer optional stays empty until the keeper is called. An empty inner optional means the
    // keeper was handed Olten, that is, no place.
    std::optional<std::optional<Place>> kept;
    w.setTowns(Towns);
    w.setPlaceKeeper([&](const std::optional<Place> &place) { kept = place; });
    w.show();
    w.showPlaceDialog();
    auto *dialog = control<PlaceDialog>(w, objectname::placeDialog);
    QVERIFY(dialog && dialog->isVisible());
    auto *list = control<QListWidget>(*dialog, objectname::placeList);
    QCOMPARE(list->item(0)->text(), QString("Olten (Tabelle)"));
    // Olten's entry comes first, before the three towns, so there are four rows. After "zue" is
    // typed, Olten stays and Zürich is the only town left.
    QCOMPARE(list->count(), 4);
    QTest::keyClicks(control<QLineEdit>(*dialog, objectname::placeSearch), "zue");
    QCOMPARE(list->count(), 2);
    QCOMPARE(list->item(0)->text(), QString("Olten (Tabelle)"));
    QCOMPARE(list->item(1)->text(), QString::fromUtf8("Zürich (Schweiz)"));
    list->setCurrentRow(1);
    // Selecting a town row puts that town's zone in the zone box.
    QCOMPARE(control<QComboBox>(*dialog, objectname::placeZone)->currentText(), QString("Europe/Zurich"));
    // Accepting a town closes the dialog, hands the place to the keeper, and sets it on the
    // window, whose Text1 then shows the name.
    dialog->accept();
    QVERIFY(!dialog->isVisible());
    QVERIFY(kept && *kept);
    QCOMPARE(QString::fromStdString((*kept)->name), QString::fromUtf8("Zürich"));
    QCOMPARE(QString::fromStdString(w.hours().place()->zone), QString("Europe/Zurich"));
    QCOMPARE(text(w, "Text1"), QString::fromUtf8("Zürich"));
}

void TestPlaceWindow::dialogRefusesOutOfRange_data()
{
    QTest::addColumn<QString>("latitude");
    QTest::addColumn<QString>("longitude");
    QTest::addColumn<QString>("zone");
    QTest::addColumn<QString>("message");
    // Each row gives what is typed into the three fields and the exact message expected. The
    // latitude must lie within −90 and 90 degrees, the longitude within −180 and 180, and the zone
    // must be known to the system.
    QTest::newRow("latitude") << "95"
                              << "10"
                              << "Europe/Berlin"
                              << QString::fromUtf8("Die Breite „95“ liegt nicht zwischen −90 und 90 Grad.");
    QTest::newRow("longitude") << "50"
                               << "-200"
                               << "Europe/Berlin"
                               << QString::fromUtf8("Die Länge „-200“ liegt nicht zwischen −180 und 180 Grad.");
    QTest::newRow("not a number") << "fuenfzig"
                                  << "10"
                                  << "Europe/Berlin"
                                  << QString::fromUtf8(
                                         "Die Breite „fuenfzig“ ist keine Zahl in Grad (zum Beispiel 47.35).");
    QTest::newRow("zone") << "50"
                          << "10"
                          << "Mars/Olympus"
                          << QString::fromUtf8("Die Zeitzone „Mars/Olympus“ ist diesem System unbekannt.");
}

void TestPlaceWindow::dialogRefusesOutOfRange()
{
    QFETCH(QString, latitude);
    QFETCH(QString, longitude);
    QFETCH(QString, zone);
    QFETCH(QString, message);
    ClockWindow w;
    bool keptAnything = false;
    w.setTowns(Towns);
    w.setPlaceKeeper([&](const std::optional<Place> &) { keptAnything = true; });
    w.show();
    w.showPlaceDialog();
    auto *dialog = control<PlaceDialog>(w, objectname::placeDialog);
    QTest::keyClicks(control<QLineEdit>(*dialog, objectname::placeLatitude), latitude);
    QTest::keyClicks(control<QLineEdit>(*dialog, objectname::placeLongitude), longitude);
    control<QComboBox>(*dialog, objectname::placeZone)->setEditText(zone);
    dialog->accept();
    // Refused input leaves the dialog open with the message shown. The keeper is never called, and
    // the window keeps no place.
    QVERIFY(dialog->isVisible());
    QCOMPARE(control<QLabel>(*dialog, objectname::placeMessage)->text(), message);
    QVERIFY(!keptAnything);
    QVERIFY(!w.hours().place());
}

void TestPlaceWindow::dialogChoosesOlten()
{
    ClockWindow w;
    std::optional<std::optional<Place>> kept;
    w.setTowns({});  // no town list: the dialog still works
    w.hours().setPlace(placeOf("52.52,13.405,Europe/Berlin,Berlin"));
    w.setPlaceKeeper([&](const std::optional<Place> &place) { kept = place; });
    w.show();
    w.showPlaceDialog();
    auto *dialog = control<PlaceDialog>(w, objectname::placeDialog);
    auto *list = control<QListWidget>(*dialog, objectname::placeList);
    // With no towns the list holds only Olten. The name field starts with the current place's
    // name.
    QCOMPARE(list->count(), 1);
    QCOMPARE(control<QLineEdit>(*dialog, objectname::placeName)->text(), QString("Berlin"));
    list->setCurrentRow(0);
    dialog->accept();
    // Choosing Olten calls the keeper with an empty place and clears the window's place.
    QVERIFY(kept && !*kept);
    QVERIFY(!w.hours().place());
}

void TestPlaceWindow::dialogShowsTheProblem()
{
    ClockWindow w;
    w.setTowns(Towns);
    // The problem set on the window is shown in the dialog's message label when the dialog opens.
    w.setPlaceProblem(
        "Der gespeicherte Ort ist unbrauchbar, die Uhr zeigt Olten: Die Zeitzone „X“ ist diesem System unbekannt.");
    w.show();
    w.showPlaceDialog();
    auto *dialog = control<PlaceDialog>(w, objectname::placeDialog);
    QVERIFY(control<QLabel>(*dialog, objectname::placeMessage)->text().contains("unbrauchbar"));
    // The zone of the nearest town is proposed for coordinates of one's own.
    control<QListWidget>(*dialog, objectname::placeList)->setCurrentRow(-1);
    QTest::keyClicks(control<QLineEdit>(*dialog, objectname::placeLatitude), "69.7");
    QTest::keyClicks(control<QLineEdit>(*dialog, objectname::placeLongitude), "19.1");
    QTest::keyClick(control<QLineEdit>(*dialog, objectname::placeLongitude), Qt::Key_Return);
    QCOMPARE(control<QComboBox>(*dialog, objectname::placeZone)->currentText(), QString("Europe/Oslo"));
}

QTEST_MAIN(TestPlaceWindow)
#include "tst_placewindow.moc"
