/*
 * Shows the planetary hours of one planetary day in a table fed by DayOverviewModel, which holds
 * one DayOverview and the row of the running hour. The window either follows the running day that
 * showDay hands it (m_following) or shows a date picked with the buttons, keys, date field or
 * ruler search, working that day out itself from m_clock (set by setPlace) or, without one, from
 * the core's default place. Every path ends in display, which writes the model, the title, the
 * date field, the button states and, before the window is first shown, its size. Printing turns
 * the same title and table into HTML.
 */
#include "dayoverviewwindow.h"

#include "clockobjectnames.h"
#include "coretext.h"
#include "hourfollower.h"
#include "legiblepalette.h"
#include "rulersearchdialog.h"

#include <QAction>
#include <QDate>
#include <QDateEdit>
#include <QDateTime>
#include <QEvent>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLocale>
#include <QPainter>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QTableView>
#include <QTextDocument>
#include <QVBoxLayout>

#include <array>

namespace velmora {

namespace {

// timeText looks a name up with weekday - 1, so a reading's weekday must lie in 1..7.
constexpr std::array<const char *, 7> WeekdayShort{"So", "Mo", "Di", "Mi", "Do", "Fr", "Sa"};  // Sunday = 1

// The calendar date the wall clock shows at that minute; planetary days are compared and dated by
// the date on which they begin.
QDate dateOf(WallTime minute)
{
    const ClockReading reading = wallReadingAt(minute);
    return QDate(reading.year, reading.month, reading.dayOfMonth);
}

// These two bound the date field and showDate, and at either end display disables Vortag or
// Folgetag.
const QDate FirstDate(1, 1, 1);
// The planetary day of 31 December 9999 ends in the year 10000, which no clock shows.
const QDate LastDate(9999, 12, 30);

// Weekday and month names come out in German, whatever the system's locale.
QString longDate(QDate date)
{
    return QLocale(QLocale::German, QLocale::Germany).toString(date, QStringLiteral("dddd, d. MMMM yyyy"));
}

// Turns a QDate into the chrono day that m_clock's dayOverviewOf takes; chrono wants month and day
// as unsigned.
std::chrono::local_days daysOf(QDate date)
{
    return std::chrono::local_days{std::chrono::year{date.year()} / unsigned(date.month()) / unsigned(date.day())};
}

}  // namespace

// Hour and minute padded to two digits: hour 7, minute 5 gives "07:05".
QString clockTime(WallTime minute)
{
    const ClockReading reading = wallReadingAt(minute);
    return QStringLiteral("%1:%2")
        .arg(reading.hour, 2, 10, QLatin1Char('0'))
        .arg(reading.minute, 2, 10, QLatin1Char('0'));
}

// Two days count as the same when they begin at the same minute and have as many hours. Any other
// day, or the first one, resets the whole model; on the same day only the running row can move.
void DayOverviewModel::setDay(const DayOverview &day, std::optional<int> currentRow)
{
    const bool sameDay = day.begins == m_day.begins && day.hours.size() == m_day.hours.size();
    if (!sameDay) {
        beginResetModel();
        m_day = day;
        m_current = currentRow;
        endResetModel();
        return;
    }
    // An unchanged row sends no signal at all, so a tick within the same hour costs the views
    // nothing.
    if (currentRow == m_current)
        return;
    const std::optional<int> before = m_current;
    m_current = currentRow;
    // Repaints the old and the new running row so that bold and colours move together: going from
    // row 3 to row 4 repaints rows 3 and 4; an empty side (no running hour) is skipped.
    for (const std::optional<int> row : {before, currentRow})
        if (row)
            emit dataChanged(index(*row, 0), index(*row, ColumnCount - 1));
}

// The colours take effect only through the running row's roles, so only that row is repainted.
void DayOverviewModel::setHighlight(const QColor &text, const QColor &ground)
{
    m_highlightText = text;
    m_highlightGround = ground;
    if (m_current)
        emit dataChanged(index(*m_current, 0), index(*m_current, ColumnCount - 1));
}

// A flat table: a valid parent means a child index, and children have no rows.
int DayOverviewModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_day.hours.size());
}

int DayOverviewModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : ColumnCount;
}

// A time on the calendar day after the one the planetary day began on says so:
// "00:25 (Mi)".
QString DayOverviewModel::timeText(WallTime minute) const
{
    const QString time = clockTime(minute);
    if (dateOf(minute) == dateOf(m_day.begins))
        return time;
    // The weekday is that of the minute itself, so "(Mi)" names the later calendar day.
    return QStringLiteral("%1 (%2)").arg(time, QLatin1String(WeekdayShort[wallReadingAt(minute).weekday - 1]));
}

QVariant DayOverviewModel::data(const QModelIndex &index, int role) const
{
    // Rows beyond the day's hour count give an empty value rather than reading past the vector.
    if (!index.isValid() || index.row() >= rowCount())
        return {};
    const HourOfDay &hour = m_day.hours[std::size_t(index.row())];
    // Comparing the optional with the row is false when there is no running row, as on any day
    // other than the running one.
    const bool current = m_current == index.row();
    switch (role) {
    case Qt::DisplayRole:
        switch (Column(index.column())) {
        case Hour:
            return hour.hour;
        case Begins:
        case Ends: {
            // An hour the clock returns to after midnight lists both stretches, one a line.
            QStringList times;
            // Each stretch adds one line to both Begins and Ends, so the nth line of each column
            // belongs to the same stretch.
            for (const HourStretch &stretch : hour.stretches)
                times << timeText(index.column() == Begins ? stretch.begins : stretch.ends);
            return times.join(QLatin1Char('\n'));
        }
        case Ruler:
            return QString::fromStdString(hour.rulerText);
        case Organ:
            return qs(hour.organ);
        case Words:
            return qs(hour.words);
        // ColumnCount is only the number of columns; it falls through to an empty value.
        case ColumnCount:
            break;
        }
        break;
    case Qt::AccessibleTextRole:
        // A screen reader hears the running hour on its hour cell, and the description on every
        // cell of that row.
        if (current && index.column() == Hour)
            return QStringLiteral("%1, laufende Stunde").arg(hour.hour);
        break;
    case Qt::AccessibleDescriptionRole:
        if (current)
            return QStringLiteral("laufende Stunde");
        break;
    case Qt::TextAlignmentRole:
        // Relies on the enum's order: Hour, Begins and Ends, which hold numbers and times, come
        // before the text columns and align right.
        return index.column() <= Ends ? QVariant(Qt::AlignRight | Qt::AlignVCenter)
                                      : QVariant(Qt::AlignLeft | Qt::AlignVCenter);
    case Qt::FontRole:
        if (current) {
            QFont bold;
            bold.setBold(true);
            return bold;
        }
        break;
    case Qt::ForegroundRole:
        // Until setHighlight has given valid colours, the view's own colours are used.
        if (current && m_highlightText.isValid())
            return m_highlightText;
        break;
    case Qt::BackgroundRole:
        if (current && m_highlightGround.isValid())
            return m_highlightGround;
        break;
    default:
        break;
    }
    return {};
}

QVariant DayOverviewModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    // Only the horizontal header's text is answered here; everything else comes from the base
    // class.
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return QAbstractTableModel::headerData(section, orientation, role);
    // The titles must stay in the order of the Column enum, since a section number indexes them.
    static const std::array<const char *, ColumnCount> titles{"Stunde", "Beginn", "Ende",
                                                              "Planet", "Organ",  "Funktion"};
    return section >= 0 && section < ColumnCount ? QString::fromUtf8(titles[std::size_t(section)]) : QVariant();
}

