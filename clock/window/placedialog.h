#pragma once
// "Ort": where the clock's hours are reckoned. A search over the town list,
// answering as one types, with "Olten (Tabelle)" always first, and fields for
// a place of one's own: name, latitude, longitude and time zone, the zone
// proposed from the nearest town. Works without the town list.

#include "place.h"

#include <QDialog>

#include <optional>
#include <span>
#include <vector>

class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;

namespace velmora {

class PlaceDialog : public QDialog {
    Q_OBJECT

public:
    // The towns and zones to offer; either may be empty.
    PlaceDialog(std::span<const Town> towns, const ZoneCatalogue &zones, QWidget *parent = nullptr);

    // The place the clock keeps now (none: Olten), and why a kept one could
    // not be used, if it could not.
    void showCurrent(const std::optional<Place> &place, const QString &problem = {});

    // What the user chose when the dialog was accepted: none for Olten.
    const std::optional<Place> &chosen() const { return m_chosen; }

    void accept() override;

private:
    void search(const QString &text);
    void takeEntry(int row);
    void proposeZone();

    std::span<const Town> m_towns;
    const ZoneCatalogue &m_zones;
    TownSearch m_search;
    std::vector<std::size_t> m_shown;  // towns behind the list's rows after the first
    bool m_olten = true;               // the fields stand for Olten's table
    std::optional<Place> m_chosen;

    QLineEdit *m_query;
    QListWidget *m_list;
    QLineEdit *m_name, *m_latitude, *m_longitude;
    QComboBox *m_zone;
    QLabel *m_message;
};

}  // namespace velmora
