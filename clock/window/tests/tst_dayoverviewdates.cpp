// The day overview on any date: the keys, buttons, date field and "Heute"
// move it; the hours it lists are clock-trace --day's lines for the date, at
// Olten and at a place of one's own; the running hour is highlighted only on
// the running day; a row of "Stunden von …" opens its date; the printed page
// holds what the window shows.

#include "clockobjectnames.h"
#include "dayoverviewwindow.h"
#include "rulersearchdialog.h"
#include "systemzones.h"
#include "tracelines.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QLabel>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QProcess>
#include <QPushButton>
#include <QScrollBar>
#include <QStandardPaths>
#include <QTableView>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

using namespace velmora;

namespace {

// Parses "a,b,zone" text into a Place named "Prüfort", with time zones from SystemZones; empty
// text means no place of one's own. Non-empty text must have three comma-separated parts, and a
// problem reported by placeFrom aborts the whole run through qFatal.
std::optional<Place> placeOf(const QString &text)
{
    if (text.isEmpty())
        return std::nullopt;
    const QStringList parts = text.split(',');
    const PlaceOrProblem parsed = placeFrom("Prüfort", parts[0].toStdString(), parts[1].toStdString(),
                                            parts[2].toStdString(), SystemZones());
    if (const auto *problem = std::get_if<std::string>(&parsed))
        qFatal("%s", problem->c_str());
    return std::get<Place>(parsed);
}

// Runs the clock-trace program at the compiled-in CLOCK_TRACE path with --day in ISO form (e.g.
// 2026-03-28) and, if given, --place; traceLines hands back each output line as a list of fields.
QList<QStringList> dayTrace(const QString &place, QDate date)
{
    QStringList arguments;
    if (!place.isEmpty())
        arguments << "--place" << place;
    arguments << "--day" << date.toString(Qt::ISODate);
    return velmora::testing::traceLines(QStringLiteral(CLOCK_TRACE), arguments);
}

// The running day the clock hands in: 12 May 2026, its fourth hour running.
DayOverview runningDay(const std::optional<Place> &place)
{
    // A place of one's own gets its day from a PlaceClock; otherwise the built-in dayOverviewOf is
    // used.
    if (place)
        return PlaceClock(*place).dayOverviewOf(std::chrono::local_days{std::chrono::year{2026} / 5 / 12});
    return dayOverviewOf(2026, 5, 12);
}

QString cell(const DayOverviewWindow &window, int row, int column)
{
    // The display text of one model cell.
    return window.model().data(window.model().index(row, column)).toString();
}

// Looks a child up by object name and aborts the run through qFatal when it is missing, so callers
// may dereference the result at once.
template <typename T>
T *control(const QWidget &window, QLatin1StringView name)
{
    T *found = window.findChild<T *>(QString(name));
    if (!found)
        qFatal("no %s", name.data());
    return found;
}

}  // namespace

// Tests the day overview window against clock-trace's --day output, and checks its date
// navigation, ruler search and printing.
class TestDayOverviewDates : public QObject {
    Q_OBJECT

private slots:
    void datesAsClockTraceListsThem_data();
    void datesAsClockTraceListsThem();
    void navigation_data();
    void navigation();
    void searchRowOpensItsDate();
    void printedDay_data();
    void printedDay();
    void controlPOpensThePreview();
};

void TestDayOverviewDates::datesAsClockTraceListsThem_data()
{
    QTest::addColumn<QString>("place");
    QTest::addColumn<QDate>("date");
    const QString berlin = "52.52,13.405,Europe/Berlin";
    // The rows cover daylight-saving switch days, the first and last days the window shows, old
    // dates and a polar night.
    QTest::newRow("Olten, springs forward") << QString() << QDate(2026, 3, 28);
    QTest::newRow("Olten, falls back") << QString() << QDate(2026, 10, 24);
    QTest::newRow("Olten, hour 16 comes back at midnight") << QString() << QDate(2026, 4, 1);
    QTest::newRow("Olten, year 1") << QString() << QDate(1, 1, 1);
    QTest::newRow("Olten, 1850") << QString() << QDate(1850, 6, 1);
    QTest::newRow("Olten, the last day") << QString() << QDate(9999, 12, 30);
    QTest::newRow("Berlin, springs forward") << berlin << QDate(2026, 3, 28);
    QTest::newRow("Berlin, falls back") << berlin << QDate(2026, 10, 24);
    QTest::newRow("Berlin, 1990") << berlin << QDate(1990, 7, 4);
    QTest::newRow("Tromsø, polar night") << "69.6496,18.956,Europe/Oslo" << QDate(2026, 12, 20);
}

