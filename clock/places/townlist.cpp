/*
 * Reads a location list in XML into towns with German names. A streaming pass keeps a stack of
 * region, country and state scopes, each holding a name, translator context, zone hint and zone
 * list, and each closing city takes its zone from its own hint or the nearest scope that settles
 * one. The towns then lose near-duplicates, are sorted by locale, labelled, and stripped of any
 * whose search key repeats an earlier one. File reads accept only regular files and translate
 * through gettext while a GermanMessages object keeps LANGUAGE and LC_MESSAGES switched;
 * systemTowns reads the installed list once per process.
 */
#include "townlist.h"

#include "systemzones.h"

#include <QBuffer>
#include <QFile>
#include <QFileInfo>
#include <QXmlStreamReader>

#include <algorithm>
#include <clocale>
#include <cmath>
#include <cstdlib>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <tuple>

#include <libintl.h>

namespace velmora {

namespace {

// Used both to bind the catalogue and in each dgettext lookup, so the two must name the same
// domain.
constexpr const char *TranslationDomain = "libgweather-4.0-locations";

// What a region, country or state passes on to the cities in it.
struct Scope {
    // Which of region, country or state opened this scope, so the city step can find the nearest
    // country or state by element.
    QString element;
    std::string name, context;
    std::string zoneHint;
    std::vector<std::string> zones;
};

struct Coordinates {
    double latitude = 0, longitude = 0;
};

// simplified() collapses runs of whitespace, so exactly two numbers must remain; "95.0 11.0" gives
// nullopt for its latitude, and non-finite values are refused too.
std::optional<Coordinates> coordinatesOf(const QString &text)
{
    const QStringList parts = text.simplified().split(QLatin1Char(' '));
    if (parts.size() != 2)
        return std::nullopt;
    bool latOk = false, lonOk = false;
    const double lat = parts[0].toDouble(&latOk), lon = parts[1].toDouble(&lonOk);
    if (!latOk || !lonOk || !std::isfinite(lat) || !std::isfinite(lon) || lat < -90 || lat > 90 || lon < -180
        || lon > 180)
        return std::nullopt;
    return Coordinates{.latitude = lat, .longitude = lon};
}

// The list gives a few towns twice, a few hundred metres apart (Évreux,
// Zwolle): the same name, country, state and zone within a few kilometres
// are one town, the first.
std::vector<Town> distinctTowns(std::vector<Town> towns)
{
    // Applied to both axes alike; away from the equator a longitude step covers less ground.
    constexpr double NearDegrees = 0.05;  // about 5 km of latitude
    // Keyed by every text field plus the zone; each entry holds the indices in distinct of towns
    // already kept under that key.
    std::map<std::tuple<std::string, std::string, std::string, std::string, std::string>, std::vector<std::size_t>>
        kept;
    std::vector<Town> distinct;
    distinct.reserve(towns.size());
    for (Town &town : towns) {
        std::vector<std::size_t> &same = kept[{town.name, town.englishName, town.country, town.state, town.zone}];
        // Évreux at 49.02 1.15 and then 49.016667 1.15 differ by about 0.0033 degrees, so the
        // second is dropped and the first kept.
        const bool twice = std::any_of(same.begin(), same.end(), [&](std::size_t i) {
            return std::abs(distinct[i].latitudeDegrees - town.latitudeDegrees) < NearDegrees
                   && std::abs(distinct[i].longitudeDegrees - town.longitudeDegrees) < NearDegrees;
        });
        if (twice)
            continue;
        same.push_back(distinct.size());
        distinct.push_back(std::move(town));
    }
    return distinct;
}

// Scopes are tried innermost first. A scope with several zones and no hint ends the search with an
// empty zone instead of asking its parent: Somewhere in Spain gets none, as Spain lists Madrid and
// Canary.
std::string zoneFor(const std::string &ownHint, const std::vector<Scope> &scopes)
{
    if (!ownHint.empty())
        return ownHint;
    for (auto scope = scopes.rbegin(); scope != scopes.rend(); ++scope) {
        if (!scope->zoneHint.empty())
            return scope->zoneHint;
        if (scope->zones.size() == 1)
            return scope->zones.front();
        if (!scope->zones.empty())
            return {};  // several zones and no hint: none can be told
    }
    return {};
}

}  // namespace

std::vector<Town> readTowns(QIODevice &device, const TownTranslator &translate, const ZoneCatalogue &zones)
{
    QXmlStreamReader xml(&device);
    std::vector<Scope> scopes;
    std::vector<Town> towns;
    bool inCity = false, inLocation = false;
    std::string cityName, cityContext, cityHint;
    std::optional<Coordinates> cityPlace;
    // The scope whose <timezones> is open: an index, since opening a scope
    // inside the list may move every scope in memory.
    constexpr std::size_t NoZoneList = std::size_t(-1);
    // Reset when its list closes, or when the scope it points at is popped.
    std::size_t zoneList = NoZoneList;

    while (!xml.atEnd()) {
        const QXmlStreamReader::TokenType token = xml.readNext();
        if (token == QXmlStreamReader::StartElement) {
            const QStringView name = xml.name();
            // Every start tag inside a location is skipped, names and coordinates included; end
            // tags are still watched for the closing location.
            if (inLocation)
                continue;  // a weather station, not a town
            if (name == u"region" || name == u"country" || name == u"state") {
                scopes.push_back(
                    Scope{.element = name.toString(), .name = {}, .context = {}, .zoneHint = {}, .zones = {}});
            } else if (name == u"location") {
                inLocation = true;
            } else if (name == u"city") {
                inCity = true;
                cityName.clear();
                cityContext.clear();
                cityHint.clear();
                cityPlace.reset();
            } else if (name == u"timezones" && !scopes.empty() && !inCity) {
                zoneList = scopes.size() - 1;
            } else if (name == u"timezone") {
                const QString id = xml.attributes().value(QStringLiteral("id")).toString();
                // NoZoneList is never below scopes.size(), so a timezone outside an open list adds
                // nothing.
                if (zoneList < scopes.size() && !id.isEmpty())
                    scopes[zoneList].zones.push_back(id.toStdString());
                // Consumes the zone's children so that their _name cannot become the scope's name.
                xml.skipCurrentElement();  // its own names and obsolete ids
            } else if (name == u"_name" || name == u"name") {
                const bool otherLanguage = xml.attributes().hasAttribute(QStringLiteral("xml:lang"));
                const std::string context = xml.attributes().value(QStringLiteral("msgctxt")).toString().toStdString();
                const std::string text = xml.readElementText().trimmed().toStdString();
                // Only untagged, non-empty names count, and for a city or a scope only the first
                // one is kept.
                if (otherLanguage || text.empty())
                    continue;
                if (inCity) {
                    if (cityName.empty()) {
                        cityName = text;
                        cityContext = context;
                    }
                } else if (!scopes.empty() && scopes.back().name.empty()) {
                    scopes.back().name = text;
                    scopes.back().context = context;
                }
            } else if (name == u"tz-hint") {
                const std::string hint = xml.readElementText().trimmed().toStdString();
                if (inCity)
                    cityHint = hint;
                else if (!scopes.empty())
                    scopes.back().zoneHint = hint;
            } else if (name == u"coordinates" && inCity) {
                // An invalid pair leaves cityPlace empty, which drops the city when it closes.
                cityPlace = coordinatesOf(xml.readElementText());
            }
        } else if (token == QXmlStreamReader::EndElement) {
            const QStringView name = xml.name();
            if (name == u"location") {
                inLocation = false;
            } else if (inLocation) {
                continue;
            } else if (name == u"timezones") {
                zoneList = NoZoneList;
            } else if (name == u"city") {
                inCity = false;
                const std::string zone = zoneFor(cityHint, scopes);
                // A zone the catalogue has no rules for, such as Europe/Atlantis, drops the city
                // like a missing name or position.
                if (cityName.empty() || !cityPlace || zone.empty() || !zones.rulesOf(zone))
                    continue;
                // Translates the nearest enclosing scope of the given element; a city straight
                // inside a country gets an empty state.
                auto nameOf = [&](QStringView element) {
                    for (auto scope = scopes.rbegin(); scope != scopes.rend(); ++scope)
                        if (scope->element == element)
                            return scope->name.empty() ? std::string() : translate(scope->context, scope->name);
                    return std::string();
                };
                towns.push_back(Town{.name = translate(cityContext, cityName),
                                     .englishName = cityName,
                                     .country = nameOf(u"country"),
                                     .state = nameOf(u"state"),
                                     .latitudeDegrees = cityPlace->latitude,
                                     .longitudeDegrees = cityPlace->longitude,
                                     .zone = zone});
            } else if ((name == u"region" || name == u"country" || name == u"state") && !scopes.empty()) {
                scopes.pop_back();
                // Closing the scope whose list is open clears the index, so a sibling pushed later
                // at that position does not receive its zones.
                if (zoneList != NoZoneList && zoneList >= scopes.size())
                    zoneList = NoZoneList;
            }
        }
    }
    // Deduplication runs on document order, so the town kept is the first one given; the stable
    // sort then keeps namesakes in that order too.
    towns = distinctTowns(std::move(towns));
    std::stable_sort(towns.begin(), towns.end(), [](const Town &a, const Town &b) {
        return QString::localeAwareCompare(QString::fromStdString(a.name), QString::fromStdString(b.name)) < 0;
    });
    labelTowns(towns);
    // A town that its label, coordinates and all, cannot tell from one before
    // it is the same place: none of its text could name it.
    std::set<std::string> labels;
    // insert fails for a key already present, so each later town whose label reads alike is
    // removed.
    std::erase_if(towns, [&](const Town &town) { return !labels.insert(searchKey(townLabel(town))).second; });
    return towns;
}

std::vector<Town> readTowns(const QByteArray &xml, const TownTranslator &translate, const ZoneCatalogue &zones)
{
    // QBuffer needs a non-const array, so it reads a copy and leaves the caller's bytes alone.
    QByteArray copy = xml;
    QBuffer buffer(&copy);
    buffer.open(QIODevice::ReadOnly);
    return readTowns(buffer, translate, zones);
}

namespace {

// While it lives, the C library's messages come in German: LANGUAGE picks the
// catalogue, and the C library honours it in any locale but "C", so a bare
// "C" is widened to "C.UTF-8" meanwhile. Setting the locale again also makes
// the C library forget translations it looked up before.
class GermanMessages {
public:
    // Saves LANGUAGE and the message locale before changing them; both are process-wide.
    GermanMessages()
    {
        const char *language = std::getenv("LANGUAGE");
        m_hadLanguage = language != nullptr;
        m_language = language ? language : "";
        const char *current = std::setlocale(LC_MESSAGES, nullptr);
        m_locale = current ? current : "C";
        setenv("LANGUAGE", "de", 1);
        std::setlocale(LC_MESSAGES, m_locale == "C" || m_locale == "POSIX" ? "C.UTF-8" : m_locale.c_str());
        bindtextdomain(TranslationDomain, "/usr/share/locale");
        bind_textdomain_codeset(TranslationDomain, "UTF-8");
    }
    // Restores LANGUAGE, unsetting it if it was absent, then sets the saved locale again.
    ~GermanMessages()
    {
        if (m_hadLanguage)
            setenv("LANGUAGE", m_language.c_str(), 1);
        else
            unsetenv("LANGUAGE");
        std::setlocale(LC_MESSAGES, m_locale.c_str());
    }
    GermanMessages(const GermanMessages &) = delete;
    GermanMessages &operator=(const GermanMessages &) = delete;

private:
    bool m_hadLanguage = false;
    std::string m_language, m_locale;
};

}  // namespace

TownTranslator germanTownNames()
{
    // Shared so that every copy of the returned function keeps the same switch alive; the
    // environment returns when the last copy is destroyed.
    auto german = std::make_shared<GermanMessages>();
    return [german](const std::string &context, const std::string &name) {
        // gettext joins a context and its message with an EOT byte, so "Country" and "Germany" are
        // looked up as one key.
        const std::string key = context.empty() ? name : context + '\004' + name;
        const char *translated = dgettext(TranslationDomain, key.c_str());
        // dgettext hands back its key when there is no translation; the bare name is returned
        // then, not the context-joined key.
        return key == translated ? name : std::string(translated);
    };
}

QString townListPath()
{
    return QStringLiteral("/usr/share/libgweather-4/Locations.xml");
}

std::vector<Town> readTownFile(const QString &path)
{
    // Only a regular file: opening a FIFO would wait for a writer for good.
    QFile file(path);
    // The type is checked before opening, so a FIFO, directory or missing path yields an empty
    // list.
    if (!QFileInfo(path).isFile() || !file.open(QIODevice::ReadOnly))
        return {};
    // The translator sets the environment back when it goes.
    return readTowns(file, germanTownNames(), SystemZones());
}

const std::vector<Town> &systemTowns()
{
    // Read on first call only; a missing or unreadable list leaves it empty for the life of the
    // process.
    static const std::vector<Town> towns = readTownFile(townListPath());
    return towns;
}

}  // namespace velmora
