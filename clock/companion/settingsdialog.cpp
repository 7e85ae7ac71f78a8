/*
 * Builds the settings dialog from a CompanionSettings value, in three groups: the place, shown
 * read-only with a button that calls back out; the notices, with a switch, a radio pair, a grid of
 * ruler boxes and a quiet-time row; and the desktop options. The constructor sets every control
 * from the settings and then runs followChoices, which enables controls by what they depend on and
 * runs again on each relevant toggle. settings() starts from the copy kept at construction and
 * overwrites only what the controls hold, so fields the dialog does not show pass through
 * unchanged.
 */
#include "settingsdialog.h"

#include "clockobjectnames.h"
#include "coretext.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTimeEdit>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace velmora {

namespace {

// Turns a minute of the day into a clock time: 1350 gives 22:30.
QTime timeOf(int minuteOfDay)
{
    return QTime(minuteOfDay / 60, minuteOfDay % 60);
}
// Seconds are dropped: 22:30 gives 1350, the inverse of timeOf.
int minuteOf(QTime time)
{
    return time.hour() * 60 + time.minute();
}

}  // namespace

SettingsDialog::SettingsDialog(const CompanionSettings &settings, const QString &panelWhyNot, const QString &placeName,
                               std::function<void()> choosePlace, QWidget *parent)
    : QDialog(parent), m_start(settings)
{
    setObjectName(objectname::settingsDialog);
    // The desktop adds the program's name, as to "Ort".
    setWindowTitle(u"Einstellungen"_s);

    // The place is chosen in the clock's own dialog, and kept at once.
    auto *place = new QGroupBox(u"Ort"_s, this);
    m_place = new QLabel(place);
    m_place->setObjectName(objectname::settingsPlaceName);
    // Plain text, so that a place name with < or & shows as written.
    m_place->setTextFormat(Qt::PlainText);
    auto *choose = new QPushButton(u"Ort &wählen …"_s, place);
    choose->setObjectName(objectname::choosePlace);
    // Keeps this button from becoming the default when it has focus, so that Enter does not open
    // the place dialog.
    choose->setAutoDefault(false);
    // An empty callback is tolerated; the button then does nothing.
    connect(choose, &QPushButton::clicked, this, [choosePlace] {
        if (choosePlace)
            choosePlace();
    });
    auto *placeRow = new QHBoxLayout(place);
    placeRow->addWidget(m_place, 1);
    placeRow->addWidget(choose);
    // Also sets the label's accessible name, which screen readers announce with the "Ort: "
    // prefix.
    setPlaceName(placeName);

    auto *notices = new QGroupBox(u"Mitteilungen"_s, this);
    m_notices = new QCheckBox(u"&Mitteilung, wenn eine Planetenstunde beginnt"_s, notices);
    m_notices->setObjectName(objectname::noticesEnabled);
    m_allHours = new QRadioButton(u"bei &jeder Stunde"_s, notices);
    m_allHours->setObjectName(objectname::allHours);
    m_chosenRulers = new QRadioButton(u"nur in den Stunden &dieser Planeten:"_s, notices);
    m_chosenRulers->setObjectName(objectname::chosenRulers);
    auto *which = new QButtonGroup(this);
    which->addButton(m_allHours);
    which->addButton(m_chosenRulers);
    auto *rulers = new QWidget(notices);
    auto *rulerGrid = new QGridLayout(rulers);
    rulerGrid->setContentsMargins(24, 0, 0, 0);
    // Boxes share their index with NoticePlanets and settings.notices.rulers, four to a row: index
    // 5 lands in row 1, column 1.
    for (std::size_t i = 0; i < NoticePlanets.size(); ++i) {
        auto *box = new QCheckBox(qs(NoticePlanets[i]), rulers);
        box->setObjectName(objectname::rulerBox(qs(NoticePlanets[i])));
        box->setAccessibleDescription(u"Mitteilung in den Stunden, die dieser Planet regiert"_s);
        box->setChecked(settings.notices.rulers[i]);
        rulerGrid->addWidget(box, int(i / 4), int(i % 4));
        m_rulers[i] = box;
    }
    m_quiet = new QCheckBox(u"&Ruhezeit von"_s, notices);
    m_quiet->setObjectName(objectname::quietTime);
    m_quietFrom = new QTimeEdit(notices);
    m_quietFrom->setObjectName(objectname::quietFrom);
    m_quietFrom->setDisplayFormat(u"HH:mm"_s);
    m_quietFrom->setAccessibleName(u"Beginn der Ruhezeit"_s);
    auto *until = new QLabel(u"&bis"_s, notices);
    m_quietUntil = new QTimeEdit(notices);
    m_quietUntil->setObjectName(objectname::quietUntil);
    m_quietUntil->setDisplayFormat(u"HH:mm"_s);
    m_quietUntil->setAccessibleName(u"Ende der Ruhezeit"_s);
    until->setBuddy(m_quietUntil);
    auto *quietRow = new QHBoxLayout;
    quietRow->addWidget(m_quiet);
    quietRow->addWidget(m_quietFrom);
    quietRow->addWidget(until);
    quietRow->addWidget(m_quietUntil);
    quietRow->addStretch();
    auto *quietNote = new QLabel(u"In der Ruhezeit kommt keine Mitteilung, auch über Mitternacht."_s, notices);
    quietNote->setWordWrap(true);
    auto *noticeLayout = new QVBoxLayout(notices);
    noticeLayout->addWidget(m_notices);
    noticeLayout->addWidget(m_allHours);
    noticeLayout->addWidget(m_chosenRulers);
    noticeLayout->addWidget(rulers);
    noticeLayout->addLayout(quietRow);
    noticeLayout->addWidget(quietNote);

    // Tab focus goes only to the radio button currently chosen.
    m_notices->setChecked(settings.notices.enabled);
    (settings.notices.allHours ? m_allHours : m_chosenRulers)->setChecked(true);
    // Tab enters the pair at the choice made; from there Qt moves the one
    // stop with the focus, and the arrow keys choose.
    m_allHours->setFocusPolicy(settings.notices.allHours ? Qt::StrongFocus : Qt::ClickFocus);
    m_chosenRulers->setFocusPolicy(settings.notices.allHours ? Qt::ClickFocus : Qt::StrongFocus);
    // With no quiet time set, the time edits still show the QuietTime defaults, and the box stays
    // unchecked.
    const QuietTime quiet = settings.notices.quiet.value_or(QuietTime{});
    m_quiet->setChecked(settings.notices.quiet.has_value());
    m_quietFrom->setTime(timeOf(quiet.fromMinute));
    m_quietUntil->setTime(timeOf(quiet.untilMinute));

    auto *desktop = new QGroupBox(u"Arbeitsfläche"_s, this);
    m_panelSymbol = new QCheckBox(u"&Symbol in der Leiste zeigen"_s, desktop);
    m_panelSymbol->setObjectName(objectname::panelSymbolEnabled);
    // The box is checked only when the settings ask for the symbol and the desktop can hold one.
    m_panelSymbol->setChecked(settings.panelSymbol && panelWhyNot.isEmpty());
    auto *panelNote = new QLabel(
        panelWhyNot.isEmpty() ? u"Das Schließfeld legt die Uhr dann in die Leiste; „Ende“ beendet sie."_s : panelWhyNot,
        desktop);
    panelNote->setObjectName(objectname::panelNote);
    panelNote->setWordWrap(true);
    // Without a panel the box is disabled, and the reason becomes its accessible description.
    if (!panelWhyNot.isEmpty()) {
        m_panelSymbol->setEnabled(false);
        m_panelSymbol->setAccessibleDescription(panelWhyNot);
    }
    m_autostart = new QCheckBox(u"Beim &Anmelden starten"_s, desktop);
    m_autostart->setObjectName(objectname::autostart);
    m_autostart->setChecked(settings.autostart);
    auto *desktopLayout = new QVBoxLayout(desktop);
    desktopLayout->addWidget(m_panelSymbol);
    desktopLayout->addWidget(panelNote);
    desktopLayout->addWidget(m_autostart);

    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->setObjectName(objectname::settingsButtons);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(place);
    layout->addWidget(notices);
    layout->addWidget(desktop);
    layout->addWidget(buttons);

    // Each toggle of these four reruns followChoices. The call after the loop sets the first
    // state, once every control is seeded.
    for (QAbstractButton *button :
         {static_cast<QAbstractButton *>(m_notices), static_cast<QAbstractButton *>(m_allHours),
          static_cast<QAbstractButton *>(m_chosenRulers), static_cast<QAbstractButton *>(m_quiet)})
        connect(button, &QAbstractButton::toggled, this, &SettingsDialog::followChoices);
    followChoices();
}

