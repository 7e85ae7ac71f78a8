// velmora's settings file as a user may have edited it, handed over by
// QSettings (its INI format, the one the program's settings take on this
// system: strings, lists, numbers and serialised values) to the function the
// program starts with. A place kept under "Ort" is either used, a place on
// the Earth in a known zone that written back reads as the same place, or the
// clock keeps to Olten and a sentence a terminal can show says why; without
// the key, neither.

#include "fuzzing.h"
#include "placesettings.h"
#include "systemzones.h"

#include <QFile>
#include <QSettings>
#include <QTemporaryDir>

#include <cmath>

namespace {

// A file of its own for each input: QSettings keeps what it read of a path.
QString freshPath()
{
    static const QTemporaryDir folder;
    static long count = 0;
    return folder.path() + QStringLiteral("/%1.conf").arg(++count);
}

std::string described(const velmora::Place &place)
{
    char coordinates[64];
    std::snprintf(coordinates, sizeof coordinates, "%.17g,%.17g", place.latitudeDegrees, place.longitudeDegrees);
    return std::string(coordinates) + "," + place.zone + "," + place.name;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    static const velmora::SystemZones zones;
    const QString path = freshPath();
    {
        QFile file(path);
        FUZZ_REQUIRE(file.open(QIODevice::WriteOnly), path.toStdString());
        file.write(reinterpret_cast<const char *>(data), qint64(size));
    }
    velmora::PlaceSetting kept;
    bool hasKey = false;
    {
        const QSettings settings(path, QSettings::IniFormat);
        hasKey = settings.contains(QLatin1String(velmora::PlaceSettingKey));
        kept = velmora::readPlaceSetting(settings, zones);
    }
    QFile::remove(path);

    const std::string problem = kept.problem.toStdString();
    if (!hasKey) {
        FUZZ_REQUIRE(!kept.place && kept.problem.isEmpty(), problem);
        return 0;
    }
    FUZZ_REQUIRE(kept.place.has_value() != !kept.problem.isEmpty(), problem);
    FUZZ_REQUIRE(fuzzing::terminalSafe(problem), problem);
    if (!kept.place)
        return 0;

    const velmora::Place &place = *kept.place;
    const std::string said = described(place);
    FUZZ_REQUIRE(std::isfinite(place.latitudeDegrees) && std::abs(place.latitudeDegrees) <= 90, said);
    FUZZ_REQUIRE(std::isfinite(place.longitudeDegrees) && std::abs(place.longitudeDegrees) <= 180, said);
    FUZZ_REQUIRE(!place.zone.empty() && place.rules && !place.name.empty(), said);

    // Kept again, as the dialog keeps a place, and read at the next start.
    const QString again = freshPath();
    {
        QSettings settings(again, QSettings::IniFormat);
        velmora::writePlaceSetting(settings, place);
    }
    velmora::PlaceSetting next;
    {
        const QSettings settings(again, QSettings::IniFormat);
        next = velmora::readPlaceSetting(settings, zones);
    }
    QFile::remove(again);
    FUZZ_REQUIRE(next.place && next.problem.isEmpty(), said + ": " + next.problem.toStdString());
    constexpr double Rounding = 0.5e-6 + 1e-12;  // the text keeps six places of decimals
    FUZZ_REQUIRE(next.place->zone == place.zone && next.place->name == place.name
                     && std::abs(next.place->latitudeDegrees - place.latitudeDegrees) <= Rounding
                     && std::abs(next.place->longitudeDegrees - place.longitudeDegrees) <= Rounding,
                 said + " kept and read as " + described(*next.place));
    return 0;
}