void TestDayOverviewDates::datesAsClockTraceListsThem()
{
    QFETCH(QString, place);
    QFETCH(QDate, date);
    DayOverviewWindow window;
    window.setPlace(placeOf(place));
    // The window first shows the running day with hour 3 running; moving to another date must stop
    // it following the clock and leave it without a current row.
    window.showDay(runningDay(placeOf(place)), 3);
    window.showDate(date);
    QCOMPARE(window.shownDate(), date);
    QVERIFY(!window.followsTheClock());
    QCOMPARE(control<QDateEdit>(window, objectname::dayDate)->date(), date);
    const QLocale german(QLocale::German, QLocale::Germany);
    // The title holds the long German date, e.g. "Samstag, 28. März 2026", and the place's name.
    QVERIFY2(window.windowTitle().contains(german.toString(date, "dddd, d. MMMM yyyy"))
                 && window.windowTitle().contains(place.isEmpty() ? "Olten" : "Prüfort"),
             qPrintable(window.windowTitle()));
    QVERIFY(!window.model().currentRow());  // not the running day

    const QList<QStringList> lines = dayTrace(place, date);
    // A single line of a single field is the polar sentence: the table stays empty and the title
    // label carries the sentence.
    if (lines.size() == 1 && lines[0].size() == 1) {  // the polar sentence
        QCOMPARE(window.model().rowCount(), 0);
        QVERIFY(window.title()->text().contains(lines[0][0]));
        return;
    }
    // Each line of the trace is a stretch of one row, in the row's order of lines.
    QHash<int, int> stretchesSeen;
    for (const QStringList &line : lines) {
        const int hour = line[0].toInt();
        int row = 0;
        // Linear search for the row with this hour number.
        while (row < window.model().rowCount() && cell(window, row, DayOverviewModel::Hour).toInt() != hour)
            ++row;
        QVERIFY2(row < window.model().rowCount(), qPrintable(line.join(' ')));
        const int stretch = stretchesSeen[hour]++;
        // Only the first five characters, hour and minutes, are compared; a cell with too few
        // lines gives an empty string, which fails startsWith.
        QVERIFY2(cell(window, row, DayOverviewModel::Begins).split('\n').value(stretch).startsWith(line[2].left(5)),
                 qPrintable(line.join(' ') + " / " + cell(window, row, DayOverviewModel::Begins)));
        QVERIFY2(cell(window, row, DayOverviewModel::Ends).split('\n').value(stretch).startsWith(line[4].left(5)),
                 qPrintable(line.join(' ') + " / " + cell(window, row, DayOverviewModel::Ends)));
        QCOMPARE(cell(window, row, DayOverviewModel::Ruler), line[5]);
        QCOMPARE(cell(window, row, DayOverviewModel::Organ), line[6]);
        QCOMPARE(cell(window, row, DayOverviewModel::Words), line[7]);
    }
    // Every row must be matched by at least one trace line.
    QCOMPARE(stretchesSeen.size(), window.model().rowCount());
}

void TestDayOverviewDates::navigation_data()
{
    QTest::addColumn<QString>("place");
    QTest::newRow("Olten") << QString();
    QTest::newRow("Berlin") << "52.52,13.405,Europe/Berlin";
}

