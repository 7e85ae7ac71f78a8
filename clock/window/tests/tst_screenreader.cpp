// What a screen reader finds in the real window, read over AT-SPI from outside
// the process as Orca would read it: names that follow the pictures tick by
// tick, fields labelled by their captions, Ende as a button.

#include "atspitree.h"
#include "clockobjectnames.h"
#include "clocktesting.h"
#include "clockwindow.h"

#include <QJsonArray>
#include <QTimer>
#include <QtTest>

using namespace velmora;
using velmora::testing::qs;

// init gives each test a freshly shown window and cleanup deletes it. Each test reads the window's
// accessibility tree as JSON objects, using the keys name, role, description, text, path, states,
// relations and actions.
class TestScreenReader : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void picturesAreNamedAfterWhatTheyShow();
    void namesFollowTheTick();
    void fieldsAreNamedAndLabelled();
    void endeIsAPushButton();
    void dayOverviewIsATableWithHeaders();

private:
    // Returns the node only when exactly one node in the tree bears the name. Both none and
    // several give an empty object, which the callers' isEmpty checks turn into failures.
    static QJsonObject byName(const QJsonObject &root, const QString &name)
    {
        const QList<QJsonObject> found = atspi::findAll(
            root, [&](const QJsonObject &node) { return node.value("name").toString() == name; });
        return found.size() == 1 ? found.first() : QJsonObject();
    }

    ClockWindow *m_window = nullptr;
};

void TestScreenReader::init()
{
    m_window = new ClockWindow;
    m_window->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_window));
    // The window shows the times the test hands it, not the machine's.
    control<QTimer>(*m_window, objectname::timer)->stop();
}

void TestScreenReader::cleanup()
{
    delete m_window;
    m_window = nullptr;
}

void TestScreenReader::picturesAreNamedAfterWhatTheyShow()
{
    m_window->refresh(testing::tuesdayAfternoon());
    const QJsonObject root = atspi::readOwnTreeRoot();
    QVERIFY(!root.isEmpty());
    QCOMPARE(root.value("name").toString(), QCoreApplication::applicationName());

    QStringList expected;
    // Only fields whose index lies within ClockFields and whose kind is Picture count as images.
    for (const testing::FieldShows &field : testing::ExpectedFields)
        if (fieldIndex(field.field) < ClockFields.size()
            && ClockFields[fieldIndex(field.field)].kind == FieldKind::Picture)
            expected << qs(field.spokenTuesday);
    QStringList images;
    for (const QJsonObject &image : atspi::withRole(root, "image")) {
        images << image.value("name").toString();
        // Each image carries a description as well as a name.
        QVERIFY2(!image.value("description").toString().isEmpty(), qPrintable(images.last()));
    }
    // Both lists are sorted, so the test does not depend on the order in which the tree lists its
    // images.
    images.sort();
    expected.sort();
    // "Tagesplanet: Mars", "Stundenplanet: Jupiter", "Funktionskreis: Herz",
    // "solare Stundenenergie: Herz", "Tierkreis siderisch: Widder", "Jahreszeit tropisch: Stier"
    QCOMPARE(images, expected);
}

// Sunday 19 July 2026, 23:30: the next tick changes every picture.
void TestScreenReader::namesFollowTheTick()
{
    m_window->refresh(testing::tuesdayAfternoon());
    // The Tuesday tick comes first, so each name read afterwards must have been replaced by the
    // Sunday tick.
    m_window->refresh(QDateTime(QDate(2026, 7, 19), QTime(23, 30)));
    const QJsonObject root = atspi::readOwnTreeRoot();
    QVERIFY(!root.isEmpty());
    QStringList images;
    for (const QJsonObject &image : atspi::withRole(root, "image"))
        images << image.value("name").toString();
    images.sort();
    // Day 200: Krebs and sKrebs; 23:30 is hour 16 of Sunday, ruled by Venus;
    // hour 16 belongs to the Wärmer.
    QCOMPARE(images,
             QStringList({"Funktionskreis: Wärmer", "Jahreszeit tropisch: Krebs", "Stundenplanet: Venus",
                          "Tagesplanet: Sonne", "Tierkreis siderisch: Krebs", "solare Stundenenergie: Wärmer"}));
}

