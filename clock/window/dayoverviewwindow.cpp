#include "dayoverviewwindow.h"

#include "clockobjectnames.h"
#include "coretext.h"
#include "legiblepalette.h"

#include <QAction>
#include <QDate>
#include <QEvent>
#include <QGuiApplication>
#include <QHeaderView>
#include <QLabel>
#include <QLocale>
#include <QScreen>
#include <QScrollBar>
#include <QTableView>
#include <QVBoxLayout>

#include <array>

namespace velmora {

namespace {

constexpr std::array<const char *, 7> WeekdayShort{"So", "Mo", "Di", "Mi", "Do", "Fr", "Sa"};  // Sunday = 1

QDate dateOf(WallTime minute)
{
    const ClockReading reading = wallReadingAt(minute);
    return QDate(reading.year, reading.month, reading.dayOfMonth);
}

}  // namespace

QString clockTime(WallTime minute)
{
    const ClockReading reading = wallReadingAt(minute);
    return QStringLiteral("%1:%2")
        .arg(reading.hour, 2, 10, QLatin1Char('0'))
        .arg(reading.minute, 2, 10, QLatin1Char('0'));
}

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
    if (currentRow == m_current)
        return;
    const std::optional<int> before = m_current;
    m_current = currentRow;
    for (const std::optional<int> row : {before, currentRow})
        if (row)
            emit dataChanged(index(*row, 0), index(*row, ColumnCount - 1));
}

void DayOverviewModel::setHighlight(const QColor &text, const QColor &ground)
{
    m_highlightText = text;
    m_highlightGround = ground;
    if (m_current)
        emit dataChanged(index(*m_current, 0), index(*m_current, ColumnCount - 1));
}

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
    return QStringLiteral("%1 (%2)").arg(time, QLatin1String(WeekdayShort[wallReadingAt(minute).weekday - 1]));
}

QVariant DayOverviewModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= rowCount())
        return {};
    const HourOfDay &hour = m_day.hours[std::size_t(index.row())];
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
        case ColumnCount:
            break;
        }
        break;
    case Qt::AccessibleTextRole:
        if (current && index.column() == Hour)
            return QStringLiteral("%1, laufende Stunde").arg(hour.hour);
        break;
    case Qt::AccessibleDescriptionRole:
        if (current)
            return QStringLiteral("laufende Stunde");
        break;
    case Qt::TextAlignmentRole:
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
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return QAbstractTableModel::headerData(section, orientation, role);
    static const std::array<const char *, ColumnCount> titles{"Stunde", "Beginn", "Ende",
                                                              "Planet", "Organ",  "Funktion"};
    return section >= 0 && section < ColumnCount ? QString::fromUtf8(titles[std::size_t(section)]) : QVariant();
}

DayOverviewWindow::DayOverviewWindow(QWidget *parent) : QWidget(parent, Qt::Window)
{
    setObjectName(objectname::dayOverview);
    setWindowTitle(QStringLiteral("Tagesübersicht"));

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
    m_table->setSelectionMode(QAbstractItemView::NoSelection);
    m_table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_table->setAlternatingRowColors(true);
    m_table->setWordWrap(false);
    m_title->setBuddy(m_table);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_title);
    layout->addWidget(m_table);

    auto *close = new QAction(this);
    close->setShortcut(QKeySequence(Qt::Key_Escape));
    connect(close, &QAction::triggered, this, &QWidget::close);
    addAction(close);

    followPalette();
}

void DayOverviewWindow::showDay(const DayOverview &day, std::optional<int> currentRow)
{
    const DayOverview &shown = m_model->day();
    const bool newDay = day.begins != shown.begins || day.place != shown.place || day.polar != shown.polar
                        || day.atPlace != shown.atPlace;
    m_model->setDay(day, currentRow);
    // In polar day or night there are no hours: the sentence instead of the table.
    m_table->setVisible(day.polar.empty());
    if (newDay && !day.polar.empty()) {
        m_title->setText(QStringLiteral("%1: %2").arg(
            QString::fromStdString(day.place), QString::fromUtf8(day.polar.data(), qsizetype(day.polar.size()))));
    } else if (newDay) {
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
    if (currentRow && !isVisible()) {
        // Keyboard and screen reader start at the running hour, not at sunrise.
        m_table->setCurrentIndex(m_model->index(*currentRow, 0));
        m_table->scrollTo(m_model->index(*currentRow, 0));
    }
    if (!isVisible()) {
        // All 24 hours without scrolling where the screen has room.
        const int width = m_table->horizontalHeader()->length() + 2 * m_table->frameWidth()
                          + m_table->verticalScrollBar()->sizeHint().width();
        const int height = m_table->horizontalHeader()->sizeHint().height() + m_table->verticalHeader()->length()
                           + 2 * m_table->frameWidth();
        const QMargins margins = layout()->contentsMargins();
        // The wrapped title's size hint guesses a narrower width and more lines.
        const int titleHeight = m_title->heightForWidth(width);
        QSize wanted(width + margins.left() + margins.right(),
                     height + titleHeight + layout()->spacing() + margins.top() + margins.bottom());
        if (const QScreen *screen = this->screen())
            wanted = wanted.boundedTo(screen->availableGeometry().size() * 9 / 10);
        resize(wanted);
    }
}

void DayOverviewWindow::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::ApplicationPaletteChange)
        followPalette();
}

void DayOverviewWindow::followPalette()
{
    const QPalette legible = legiblePalette(QGuiApplication::palette());
    setPalette(legible);
    m_model->setHighlight(legible.color(QPalette::Active, QPalette::HighlightedText),
                          legible.color(QPalette::Active, QPalette::Highlight));
}

}  // namespace velmora
