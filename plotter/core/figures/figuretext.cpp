/*
 * Reads and writes the one-line text form of a figure of one's own through the key table.
 * figureText walks the table for the figure's kind and joins each written, escaped value with ";"
 * and "=". figureFromText works in stages: it trims blanks, matches the kind word, splits the
 * fields into a map that refuses duplicates, and has keysProblem check which keys stand together.
 * It then starts from startOf(kind), lets each key read its value, and has figureProblem judge the
 * result. figureFromValues builds the same text from a dialog's fields, so both paths share one
 * reader and its sentences.
 */
#include "figuretext.h"

#include "figurekeys.h"
#include "utf8text.h"

#include <algorithm>
#include <array>
#include <functional>
#include <map>

namespace zorvane {

namespace {

// The kinds in enum order; figureFromText searches them for the word before the first ";".
constexpr std::array Kinds{FigureKind::VenusEarthChord, FigureKind::Geocentric, FigureKind::EarthChord,
                           FigureKind::Conjunction};

// What a figure of the kind is before its values: its own marks, and for
// venus-erde no bound in steps, so that a fixed bound stands without "N".
OwnFigure startOf(FigureKind kind)
{
    OwnFigure figure;
    figure.kind = kind;
    figure.dots = naturalDots(kind);
    if (kind == FigureKind::VenusEarthChord)
        figure.boundSteps = 0;
    return figure;
}

FigureReading refuse(std::string problem)
{
    return {std::nullopt, std::move(problem)};
}

std::string notAKey(std::string_view key)
{
    return "„" + escapedText(utf8Head(key, 40)) + "“ ist kein Schlüssel einer Figur.";
}

using Values = std::map<std::string, std::string, std::less<>>;

// Which keys stand and which together: what the key table asks of a
// figure of the kind besides the values themselves. Empty when all is well.
std::string keysProblem(FigureKind kind, const Values &values)
{
    const std::span<const FigureKey> keys = figureKeys();
    // The checks run in a fixed order and the first failure wins: a missing required key, then a
    // key foreign to the kind, then an either-or pair, then the second loop's keys.
    for (const FigureKey &key : keys)
        if (key.isRequiredIn(kind) && !values.contains(key.key))
            return "Es fehlt " + quotedKey(key.key) + ".";
    for (const auto &[key, value] : values)
        if (!figureKey(key, kind))
            return quotedKey(key) + " gehört nicht zu einer Figur der Art „" + std::string(kindName(kind)) + "“.";
    for (auto key = keys.begin(); key != keys.end(); ++key) {
        if (key->either.empty() || !key->belongsTo(kind))
            continue;
        // Named once, from the first of the two.
        const FigureKey *other = figureKey(key->either, kind);
        // A pair is judged once, from whichever of the two comes first in the table (other < &*key
        // skips the later one), and only when neither is required. Both or neither refuses the
        // figure.
        if (!other || other < &*key || key->isRequiredIn(kind) || other->isRequiredIn(kind))
            continue;
        if (values.contains(key->key) == values.contains(other->key))
            return "Eine Figur der Art „" + std::string(kindName(kind)) + "“ braucht entweder " + quotedKey(key->key)
                   + " oder " + quotedKey(other->key) + ".";
    }
    // The second loop's keys, all of them or none.
    std::string names;
    std::size_t count = 0, given = 0;
    for (const FigureKey &key : keys) {
        if (!key.secondLoop)
            continue;
        // For example, three keys a, b, c build „a“, „b“, „c“, which the refusal turns into „a“,
        // „b“ und „c“.
        names += (count == 0 ? "" : ", ") + ("„" + std::string(key.key) + "“");
        ++count;
        given += values.contains(key.key) ? 1 : 0;
    }
    // given can differ from both 0 and count only when count is at least 2, so names then holds a
    // ", " for rfind to find.
    if (given != 0 && given != count) {
        const std::size_t last = names.rfind(", ");
        return "Eine zweite Schleife braucht " + names.replace(last, 2, " und ") + " zusammen.";
    }
    return {};
}

}  // namespace

bool looksLikeFigureText(std::string_view argument)
{
    return argument.find('=') != std::string_view::npos;
}

std::vector<FigureValue> figureValues(const OwnFigure &figure)
{
    std::vector<FigureValue> values;
    for (const FigureKey &key : figureKeys())
        if (key.belongsTo(figure.kind))
            if (std::optional<std::string> value = key.write(key, figure))
                values.push_back({std::string(key.key), std::move(*value)});
    return values;
}

std::string figureText(const OwnFigure &figure)
{
    std::string text(kindName(figure.kind));
    for (const FigureValue &value : figureValues(figure))
        text.append(";").append(value.key).append("=").append(escapedText(value.value));
    return text;
}

FigureReading figureFromValues(FigureKind kind, const std::vector<FigureValue> &values, FigureCheck check)
{
    std::string text(kindName(kind));
    for (const FigureValue &value : values) {
        // A key the text form does not know would read as a key and a value
        // of its own; the text refuses it as what it is.
        if (!isFigureKey(value.key))
            return refuse(notAKey(value.key));
        text.append(";").append(value.key).append("=").append(escapedText(value.value));
    }
    return figureFromText(text, check);
}

FigureReading figureFromText(std::string_view text, FigureCheck check)
{
    // Trimming comes first, so a text of only blanks is refused as empty.
    const auto isBlank = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
    while (!text.empty() && isBlank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && isBlank(text.back()))
        text.remove_suffix(1);
    if (text.empty())
        return refuse("Der Text ist leer; eine Figur beginnt mit ihrer Art, etwa „konjunktion;“.");

    // With no ";", kindEnd is npos: the whole text is the kind word and rest stays empty, so a
    // bare "konjunktion" reaches keysProblem with no values.
    const std::size_t kindEnd = text.find(';');
    const std::string_view kindWord = text.substr(0, kindEnd);
    const auto kind = std::find_if(Kinds.begin(), Kinds.end(),
                                   [kindWord](FigureKind k) { return kindName(k) == kindWord; });
    if (kind == Kinds.end())
        return refuse(
            "„" + escapedText(utf8Head(kindWord, 40))
            + "“ ist keine Figurenart; bekannt sind venus-erde, geozentrisch, heliozentrisch und konjunktion.");

    Values values;
    std::string_view rest = kindEnd == std::string_view::npos ? std::string_view{} : text.substr(kindEnd + 1);
    while (!rest.empty()) {
        const std::size_t end = rest.find(';');
        const std::string_view field = rest.substr(0, end);
        rest = end == std::string_view::npos ? std::string_view{} : rest.substr(end + 1);
        // Empty fields, as from ";;" or a trailing ";", are skipped.
        if (field.empty())
            continue;
        // The key ends at the first "=", so the value may itself contain "=".
        const std::size_t equals = field.find('=');
        if (equals == std::string_view::npos)
            return refuse("„" + escapedText(utf8Head(field, 40))
                          + "“ hat kein „=“; jede Angabe lautet SCHLÜSSEL=WERT.");
        const std::string key(field.substr(0, equals));
        if (!isFigureKey(key))
            return refuse(notAKey(key));
        auto value = unescapedText(field.substr(equals + 1));
        if (!value)
            return refuse("Der Wert von " + quotedKey(key) + " enthält ein „%“ ohne zwei Hexziffern.");
        // emplace keeps the first value and returns false for a repeated key; the text is then
        // refused rather than letting the later value win.
        if (!values.emplace(key, std::move(*value)).second)
            return refuse(quotedKey(key) + " steht zweimal im Text.");
    }
    if (std::string problem = keysProblem(*kind, values); !problem.empty())
        return refuse(std::move(problem));

    OwnFigure figure = startOf(*kind);
    // Keys are read in table order, not text order. A key that is not given keeps the value
    // startOf or OwnFigure's defaults put there.
    for (const FigureKey &key : figureKeys()) {
        if (!key.belongsTo(*kind))
            continue;
        if (const auto value = values.find(key.key); value != values.end())
            if (std::string problem = key.read(key, value->second, figure); !problem.empty())
                return refuse(std::move(problem));
    }
    if (std::string problem = figureProblem(figure, check); !problem.empty())
        return refuse(std::move(problem));
    return {std::move(figure), {}};
}

}  // namespace zorvane
