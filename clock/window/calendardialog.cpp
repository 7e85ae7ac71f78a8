/*
 * Gathers a calendar export order: a first day, a count of days, all hours or only those of the
 * checked day rulers, and a file path. On Save it builds a CalendarOrder and hands it to
 * exportCalendar() for the dialog's place. A failed export or an empty choice shows a German
 * sentence under the form and keeps the dialog open; only a written file closes it with accept().
 * The ruler boxes are enabled only while the "only these planets" choice is checked.
 */
#include "calendardialog.h"

#include "calendarfile.h"
#include "clockobjectnames.h"
#include "coretext.h"
#include "rulers.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileDialog>
#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include <chrono>

using namespace Qt::StringLiterals;

namespace velmora {

CalendarDialog::CalendarDialog(std::optional<Place> place, QDate today, QWidget *parent)
    : QDialog(parent), m_place(std::move(place))
{
    setObjectName(objectname::calendarDialog);
    setWindowTitle(u"Kalender exportieren – %1"_s.arg(m_place ? qs(m_place->name) : qs(LocationName)));

    m_from = new QDateEdit(today, this);
    m_from->setObjectName(objectname::calendarFrom);
    m_from->setCalendarPopup(true);
    m_from->setDisplayFormat(u"dd.MM.yyyy"_s);
    m_from->setDateRange(QDate(1, 1, 1), QDate(9999, 12, 30));
    m_days = new QSpinBox(this);
    m_days->setObjectName(objectname::calendarDays);
    m_days->setRange(1, MostCalendarDays);
    m_days->setValue(DefaultCalendarDays);

    m_allHours = new QRadioButton(u"a&lle Stunden"_s, this);
    m_allHours->setObjectName(objectname::calendarAllHours);
    m_allHours->setChecked(true);
    m_chosenRulers = new QRadioButton(u"nur die Stunden d&ieser Planeten:"_s, this);
    m_chosenRulers->setObjectName(objectname::calendarChosenRulers);
    auto *rulers = new QGridLayout;
    rulers->setContentsMargins(20, 0, 0, 0);
    for (std::size_t i = 0; i < DayRulerTable.size(); ++i) {
        m_rulers[i] = new QCheckBox(qs(DayRulerTable[i].planet), this);
        m_rulers[i]->setObjectName(objectname::calendarRuler(qs(DayRulerTable[i].planet)));
        // Four boxes a row: index i goes to row i / 4 and column i % 4, so the fifth ruler starts
        // the second row.
        rulers->addWidget(m_rulers[i], int(i / 4), int(i % 4));
    }
    // Only m_allHours is connected: both radio buttons share this parent and are auto-exclusive,
    // so choosing either one toggles this one as well.
    connect(m_allHours, &QRadioButton::toggled, this, &CalendarDialog::followChoice);

    m_path = new QLineEdit(QDir::home().filePath(u"planetenstunden.ics"_s), this);
    m_path->setObjectName(objectname::calendarPath);
    auto *choose = new QPushButton(u"Aus&wählen …"_s, this);
    choose->setObjectName(objectname::calendarChoose);
    connect(choose, &QPushButton::clicked, this, &CalendarDialog::chooseFile);
    auto *file = new QHBoxLayout;
    file->addWidget(m_path, 1);
    file->addWidget(choose);

    auto *form = new QFormLayout;
    form->addRow(u"&Ab dem:"_s, m_from);
    form->addRow(u"&Tage:"_s, m_days);
    auto *fileLabel = new QLabel(u"&Datei:"_s, this);
    fileLabel->setBuddy(m_path);
    form->addRow(fileLabel, file);

    m_message = new QLabel(this);
    m_message->setObjectName(objectname::calendarMessage);
    m_message->setWordWrap(true);
    m_message->setTextFormat(Qt::PlainText);
    m_message->hide();

    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Save | QDialogButtonBox::Cancel, this);
    buttons->setObjectName(objectname::calendarButtons);
    buttons->button(QDialogButtonBox::Save)->setText(u"&Speichern"_s);
    buttons->button(QDialogButtonBox::Cancel)->setText(u"Abbrechen"_s);
    // Save does not close the dialog by itself: accept() follows only a successful export, so a
    // problem stays on screen beside the inputs.
    connect(buttons, &QDialogButtonBox::accepted, this, [this] {
        if (exportNow())
            accept();
    });
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(m_allHours);
    layout->addWidget(m_chosenRulers);
    layout->addLayout(rulers);
    layout->addWidget(m_message);
    layout->addWidget(buttons);
    // Called once so that the ruler boxes start disabled, to match "all hours" being checked.
    followChoice();
}

void CalendarDialog::followChoice()
{
    for (QCheckBox *box : m_rulers)
        box->setEnabled(m_chosenRulers->isChecked());
}

void CalendarDialog::chooseFile()
{
    const QString chosen = QFileDialog::getSaveFileName(this, u"Kalenderdatei"_s, m_path->text(),
                                                        u"iCalendar-Dateien (*.ics);;Alle Dateien (*)"_s);
    if (!chosen.isEmpty())
        m_path->setText(chosen);
}

bool CalendarDialog::exportNow()
{
    using namespace std::chrono;
    CalendarOrder order;
    order.path = m_path->text();
    const QDate from = m_from->date();
    // QDate's year, month and day become a std::chrono local_days, a day without a zone;
    // 12.05.2026 gives 2026y/May/12.
    order.from = local_days{year{from.year()} / month{unsigned(from.month())} / day{unsigned(from.day())}};
    order.days = m_days->value();
    // Checked boxes are taken in DayRulerTable order, so the rulers keep the table's order
    // whatever was clicked first.
    if (m_chosenRulers->isChecked()) {
        for (std::size_t i = 0; i < m_rulers.size(); ++i)
            if (m_rulers[i]->isChecked())
                order.rulers.push_back(DayRulerTable[i].planet);
        // Choosing only some planets with none checked is refused before the file is touched.
        if (order.rulers.empty()) {
            m_message->setText(u"Bitte wählen Sie mindestens einen Planeten."_s);
            m_message->show();
            return false;
        }
    }
    // An empty path is reported without calling exportCalendar(); an empty string back from it
    // counts as written.
    QString problem = order.path.isEmpty() ? u"Es fehlt ein Dateiname."_s : QString();
    if (problem.isEmpty())
        problem = exportCalendar(order, m_place, floor<seconds>(system_clock::now()));
    if (problem.isEmpty())
        return true;
    m_message->setText(u"Der Kalender ließ sich nicht schreiben: %1"_s.arg(problem));
    m_message->show();
    return false;
}

}  // namespace velmora