void SettingsDialog::setPlaceName(const QString &placeName)
{
    m_place->setText(placeName);
    m_place->setAccessibleName(u"Ort: "_s + placeName);
}

void SettingsDialog::followChoices()
{
    const bool on = m_notices->isChecked();
    m_allHours->setEnabled(on);
    m_chosenRulers->setEnabled(on);
    // Ruler boxes take input only when notices are on and "only these planets" is chosen.
    for (QCheckBox *box : m_rulers)
        box->setEnabled(on && m_chosenRulers->isChecked());
    m_quiet->setEnabled(on);
    m_quietFrom->setEnabled(on && m_quiet->isChecked());
    m_quietUntil->setEnabled(on && m_quiet->isChecked());
}

CompanionSettings SettingsDialog::settings() const
{
    CompanionSettings s = m_start;
    s.notices.enabled = m_notices->isChecked();
    s.notices.allHours = m_allHours->isChecked();
    for (std::size_t i = 0; i < m_rulers.size(); ++i)
        s.notices.rulers[i] = m_rulers[i]->isChecked();
    // Reset first, so that an unchecked box yields no quiet time even where m_start had one.
    s.notices.quiet.reset();
    if (m_quiet->isChecked())
        s.notices.quiet = QuietTime{.fromMinute = minuteOf(m_quietFrom->time()),
                                    .untilMinute = minuteOf(m_quietUntil->time())};
    // A disabled box leaves m_start's value, so a desktop without a panel does not erase the
    // stored choice.
    if (m_panelSymbol->isEnabled())
        s.panelSymbol = m_panelSymbol->isChecked();
    s.autostart = m_autostart->isChecked();
    return s;
}

}  // namespace velmora
