// The canvas's context menu in the real window: there once a figure is
// complete, disabled while one draws (its keys then held back like any other
// input), and working on exactly what the core draws.

#include "canvas.h"
#include "controls.h"
#include "editorobjectnames.h"
#include "figureexport.h"
#include "figurepicture.h"
#include "plotobjectnames.h"
#include "plotwindow.h"
#include "whenshown.h"

#include <QAccessible>
#include <QAction>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QFileDialog>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QScrollBar>
#include <QtTest>

#include <functional>

using namespace zorvane;

namespace {

// The entries that act on the picture, before the separator.
QList<QAction *> menuEntries(PlotWindow &window)
{
    QList<QAction *> entries;
    for (QAction *action : control<QMenu>(window, objectname::canvasMenu)->actions()) {
        if (action->isSeparator())
            break;
        entries << action;
    }
    return entries;
}

bool entriesEnabled(PlotWindow &window, bool enabled)
{
    for (QAction *entry : menuEntries(window))
        if (entry->isEnabled() != enabled)
            return false;
    return true;
}

void drawAtOnce(PlotWindow &window, const char *entry)
{
    QSignalSpy finished(&window, &PlotWindow::figureFinished);
    control<QScrollBar>(window, objectname::speedBar)->setValue(0);
    entryAction(window, entry)->trigger();
    QTRY_COMPARE_WITH_TIMEOUT(finished.count(), 1, 20000);
}

}  // namespace

class TestCanvasMenu : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void entries();
    void disabledWhileAFigureDraws();
    void rightClickAndMenuKey();
    void editFigureEntry();
    void windowFigureIsWhatTheCoreDraws_data();
    void windowFigureIsWhatTheCoreDraws();
};

void TestCanvasMenu::initTestCase()
{
    QStandardPaths::setTestModeEnabled(true);
}

void TestCanvasMenu::entries()
{
    PlotWindow window;
    QStringList texts;
    for (QAction *entry : menuEntries(window))
        texts << entry->text();
    QCOMPARE(texts, (QStringList{"Bild &speichern …", "Ansich&t speichern …", "Bild &kopieren", "&Drucken …",
                                 "&Animation speichern …"}));
    // A screen reader reads them without the letters' marks, and their keys.
    QAccessibleInterface *accessible = QAccessible::queryAccessibleInterface(
        control<QMenu>(window, objectname::canvasMenu));
    QVERIFY(accessible);
    QStringList spoken, keys;
    for (int i = 0; i < accessible->childCount(); ++i) {
        spoken << accessible->child(i)->text(QAccessible::Name);
        keys << accessible->child(i)->text(QAccessible::Accelerator);
    }
    // The separators too, before "Figur bearbeiten …" and the view's entries.
    QCOMPARE(spoken, (QStringList{"Bild speichern …", "Ansicht speichern …", "Bild kopieren", "Drucken …",
                                  "Animation speichern …", "", "Figur bearbeiten …", "", "Ganze Figur", "Vergrößern",
                                  "Verkleinern"}));
    // "Ansicht speichern …" has no keys of its own: its letter is what a screen reader names.
    QCOMPARE(keys, (QStringList{QKeySequence(Qt::CTRL | Qt::Key_S).toString(QKeySequence::NativeText), "Alt+t",
                                QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_C).toString(QKeySequence::NativeText),
                                QKeySequence(Qt::CTRL | Qt::Key_P).toString(QKeySequence::NativeText),
                                QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S).toString(QKeySequence::NativeText),
                                QString(), QKeySequence(Qt::CTRL | Qt::Key_E).toString(QKeySequence::NativeText),
                                QString(), QKeySequence(Qt::Key_0).toString(QKeySequence::NativeText),
                                QKeySequence(Qt::Key_Plus).toString(QKeySequence::NativeText),
                                QKeySequence(Qt::Key_Minus).toString(QKeySequence::NativeText)}));
    // Nothing to keep before the first figure; the nine planet menus stay
    // the menu bar's only menus.
    QVERIFY(entriesEnabled(window, false));
    QCOMPARE(window.menuBar()->actions().size(), 9);
}

void TestCanvasMenu::disabledWhileAFigureDraws()
{
    PlotWindow window;
    window.show();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    control<QScrollBar>(window, objectname::speedBar)->setValue(30);  // 0.3 s a pass
    QSignalSpy started(&window, &PlotWindow::figureStarted);
    QSignalSpy finished(&window, &PlotWindow::figureFinished);
    entryAction(window, "v2")->trigger();
    QTRY_COMPARE(started.count(), 1);
    QVERIFY(entriesEnabled(window, false));

    // Ctrl+S given while the figure draws opens the save dialog only after it.
    bool dialogWhileDrawing = true;
    int dialogs = 0;
    whenShown<QFileDialog>([&](QFileDialog *dialog) {
        dialogWhileDrawing = finished.isEmpty();
        ++dialogs;
        dialog->reject();
    });
    QTest::keyClick(window.windowHandle(), Qt::Key_S, Qt::ControlModifier);
    QTest::qWait(400);
    QCOMPARE(dialogs, 0);
    QVERIFY(entriesEnabled(window, false));
    QTest::keyClick(window.windowHandle(), Qt::Key_Escape);
    QTRY_COMPARE(finished.count(), 1);
    QTRY_COMPARE(dialogs, 1);
    QVERIFY(!dialogWhileDrawing);
    QVERIFY(entriesEnabled(window, true));
}

