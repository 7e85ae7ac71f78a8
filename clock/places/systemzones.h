#pragma once
// The system's time zones, as QTimeZone reads them, behind the core's zone interface.

#include "place.h"

#include <QStringList>

namespace velmora {

class SystemZones : public ZoneCatalogue {
public:
    std::shared_ptr<const ZoneRules> rulesOf(std::string_view zone) const override;
    // Every zone name the system knows, "Europe/Zurich", sorted.
    static QStringList names();
};

}  // namespace velmora