void TestDayOverviewDates::navigation()
{
    QFETCH(QString, place);
    DayOverviewWindow window;
    window.setPlace(placeOf(place));
    window.showDay(runningDay(placeOf(place)), 3);
    window.show();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    const QDate running(2026, 5, 12);
    QCOMPARE(window.shownDate(), running);
    QCOMPARE(window.model().currentRow(), std::optional<int>(3));
    // All 24 hours without scrolling, below the date buttons and the title.
    auto *table = window.findChild<QTableView *>();
    // All 24 hours fit without a vertical scroll bar.
    QVERIFY(table && !table->verticalScrollBar()->isVisible());

    // Alt+Right and PageDown each step one day forward, and Alt+Left and PageUp one day back; back
    // on the running date, the window follows the clock again and highlights hour 3.
    QTest::keyClick(&window, Qt::Key_Right, Qt::AltModifier);
    QCOMPARE(window.shownDate(), running.addDays(1));
    QVERIFY(!window.model().currentRow());
    QCOMPARE(window.model().rowCount(), 24);
    QTest::keyClick(&window, Qt::Key_PageDown);
    QCOMPARE(window.shownDate(), running.addDays(2));
    QTest::keyClick(&window, Qt::Key_PageUp);
    QTest::keyClick(&window, Qt::Key_Left, Qt::AltModifier);
    QCOMPARE(window.shownDate(), running);
    QVERIFY(window.followsTheClock());
    QCOMPARE(window.model().currentRow(), std::optional<int>(3));  // the running hour again

    QTest::mouseClick(control<QPushButton>(window, objectname::dayPrevious), Qt::LeftButton);
    QCOMPARE(window.shownDate(), running.addDays(-1));
    QVERIFY(!window.model().currentRow());
    // A tick of the clock meanwhile leaves the chosen date.
    window.showDay(runningDay(placeOf(place)), 4);
    QCOMPARE(window.shownDate(), running.addDays(-1));
    QVERIFY(!window.model().currentRow());
    QTest::mouseClick(control<QPushButton>(window, objectname::dayNext), Qt::LeftButton);
    QTest::mouseClick(control<QPushButton>(window, objectname::dayNext), Qt::LeftButton);
    QCOMPARE(window.shownDate(), running.addDays(1));

    // Setting the date field moves the overview as well.
    control<QDateEdit>(window, objectname::dayDate)->setDate(QDate(1999, 12, 31));
    QCOMPARE(window.shownDate(), QDate(1999, 12, 31));
    QVERIFY(window.windowTitle().contains("31. Dezember 1999"));
    QCOMPARE(window.model().day().hours.empty(), false);

    // "Heute" returns to the running day and highlights the last tick's hour, 4.
    QTest::mouseClick(control<QPushButton>(window, objectname::dayToday), Qt::LeftButton);
    QCOMPARE(window.shownDate(), running);
    QVERIFY(window.followsTheClock());
    QCOMPARE(window.model().currentRow(), std::optional<int>(4));

    // The ends of the calendar: the buttons stop there.
    window.showDate(QDate(1, 1, 1));
    QVERIFY(!control<QPushButton>(window, objectname::dayPrevious)->isEnabled());
    QTest::keyClick(&window, Qt::Key_PageUp);
    QCOMPARE(window.shownDate(), QDate(1, 1, 1));
    window.showDate(QDate(9999, 12, 30));
    QVERIFY(!control<QPushButton>(window, objectname::dayNext)->isEnabled());
    QTest::keyClick(&window, Qt::Key_PageDown);
    QCOMPARE(window.shownDate(), QDate(9999, 12, 30));
    QCOMPARE(window.model().rowCount() >= 24, true);
}

void TestDayOverviewDates::searchRowOpensItsDate()
{
    DayOverviewWindow window;
    window.showDay(runningDay(std::nullopt), 3);
    window.show();
    RulerSearchDialog *search = window.showRulerSearch();
    // Searching for Jupiter's hours on Saturdays finds 20 of them.
    search->rulerBox(5)->setChecked(true);    // Jupiter, Thursday's planet
    search->weekdayBox(7)->setChecked(true);  // Saturdays
    search->runSearch();
    QCOMPARE(int(search->found().size()), 20);
    auto *results = control<QTableWidget>(*search, objectname::rulerSearchResults);
    QCOMPARE(results->rowCount(), 20);
    QCOMPARE(results->item(5, 1)->text(), QString("Sa"));
    QVERIFY(results->item(5, 5)->text().startsWith("Jupiter"));
    const FoundHour hour = search->found()[5];
    results->setFocus();
    // Return on a result row opens that hour's date in the day window.
    results->setCurrentCell(5, 0);
    QTest::keyClick(results, Qt::Key_Return);
    const std::chrono::year_month_day ymd{hour.day};
    // The found hour's local day is turned into a QDate through year_month_day.
    const QDate date(int(ymd.year()), int(unsigned(ymd.month())), int(unsigned(ymd.day())));
    QCOMPARE(window.shownDate(), date);
    // The hour is a row of the day shown, with the same times.
    bool listed = false;
    // The hour must be listed with the same number and a Begins cell holding its clockTime.
    for (int row = 0; row < window.model().rowCount(); ++row)
        listed = listed
                 || (cell(window, row, DayOverviewModel::Hour).toInt() == hour.hour
                     && cell(window, row, DayOverviewModel::Begins).contains(clockTime(hour.begins)));
    QVERIFY(listed);
}