DayOverviewWindow::DayOverviewWindow(QWidget *parent) : QWidget(parent, Qt::Window)
{
    setObjectName(objectname::dayOverview);
    setWindowTitle(QStringLiteral("Tagesübersicht"));
    // Starting at today means a running day that begins today is followed by the first showDay.
    m_shownDate = QDate::currentDate();

    m_title = new QLabel(this);
    m_title->setObjectName(objectname::dayTitle);
    m_title->setWordWrap(true);

    m_model = new DayOverviewModel(this);
    m_table = new QTableView(this);
    m_table->setObjectName(objectname::hourTable);
    m_table->setModel(m_model);
    m_table->setAccessibleName(QStringLiteral("Planetenstunden"));
    m_table->setAccessibleDescription(
        QStringLiteral("Die 24 Planetenstunden des Planetentags von Sonnenaufgang bis Sonnenaufgang;"
                       " die laufende Stunde ist hervorgehoben"));
    m_table->verticalHeader()->hide();
    m_table->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    m_table->horizontalHeader()->setStretchLastSection(true);
    // Nothing can be selected or edited; the running hour is marked only through the model's
    // roles.
    m_table->setSelectionMode(QAbstractItemView::NoSelection);
    m_table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_table->setAlternatingRowColors(true);
    m_table->setWordWrap(false);
    m_title->setBuddy(m_table);

    // The date: a day back and forth, a calendar to pick from, back to today.
    m_previous = new QPushButton(QStringLiteral("◀ &Vortag"), this);
    m_previous->setObjectName(objectname::dayPrevious);
    m_previous->setAccessibleName(QStringLiteral("Vortag"));
    m_previous->setToolTip(QStringLiteral("Vortag (Alt+Links, Bild auf)"));
    m_date = new QDateEdit(this);
    m_date->setObjectName(objectname::dayDate);
    m_date->setCalendarPopup(true);
    m_date->setDisplayFormat(QStringLiteral("dd.MM.yyyy"));
    m_date->setDateRange(FirstDate, LastDate);
    m_date->setAccessibleName(QStringLiteral("Datum"));
    m_date->setAccessibleDescription(QStringLiteral("Der Tag, dessen Planetenstunden die Tabelle zeigt"));
    m_next = new QPushButton(QStringLiteral("&Folgetag ▶"), this);
    m_next->setObjectName(objectname::dayNext);
    m_next->setAccessibleName(QStringLiteral("Folgetag"));
    m_next->setToolTip(QStringLiteral("Folgetag (Alt+Rechts, Bild ab)"));
    m_today = new QPushButton(QStringLiteral("&Heute"), this);
    m_today->setObjectName(objectname::dayToday);
    m_today->setAccessibleName(QStringLiteral("Heute"));
    auto *searchButton = new QPushButton(QStringLiteral("&Stunden von …"), this);
    searchButton->setObjectName(objectname::rulerSearchButton);
    auto *printButton = new QPushButton(QStringLiteral("&Drucken …"), this);
    printButton->setObjectName(objectname::dayPrint);
    printButton->setToolTip(QStringLiteral("Drucken (Strg+P)"));
    for (QPushButton *button : {m_previous, m_next, m_today, searchButton, printButton})
        button->setAutoDefault(false);
    // Both steps go from the shown date; showDate drops invalid dates and clamps to the range.
    connect(m_previous, &QPushButton::clicked, this, [this] { showDate(m_shownDate.addDays(-1)); });
    connect(m_next, &QPushButton::clicked, this, [this] { showDate(m_shownDate.addDays(1)); });
    connect(m_today, &QPushButton::clicked, this, &DayOverviewWindow::showToday);
    // display sets the date with signals blocked; the comparison also skips recomputing when the
    // user picks the day already shown.
    connect(m_date, &QDateEdit::dateChanged, this, [this](QDate date) {
        if (date != m_shownDate)
            showDate(date);
    });
    connect(searchButton, &QPushButton::clicked, this, &DayOverviewWindow::showRulerSearch);
    connect(printButton, &QPushButton::clicked, this, &DayOverviewWindow::printPreview);
    // Window-wide shortcuts, so the keys work while the focus is in the table or the date field.
    auto addKeys = [this](QList<QKeySequence> keys, auto slot) {
        auto *action = new QAction(this);
        action->setShortcuts(keys);
        action->setShortcutContext(Qt::WindowShortcut);
        connect(action, &QAction::triggered, this, slot);
        addAction(action);
    };
    addKeys({QKeySequence(Qt::ALT | Qt::Key_Left), QKeySequence(Qt::Key_PageUp)},
            [this] { showDate(m_shownDate.addDays(-1)); });
    addKeys({QKeySequence(Qt::ALT | Qt::Key_Right), QKeySequence(Qt::Key_PageDown)},
            [this] { showDate(m_shownDate.addDays(1)); });
    addKeys({QKeySequence::Print}, [this] { printPreview(); });

    auto *dates = new QHBoxLayout;
    dates->addWidget(m_previous);
    dates->addWidget(m_date);
    dates->addWidget(m_next);
    dates->addWidget(m_today);
    dates->addStretch();
    dates->addWidget(searchButton);
    dates->addWidget(printButton);

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(dates);
    layout->addWidget(m_title);
    layout->addWidget(m_table);

    auto *close = new QAction(this);
    // Escape only closes the window; the object lives on and can be shown again.
    close->setShortcut(QKeySequence(Qt::Key_Escape));
    connect(close, &QAction::triggered, this, &QWidget::close);
    addAction(close);

    // Needs m_model, which followPalette gives the highlight colours.
    followPalette();
}

