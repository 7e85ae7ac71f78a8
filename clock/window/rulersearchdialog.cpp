/*
 * A dialog that asks the core for the next hours of chosen rulers and lists them. The constructor
 * builds seven ruler checkboxes, seven weekday checkboxes shown Monday first, a choice of all, day
 * or night hours, a count and a result table. runSearch reads the controls through search(),
 * passes the request to the m_find callable and writes each FoundHour as a row of seven cells. It
 * keeps the hours in m_found, so that activating a row lets choose map it back to its hour and
 * emit dayChosen. With no ruler checked the callable is not called and the table empties.
 */
#include "rulersearchdialog.h"

#include "clockobjectnames.h"
#include "coretext.h"
#include "dayoverviewwindow.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QTableWidget>
#include <QVBoxLayout>

namespace velmora {

namespace {

// Indexed by weekday minus one, so weekday 1 (Sunday) is "So" and weekday 7 is "Sa".
constexpr std::array<const char *, 7> WeekdayShort{"So", "Mo", "Di", "Mi", "Do", "Fr", "Sa"};  // Sunday = 1

QDate qDateOf(std::chrono::local_days day)
{
    const std::chrono::year_month_day ymd{day};
    return QDate(int(ymd.year()), int(unsigned(ymd.month())), int(unsigned(ymd.day())));
}

QDate qDateOf(WallTime minute)
{
    // Floors the minute to its calendar day, so 23:59 still gives its own date.
    return qDateOf(std::chrono::floor<std::chrono::days>(minute));
}

}  // namespace

RulerSearchDialog::RulerSearchDialog(Find find, QWidget *parent) : QDialog(parent), m_find(std::move(find))
{
    setObjectName(objectname::rulerSearch);
    setWindowTitle(QStringLiteral("Stunden von …"));

    auto *rulers = new QHBoxLayout;
    // Box i is the box of rulerNames()[i], and search() reads the checked boxes in the same order.
    for (std::size_t i = 0; i < m_rulers.size(); ++i) {
        const std::string_view name = rulerNames()[i];
        m_rulers[i] = new QCheckBox(qs(name), this);
        m_rulers[i]->setObjectName(QStringLiteral("ruler") + qs(name));
        rulers->addWidget(m_rulers[i]);
    }
    auto *weekdays = new QHBoxLayout;
    for (std::size_t i = 0; i < m_weekdays.size(); ++i) {
        // Monday first, as a German calendar shows the week.
        const std::size_t day = (i + 1) % 7;
        // Boxes are added Monday first: i = 0 gives index 1 ("Mo"), i = 5 gives 6 ("Sa") and i = 6
        // wraps to 0 ("So"). They are still stored at their Sunday-based index, so m_weekdays[d]
        // is the box of weekday d + 1, and Sunday's is named "weekday1".
        m_weekdays[day] = new QCheckBox(QString::fromLatin1(WeekdayShort[day]), this);
        m_weekdays[day]->setObjectName(QStringLiteral("weekday%1").arg(day + 1));
        m_weekdays[day]->setToolTip(QStringLiteral("Keiner gewählt: jeder Wochentag"));
        weekdays->addWidget(m_weekdays[day]);
    }
    m_half = new QComboBox(this);
    m_half->setObjectName(objectname::rulerSearchHalf);
    // search() casts the chosen index straight to HoursOfDay, so the order of these items must
    // match that enum.
    m_half->addItems(
        {QStringLiteral("Alle Stunden"), QStringLiteral("Tagstunden (1–12)"), QStringLiteral("Nachtstunden (13–24)")});
    m_count = new QSpinBox(this);
    m_count->setObjectName(objectname::rulerSearchCount);
    m_count->setRange(1, 2000);
    m_count->setValue(20);

    auto *form = new QFormLayout;
    // Wraps a row of checkboxes in one widget so the form gets a single field with an accessible
    // name; zero margins keep the boxes aligned with the other fields.
    auto addRow = [&](const QString &label, QLayout *layout, const QString &accessible) {
        auto *box = new QWidget(this);
        box->setLayout(layout);
        layout->setContentsMargins(0, 0, 0, 0);
        box->setAccessibleName(accessible);
        form->addRow(label, box);
    };
    addRow(QStringLiteral("Planeten:"), rulers, QStringLiteral("Planeten"));
    form->addRow(QStringLiteral("&Stunden:"), m_half);
    addRow(QStringLiteral("Wochentage:"), weekdays, QStringLiteral("Wochentage"));
    form->addRow(QStringLiteral("&Anzahl:"), m_count);
    m_half->setAccessibleName(QStringLiteral("Stunden"));
    m_count->setAccessibleName(QStringLiteral("Anzahl"));

    auto *start = new QPushButton(QStringLiteral("S&uchen"), this);
    start->setObjectName(objectname::rulerSearchStart);
    // Enter in the list chooses a row; it must not search again.
    start->setAutoDefault(false);
    connect(start, &QPushButton::clicked, this, &RulerSearchDialog::runSearch);

    m_message = new QLabel(this);
    m_message->setWordWrap(true);

    m_results = new QTableWidget(0, 7, this);
    m_results->setObjectName(objectname::rulerSearchResults);
    m_results->setAccessibleName(QStringLiteral("Gefundene Stunden"));
    m_results->setAccessibleDescription(QStringLiteral("Eingabe oder Doppelklick zeigt den Tag in der Tagesübersicht"));
    m_results->setHorizontalHeaderLabels({QStringLiteral("Datum"), QStringLiteral("Wochentag"),
                                          QStringLiteral("Beginn"), QStringLiteral("Ende"), QStringLiteral("Stunde"),
                                          QStringLiteral("Planet"), QStringLiteral("Organ")});
    m_results->verticalHeader()->hide();
    m_results->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_results->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_results->setSelectionMode(QAbstractItemView::SingleSelection);
    m_results->horizontalHeader()->setStretchLastSection(true);
    // activated comes from Enter or a double click, as the accessible description tells.
    connect(m_results, &QTableWidget::activated, this, [this](const QModelIndex &index) { choose(index.row()); });

    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(start, 0, Qt::AlignLeft);
    layout->addWidget(m_message);
    layout->addWidget(m_results, 1);
    layout->addWidget(buttons);
    resize(760, 520);
}

RulerSearch RulerSearchDialog::search() const
{
    RulerSearch search;
    for (std::size_t i = 0; i < m_rulers.size(); ++i)
        if (m_rulers[i]->isChecked())
            search.rulers.emplace_back(rulerNames()[i]);
    // Item 0 is all hours, 1 day hours and 2 night hours, taken as HoursOfDay values.
    search.hours = HoursOfDay(m_half->currentIndex());
    for (std::size_t i = 0; i < m_weekdays.size(); ++i)
        if (m_weekdays[i]->isChecked())
            search.weekdays |= 1u << i;
    search.count = m_count->value();
    return search;
}

void RulerSearchDialog::runSearch()
{
    const RulerSearch asked = search();
    // With no ruler the old results are dropped without asking the core.
    m_found = asked.rulers.empty() ? std::vector<FoundHour>() : m_find(asked);
    // Resizing keeps at most the old rows; setItem below then replaces the item in every cell.
    m_results->setRowCount(int(m_found.size()));
    const QLocale german(QLocale::German, QLocale::Germany);
    for (int row = 0; row < int(m_found.size()); ++row) {
        const FoundHour &hour = m_found[std::size_t(row)];
        const QStringList cells{
            german.toString(qDateOf(hour.begins), QStringLiteral("dd.MM.yyyy")),
            QString::fromLatin1(WeekdayShort[std::size_t(hour.weekday - 1)]),
            clockTime(hour.begins),
            qDateOf(hour.ends) == qDateOf(hour.begins)
                ? clockTime(hour.ends)
                : QStringLiteral("%1 (%2)").arg(clockTime(hour.ends),
                                                QString::fromLatin1(WeekdayShort[std::size_t(hour.weekday % 7)])),
            QString::number(hour.hour),
            QString::fromStdString(hour.rulerText),
            qs(hour.organ)};
        for (int column = 0; column < cells.size(); ++column)
            m_results->setItem(row, column, new QTableWidgetItem(cells[column]));
    }
    m_results->resizeColumnsToContents();
    if (asked.rulers.empty())
        m_message->setText(QStringLiteral("Bitte mindestens einen Planeten wählen."));
    else if (m_found.empty())
        m_message->setText(QStringLiteral("Keine solche Stunde gefunden (etwa in Polartag oder Polarnacht)."));
    else
        m_message->setText(
            QStringLiteral("%1 Stunden gefunden; Eingabe oder Doppelklick zeigt den Tag.").arg(m_found.size()));
    if (!m_found.empty()) {
        // The first row is made current and focused, so Enter opens its day at once.
        m_results->setCurrentCell(0, 0);
        m_results->setFocus();
    }
}

void RulerSearchDialog::choose(int row)
{
    // Emits the date of the hour's day field, not of its begin. A night hour can therefore name a
    // date other than the one in its Datum column.
    if (row >= 0 && row < int(m_found.size()))
        emit dayChosen(qDateOf(m_found[std::size_t(row)].day));
}

}  // namespace velmora
