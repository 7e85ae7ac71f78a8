// Qt's own texts in the clock's window are German whatever the locale: the
// context menu of the editable function words field, as a right click shows it.

#include "application.h"
#include "clockobjectnames.h"
#include "clockwindow.h"

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QMenu>
#include <QtTest>

#include <memory>

class TestGermanQtTexts : public QObject {
    Q_OBJECT

private slots:
    void contextMenuOfEditableField_data();
    void contextMenuOfEditableField();
};

// Each row names one entry the German catalogue must put into the field's standard context menu.
// The test method runs once per row.
void TestGermanQtTexts::contextMenuOfEditableField_data()
{
    QTest::addColumn<QString>("entry");
    QTest::newRow("undo") << QStringLiteral("Rückgängig");
    QTest::newRow("copy") << QStringLiteral("Kopieren");
    QTest::newRow("paste") << QStringLiteral("Einfügen");
    QTest::newRow("select all") << QStringLiteral("Alles auswählen");
}

void TestGermanQtTexts::contextMenuOfEditableField()
{
    // Static, so the catalogue is installed once per process, on the first row, and later rows
    // reuse the result. A failure therefore fails every row.
    static const bool installed = velmora::installGermanQtTexts(*qApp);
    QVERIFY2(installed, "Qt's German catalogue qtbase_de was not found");

    velmora::ClockWindow window;
    auto *field = velmora::control<QLineEdit>(window, velmora::objectname::field("FunktionTXT"));
    QVERIFY(!field->isReadOnly());
    const std::unique_ptr<QMenu> menu(field->createStandardContextMenu());
    QStringList entries;
    // Drops the tab-separated shortcut and the '&' accelerator marker, so "&Kopieren\tCtrl+C"
    // compares as "Kopieren".
    for (const QAction *action : menu->actions())
        entries << action->text().section(QLatin1Char('\t'), 0, 0).remove(QLatin1Char('&'));

    QFETCH(QString, entry);
    // On failure, the message lists every entry found, joined by " | ".
    QVERIFY2(entries.contains(entry), qPrintable(entries.join(QLatin1String(" | "))));
}

QTEST_MAIN(TestGermanQtTexts)
#include "tst_germanqttexts.moc"