// QTEST_MAIN and the .moc include stand before the last two slots' definitions; that is allowed,
// since the class declares them above.
QTEST_MAIN(TestDayOverviewDates)
#include "tst_dayoverviewdates.moc"

void TestDayOverviewDates::printedDay_data()
{
    QTest::addColumn<QString>("place");
    QTest::addColumn<QDate>("date");
    QTest::newRow("Olten, New Year's Eve 1999") << QString() << QDate(1999, 12, 31);
    QTest::newRow("Berlin, the spring switch") << "52.52,13.405,Europe/Berlin" << QDate(2026, 3, 29);
    QTest::newRow("Tromsø, polar night") << "69.6496,18.956,Europe/Oslo" << QDate(2026, 12, 20);
}

// Printed to a PDF and read back as text: the title with date and place, and
// every row's begin, end and ruler as clock-trace --day lists them; in a polar
// night the sentence and no table.
void TestDayOverviewDates::printedDay()
{
    QFETCH(QString, place);
    QFETCH(QDate, date);
    // Needs the pdftotext extractor; without it the test is skipped.
    if (QStandardPaths::findExecutable("pdftotext").isEmpty())
        QSKIP("pdftotext (poppler-utils) is not installed");
    DayOverviewWindow window;
    window.setPlace(placeOf(place));
    window.showDay(runningDay(placeOf(place)), 3);
    window.showDate(date);
    QTemporaryDir folder;
    const QString pdf = folder.filePath("tag.pdf");
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(pdf);
    // printDay draws the shown day into the PDF printer.
    window.printDay(&printer);
    QProcess reader;
    reader.start("pdftotext", {"-enc", "UTF-8", pdf, "-"});
    QVERIFY(reader.waitForFinished(30000));
    QCOMPARE(reader.exitCode(), 0);
    // Text in table cells may be broken across lines; compare the words.
    const QString printed = QString::fromUtf8(reader.readAllStandardOutput()).simplified();
    QVERIFY2(printed.contains(window.windowTitle()), qPrintable(printed.left(300)));
    const QList<QStringList> lines = dayTrace(place, date);
    // Polar night: the sentence is printed and the table's "Beginn" header is not.
    if (lines.size() == 1 && lines[0].size() == 1) {
        QVERIFY2(printed.contains(lines[0][0].simplified()), qPrintable(printed));
        QVERIFY(!printed.contains("Beginn"));
        return;
    }
    QVERIFY(window.model().rowCount() >= 24);
    // The search position moves forward with each row, so each row's begin text must be found
    // after the previous one; only the first word of the ruler is looked for, from that position
    // on.
    qsizetype at = 0;
    for (int row = 0; row < window.model().rowCount(); ++row) {
        // In the order the window lists them.
        const QString begins = cell(window, row, DayOverviewModel::Begins).simplified();
        const QString ruler = cell(window, row, DayOverviewModel::Ruler).simplified().section(' ', 0, 0);
        at = printed.indexOf(begins, at);
        QVERIFY2(at >= 0, qPrintable(QString("row %1: %2 not printed in order").arg(row).arg(begins)));
        QVERIFY2(printed.indexOf(ruler, at) >= 0, qPrintable(QString("row %1: %2").arg(row).arg(ruler)));
    }
}

// Ctrl+P opens Qt's print preview of the shown day.
void TestDayOverviewDates::controlPOpensThePreview()
{
    DayOverviewWindow window;
    window.showDay(runningDay(std::nullopt), 3);
    window.show();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    window.showDate(QDate(2030, 1, 2));
    QString previewTitle;
    // Fires once Ctrl+P's modal preview runs its own event loop: it records the title and rejects
    // the dialog so that keyClick returns. Without an active preview nothing is recorded and the
    // comparison fails.
    QTimer::singleShot(0, &window, [&] {
        auto *preview = qobject_cast<QPrintPreviewDialog *>(QApplication::activeModalWidget());
        if (!preview)
            return;
        previewTitle = preview->windowTitle();
        preview->reject();
    });
    QTest::keyClick(&window, Qt::Key_P, Qt::ControlModifier);
    // The preview's title is "Druckvorschau – " followed by the window's title for the shown date.
    QCOMPARE(previewTitle, "Druckvorschau – " + window.windowTitle());
    QVERIFY(window.windowTitle().contains("2. Januar 2030"));
}
