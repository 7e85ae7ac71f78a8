// "Einstellungen" as a screen reader and a keyboard user meet it: read over
// AT-SPI from outside the process, each control with its German name and
// role; then the whole dialog by keys alone, on a real X server.

#include "application.h"
#include "atspitree.h"
#include "clockobjectnames.h"
#include "coretext.h"
#include "settingsdialog.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QDialogButtonBox>
#include <QJsonArray>
#include <QRadioButton>
#include <QTimeEdit>
#include <QtTest>

using namespace Qt::StringLiterals;
using namespace velmora;

Q_DECLARE_METATYPE(velmora::CompanionSettings)

namespace {

// Every option on, so that every control can be reached.
CompanionSettings everythingOn()
{
    CompanionSettings s;
    s.notices.enabled = true;
    s.notices.allHours = false;
    s.notices.quiet = QuietTime{.fromMinute = 1320, .untilMinute = 420};
    s.panelSymbol = true;
    s.autostart = true;
    return s;
}

// The name by which the test knows the control that has the focus: its
// object name, or a button box's button by its text.
QString focused()
{
    for (QWidget *widget = QApplication::focusWidget(); widget; widget = widget->parentWidget()) {
        if (!widget->objectName().isEmpty() && !widget->objectName().startsWith(u"qt_"_s))
            return widget->objectName();
        if (auto *button = qobject_cast<QAbstractButton *>(widget))
            return button->text().remove(u'&');
    }
    return {};
}

}  // namespace

class TestSettingsReader : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void dialogIsNamed();
    void controlsAreNamed_data();
    void controlsAreNamed();
    void timesAreLabelled();
    void disabledSymbolSaysWhy();
    void tabOrder();
    void mnemonics_data();
    void mnemonics();
    void enterKeepsEscapeDiscards();

private:
    QJsonObject dialogNode(const QJsonObject &root) const;

    SettingsDialog *m_dialog = nullptr;
    QJsonObject m_tree;  // read once: each reading takes a second or two
};

void TestSettingsReader::initTestCase()
{
    QVERIFY(installGermanQtTexts(*qApp));  // "Abbrechen", not "Cancel"
    m_dialog = new SettingsDialog(everythingOn(), QString(), u"Olten"_s, {});
    m_dialog->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_dialog));
    m_tree = atspi::readOwnTreeRoot();
    QVERIFY(!m_tree.isEmpty());
}

void TestSettingsReader::cleanupTestCase()
{
    delete m_dialog;
}

QJsonObject TestSettingsReader::dialogNode(const QJsonObject &root) const
{
    const QList<QJsonObject> dialogs = atspi::withRole(root, u"dialog"_s);
    return dialogs.size() == 1 ? dialogs.first() : QJsonObject();
}

void TestSettingsReader::dialogIsNamed()
{
    const QJsonObject dialog = dialogNode(m_tree);
    QVERIFY(!dialog.isEmpty());
    QCOMPARE(dialog.value(u"name"_s).toString(), u"Einstellungen"_s);
    // Its three parts are groups a reader names as it enters them.
    QStringList groups;
    for (const QJsonObject &group : atspi::withRole(dialog, u"panel"_s))
        if (!group.value(u"name"_s).toString().isEmpty())
            groups << group.value(u"name"_s).toString();
    QCOMPARE(groups, (QStringList{u"Ort"_s, u"Mitteilungen"_s, u"Arbeitsfläche"_s}));
}