void DayOverviewWindow::setPlace(const std::optional<Place> &place)
{
    // With a place, nothing changes when the clock already serves that place; without one, nothing
    // changes when there is no clock. Otherwise the old clock is dropped and, for a place, a new
    // one is built from it.
    if (place ? m_clock && m_clock->place() == *place : !m_clock)
        return;
    m_clock.reset();
    if (place)
        m_clock.emplace(*place);
}

QDate DayOverviewWindow::runningDate() const
{
    // Before any running day has arrived, or while the running day has no hours, the date counts
    // as today.
    return m_running.hours.empty() ? QDate::currentDate() : dateOf(m_running.begins);
}

void DayOverviewWindow::showDay(const DayOverview &day, std::optional<int> currentRow)
{
    // The running day and row are always kept, so that "Heute" can return to them while another
    // date is shown.
    m_running = day;
    m_runningRow = currentRow;
    // Ticks redraw the table only while it follows, or when the shown date has become the running
    // one; from then on it follows again.
    if (m_following || m_shownDate == runningDate()) {
        m_following = true;
        display(day, currentRow);
    }
}

void DayOverviewWindow::showToday()
{
    m_following = true;
    display(m_running, m_runningRow);
}

void DayOverviewWindow::showDate(QDate date)
{
    // An invalid date leaves everything as it is.
    if (!date.isValid())
        return;
    date = qBound(FirstDate, date, LastDate);
    // The running date goes through showToday, so its running hour stays highlighted and the
    // window resumes following.
    if (date == runningDate()) {
        showToday();
        return;
    }
    m_following = false;
    DayOverview day;
    if (m_clock) {
        day = m_clock->dayOverviewOf(daysOf(date));
    } else {
        // Without a clock of its own the core works out the day, and the place is named
        // LocationName.
        day = dayOverviewOf(date.year(), date.month(), date.day());
        day.place = std::string(LocationName);
    }
    // Set before display, which takes the date from m_shownDate whenever the window is not
    // following.
    m_shownDate = date;
    display(day, std::nullopt);  // the running hour only on the running day
}

