// The window's context menu, the day overview it opens, the hour's tooltip
// and the About box.

#include "application.h"
#include "clockobjectnames.h"
#include "clocktesting.h"
#include "clockwindow.h"
#include "dayoverviewwindow.h"
#include "planetenversion.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QContextMenuEvent>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QTableView>
#include <QTimer>
#include <QtTest>

using namespace velmora;
using velmora::testing::qs;

namespace {

// The menu that popped up last, once it shows.
QMenu *openMenu()
{
    QMenu *shown = nullptr;
    for (int waited = 0; !shown && waited < 5000; waited += 50) {
        shown = qobject_cast<QMenu *>(QApplication::activePopupWidget());
        if (!shown)
            QTest::qWait(50);
    }
    return shown;
}

// The entries as they read, without their mnemonics' marks.
QStringList entriesOf(const QMenu *menu)
{
    QStringList entries;
    for (const QAction *action : menu->actions())
        entries << (action->isSeparator() ? QStringLiteral("—") : QString(action->text()).remove(QLatin1Char('&')));
    return entries;
}

// The window's entries answer to a letter each, one that no other entry of
// the menu takes, Qt's (German) entries of a text field included.
QString clashingMnemonics(const QMenu *menu)
{
    QHash<QKeySequence, QString> taken;
    for (const QAction *action : menu->actions()) {
        if (action->isSeparator() || !action->isEnabled())
            continue;
        const QKeySequence key = QKeySequence::mnemonic(action->text());
        if (key.isEmpty()) {
            if (action->parent() != menu)  // the window's, not the field's
                return action->text() + " has no mnemonic";
            continue;
        }
        if (taken.contains(key))
            return action->text() + " and " + taken.value(key);
        taken.insert(key, action->text());
    }
    return {};
}

void closePopups()
{
    while (QWidget *popup = QApplication::activePopupWidget())
        popup->close();
}

DayOverviewWindow *overviewOf(const ClockWindow &w)
{
    return control<DayOverviewWindow>(w, objectname::dayOverview);
}

QString cell(const DayOverviewWindow *overview, int row, int column)
{
    const QAbstractItemModel *model = overview->table()->model();
    return model->data(model->index(row, column)).toString();
}

}  // namespace

class TestClockMenus : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void contextMenu_data();
    void contextMenu();
    void fieldMenusEndWithTheWindowsEntries();
    void menuEntriesDoWhatTheySay();
    void dayOverviewShowsTheDayOfTheTick();
    void dayOverviewFollowsTheTick();
    void dayOverviewTimesPastMidnight();
    void dayOverviewClosesWithEscapeAndWithTheWindow();
    void hourTooltip_data();
    void hourTooltip();
    void aboutBox();
};

// The program's own Qt texts, so that a field's menu reads as it does there.
void TestClockMenus::initTestCase()
{
    QVERIFY(installGermanQtTexts(*QCoreApplication::instance()));
}

void TestClockMenus::contextMenu_data()
{
    QTest::addColumn<QString>("target");
    QTest::addColumn<bool>("byKeyboard");
    QTest::newRow("right click on a picture") << "KREIS" << false;
    QTest::newRow("right click on a caption") << "Label1" << false;
    QTest::newRow("Menu key on Ende") << "Ende" << true;
}

void TestClockMenus::contextMenu()
{
    QFETCH(QString, target);
    QFETCH(bool, byKeyboard);
    ClockWindow w;
    w.show();
    QVERIFY(QTest::qWaitForWindowActive(&w));
    QWidget *widget = control<QWidget>(w, target);
    // What the window system makes of a right click (to the widget under the
    // pointer) or of the Menu key (to the focus widget); a widget that has no
    // menu of its own hands it on to its parent.
    if (byKeyboard)
        widget->setFocus(Qt::TabFocusReason);
    const QPoint at = widget->rect().center();
    QContextMenuEvent request(byKeyboard ? QContextMenuEvent::Keyboard : QContextMenuEvent::Mouse, at,
                              widget->mapToGlobal(at));
    QApplication::sendEvent(widget, &request);
    QMenu *menu = openMenu();
    QVERIFY(menu);
    QCOMPARE(menu->objectName(), QString("contextMenu"));
    QCOMPARE(entriesOf(menu), QStringList({"Tagesübersicht …", "Stunden von …", "Ort …", "Kalender exportieren …",
                                           "Über velmora …", "—", "Ende"}));
    QCOMPARE(clashingMnemonics(menu), QString());
    // A screen reader, which finds a popup menu by its focus rather than in
    // the application's tree, reads the entries without their mnemonics' marks.
    QAccessibleInterface *accessible = QAccessible::queryAccessibleInterface(menu);
    QVERIFY(accessible);
    QCOMPARE(accessible->role(), QAccessible::PopupMenu);
    QStringList spoken;
    for (int i = 0; i < accessible->childCount(); ++i)
        if (accessible->child(i)->role() == QAccessible::MenuItem)
            spoken << accessible->child(i)->text(QAccessible::Name);
    QCOMPARE(spoken, QStringList({"Tagesübersicht …", "Stunden von …", "Ort …", "Kalender exportieren …",
                                  "Über velmora …", "Ende"}));
    QCOMPARE(menu->actions().first()->shortcut(), QKeySequence(Qt::Key_F2));
    QVERIFY(menu->actions().last()->shortcuts().contains(QKeySequence(Qt::CTRL | Qt::Key_Q)));
    closePopups();
}

