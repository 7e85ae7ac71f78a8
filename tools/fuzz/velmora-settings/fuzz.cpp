// velmora's settings file as a user may have edited it, handed over by
// QSettings (its INI format, the one the program's settings take on this
// system: strings, lists, numbers and serialised values) to the functions the
// program starts with.
// - A place kept under "Ort" (coordinates, or a town of a small list) is
//   either used, a place on the Earth in a known zone that written back reads
//   as the same place, or the clock keeps to Olten and a sentence a terminal
//   can show says why; without the key, neither. A town kept as the list
//   shows it is used, and is that town.
// - The companion's settings are valid whatever the file holds, each value
//   not used is told in a sentence a terminal can show, and what was read,
//   saved and read again, is the same without a sentence.

#include "fuzzing.h"
#include "placesettings.h"
#include "settingsstore.h"
#include "systemzones.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QTemporaryDir>

#include <cmath>

namespace {

// A file of its own for each input: QSettings keeps what it read of a path.
// In memory where the system offers it, since QSettings syncs what it writes
// to the disk.
QString freshPath()
{
    static const QTemporaryDir folder(QFileInfo(QStringLiteral("/dev/shm")).isWritable()
                                          ? QStringLiteral("/dev/shm/velmora-settings-XXXXXX")
                                          : QDir::tempPath() + QStringLiteral("/velmora-settings-XXXXXX"));
    static long count = 0;
    return folder.path() + QStringLiteral("/%1.conf").arg(++count);
}

// A few towns as the list gives them, so that a town kept by name is read
// as the clock reads it, without the time the system's list takes.
std::span<const velmora::Town> towns()
{
    static const std::vector<velmora::Town> list{
        velmora::Town{.name = "Zürich",
                      .englishName = "Zurich",
                      .country = "Schweiz",
                      .latitudeDegrees = 47.376887,
                      .longitudeDegrees = 8.541694,
                      .zone = "Europe/Zurich"},
        velmora::Town{.name = "Springfield",
                      .englishName = "Springfield",
                      .country = "Vereinigte Staaten",
                      .latitudeDegrees = 39.801,
                      .longitudeDegrees = -89.644,
                      .zone = "America/Chicago"},
        velmora::Town{.name = "Springfield",
                      .englishName = "Springfield",
                      .country = "Australien",
                      .latitudeDegrees = -33.1,
                      .longitudeDegrees = 151.4,
                      .zone = "Australia/Sydney"},
    };
    return list;
}

std::string described(const velmora::Place &place)
{
    char coordinates[64];
    std::snprintf(coordinates, sizeof coordinates, "%.17g,%.17g", place.latitudeDegrees, place.longitudeDegrees);
    return std::string(coordinates) + "," + place.zone + "," + place.name;
}

void checkCompanion(const velmora::LoadedSettings &loaded)
{
    for (const QString &problem : loaded.problems)
        FUZZ_REQUIRE(!problem.isEmpty() && fuzzing::terminalSafe(problem.toStdString()), problem.toStdString());
    if (const auto &quiet = loaded.settings.notices.quiet) {
        FUZZ_REQUIRE(quiet->fromMinute >= 0 && quiet->fromMinute < 1440 && quiet->untilMinute >= 0
                         && quiet->untilMinute < 1440,
                     std::to_string(quiet->fromMinute) + " to " + std::to_string(quiet->untilMinute));
    }

    const QString path = freshPath();
    {
        QSettings settings(path, QSettings::IniFormat);
        velmora::saveCompanionSettings(settings, loaded.settings);
    }
    velmora::LoadedSettings again;
    {
        QSettings settings(path, QSettings::IniFormat);
        again = velmora::loadCompanionSettings(settings);
    }
    QFile::remove(path);
    FUZZ_REQUIRE(again.problems.isEmpty(), again.problems.join(u' ').toStdString());
    FUZZ_REQUIRE(again.settings == loaded.settings, "the companion's settings read back otherwise");
}

}  // namespace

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
    velmora::LoadedSettings companion;
    bool hasKey = false;
    std::string keptText;
    {
        QSettings settings(path, QSettings::IniFormat);
        hasKey = settings.contains(QLatin1String(velmora::PlaceSettingKey));
        const QVariant value = settings.value(QLatin1String(velmora::PlaceSettingKey));
        if (value.typeId() == QMetaType::QString)
            keptText = value.toString().toStdString();
        kept = velmora::readPlaceSetting(settings, zones, towns);
        companion = velmora::loadCompanionSettings(settings);
    }
    QFile::remove(path);
    checkCompanion(companion);

    const std::string problem = kept.problem.toStdString();
    if (!hasKey) {
        FUZZ_REQUIRE(!kept.place && kept.problem.isEmpty(), problem);
        return 0;
    }
    FUZZ_REQUIRE(kept.place.has_value() != !kept.problem.isEmpty(), problem);
    FUZZ_REQUIRE(fuzzing::terminalSafe(problem), problem);
    for (const velmora::Town &town : towns())
        if (keptText == velmora::townLabel(town))
            FUZZ_REQUIRE(kept.place && kept.place->name == town.name && kept.place->zone == town.zone
                             && kept.place->latitudeDegrees == town.latitudeDegrees,
                         keptText + ": " + problem);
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
        next = velmora::readPlaceSetting(settings, zones, towns);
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