void DayOverviewWindow::display(const DayOverview &day, std::optional<int> currentRow)
{
    const DayOverview &shown = m_model->day();
    const QDate date = m_following ? runningDate() : m_shownDate;
    // A new day is judged by everything the title and the layout depend on. Only then are the
    // title rewritten and the columns resized, so an ordinary tick only moves the running row.
    const bool newDay = day.begins != shown.begins || day.place != shown.place || day.polar != shown.polar
                        || day.atPlace != shown.atPlace || date != m_shownDate || day.noDayBegins != shown.noDayBegins
                        || day.hours.size() != shown.hours.size();
    m_shownDate = date;
    {
        // Keeps the date field's dateChanged from calling showDate, which would stop following.
        const QSignalBlocker quiet(m_date);
        m_date->setDate(date);
    }
    m_previous->setEnabled(date > FirstDate);
    m_next->setEnabled(date < LastDate);
    setWindowTitle(QStringLiteral("Tagesübersicht – %1 – %2").arg(longDate(date), QString::fromStdString(day.place)));
    m_model->setDay(day, currentRow);
    // In polar day or night there are no hours: the sentence instead of the table.
    const std::string_view sentence = !day.polar.empty() ? day.polar : day.noDayBegins;
    m_table->setVisible(day.polar.empty() && !day.hours.empty());
    if (newDay && !sentence.empty()) {
        m_title->setText(QStringLiteral("%1: %2").arg(QString::fromStdString(day.place),
                                                      QString::fromUtf8(sentence.data(), qsizetype(sentence.size()))));
    } else if (newDay && day.hours.empty()) {
        m_title->setText(
            QStringLiteral("%1: keine Planetenstunden an diesem Tag").arg(QString::fromStdString(day.place)));
    } else if (newDay) {
        // This inner date is the one on which the planetary day began, which can differ from the
        // date in the field.
        const QDate date = dateOf(day.begins);
        QString title = QStringLiteral("Planetentag %1, Tagesplanet %2")
                            .arg(QLocale(QLocale::German, QLocale::Germany)
                                     .toString(date, QStringLiteral("dddd, d. MMMM yyyy")),
                                 QString::fromStdString(day.dayRulerText));
        if (day.atPlace)
            title += QStringLiteral("\n%1: Sonnenaufgang, Mittag und Sonnenuntergang für jeden Tag berechnet, "
                                    "Zeiten in der Uhrzeit des Orts")
                         .arg(QString::fromStdString(day.place));
        m_title->setText(title);
        m_table->resizeColumnsToContents();
        m_table->resizeRowsToContents();
    }
    // Only while the window is hidden, so ticks never move the keyboard position of a window in
    // use.
    if (currentRow && !isVisible()) {
        // Keyboard and screen reader start at the running hour, not at sunrise.
        m_table->setCurrentIndex(m_model->index(*currentRow, 0));
        m_table->scrollTo(m_model->index(*currentRow, 0));
    }
    // The size is worked out only before the window is first shown; afterwards the user's size
    // stands. It adds the column widths, the frames and room for a scroll bar, then the header,
    // rows, title, date row, spacing and margins.
    if (!isVisible()) {
        // All 24 hours without scrolling where the screen has room.
        const int width = m_table->horizontalHeader()->length() + 2 * m_table->frameWidth()
                          + m_table->verticalScrollBar()->sizeHint().width();
        const int height = m_table->horizontalHeader()->sizeHint().height() + m_table->verticalHeader()->length()
                           + 2 * m_table->frameWidth();
        const QMargins margins = layout()->contentsMargins();
        // The wrapped title's size hint guesses a narrower width and more lines.
        const int titleHeight = m_title->heightForWidth(width);
        // The row of date buttons above the title.
        const int datesHeight = layout()->itemAt(0)->sizeHint().height() + layout()->spacing();
        QSize wanted(width + margins.left() + margins.right(),
                     datesHeight + height + titleHeight + layout()->spacing() + margins.top() + margins.bottom());
        // Capped at nine tenths of the screen's free area: a wanted height of 1200 on an area 1040
        // high becomes 936.
        if (const QScreen *screen = this->screen())
            wanted = wanted.boundedTo(screen->availableGeometry().size() * 9 / 10);
        resize(wanted);
    }
}

