#pragma once
// The user's place as the settings keep it: one text under the key "Ort", in
// the form parsePlace() reads. The clock keeps LAT,LON,ZONE,NAME, which names
// one place for good; a town written there by name is read through the town
// list. It is in the file that openSettings() opens. No key: Olten and its
// table. Nothing else is stored.

#include "place.h"
#include "townlist.h"

#include <QString>

#include <functional>
#include <optional>
#include <span>

class QSettings;

namespace velmora {

inline constexpr const char *PlaceSettingKey = "Ort";

// What the settings say: a place, none (Olten), or none with a German
// sentence why the kept place cannot be used, for standard error and the dialog.
struct PlaceSetting {
    std::optional<Place> place;
    QString problem;
};

// A town kept by name is read through the town list, as the dialog and
// clock-trace read it; `towns` is asked for the list only then.
using TownListSource = std::function<std::span<const Town>()>;
PlaceSetting readPlaceSetting(
    const QSettings &settings, const ZoneCatalogue &zones,
    const TownListSource &towns = [] { return std::span<const Town>(systemTowns()); });

// Keeps the place; none removes it, so that the clock starts with Olten.
void writePlaceSetting(QSettings &settings, const std::optional<Place> &place);

}  // namespace velmora
