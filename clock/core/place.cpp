/*
 * Turns a place the user typed into a Place with known zone rules, either from the form
 * latitude,longitude,zone[,name] or by matching a town of the list, and writes a Place back in
 * that same form. Problems come back as German sentences instead of a Place. Town matching and the
 * live TownSearch share searchKey, which folds case, letters with marks and umlaut spellings, so
 * typing differences do not keep a town from being found. labelTowns sets each town's detail so
 * that labels tell towns apart, and townsNamed compares input against townLabel at that current
 * detail.
 */
#include "place.h"

#include "quotedtext.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <iterator>
#include <map>

namespace velmora {

namespace {

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

std::string formatted(double degrees)
{
    // Up to six places, as the town list writes them, without trailing zeros.
    char text[32];
    // %.6f always writes a point and six places, so the trimming stops at the point at the latest.
    // 47.35 gives 47.350000 and then 47.35; 8.0 gives 8; -0.0000001 gives -0.000000, trimmed to -0
    // and returned as 0.
    std::snprintf(text, sizeof text, "%.6f", degrees);
    std::string s = text;
    while (s.back() == '0')
        s.pop_back();
    if (s.back() == '.')
        s.pop_back();
    return s == "-0" ? "0" : s;
}

// The text as typed or kept, quoted in a sentence for standard error and the dialog.
std::string quoted(std::string_view text)
{
    // The problem sentences of this file quote user input through here.
    return "„" + printableText(text, 80) + "“";
}

// Characters of UTF-8, each counted by its first byte; bytes that are not
// UTF-8 count one each.
std::size_t characterCount(std::string_view text)
{
    // A byte of the form 10xxxxxx continues a character and every other byte starts one, so
    // "Zürich" is 7 bytes but 6 characters.
    return std::size_t(std::count_if(text.begin(), text.end(), [](char c) { return (c & 0xC0) != 0x80; }));
}

// A text of more than four bytes a character is too long without counting.
bool withinCharacters(std::string_view text, std::size_t most)
{
    // A UTF-8 character takes at most four bytes, so with most = 80 a text of 80 bytes passes and
    // one of 321 bytes fails without counting; characters are counted only between the two.
    return text.size() <= most || (text.size() <= 4 * most && characterCount(text) <= most);
}

// A sentence when the text has more characters than `most`.
std::string lengthProblem(std::string_view text, std::string_view what, std::size_t most)
{
    if (withinCharacters(text, most))
        return {};
    return std::string(what) + " " + quoted(text) + " ist länger als " + std::to_string(most) + " Zeichen.";
}

std::string trimmed(std::string_view text)
{
    // Only blanks and tabs are trimmed; an all-blank text gives an empty string.
    const auto first = text.find_first_not_of(" \t");
    if (first == std::string_view::npos)
        return {};
    const auto last = text.find_last_not_of(" \t");
    return std::string(text.substr(first, last - first + 1));
}

// The base letter of a Latin letter with a mark, for U+00C0 to U+017F; 0 for none.
char baseLetter(char32_t c)
{
    // U+0100 to U+017F, sixteen to a row.
    static constexpr std::string_view ExtendedA = "aaaaaaccccccccdd"
                                                  "ddeeeeeeeeeegggg"
                                                  "gggghhhhiiiiiiii"
                                                  "iiiijjkkklllllll"
                                                  "lllnnnnnnnnnoooo"
                                                  "oooorrrrrrssssss"
                                                  "sstttttt"
                                                  "uuuuuuuu"
                                                  "uuuuwwyyyzzzzzzs";
    // U+00C0 to U+00FF; the multiplication and division signs have none.
    static constexpr std::string_view Supplement = "aaaaaaaceeeeiiii"
                                                   "dnooooo_ouuuuyt_"
                                                   "aaaaaaaceeeeiiii"
                                                   "dnooooo_ouuuuyty";
    // Both tables hold one character per code point, 64 and 128 of them, so the offsets c - 0xC0
    // and c - 0x100 stay inside. '_' becomes 0, and searchKey then copies the bytes unchanged.
    if (c >= 0xC0 && c <= 0xFF)
        return Supplement[c - 0xC0] == '_' ? 0 : Supplement[c - 0xC0];
    if (c >= 0x100 && c <= 0x17F)
        return ExtendedA[c - 0x100];
    return 0;
}

double greatCircleRadians(double lat1, double lon1, double lat2, double lon2)
{
    // Haversine formula giving the central angle in radians. No Earth radius is applied, since
    // nearestTown only compares these angles. min(1.0, a) keeps rounding from pushing the root
    // past 1, where asin would give NaN.
    constexpr double Degree = 3.14159265358979323846 / 180;
    const double dLat = (lat2 - lat1) * Degree, dLon = (lon2 - lon1) * Degree;
    const double a = std::sin(dLat / 2) * std::sin(dLat / 2)
                     + std::cos(lat1 * Degree) * std::cos(lat2 * Degree) * std::sin(dLon / 2) * std::sin(dLon / 2);
    return 2 * std::asin(std::sqrt(std::min(1.0, a)));
}

std::vector<std::string_view> wordsOf(std::string_view text)
{
    // Splits at blanks only, skipping runs of them. The views point into text, so the string must
    // outlive them, as whole does in TownSearch::find.
    std::vector<std::string_view> words;
    std::size_t at = 0;
    while (at < text.size()) {
        const std::size_t begin = text.find_first_not_of(' ', at);
        if (begin == std::string_view::npos)
            break;
        std::size_t end = text.find(' ', begin);
        if (end == std::string_view::npos)
            end = text.size();
        words.push_back(text.substr(begin, end - begin));
        at = end;
    }
    return words;
}

// The towns a text names: those whose label it is, as the list shows it;
// else those whose name it is, German or English, with each part it adds in
// brackets one of theirs (state, country or a name). Case, accents and
// umlauts aside.
std::vector<const Town *> townsNamed(std::string_view text, std::span<const Town> towns)
{
    // Stage one compares the exact label townLabel writes at each town's current detail.
    // starts_with(town.name) skips building labels that cannot match.
    std::vector<const Town *> found;
    for (const Town &town : towns)
        if (text.starts_with(town.name) && townLabel(town) == text)
            found.push_back(&town);
    if (!found.empty())
        return found;

    // Stage two makes the same comparison through searchKey, so case, marks and umlaut spellings
    // no longer matter.
    const std::string key = searchKey(trimmed(text));
    for (const Town &town : towns)
        if (searchKey(townLabel(town)) == key)
            found.push_back(&town);
    if (!found.empty())
        return found;

    // Stage three splits a trailing bracket at its commas. "Portland (Oregon)" gives the name
    // "Portland" and the part "oregon". Without a bracket there are no parts, and every town of
    // that name matches.
    std::string_view name = text;
    std::vector<std::string> added;
    if (const std::size_t open = text.find(" ("); open != std::string_view::npos && text.ends_with(')')) {
        name = text.substr(0, open);
        std::string_view inside = text.substr(open + 2, text.size() - open - 3);
        for (;;) {
            const std::size_t comma = inside.find(',');
            added.push_back(searchKey(trimmed(inside.substr(0, comma))));
            if (comma == std::string_view::npos)
                break;
            inside.remove_prefix(comma + 1);
        }
    }
    const std::string nameKey = searchKey(trimmed(name));
    for (const Town &town : towns) {
        const std::string keys[] = {searchKey(town.name), searchKey(town.englishName), searchKey(town.state),
                                    searchKey(town.country)};
        // Only the town's own or English name can match the part before the bracket; state and
        // country count only inside it.
        if (nameKey != keys[0] && nameKey != keys[1])
            continue;
        // Every part must equal one of the four keys, in any order, so "Portland (USA, Oregon)"
        // still narrows. An empty part, as from "Portland ()", matches no town.
        const bool narrowed = std::all_of(added.begin(), added.end(), [&](const std::string &part) {
            return !part.empty() && std::find(std::begin(keys), std::end(keys), part) != std::end(keys);
        });
        if (narrowed)
            found.push_back(&town);
    }
    return found;
}

}  // namespace

// Takes an optional minus, digits, then optionally a point or comma followed by digits, and
// nothing more: no plus sign, blanks or exponent. "47,35" is rebuilt as "47.35" because from_chars
// knows only the point whatever the locale. ".5", "7." and "" give none.
std::optional<double> parseDegrees(std::string_view text)
{
    std::size_t at = 0;
    const bool negative = !text.empty() && text[0] == '-';
    if (negative)
        ++at;
    const std::size_t digitsBegin = at;
    while (at < text.size() && isDigit(text[at]))
        ++at;
    if (at == digitsBegin)
        return std::nullopt;
    std::string number(text.substr(0, at));
    if (at < text.size() && (text[at] == '.' || text[at] == ',')) {
        const std::size_t fraction = ++at;
        while (at < text.size() && isDigit(text[at]))
            ++at;
        if (at == fraction)
            return std::nullopt;
        number += '.';
        number += text.substr(fraction, at - fraction);
    }
    if (at != text.size() || number.size() > 40)
        return std::nullopt;
    double value = 0;
    const auto [end, error] = std::from_chars(number.data(), number.data() + number.size(), value);
    if (error != std::errc() || end != number.data() + number.size())
        return std::nullopt;
    return value;
}

// Checks run in a fixed order and the first problem is returned: latitude, longitude, zone
// present, zone known, name length. Only the name is trimmed. The zone goes to rulesOf unchanged,
// and parseDegrees takes no blanks.
PlaceOrProblem placeFrom(std::string_view name, std::string_view latitude, std::string_view longitude,
                         std::string_view zone, const ZoneCatalogue &zones)
{
    const std::optional<double> lat = parseDegrees(latitude);
    if (!lat)
        return "Die Breite " + quoted(latitude) + " ist keine Zahl in Grad (zum Beispiel 47.35).";
    if (*lat < -90 || *lat > 90)
        return "Die Breite " + quoted(latitude) + " liegt nicht zwischen −90 und 90 Grad.";
    const std::optional<double> lon = parseDegrees(longitude);
    if (!lon)
        return "Die Länge " + quoted(longitude) + " ist keine Zahl in Grad (zum Beispiel 7.9).";
    if (*lon < -180 || *lon > 180)
        return "Die Länge " + quoted(longitude) + " liegt nicht zwischen −180 und 180 Grad.";
    if (zone.empty())
        return std::string("Es fehlt die Zeitzone (zum Beispiel Europe/Zurich).");
    std::shared_ptr<const ZoneRules> rules = zones.rulesOf(zone);
    if (!rules)
        return "Die Zeitzone " + quoted(zone) + " ist diesem System unbekannt.";
    std::string placeName = trimmed(name);
    if (std::string problem = lengthProblem(placeName, "Der Name", MaxPlaceNameCharacters); !problem.empty())
        return problem;
    // A place without a name is named by its coordinates: 47.35 and 7.9 become "47,35° N, 7,9° O".
    if (placeName.empty())
        placeName = coordinatesText(*lat, *lon);
    return Place{.name = std::move(placeName),
                 .latitudeDegrees = *lat,
                 .longitudeDegrees = *lon,
                 .zone = std::string(zone),
                 .rules = std::move(rules)};
}

// A text that starts with a number, or with a minus and a digit, and holds a comma is read as
// coordinates; anything else within the length limit is a town name. "47.35,7.9,Europe/Zurich" is
// coordinates, while "St. Gallen" and "-5" are names.
bool namesATown(std::string_view text)
{
    const bool startsWithNumber = !text.empty()
                                  && (isDigit(text[0]) || (text[0] == '-' && text.size() > 1 && isDigit(text[1])));
    return !text.empty() && !(startsWithNumber && text.find(',') != std::string_view::npos)
           && withinCharacters(text, MaxPlaceTextCharacters);
}

PlaceOrProblem parsePlace(std::string_view text, const ZoneCatalogue &zones, std::span<const Town> towns)
{
    if (text.empty())
        return std::string("Es ist kein Ort angegeben.");
    if (std::string problem = lengthProblem(text, "Der Ort", MaxPlaceTextCharacters); !problem.empty())
        return problem;
    // Empty and overlong texts have returned already, so when namesATown is false the text holds a
    // comma and first is a real position.
    const std::size_t first = text.find(',');
    if (!namesATown(text)) {
        // Splits at the first three commas only, and everything after the third is the name,
        // commas included. "47.35,7.9,Europe/Zurich,Olten" gives 47.35, 7.9, Europe/Zurich and
        // Olten. Without a third comma the name is empty and placeFrom falls back to the
        // coordinates.
        const std::size_t second = text.find(',', first + 1);
        if (second == std::string_view::npos)
            return "Der Ort " + quoted(text) + " ist nicht in der Form BREITE,LÄNGE,ZONE geschrieben.";
        const std::size_t third = text.find(',', second + 1);
        const std::string_view zone = text.substr(second + 1, third == std::string_view::npos ? std::string_view::npos
                                                                                              : third - second - 1);
        const std::string_view name = third == std::string_view::npos ? std::string_view() : text.substr(third + 1);
        return placeFrom(name, text.substr(0, first), text.substr(first + 1, second - first - 1), zone, zones);
    }

    std::vector<const Town *> found = townsNamed(text, towns);
    if (found.empty()) {
        if (towns.empty())
            return "Der Ort " + quoted(text)
                   + " ist nicht in der Form BREITE,LÄNGE,ZONE geschrieben, und es gibt keine Liste der Städte.";
        return "Der Ort " + quoted(text) + " ist weder BREITE,LÄNGE,ZONE noch eine Stadt der Liste.";
    }
    // Up to seven matches are all named, the last after " und ". From eight on, six are named and
    // the rest counted, so 9 matches end in " und 3 weitere" and the count is never 1.
    if (found.size() > 1) {
        // Named as the list shows them, each of which reads back as its town.
        constexpr std::size_t Named = 6;
        std::string sentence = quoted(text) + " passt auf mehrere Städte der Liste: ";
        const std::size_t named = found.size() <= Named + 1 ? found.size() : Named;
        for (std::size_t i = 0; i < named; ++i) {
            if (i > 0)
                sentence += i + 1 == named && found.size() == named ? " und " : ", ";
            sentence += quoted(townLabel(*found[i]));
        }
        if (found.size() > named)
            sentence += " und " + std::to_string(found.size() - named) + " weitere";
        return sentence + ".";
    }
    const Town &town = *found.front();
    // A zone from the town list is checked like a typed one; one unknown to this system gives a
    // problem.
    std::shared_ptr<const ZoneRules> rules = zones.rulesOf(town.zone);
    if (!rules)
        return "Die Zeitzone " + quoted(town.zone) + " von " + printableText(town.name)
               + " ist diesem System unbekannt.";
    return Place{.name = town.name,
                 .latitudeDegrees = town.latitudeDegrees,
                 .longitudeDegrees = town.longitudeDegrees,
                 .zone = town.zone,
                 .rules = std::move(rules)};
}

// This is the form parsePlace reads back: it starts with a number and holds commas, so it takes
// the coordinates branch, and a name with commas survives because all after the third comma is the
// name.
std::string placeText(const Place &place)
{
    return formatted(place.latitudeDegrees) + "," + formatted(place.longitudeDegrees) + "," + place.zone + ","
           + place.name;
}

std::string coordinatesText(double latitudeDegrees, double longitudeDegrees)
{
    // The sign moves into the hemisphere letter, so the number is written without it and with a
    // decimal comma; zero counts as north and east.
    auto german = [](double degrees) {
        std::string s = formatted(std::abs(degrees));
        std::replace(s.begin(), s.end(), '.', ',');
        return s;
    };
    return german(latitudeDegrees) + (latitudeDegrees < 0 ? "° S, " : "° N, ") + german(longitudeDegrees)
           + (longitudeDegrees < 0 ? "° W" : "° O");
}

// Parts are added in the order English name (when it differs), state, country, coordinates, each
// only from its detail level on. Brackets appear only when something is added: a town with just
// its country reads "Olten (Schweiz)".
std::string townLabel(const Town &town)
{
    std::vector<std::string> added;
    if (town.detail >= TownDetail::ListName && town.englishName != town.name)
        added.push_back(town.englishName);
    if (town.detail >= TownDetail::State && !town.state.empty())
        added.push_back(town.state);
    if (!town.country.empty())
        added.push_back(town.country);
    if (town.detail >= TownDetail::Coordinates)
        added.push_back(coordinatesText(town.latitudeDegrees, town.longitudeDegrees));
    std::string label = town.name;
    for (std::size_t i = 0; i < added.size(); ++i)
        label += (i == 0 ? " (" : ", ") + added[i];
    return added.empty() ? label : label + ")";
}

// Each pass groups towns by the searchKey of their label and raises every member of a group of two
// or more by one level, up to Coordinates. The loop ends after a pass that raises none. Comparing
// keys, not labels, separates labels in the way townsNamed's second stage compares them; towns
// alike down to their coordinates keep equal labels.
void labelTowns(std::span<Town> towns)
{
    for (Town &town : towns)
        town.detail = TownDetail::Country;
    // Towns whose labels agree say more, a level at a time, until none agree
    // or they have said all they can.
    for (bool raised = true; raised;) {
        raised = false;
        std::map<std::string, std::vector<Town *>> byKey;
        for (Town &town : towns)
            byKey[searchKey(townLabel(town))].push_back(&town);
        for (auto &[key, same] : byKey) {
            if (same.size() < 2)
                continue;
            for (Town *town : same)
                if (town->detail < TownDetail::Coordinates) {
                    town->detail = TownDetail(int(town->detail) + 1);
                    raised = true;
                }
        }
    }
}

const Town *nearestTown(std::span<const Town> towns, double latitudeDegrees, double longitudeDegrees)
{
    // An empty list gives null. On equal distance the earlier town stays, since the comparison is
    // strict.
    const Town *nearest = nullptr;
    double best = 0;
    for (const Town &town : towns) {
        const double d = greatCircleRadians(latitudeDegrees, longitudeDegrees, town.latitudeDegrees,
                                            town.longitudeDegrees);
        if (!nearest || d < best) {
            nearest = &town;
            best = d;
        }
    }
    return nearest;
}

std::string searchKey(std::string_view text)
{
    std::string folded;
    folded.reserve(text.size());
    // First pass: ASCII is lowercased. A two-byte UTF-8 sequence is decoded, so bytes C3 9F give
    // (0x03 << 6) | 0x1F = 0xDF, which becomes "ss", and a code point with a base letter becomes
    // that letter. Other bytes, including longer sequences and a lone lead byte at the end, are
    // copied.
    for (std::size_t i = 0; i < text.size();) {
        const auto byte = static_cast<unsigned char>(text[i]);
        if (byte < 0x80) {
            folded += char(byte >= 'A' && byte <= 'Z' ? byte - 'A' + 'a' : byte);
            ++i;
            continue;
        }
        // Two-byte sequences cover the letters with marks; anything else passes as it is.
        if ((byte & 0xE0) == 0xC0 && i + 1 < text.size()) {
            const char32_t c = char32_t((byte & 0x1F) << 6) | char32_t(static_cast<unsigned char>(text[i + 1]) & 0x3F);
            if (c == 0xDF) {
                folded += "ss";
                i += 2;
                continue;
            }
            if (const char base = baseLetter(c)) {
                folded += base;
                i += 2;
                continue;
            }
        }
        folded += char(byte);
        ++i;
    }
    // "ae", "oe" and "ue" stand for umlauts in names written without them.
    std::string key;
    key.reserve(folded.size());
    // Second pass: an 'e' right after 'a', 'o' or 'u' is dropped, so "MUENCHEN" folds to
    // "muenchen" and then to "munchen". It runs on the folded text, so an 'e' that came from a
    // folded letter is dropped as well.
    for (std::size_t i = 0; i < folded.size(); ++i) {
        key += folded[i];
        if ((folded[i] == 'a' || folded[i] == 'o' || folded[i] == 'u') && i + 1 < folded.size() && folded[i + 1] == 'e')
            ++i;
    }
    return key;
}

// m_nameKeys and m_allKeys run parallel to towns, so the indices find returns are positions in the
// span given here. Joining the four keys with blanks lets each part begin at a word boundary that
// find recognises.
TownSearch::TownSearch(std::span<const Town> towns)
{
    m_nameKeys.reserve(towns.size());
    m_allKeys.reserve(towns.size());
    for (const Town &town : towns) {
        m_nameKeys.push_back(searchKey(town.name));
        m_allKeys.push_back(m_nameKeys.back() + ' ' + searchKey(town.englishName) + ' ' + searchKey(town.state) + ' '
                            + searchKey(town.country));
    }
}

std::vector<std::size_t> TownSearch::find(std::string_view query, std::size_t limit) const
{
    // The scan stops once limit towns whose name key begins with the whole query are found, since
    // those come first; towns that match only word by word fill the rest, also capped at limit. An
    // empty query has no words and is a prefix of every key, so it returns the first limit towns
    // in list order. A limit of 0 returns none.
    const std::string whole = searchKey(query);
    std::vector<std::string_view> words = wordsOf(whole);
    std::vector<std::size_t> beginning, containing;
    for (std::size_t i = 0; i < m_allKeys.size() && beginning.size() < limit; ++i) {
        const std::string &key = m_allKeys[i];
        // Each word of the query begins a word of the name or the country:
        // "port austr" finds Portland in Australia, "zu" not Venezuela.
        auto beginsAWord = [&](std::string_view word) {
            // Every occurrence is tried, not only the first, because a word can occur inside
            // another word before it begins one. The boundaries are blank, hyphen, bracket, slash,
            // apostrophe and point.
            for (std::size_t at = key.find(word); at != std::string::npos; at = key.find(word, at + 1))
                if (at == 0 || std::string_view(" -(/'.").find(key[at - 1]) != std::string_view::npos)
                    return true;
            return false;
        };
        const bool all = std::all_of(words.begin(), words.end(), beginsAWord);
        if (!all)
            continue;
        if (m_nameKeys[i].starts_with(whole))
            beginning.push_back(i);
        else if (containing.size() < limit)
            containing.push_back(i);
    }
    beginning.insert(beginning.end(), containing.begin(), containing.end());
    if (beginning.size() > limit)
        beginning.resize(limit);
    return beginning;
}

}  // namespace velmora
