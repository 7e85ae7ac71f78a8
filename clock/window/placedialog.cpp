/*
 * A dialog for picking the place the clock reckons its hours for. Typing in the search field runs
 * search, which refills the list with "Olten (Tabelle)" first and then at most ShownTowns matches,
 * keeping their town indices in m_shown. Picking a row runs takeEntry, which fills the form.
 * m_olten records whether the form still stands for Olten's table: choosing row 0 sets it, and any
 * user edit of a field clears it. accept then either ends with no place (Olten) or has placeFrom
 * build a Place from the fields, and stays open with the problem shown if that fails.
 */
#include "placedialog.h"

#include "clockobjectnames.h"
#include "coretext.h"
#include "systemzones.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRegularExpression>
#include <QVBoxLayout>

namespace velmora {

namespace {

// Enough to choose from as one types; narrowing the search finds the rest.
constexpr std::size_t ShownTowns = 200;

QString degreesText(double degrees)
{
    // Six decimals with trailing zeros and a bare trailing point removed: 13.405 becomes
    // "13.405000" and then "13.405", and 52.0 becomes "52.000000" and then "52".
    return QString::number(degrees, 'f', 6).remove(QRegularExpression(QStringLiteral("\\.?0+$")));
}

}  // namespace

// m_towns and m_zones refer to the caller's data, so the town list and the zone catalogue must
// outlive the dialog.
PlaceDialog::PlaceDialog(std::span<const Town> towns, const ZoneCatalogue &zones, QWidget *parent)
    : QDialog(parent), m_towns(towns), m_zones(zones), m_search(towns)
{
    setObjectName(objectname::placeDialog);
    setWindowTitle(QStringLiteral("Ort"));

    m_query = new QLineEdit(this);
    m_query->setObjectName(objectname::placeSearch);
    m_query->setPlaceholderText(towns.empty() ? QStringLiteral("Keine Liste der Städte installiert")
                                              : QStringLiteral("Stadt suchen, z. B. München"));
    m_query->setClearButtonEnabled(true);
    m_list = new QListWidget(this);
    m_list->setObjectName(objectname::placeList);
    m_list->setAccessibleName(QStringLiteral("Orte"));
    auto *searchLabel = new QLabel(QStringLiteral("&Suche:"), this);
    searchLabel->setBuddy(m_query);

    m_name = new QLineEdit(this);
    m_name->setObjectName(objectname::placeName);
    m_latitude = new QLineEdit(this);
    m_latitude->setObjectName(objectname::placeLatitude);
    m_latitude->setPlaceholderText(QStringLiteral("Grad, Norden positiv, z. B. 52.52"));
    m_longitude = new QLineEdit(this);
    m_longitude->setObjectName(objectname::placeLongitude);
    m_longitude->setPlaceholderText(QStringLiteral("Grad, Osten positiv, z. B. 13.405"));
    m_zone = new QComboBox(this);
    m_zone->setObjectName(objectname::placeZone);
    m_zone->setEditable(true);
    m_zone->addItems(SystemZones::names());
    // The zone starts empty, and proposeZone fills in a zone only while it is empty.
    m_zone->setCurrentIndex(-1);
    m_message = new QLabel(this);
    m_message->setObjectName(objectname::placeMessage);
    m_message->setWordWrap(true);
    m_message->setTextFormat(Qt::PlainText);

    auto *form = new QFormLayout;
    form->addRow(QStringLiteral("&Name:"), m_name);
    form->addRow(QStringLiteral("&Breite:"), m_latitude);
    form->addRow(QStringLiteral("&Länge:"), m_longitude);
    form->addRow(QStringLiteral("&Zeitzone:"), m_zone);

    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &PlaceDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto *layout = new QVBoxLayout(this);
    auto *searchRow = new QHBoxLayout;
    searchRow->addWidget(searchLabel);
    searchRow->addWidget(m_query);
    layout->addLayout(searchRow);
    layout->addWidget(m_list, 1);
    layout->addLayout(form);
    layout->addWidget(m_message);
    layout->addWidget(buttons);

    connect(m_query, &QLineEdit::textChanged, this, &PlaceDialog::search);
    connect(m_list, &QListWidget::currentRowChanged, this, &PlaceDialog::takeEntry);
    // textEdited fires only for the user's typing, not for setText, so takeEntry and showCurrent
    // can fill these fields without clearing m_olten.
    for (QLineEdit *field : {m_name, m_latitude, m_longitude})
        connect(field, &QLineEdit::textEdited, this, [this] { m_olten = false; });
    // currentTextChanged also fires on programmatic changes, which is why takeEntry and
    // showCurrent block the combo's signals while they set it.
    connect(m_zone, &QComboBox::currentTextChanged, this, [this] { m_olten = false; });
    for (QLineEdit *field : {m_latitude, m_longitude})
        connect(field, &QLineEdit::editingFinished, this, &PlaceDialog::proposeZone);

    // Lists Olten and the first matches for an empty query before anything is typed.
    search(QString());
    resize(460, 560);
}

void PlaceDialog::search(const QString &text)
{
    m_shown = m_search.find(text.trimmed().toStdString(), ShownTowns);
    // Without blocking, clearing and refilling would emit currentRowChanged, and takeEntry would
    // overwrite the fields on every keystroke.
    const QSignalBlocker blocker(m_list);
    m_list->clear();
    // Row 0 is always Olten, so list row r > 0 stands for town m_shown[r - 1].
    m_list->addItem(QStringLiteral("Olten (Tabelle)"));
    for (std::size_t i : m_shown)
        m_list->addItem(qs(townLabel(m_towns[i])));
}

void PlaceDialog::takeEntry(int row)
{
    // Row -1 comes when the list has no current row; the fields are left as they are.
    if (row < 0)
        return;
    const QSignalBlocker zoneBlocker(m_zone);
    if (row == 0) {
        m_olten = true;
        m_name->setText(QStringLiteral("Olten"));
        m_latitude->clear();
        m_longitude->clear();
        m_zone->setCurrentIndex(-1);
        m_zone->setEditText(QString());
        m_message->setText(QStringLiteral("Olten nach der festen Tafel der Uhr."));
        return;
    }
    // For example, row 3 is m_shown[2], an index into m_towns.
    const Town &town = m_towns[m_shown[std::size_t(row - 1)]];
    m_olten = false;
    m_name->setText(qs(town.name));
    m_latitude->setText(degreesText(town.latitudeDegrees));
    m_longitude->setText(degreesText(town.longitudeDegrees));
    m_zone->setEditText(qs(town.zone));
    m_message->clear();
}

void PlaceDialog::proposeZone()
{
    // A zone that is already typed or chosen is never replaced.
    if (!m_zone->currentText().isEmpty())
        return;
    const std::optional<double> lat = parseDegrees(m_latitude->text().toStdString());
    const std::optional<double> lon = parseDegrees(m_longitude->text().toStdString());
    if (!lat || !lon)
        return;
    // nearestTown can yield no town, for example when the list is empty; the zone then stays
    // empty.
    if (const Town *town = nearestTown(m_towns, *lat, *lon)) {
        m_zone->setEditText(qs(town->zone));
        m_message->setText(QStringLiteral("Zeitzone der nächsten Stadt der Liste: %1.").arg(qs(town->name)));
    }
}

void PlaceDialog::showCurrent(const std::optional<Place> &place, const QString &problem)
{
    // Clearing the query runs search, which lists every town from the start again.
    m_query->clear();
    const QSignalBlocker zoneBlocker(m_zone);
    if (place) {
        m_olten = false;
        m_list->setCurrentRow(-1);
        m_name->setText(qs(place->name));
        m_latitude->setText(degreesText(place->latitudeDegrees));
        m_longitude->setText(degreesText(place->longitudeDegrees));
        m_zone->setEditText(qs(place->zone));
    } else {
        // The explicit takeEntry fills the Olten fields even if setting the row emitted no change.
        m_list->setCurrentRow(0);
        takeEntry(0);
    }
    // A problem replaces whatever message takeEntry left.
    if (!problem.isEmpty())
        m_message->setText(problem);
    m_query->setFocus();
}

void PlaceDialog::accept()
{
    if (m_olten) {
        // chosen() is empty here, which callers read as Olten.
        m_chosen.reset();
        QDialog::accept();
        return;
    }
    // Latitude, longitude and zone are passed trimmed; placeFrom either returns a Place or a
    // string naming the problem.
    PlaceOrProblem place = placeFrom(m_name->text().toStdString(), m_latitude->text().trimmed().toStdString(),
                                     m_longitude->text().trimmed().toStdString(),
                                     m_zone->currentText().trimmed().toStdString(), m_zones);
    if (const auto *problem = std::get_if<std::string>(&place)) {
        m_message->setText(qs(*problem));
        return;  // the dialog stays open with its fields
    }
    m_chosen = std::get<Place>(std::move(place));
    QDialog::accept();
}

}  // namespace velmora