// After a separator, "Figur bearbeiten …": there before any figure, and,
// like the others, not while one draws; its key then waits for the figure's end.
void TestCanvasMenu::editFigureEntry()
{
    PlotWindow window;
    window.show();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    const QList<QAction *> actions = control<QMenu>(window, objectname::canvasMenu)->actions();
    QCOMPARE(actions.size(), 11);
    QVERIFY(actions.at(5)->isSeparator());
    auto *edit = control<QAction>(window, objectname::editFigure);
    QCOMPARE(actions.at(6), edit);
    QCOMPARE(edit->text(), QString("Figur &bearbeiten …"));
    QCOMPARE(edit->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_E));
    QVERIFY(edit->isEnabled());

    control<QScrollBar>(window, objectname::speedBar)->setValue(30);
    QSignalSpy started(&window, &PlotWindow::figureStarted);
    QSignalSpy finished(&window, &PlotWindow::figureFinished);
    entryAction(window, "v2")->trigger();
    QTRY_COMPARE(started.count(), 1);
    QVERIFY(!edit->isEnabled());
    QTest::keyClick(window.windowHandle(), Qt::Key_E, Qt::ControlModifier);
    QTest::qWait(300);
    QVERIFY(!window.findChild<QDialog *>(objectname::figureDialog));
    QTest::keyClick(window.windowHandle(), Qt::Key_Escape);
    QTRY_COMPARE(finished.count(), 1);
    QVERIFY(edit->isEnabled());
    QTRY_VERIFY(window.findChild<QDialog *>(objectname::figureDialog));
    QVERIFY(window.findChild<QDialog *>(objectname::figureDialog)->isVisible());
}

void TestCanvasMenu::rightClickAndMenuKey()
{
    PlotWindow window;
    window.show();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    drawAtOnce(window, "v2");
    auto *menu = control<QMenu>(window, objectname::canvasMenu);

    QTest::mouseClick(window.windowHandle(), Qt::RightButton, {},
                      window.canvas()->mapTo(&window, window.canvas()->rect().center()));
    QTRY_VERIFY(menu->isVisible());
    QVERIFY(window.canvas()->geometry().contains(window.canvas()->parentWidget()->mapFromGlobal(menu->pos())));
    menu->close();
    QTRY_VERIFY(!menu->isVisible());

    // The speed bar has the focus at start; the Menu key there, which the
    // platform turns into a keyboard context menu event for the widget with
    // the focus, opens the canvas's menu rather than the bar's own.
    // (The right click gave the canvas the focus; the speed bar takes it back.)
    auto *speedBar = control<QScrollBar>(window, objectname::speedBar);
    speedBar->setFocus();
    QTRY_VERIFY(speedBar->hasFocus());
    QContextMenuEvent menuKey(QContextMenuEvent::Keyboard, speedBar->rect().center(),
                              speedBar->mapToGlobal(speedBar->rect().center()));
    QApplication::sendEvent(speedBar, &menuKey);
    QTRY_VERIFY(menu->isVisible());
    QVERIFY(window.canvas()->geometry().contains(window.canvas()->parentWidget()->mapFromGlobal(menu->pos())));
    // An entry's letter chooses it.
    QGuiApplication::clipboard()->clear();
    QTest::keyClick(menu, Qt::Key_K);
    QTRY_VERIFY(!menu->isVisible());
    QVERIFY(QGuiApplication::clipboard()->mimeData()->hasFormat("image/svg+xml"));
}

void TestCanvasMenu::windowFigureIsWhatTheCoreDraws_data()
{
    QTest::addColumn<QString>("entry");
    QTest::newRow("segments") << "v2";
    QTest::newRow("dots") << "me_geo";
    QTest::newRow("two loops") << "v5";
}

void TestCanvasMenu::windowFigureIsWhatTheCoreDraws()
{
    QFETCH(QString, entry);
    PlotWindow window;
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    drawAtOnce(window, qPrintable(entry));
    // Drawn by the window's figure thread through its session, the figure
    // that saving, copying and printing read is the headless export's, to
    // the byte.
    const std::optional<FigurePicture> headless = drawEntry(entry.toStdString());
    QVERIFY(headless);
    QCOMPARE(svgDocument(window.figure()), svgDocument(*headless));

    QGuiApplication::clipboard()->clear();
    control<QAction>(window, objectname::copyFigure)->trigger();
    QCOMPARE(QGuiApplication::clipboard()->mimeData()->data("image/svg+xml"),
             QByteArray::fromStdString(svgDocument(*headless)));
}

QTEST_MAIN(TestCanvasMenu)
#include "tst_canvasmenu.moc"
