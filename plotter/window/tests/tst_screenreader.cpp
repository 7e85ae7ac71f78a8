// What a screen reader finds in the real window, read over AT-SPI from outside
// the process: a name for every control, the canvas named after its figure
// and telling whether it still draws.

#include "atspitree.h"
#include "canvas.h"
#include "controls.h"
#include "editorobjectnames.h"
#include "figuredialog.h"
#include "plotobjectnames.h"
#include "plotwindow.h"

#include <QAction>
#include <QJsonArray>
#include <QLineEdit>
#include <QScrollBar>
#include <QtTest>

using namespace zorvane;

class TestScreenReader : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void controlsAfterAFigure();
    void canvasWhileDrawing();
    void figureDialog();

private:
    // The one object of this role and name, or none.
    static QJsonObject find(const QJsonObject &root, const QString &role, const QString &name)
    {
        const QList<QJsonObject> found = atspi::findAll(root, [&](const QJsonObject &node) {
            return node.value("role").toString() == role && node.value("name").toString() == name;
        });
        return found.size() == 1 ? found.first() : QJsonObject();
    }
    void draw(const char *entry, int speed)
    {
        control<QScrollBar>(*m_window, objectname::speedBar)->setValue(speed);
        entryAction(*m_window, entry)->trigger();
    }

    PlotWindow *m_window = nullptr;
};

void TestScreenReader::init()
{
    m_window = new PlotWindow;
    m_window->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_window));
}

void TestScreenReader::cleanup()
{
    delete m_window;
    m_window = nullptr;
}

void TestScreenReader::controlsAfterAFigure()
{
    QSignalSpy finished(m_window, &PlotWindow::figureFinished);
    draw("v2", 0);
    QTRY_COMPARE(finished.count(), 1);
    const QJsonObject root = atspi::readOwnTreeRoot();
    QVERIFY(!root.isEmpty());

    const QJsonObject canvas = find(root, "image", "Venus-Erde-Konj.");
    QCOMPARE(canvas.value("description").toString(), QString("Die Figur ist vollständig."));

    const QJsonObject speedBar = find(root, "scroll bar", "Geschwindigkeit");
    QVERIFY(speedBar.value("description").toString().contains("30 (langsam)"));
    QVERIFY(atspi::strings(speedBar.value("states")).contains("focusable"));

    const QJsonObject panel = find(root, "text", "Beschreibung der Figur");
    QVERIFY(atspi::strings(panel.value("states")).contains("editable"));
    QVERIFY(panel.value("text").toString().startsWith("Die Orte der Erde-Venus- Konjunktionen"));

    for (const char *label : {"schnell", "langsam", "0"})  // the speed v2 was drawn at
        QVERIFY2(!find(root, "label", label).value("description").toString().isEmpty(), label);
    // The caption of the speed bar labels it.
    const QJsonObject caption = find(root, "label", "Geschwindigkeit");
    QVERIFY(atspi::strings(speedBar.value("relations").toObject().value("labelled by"))
                .contains(caption.value("path").toString()));

    // The menu bar's menus, each with its drop-down named alike.
    const QStringList planets{"Venus", "Jupiter", "Merkur", "Mars", "Saturn", "Uranus", "Neptun", "Pluto", "Erde"};
    const QJsonObject menuBar = atspi::withRole(root, "menu bar").value(0);
    QStringList menus, dropDowns;
    for (const QJsonValue &menu : menuBar.value("children").toArray()) {
        menus << menu.toObject().value("name").toString();
        dropDowns << menu.toObject().value("children").toArray().first().toObject().value("name").toString();
    }
    QCOMPARE(menus, planets);
    QCOMPARE(dropDowns, planets);
    // Every control a person can reach has a name.
    for (const QJsonObject &node : atspi::findAll(root, [](const QJsonObject &node) {
             return atspi::strings(node.value("states")).contains("focusable")
                    || QStringList{"popup menu", "menu item", "label", "image"}.contains(node.value("role").toString());
         }))
        QVERIFY2(!node.value("name").toString().isEmpty(),
                 qPrintable(node.value("role").toString() + " at " + node.value("path").toString()));
}

void TestScreenReader::canvasWhileDrawing()
{
    QSignalSpy started(m_window, &PlotWindow::figureStarted);
    QSignalSpy finished(m_window, &PlotWindow::figureFinished);
    draw("v1", 30);  // 834 passes of 0.3 s: drawing all the while
    QTRY_COMPARE(started.count(), 1);
    const QJsonObject root = atspi::readOwnTreeRoot();
    QVERIFY(finished.isEmpty());
    QVERIFY(!root.isEmpty());
    const QJsonObject canvas = find(root, "image", "Venus heliozentrisch");
    QCOMPARE(canvas.value("description").toString(), QString("Die Figur wird gezeichnet."));
}

// The figure dialog: its fields named, the boxes by their labels, and a
// value refused heard from the notice and from "Zeichnen".
void TestScreenReader::figureDialog()
{
    QSignalSpy finished(m_window, &PlotWindow::figureFinished);
    draw("v2", 0);
    QTRY_COMPARE(finished.count(), 1);
    m_window->editFigure();
    auto *dialog = control<FigureDialog>(*m_window, objectname::figureDialog);
    QTRY_VERIFY(dialog->checkedFigure().has_value());
    QVERIFY(QTest::qWaitForWindowExposed(dialog));

    QJsonObject root = atspi::readOwnTreeRoot();
    QVERIFY(!root.isEmpty());
    QVERIFY(!find(root, "dialog", "Figur bearbeiten").isEmpty());
    for (const char *field : {"Titel", "Maßstab", "Jede n-te Konjunktion", "Grenze in Schritten", "Figurentext"})
        QVERIFY2(!find(root, "text", field).isEmpty(), field);
    // A box's name is its choice, its caption labels it; the second loop's
    // editable boxes, captioned as the first's, are named apart.
    const QList<QJsonObject> boxes = atspi::withRole(root, "combo box");
    for (const char *caption : {"Vorlage", "Zuletzt gezeichnet", "Linien oder Punkte", "Konjunktionsintervall"}) {
        const QString label = find(root, "label", caption).value("path").toString();
        QVERIFY2(!label.isEmpty(), caption);
        QVERIFY2(std::any_of(
                     boxes.begin(), boxes.end(),
                     [&](const QJsonObject &box) {
                         return atspi::strings(box.value("relations").toObject().value("labelled by")).contains(label);
                     }),
                 caption);
    }
    QVERIFY(!find(root, "text", "Rate der zweiten Schleife").isEmpty());
    const QJsonObject draw = find(root, "push button", "Zeichnen");
    QVERIFY(atspi::strings(draw.value("states")).contains("enabled"));

    control<QLineEdit>(*dialog, objectname::figureCanvas)->setText("0");
    const QString sentence = "Der Maßstab muss eine ganze Zahl von 1 bis 100000 sein.";
    QTRY_VERIFY(!dialog->checkedFigure());
    root = atspi::readOwnTreeRoot();
    QVERIFY(!find(root, "label", sentence).isEmpty());
    const QJsonObject refused = find(root, "push button", "Zeichnen");
    QVERIFY(!atspi::strings(refused.value("states")).contains("enabled"));
    QCOMPARE(refused.value("description").toString(), sentence);
}

QTEST_MAIN(TestScreenReader)
#include "tst_screenreader.moc"