void TestScreenReader::fieldsAreNamedAndLabelled()
{
    m_window->refresh(testing::tuesdayAfternoon());
    const QJsonObject root = atspi::readOwnTreeRoot();
    QVERIFY(!root.isEmpty());
    // Every object of the window has a name.
    for (const QJsonObject &node : atspi::findAll(root, [](const QJsonObject &) { return true; }))
        QVERIFY2(!node.value("name").toString().isEmpty(),
                 qPrintable(node.value("role").toString() + " at " + node.value("path").toString()));

    // Holds a field's accessible name, its caption's text, and the text the Tuesday tick writes in
    // the field.
    struct Labelled {
        const char *field, *caption, *text;
    };
    for (const Labelled &expected : {Labelled{"Tagesplanet", "Tag:", "Mars - Dynamik"},
                                     Labelled{"Funktionskreis", "Funktionskreis:", "Liebe-Respekt"},
                                     Labelled{"Planetenstunde", ". Stunde:", "7"}}) {
        const QJsonObject field = byName(root, expected.field);
        QVERIFY2(!field.isEmpty(), expected.field);
        QCOMPARE(field.value("text").toString(), QString::fromUtf8(expected.text));
        QVERIFY(!field.value("description").toString().isEmpty());
        const QJsonObject caption = byName(root, QString::fromUtf8(expected.caption));
        QVERIFY2(!caption.isEmpty(), expected.caption);
        const QJsonObject relations = field.value("relations").toObject();
        // The field's "labelled by" relation must list the path of its caption node.
        QVERIFY2(atspi::strings(relations.value("labelled by")).contains(caption.value("path").toString()),
                 qPrintable(QJsonDocument(relations).toJson(QJsonDocument::Compact)));
    }
    // The hour ruler field can be edited and focused, while the date field cannot take focus.
    const QJsonObject editable = byName(root, "Stundenplanet");
    QVERIFY(atspi::strings(editable.value("states")).contains("editable"));
    QVERIFY(atspi::strings(editable.value("states")).contains("focusable"));
    const QJsonObject disabled = byName(root, "Datum");
    QVERIFY(!atspi::strings(disabled.value("states")).contains("focusable"));
}

void TestScreenReader::endeIsAPushButton()
{
    // No refresh is needed here, because Ende exists before any tick.
    const QJsonObject root = atspi::readOwnTreeRoot();
    QVERIFY(!root.isEmpty());
    const QJsonObject ende = byName(root, "Ende");
    QCOMPARE(ende.value("role").toString(), QString("push button"));
    QCOMPARE(ende.value("description").toString(), QString("Beendet Kalender"));
    QVERIFY(atspi::strings(ende.value("states")).contains("focusable"));
    QVERIFY(atspi::strings(ende.value("actions")).contains("Press"));
}

// The day overview as a screen reader walks it: a named table, column
// headers, and the running hour's cells saying so.
void TestScreenReader::dayOverviewIsATableWithHeaders()
{
    m_window->refresh(testing::tuesdayAfternoon());
    m_window->showDayOverview();
    const QJsonObject root = atspi::readOwnTreeRoot();
    QVERIFY(!root.isEmpty());
    const QList<QJsonObject> tables = atspi::withRole(root, "table");
    QCOMPARE(tables.size(), 1);
    const QJsonObject table = tables.first();
    QCOMPARE(table.value("name").toString(), QString("Planetenstunden"));
    QVERIFY(!table.value("description").toString().isEmpty());
    // Its caption names the day and labels it.
    const QString path = table.value("path").toString();
    // The title is found through its "label for" relation pointing at the table's path, not by its
    // name; the test expects exactly one such node.
    const QList<QJsonObject> title = atspi::findAll(root, [&](const QJsonObject &node) {
        return atspi::strings(node.value("relations").toObject().value("label for")).contains(path);
    });
    QCOMPARE(title.size(), 1);
    QVERIFY(title.first().value("name").toString().contains("Dienstag, 12. Mai 2026"));

    QStringList headers;
    for (const QJsonObject &header : atspi::withRole(table, "table column header"))
        headers << header.value("name").toString();
    QCOMPARE(headers, QStringList({"Stunde", "Beginn", "Ende", "Planet", "Organ", "Funktion"}));
    const QList<QJsonObject> cells = atspi::withRole(table, "table cell");
    // The cells come row by row, 6 per hour over 24 hours, so hour n starts at index 6 × (n − 1).
    // For example, cells.mid(36, 6) is hour 7, the running hour on Tuesday afternoon.
    QCOMPARE(cells.size(), 24 * 6);
    QStringList hourSeven;
    for (const QJsonObject &cell : cells.mid(6 * 6, 6))
        hourSeven << cell.value("name").toString();
    QCOMPARE(hourSeven,
             QStringList({"7, laufende Stunde", "13:25", "14:40", "Jupiter - erfolgreich", "Herz", "Liebe-Respekt"}));
    // Index 39 is hour 7's planet cell, so the running hour is marked on its other cells too, in
    // their descriptions.
    QCOMPARE(cells.at(6 * 6 + 3).value("description").toString(), QString("laufende Stunde"));
    // Index 30 is the first cell of hour 6, which is not running and so is named by its plain
    // number.
    QCOMPARE(cells.at(5 * 6).value("name").toString(), QString("6"));
}

QTEST_MAIN(TestScreenReader)
#include "tst_screenreader.moc"
