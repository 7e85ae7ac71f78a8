/*
 * Turns the one text kept under the key "Ort" into a place, or into none with a German reason, and
 * writes a place back in the form placeText() gives. Reading asks for the town list only when
 * namesATown() says the text is a town's name.
 */
#include "placesettings.h"

#include <QSettings>

namespace velmora {

PlaceSetting readPlaceSetting(const QSettings &settings, const ZoneCatalogue &zones, const TownListSource &towns)
{
    if (!settings.contains(QLatin1String(PlaceSettingKey)))
        return {};
    const QVariant value = settings.value(QLatin1String(PlaceSettingKey));
    auto unusable = [](const QString &why) {
        return PlaceSetting{.place = std::nullopt,
                            .problem = QStringLiteral("Der gespeicherte Ort ist unbrauchbar, die Uhr zeigt Olten: ")
                                       + why};
    };
    QString text;
    if (value.typeId() == QMetaType::QString)
        text = value.toString();
    else if (value.typeId() == QMetaType::QStringList)
        text = value.toStringList().join(QLatin1Char(','));  // an INI file's unquoted commas make a list
    else
        return unusable(QStringLiteral("Er ist kein Text."));
    const std::string kept = text.toStdString();
    // The town list is fetched only for a town written by name; coordinates are parsed against an
    // empty span, so the list is never loaded for them.
    PlaceOrProblem parsed = parsePlace(kept, zones, namesATown(kept) ? towns() : std::span<const Town>());
    if (auto *problem = std::get_if<std::string>(&parsed))
        return unusable(QString::fromStdString(*problem));
    return PlaceSetting{.place = std::get<Place>(std::move(parsed)), .problem = {}};
}

void writePlaceSetting(QSettings &settings, const std::optional<Place> &place)
{
    if (place)
        settings.setValue(QLatin1String(PlaceSettingKey), QString::fromStdString(placeText(*place)));
    else
        settings.remove(QLatin1String(PlaceSettingKey));
    // Written out at once, so that a fresh QSettings on the same file reads the new value.
    settings.sync();
}

}  // namespace velmora