// The Menu key in a text field (where the focus mostly is) keeps the field's
// own entries and offers the window's below them.
void TestClockMenus::fieldMenusEndWithTheWindowsEntries()
{
    ClockWindow w;
    w.show();
    QVERIFY(QTest::qWaitForWindowActive(&w));
    auto *field = control<QLineEdit>(w, objectname::field("FunktionTXT"));
    field->setFocus(Qt::TabFocusReason);
    QContextMenuEvent request(QContextMenuEvent::Keyboard, field->rect().center(),
                              field->mapToGlobal(field->rect().center()));
    QApplication::sendEvent(field, &request);
    QMenu *menu = openMenu();
    QVERIFY(menu);
    const QStringList entries = entriesOf(menu);
    QVERIFY2(entries.size() > 5, qPrintable(entries.join(", ")));
    QCOMPARE(entries.mid(entries.size() - 8), QStringList({"—", "Tagesübersicht …", "Stunden von …", "Ort …",
                                                           "Kalender exportieren …", "Über velmora …", "—", "Ende"}));
    QVERIFY(!entries.first().isEmpty() && entries.first() != "Tagesübersicht …");  // the field's own first
    QCOMPARE(clashingMnemonics(menu), QString());
    closePopups();
}

void TestClockMenus::menuEntriesDoWhatTheySay()
{
    ClockWindow w;
    w.show();
    QVERIFY(QTest::qWaitForWindowActive(&w));
    w.refresh(testing::tuesdayAfternoon());
    // F2 anywhere in the window.
    QTest::keyClick(control<QLineEdit>(w, objectname::field("StundenplanetTXT")), Qt::Key_F2);
    QVERIFY(overviewOf(w) && overviewOf(w)->isVisible());
    overviewOf(w)->close();

    QMenu *menu = control<QMenu>(w, objectname::contextMenu);
    menu->actions().at(0)->trigger();
    QVERIFY(overviewOf(w)->isVisible());
    // "Stunden von …" opens the search beside the overview.
    menu->actions().at(1)->trigger();
    auto *search = overviewOf(w)->findChild<QDialog *>(QString(objectname::rulerSearch));
    QVERIFY(search && search->isVisible());
    search->close();
    menu->actions().at(3)->trigger();
    auto *calendar = control<QDialog>(w, objectname::calendarDialog);
    QVERIFY(calendar && calendar->isVisible());
    calendar->reject();
    menu->actions().at(4)->trigger();
    auto *about = control<QMessageBox>(w, objectname::aboutBox);
    QVERIFY(about && about->isVisible());
    menu->actions().last()->trigger();
    QVERIFY(!w.isVisible());
}