void TestSettingsReader::controlsAreNamed_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("role");
    QTest::newRow("the place") << u"Ort: Olten"_s << u"label"_s;
    QTest::newRow("choose the place") << u"Ort wählen …"_s << u"push button"_s;
    QTest::newRow("notices") << u"Mitteilung, wenn eine Planetenstunde beginnt"_s << u"check box"_s;
    QTest::newRow("every hour") << u"bei jeder Stunde"_s << u"radio button"_s;
    QTest::newRow("chosen rulers") << u"nur in den Stunden dieser Planeten:"_s << u"radio button"_s;
    for (std::string_view planet : NoticePlanets)
        QTest::addRow("ruler %s", std::string(planet).c_str()) << qs(planet) << u"check box"_s;
    QTest::newRow("quiet time") << u"Ruhezeit von"_s << u"check box"_s;
    QTest::newRow("quiet from") << u"Beginn der Ruhezeit"_s << u"spin button"_s;
    QTest::newRow("quiet until") << u"Ende der Ruhezeit"_s << u"spin button"_s;
    QTest::newRow("panel symbol") << u"Symbol in der Leiste zeigen"_s << u"check box"_s;
    QTest::newRow("autostart") << u"Beim Anmelden starten"_s << u"check box"_s;
    QTest::newRow("OK") << u"OK"_s << u"push button"_s;
    QTest::newRow("cancel") << u"Abbrechen"_s << u"push button"_s;
}

// Found once, by its German name, in the role a reader announces; enabled,
// and reachable by keyboard unless it is a text.
void TestSettingsReader::controlsAreNamed()
{
    QFETCH(QString, name);
    QFETCH(QString, role);
    const QList<QJsonObject> found = atspi::findAll(dialogNode(m_tree), [&](const QJsonObject &node) {
        return node.value(u"name"_s).toString() == name && node.value(u"role"_s).toString() == role;
    });
    QCOMPARE(found.size(), 1);
    const QStringList states = atspi::strings(found.first().value(u"states"_s));
    QVERIFY2(states.contains(u"enabled"_s), qPrintable(states.join(u' ')));
    if (role != u"label"_s)
        QVERIFY2(states.contains(u"focusable"_s), qPrintable(states.join(u' ')));
}

// The clock times say what they are, and "bis" labels the second.
void TestSettingsReader::timesAreLabelled()
{
    const QJsonObject dialog = dialogNode(m_tree);
    const QList<QJsonObject> until = atspi::findAll(
        dialog, [](const QJsonObject &node) { return node.value(u"name"_s).toString() == u"Ende der Ruhezeit"_s; });
    QCOMPARE(until.size(), 1);
    QCOMPARE(until.first().value(u"text"_s).toString(), u"07:00"_s);
    const QList<QJsonObject> label = atspi::findAll(dialog, [&](const QJsonObject &node) {
        return atspi::strings(node.value(u"relations"_s).toObject().value(u"label for"_s))
            .contains(until.first().value(u"path"_s).toString());
    });
    QCOMPARE(label.size(), 1);
    QCOMPARE(label.first().value(u"name"_s).toString(), u"bis"_s);
}

// Without a panel for symbols the option is there, disabled, and says why.
void TestSettingsReader::disabledSymbolSaysWhy()
{
    const QString why = u"Diese Arbeitsfläche hat keine Leiste für Symbole."_s;
    SettingsDialog dialog(CompanionSettings{}, why, u"Olten"_s, {});
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    const QJsonObject root = atspi::readOwnTreeRoot();
    const QList<QJsonObject> symbol = atspi::findAll(root, [](const QJsonObject &node) {
        return node.value(u"name"_s).toString() == u"Symbol in der Leiste zeigen"_s;
    });
    // Two dialogs are open; the one without a panel has the disabled box.
    QList<QJsonObject> disabled;
    for (const QJsonObject &node : symbol)
        if (!atspi::strings(node.value(u"states"_s)).contains(u"enabled"_s))
            disabled << node;
    QCOMPARE(disabled.size(), 1);
    QCOMPARE(disabled.first().value(u"description"_s).toString(), why);
}

