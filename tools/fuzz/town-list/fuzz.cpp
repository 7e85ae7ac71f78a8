// The town list of the distribution's package (Locations.xml), read by the
// function the program reads it with, with the system's time zones. Whatever
// the document holds (broken XML, huge names, missing coordinates, deep
// nesting, entities), every town read has a name, coordinates on the Earth
// and a zone the system knows; libFuzzer's time and memory limits bound the
// rest.

#include "fuzzing.h"
#include "systemzones.h"
#include "townlist.h"

#include <QByteArray>

#include <cmath>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    static const velmora::SystemZones zones;
    // The names as the list has them; the translation catalogue is a lookup, not a parser.
    const velmora::TownTranslator asWritten = [](const std::string &, const std::string &name) { return name; };
    const QByteArray xml(reinterpret_cast<const char *>(data), qsizetype(size));
    const std::vector<velmora::Town> towns = velmora::readTowns(xml, asWritten, zones);

    for (const velmora::Town &town : towns) {
        char coordinates[64];
        std::snprintf(coordinates, sizeof coordinates, "%.17g %.17g", town.latitudeDegrees, town.longitudeDegrees);
        const std::string said = town.name + " at " + coordinates + " in " + town.zone;
        FUZZ_REQUIRE(!town.name.empty() && !town.englishName.empty(), said);
        FUZZ_REQUIRE(std::isfinite(town.latitudeDegrees) && std::abs(town.latitudeDegrees) <= 90, said);
        FUZZ_REQUIRE(std::isfinite(town.longitudeDegrees) && std::abs(town.longitudeDegrees) <= 180, said);
        FUZZ_REQUIRE(!town.zone.empty() && zones.rulesOf(town.zone), said);
    }
    return 0;
}