// Tuesday 12 May 2026, 14:05: 24 rows from sunrise (05:54) to Wednesday's, the
// same as the core's, with hour 7 marked.
void TestClockMenus::dayOverviewShowsTheDayOfTheTick()
{
    ClockWindow w;
    w.refresh(testing::tuesdayAfternoon());
    w.showDayOverview();
    DayOverviewWindow *overview = overviewOf(w);
    QVERIFY(overview);
    QVERIFY(QTest::qWaitForWindowExposed(overview));
    QTableView *table = overview->table();
    QCOMPARE(table->model()->rowCount(), 24);
    QStringList headers;
    for (int column = 0; column < table->model()->columnCount(); ++column)
        headers << table->model()->headerData(column, Qt::Horizontal).toString();
    QCOMPARE(headers, QStringList({"Stunde", "Beginn", "Ende", "Planet", "Organ", "Funktion"}));
    QVERIFY(table->horizontalHeader()->isVisible());

    QCOMPARE(cell(overview, 0, 0), QString("1"));
    QCOMPARE(cell(overview, 0, 1), QString("05:54"));
    QCOMPARE(cell(overview, 0, 3), QString("Mars - Impulsivität"));
    QCOMPARE(cell(overview, 6, 0), QString("7"));
    QCOMPARE(cell(overview, 6, 1), QString("13:25"));
    QCOMPARE(cell(overview, 6, 2), QString("14:40"));
    QCOMPARE(cell(overview, 6, 3), QString("Jupiter - erfolgreich"));
    QCOMPARE(cell(overview, 6, 4), QString("Herz"));
    QCOMPARE(cell(overview, 6, 5), QString("Liebe-Respekt"));
    QCOMPARE(cell(overview, 23, 2), QString("05:54 (Mi)"));  // Wednesday's sunrise, in the same row
    // Row by row what the core's overview of the same reading holds.
    const DayOverview day = dayOverview(readingOf(testing::tuesdayAfternoon()));
    for (int row = 0; row < 24; ++row) {
        QCOMPARE(cell(overview, row, 0).toInt(), day.hours[std::size_t(row)].hour);
        QCOMPARE(cell(overview, row, 1).left(5), clockTime(day.hours[std::size_t(row)].stretches.front().begins));
        QCOMPARE(cell(overview, row, 4), qs(day.hours[std::size_t(row)].organ));
    }

    QCOMPARE(overview->model().currentRow(), std::optional<int>(6));
    const QModelIndex current = table->model()->index(6, 0);
    QVERIFY(current.data(Qt::FontRole).value<QFont>().bold());
    QCOMPARE(current.data(Qt::BackgroundRole).value<QColor>(), overview->palette().color(QPalette::Highlight));
    QCOMPARE(current.data(Qt::AccessibleTextRole).toString(), QString("7, laufende Stunde"));
    QVERIFY(!table->model()->index(5, 0).data(Qt::FontRole).value<QFont>().bold());
    QCOMPARE(table->currentIndex(), current);  // where the arrow keys start
    QVERIFY(control<QLabel>(*overview, objectname::dayTitle)->text().contains("Dienstag, 12. Mai 2026"));
    QVERIFY(control<QLabel>(*overview, objectname::dayTitle)->text().contains("Mars - Dynamik"));
    // The whole table is in view where the screen has room for it.
    if (overview->screen()->availableGeometry().height() > 800)
        QVERIFY(table->viewport()->height() >= table->verticalHeader()->length());
}

// The mark moves with the tick, and at sunrise the table turns to the next day.
void TestClockMenus::dayOverviewFollowsTheTick()
{
    ClockWindow w;
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    control<QTimer>(w, objectname::timer)->stop();
    w.refresh(testing::tuesdayAfternoon());
    w.showDayOverview();
    DayOverviewWindow *overview = overviewOf(w);
    auto at = [](int day, int hour, int minute) { return QDateTime(QDate(2026, 5, day), QTime(hour, minute)); };

    w.refresh(at(12, 14, 39));
    QCOMPARE(overview->model().currentRow(), std::optional<int>(6));
    w.refresh(at(12, 14, 40));
    QCOMPARE(overview->model().currentRow(), std::optional<int>(7));
    QVERIFY(overview->table()->model()->index(7, 0).data(Qt::FontRole).value<QFont>().bold());
    QVERIFY(!overview->table()->model()->index(6, 0).data(Qt::FontRole).value<QFont>().bold());
    // After midnight the night still belongs to Tuesday.
    w.refresh(at(13, 3, 0));
    QCOMPARE(cell(overview, 0, 1), QString("05:54"));
    QVERIFY(*overview->model().currentRow() > 12);
    w.refresh(at(13, 5, 53));
    QCOMPARE(overview->model().currentRow(), std::optional<int>(23));
    // Sunrise on Wednesday, 13 May (354, in the same row of the sun table): Mercury's day.
    w.refresh(at(13, 5, 54));
    QCOMPARE(overview->model().currentRow(), std::optional<int>(0));
    QCOMPARE(cell(overview, 0, 1), QString("05:54"));
    QCOMPARE(cell(overview, 0, 3), QString("Merkur - Rede-Gegenrede"));
    QVERIFY(control<QLabel>(*overview, objectname::dayTitle)->text().contains("Mittwoch"));
}