// Tab visits every control, from the place to the buttons, and comes round
// again; of the two choices it enters the one chosen.
void TestSettingsReader::tabOrder()
{
    m_dialog->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(m_dialog));
    control<QAbstractButton>(*m_dialog, objectname::choosePlace)->setFocus(Qt::TabFocusReason);
    QStringList expected{QString(objectname::choosePlace), QString(objectname::noticesEnabled),
                         QString(objectname::chosenRulers)};
    for (std::string_view planet : NoticePlanets)
        expected << objectname::rulerBox(qs(planet));
    // In a clock time Tab goes from the hours to the minutes first.
    expected << QString(objectname::quietTime) << QString(objectname::quietFrom) << QString(objectname::quietFrom)
             << QString(objectname::quietUntil) << QString(objectname::quietUntil)
             << QString(objectname::panelSymbolEnabled) << QString(objectname::autostart) << u"OK"_s << u"Abbrechen"_s
             << QString(objectname::choosePlace);
    QStringList visited{focused()};
    for (qsizetype i = 1; i < expected.size(); ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        visited << focused();
    }
    QCOMPARE(visited, expected);
    // Backwards the same way.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
    QCOMPARE(focused(), u"Abbrechen"_s);

    // Within the group, the arrow keys choose.
    control<QRadioButton>(*m_dialog, objectname::chosenRulers)->setFocus(Qt::TabFocusReason);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Up);
    QVERIFY(control<QRadioButton>(*m_dialog, objectname::allHours)->isChecked());
    QVERIFY(!control<QCheckBox>(*m_dialog, objectname::rulerBox(u"Mars"_s))->isEnabled());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
    QVERIFY(control<QRadioButton>(*m_dialog, objectname::chosenRulers)->isChecked());
}

void TestSettingsReader::mnemonics_data()
{
    QTest::addColumn<Qt::Key>("key");
    QTest::addColumn<QString>("focus");  // the control it goes to
    QTest::newRow("Alt+M Mitteilung") << Qt::Key_M << QString(objectname::noticesEnabled);
    QTest::newRow("Alt+J jeder Stunde") << Qt::Key_J << QString(objectname::allHours);
    QTest::newRow("Alt+D dieser Planeten") << Qt::Key_D << QString(objectname::chosenRulers);
    QTest::newRow("Alt+R Ruhezeit") << Qt::Key_R << QString(objectname::quietTime);
    QTest::newRow("Alt+B bis") << Qt::Key_B << QString(objectname::quietUntil);
    QTest::newRow("Alt+S Symbol") << Qt::Key_S << QString(objectname::panelSymbolEnabled);
    QTest::newRow("Alt+A Anmelden") << Qt::Key_A << QString(objectname::autostart);
}

// Each letter reaches its control, in a dialog of its own (a letter also
// presses what it reaches).
void TestSettingsReader::mnemonics()
{
    QFETCH(Qt::Key, key);
    QFETCH(QString, focus);
    SettingsDialog dialog(everythingOn(), QString(), u"Olten"_s, {});
    dialog.show();
    dialog.activateWindow();  // no window manager does it here
    QVERIFY(QTest::qWaitForWindowActive(&dialog));
    QTest::keyClick(QApplication::focusWidget(), key, Qt::AltModifier);
    QTRY_COMPARE(focused(), focus);
}

// Enter keeps what the dialog shows; Escape leaves everything as it was.
void TestSettingsReader::enterKeepsEscapeDiscards()
{
    for (const bool keep : {true, false}) {
        SettingsDialog dialog(CompanionSettings{}, QString(), u"Olten"_s, {});
        dialog.show();
        dialog.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&dialog));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_A, Qt::AltModifier);  // "Beim Anmelden starten"
        QTRY_VERIFY(dialog.settings().autostart);
        QSignalSpy accepted(&dialog, &QDialog::accepted);
        QSignalSpy rejected(&dialog, &QDialog::rejected);
        QTest::keyClick(QApplication::focusWidget(), keep ? Qt::Key_Return : Qt::Key_Escape);
        QCOMPARE(accepted.size(), keep ? 1 : 0);
        QCOMPARE(rejected.size(), keep ? 0 : 1);
        QVERIFY(!dialog.isVisible());
    }
}

QTEST_MAIN(TestSettingsReader)
#include "tst_settingsreader.moc"