RulerSearchDialog *DayOverviewWindow::showRulerSearch()
{
    // The dialog is built once and kept as this window's child; later calls only bring it forward.
    if (!m_search) {
        m_search = new RulerSearchDialog(
            [this](const RulerSearch &search) {
                const QDateTime now = QDateTime::currentDateTime();
                if (m_clock)
                    return findHours(*m_clock, search, UtcMinute{std::chrono::minutes{now.toSecsSinceEpoch() / 60}});
                const std::optional<WallTime> at = wallTimeOf(readingOf(now));
                // Without one it starts at the wall time of the current reading; a reading with no
                // wall time gives no hits.
                return at ? findHours(search, *at) : std::vector<FoundHour>();
            },
            this);
        m_search->setPalette(palette());
        // A chosen day is shown and the overview brought forward, even if it was closed.
        connect(m_search, &RulerSearchDialog::dayChosen, this, [this](QDate date) {
            showDate(date);
            show();
            raise();
            activateWindow();
        });
    }
    m_search->show();
    m_search->raise();
    m_search->activateWindow();
    return m_search;
}

void DayOverviewWindow::printDay(QPrinter *printer) const
{
    // The page shows what the window shows: the date, the title and the table.
    QString html = QStringLiteral("<h2>%1</h2><p>%2</p>")
                       .arg(windowTitle().toHtmlEscaped(), m_title->text().toHtmlEscaped().replace('\n', "<br>"));
    // Without rows only the headings are printed, as with polar day or night.
    if (m_model->rowCount() > 0) {
        html += QStringLiteral("<table border='1' cellspacing='0' cellpadding='3'><tr>");
        for (int column = 0; column < m_model->columnCount(); ++column)
            html += QStringLiteral("<th>%1</th>").arg(m_model->headerData(column, Qt::Horizontal).toString());
        html += QStringLiteral("</tr>");
        for (int row = 0; row < m_model->rowCount(); ++row) {
            const bool current = m_model->currentRow() == row;
            // The running hour is printed in bold, as the table shows it.
            html += current ? QStringLiteral("<tr style='font-weight:bold'>") : QStringLiteral("<tr>");
            for (int column = 0; column < m_model->columnCount(); ++column)
                html += QStringLiteral("<td>%1</td>")
                            .arg(m_model->data(m_model->index(row, column))
                                     .toString()
                                     .toHtmlEscaped()
                                     .replace('\n', "<br>"));
            html += QStringLiteral("</tr>");
        }
        html += QStringLiteral("</table>");
    }
    QTextDocument document;
    document.setHtml(html);
    document.print(printer);
}

void DayOverviewWindow::printPreview()
{
    QPrinter printer(QPrinter::HighResolution);
    printer.setDocName(windowTitle());
    QPrintPreviewDialog preview(&printer, this);
    preview.setWindowTitle(QStringLiteral("Druckvorschau – %1").arg(windowTitle()));
    // The preview calls printDay again whenever it redraws, for example after the page setup
    // changes.
    connect(&preview, &QPrintPreviewDialog::paintRequested, this, [this](QPrinter *target) { printDay(target); });
    // Modal: printer and preview live on this function's stack until the dialog closes.
    preview.exec();
}

void DayOverviewWindow::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    // The window's palette is set explicitly, so it has to be taken again when the desktop's
    // palette changes.
    if (event->type() == QEvent::ApplicationPaletteChange)
        followPalette();
}

void DayOverviewWindow::followPalette()
{
    // The running row gets the Active group's highlight colours of the adjusted palette, through
    // the model.
    const QPalette legible = legiblePalette(QGuiApplication::palette());
    setPalette(legible);
    m_model->setHighlight(legible.color(QPalette::Active, QPalette::HighlightedText),
                          legible.color(QPalette::Active, QPalette::Highlight));
}

}  // namespace velmora