// 19 July 2026 (day 200): hour 16 runs from 23:24 past midnight to 00:07.
void TestClockMenus::dayOverviewTimesPastMidnight()
{
    ClockWindow w;
    w.refresh(QDateTime(QDate(2026, 7, 19), QTime(23, 30)));
    w.showDayOverview();
    DayOverviewWindow *overview = overviewOf(w);
    QCOMPARE(overview->model().currentRow(), std::optional<int>(15));
    QCOMPARE(cell(overview, 15, 1), QString("23:24"));
    QCOMPARE(cell(overview, 15, 2), QString("00:08 (Mo)"));
    QCOMPARE(cell(overview, 16, 1), QString("00:08 (Mo)"));

    // 1 April 2026: at midnight the new date's sun-table row takes the clock
    // back from hour 17 to 16 until 00:18; both hours list both stretches.
    w.refresh(QDateTime(QDate(2026, 4, 1), QTime(23, 45)));
    QCOMPARE(overview->model().currentRow(), std::optional<int>(16));
    QCOMPARE(cell(overview, 15, 1), QString("22:45\n00:00 (Do)"));
    QCOMPARE(cell(overview, 15, 2), QString("23:41\n00:18 (Do)"));
    QCOMPARE(cell(overview, 16, 1), QString("23:41\n00:18 (Do)"));
    QCOMPARE(cell(overview, 16, 2), QString("00:00 (Do)\n01:09 (Do)"));
    w.refresh(QDateTime(QDate(2026, 4, 2), QTime(0, 5)));
    QCOMPARE(overview->model().currentRow(), std::optional<int>(15));
}

void TestClockMenus::dayOverviewClosesWithEscapeAndWithTheWindow()
{
    ClockWindow w;
    w.show();
    QVERIFY(QTest::qWaitForWindowActive(&w));
    w.showDayOverview();
    DayOverviewWindow *overview = overviewOf(w);
    QTRY_COMPARE(QApplication::activeWindow(), overview);
    QTest::keyClick(overview->table(), Qt::Key_Escape);
    QVERIFY(!overview->isVisible());
    QVERIFY(w.isVisible());  // Escape there closes only the overview

    w.showDayOverview();
    QVERIFY(overview->isVisible());
    w.close();
    QVERIFY(!overview->isVisible());

    // Ctrl+Q in the overview ends the program, as in the clock's window.
    w.show();
    QVERIFY(QTest::qWaitForWindowActive(&w));
    w.showDayOverview();
    QTRY_COMPARE(QApplication::activeWindow(), overview);
    QTest::keySequence(overview->table(), QKeySequence(Qt::CTRL | Qt::Key_Q));
    QVERIFY(!w.isVisible());
    QVERIFY(!overview->isVisible());
}

void TestClockMenus::hourTooltip_data()
{
    QTest::addColumn<QDateTime>("now");
    QTest::addColumn<QString>("tip");
    // Hour 7 runs from 13:25 to 14:40 (879.17), then Mars rules hour 8.
    QTest::newRow("Tuesday 12 May 2026, 14:05")
        << testing::tuesdayAfternoon() << "7. Stunde (Jupiter) bis 14:40 – noch 35 min, danach Mars";
    QTest::newRow("its last minute") << QDateTime(QDate(2026, 5, 12), QTime(14, 39))
                                     << "7. Stunde (Jupiter) bis 14:40 – noch 1 min, danach Mars";
    // Hour 24 (Venus on Mars's day) ends at Wednesday's sunrise; Mercury rules its first hour.
    QTest::newRow("before sunrise on Wednesday")
        << QDateTime(QDate(2026, 5, 13), QTime(5, 30)) << "24. Stunde (Venus) bis 05:54 – noch 24 min, danach Merkur";
    // The clock goes back to hour 16 at midnight (see dayOverviewTimesPastMidnight).
    QTest::newRow("1 April 2026, before midnight")
        << QDateTime(QDate(2026, 4, 1), QTime(23, 45)) << "17. Stunde (Saturn) bis 00:00 – noch 15 min, danach Mond";
}

void TestClockMenus::hourTooltip()
{
    QFETCH(QDateTime, now);
    QFETCH(QString, tip);
    ClockWindow w;
    w.refresh(now);
    QCOMPARE(control<QLineEdit>(w, objectname::field("PStundeTXT"))->toolTip(), tip);
    QCOMPARE(control<QLabel>(w, objectname::field("SPlanet"))->toolTip(), tip);
}

void TestClockMenus::aboutBox()
{
    ClockWindow w;
    w.showAbout();
    auto *about = control<QMessageBox>(w, objectname::aboutBox);
    QVERIFY(QTest::qWaitForWindowExposed(about));
    QCOMPARE(about->windowTitle(), QString("Über velmora"));
    QCOMPARE(about->text(), QString("velmora " PLANETEN_VERSION));
    QVERIFY(about->informativeText().contains("Lizenz: MIT"));
    QVERIFY(about->informativeText().contains("Tafel für Olten"));
    QVERIFY(!about->isModal());  // the clock ticks on and takes input meanwhile
}

QTEST_MAIN(TestClockMenus)
#include "tst_clockmenus.moc"
