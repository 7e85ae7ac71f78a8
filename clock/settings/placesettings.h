#pragma once
// The user's place as the settings keep it: one text under the key "Ort", in
// the form parsePlace() reads (LAT,LON,ZONE,NAME), in the file that
// openSettings() opens. No key: Olten and its table. Nothing else is stored.

#include <optional>

#include <QString>

#include "place.h"

class QSettings;

namespace velmora {

inline constexpr const char *PlaceSettingKey = "Ort";

// What the settings say: a place, none (Olten), or none with a German
// sentence why the kept place cannot be used, for standard error and the dialog.
struct PlaceSetting {
    std::optional<Place> place;
    QString problem;
};

PlaceSetting readPlaceSetting(const QSettings &settings, const ZoneCatalogue &zones);

// Keeps the place; none removes it, so that the clock starts with Olten.
void writePlaceSetting(QSettings &settings, const std::optional<Place> &place);

} // namespace velmora
