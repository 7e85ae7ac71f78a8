/*
 * Holds the table of figure keys, one row per key and set of kinds, with the helpers its lambdas
 * share for plain numbers, whole numbers, "A/B*C" values, catalog names and bodies. Each row's
 * write lambda turns a figure field into text, or gives none to leave the key out. Its read lambda
 * parses text and hands it to store, which assigns the value or returns a German sentence from
 * unreadable; an empty string means the value was taken. Static asserts check the table's shape at
 * compile time, and the public lookups scan the same table in order.
 */
#include "figurekeys.h"

#include "utf8text.h"

#include <array>
#include <charconv>
#include <cmath>

namespace zorvane {

namespace {

// ---- numbers as text ----

std::string numberText(double value)
{
    // With no format argument, std::to_chars gives the shortest text that reads back to the same
    // double, so a value written and read again is unchanged; any double's shortest form fits in
    // 32 chars.
    std::array<char, 32> buffer{};
    const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value);
    return std::string(buffer.data(), result.ptr);
}

std::optional<double> readNumber(std::string_view text)
{
    double value = 0;
    // from_chars takes no leading whitespace or "+", and with general it accepts fixed and
    // scientific text such as "1e-3" but not hex.
    const auto result = std::from_chars(text.data(), text.data() + text.size(), value, std::chars_format::general);
    // Three refusals: a parse that stops early ("12abc" leaves ptr at "a"), an out-of-range value,
    // and "inf" or "nan", which from_chars accepts but isfinite rejects.
    if (result.ec != std::errc() || result.ptr != text.data() + text.size() || !std::isfinite(value))
        return std::nullopt;
    return value;
}

// A whole number that an int holds with room to spare: the checks then
// refuse it with the key's range rather than an overflow.
std::optional<int> readWhole(std::string_view text)
{
    // Read into long so that values beyond int can be caught here; where long is only 32 bits,
    // from_chars itself refuses them with an error code.
    long value = 0;
    const auto result = std::from_chars(text.data(), text.data() + text.size(), value);
    if (result.ec != std::errc() || result.ptr != text.data() + text.size())
        return std::nullopt;
    // For example, "5000000000" is refused here, and "-7" passes on to the key's own range check.
    if (value < -1'000'000'000L || value > 1'000'000'000L)
        return std::nullopt;
    return static_cast<int>(value);
}

// Factors equal to 1 are left out, so Derived{10} writes "10" and value 10, over 4, times 3 writes
// "10/4*3", which readDerived splits back into the same three fields.
std::string derivedText(const Derived &value)
{
    std::string text = numberText(value.value);
    if (value.over != 1)
        text += "/" + numberText(value.over);
    if (value.times != 1)
        text += "*" + numberText(value.times);
    return text;
}

// "A", "A/B", "A*C" or "A/B*C".
std::optional<Derived> readDerived(std::string_view text)
{
    // Fields that the text leaves out keep the values Derived{0} gives them for over and times.
    Derived value{0};
    std::string_view rest = text;
    // The '*' is split off first, so "10/4*3" gives times 3 and rest "10/4", then over 4 and value
    // 10. "10*3/4" fails, because "3/4" is not a number, and so does "1*2*3".
    const std::size_t times = rest.find('*');
    if (times != std::string_view::npos) {
        const auto factor = readNumber(rest.substr(times + 1));
        if (!factor)
            return std::nullopt;
        value.times = *factor;
        rest = rest.substr(0, times);
    }
    const std::size_t over = rest.find('/');
    if (over != std::string_view::npos) {
        const auto divisor = readNumber(rest.substr(over + 1));
        if (!divisor)
            return std::nullopt;
        value.over = *divisor;
        rest = rest.substr(0, over);
    }
    const auto first = readNumber(rest);
    if (!first)
        return std::nullopt;
    value.value = *first;
    return value;
}

// The first catalog entry whose Derived equals the value exactly is written by name, so readNamed
// turns that name back into the same Derived; any other value falls back to its numeric text.
std::string namedText(std::span<const NamedNumber> names, const Derived &value)
{
    for (const NamedNumber &named : names)
        if (named.value == value)
            return std::string(named.name);
    return derivedText(value);
}

// Names are tried before numbers, as exact, case-sensitive matches.
std::optional<Derived> readNamed(std::span<const NamedNumber> names, std::string_view text)
{
    for (const NamedNumber &named : names)
        if (named.name == text)
            return named.value;
    return readDerived(text);
}

// A number of days: a named interval or a plain number, no "A/B*C".
std::optional<double> readInterval(std::string_view text)
{
    // A name whose catalog value is itself "A/B" or "A*C" is refused here too, just like typed
    // text such as "583.9/2": only a plain number of days passes.
    const auto interval = readNamed(namedIntervals(), text);
    if (!interval || interval->over != 1 || interval->times != 1)
        return std::nullopt;
    return interval->value;
}

// Only exact names from bodies() are accepted; unlike rates, a body has no numeric form.
std::optional<Body> readBody(std::string_view text)
{
    for (const BodyInfo &info : bodies())
        if (info.name == text)
            return info.body;
    return std::nullopt;
}

// ---- reading and writing a value ----

using Written = std::optional<std::string>;

std::string unreadable(const FigureKey &key, std::string_view value)
{
    // Only the value's start, cut by utf8Head to 40 and passed through escapedText, goes into the
    // sentence, followed by the row's expected text.
    return "„" + escapedText(utf8Head(value, 40)) + "“ ist als " + quotedKey(key.key) + " nicht lesbar; erwartet wird "
           + std::string(key.expected) + ".";
}

// Stores what was read, or says that nothing could be.
template <typename Value, typename Into>
std::string store(const FigureKey &key, std::string_view value, const std::optional<Value> &read, Into &into)
{
    // On failure the target is left as it was, so the figure keeps its earlier value for this key.
    if (!read)
        return unreadable(key, value);
    into = *read;
    return {};
}

// Which of the key's choices the value is, if any.
std::optional<std::size_t> choiceOf(const FigureKey &key, std::string_view value)
{
    // Returns the index into the row's choices, matched exactly: "Linien" is not "linien".
    for (std::size_t i = 0; i < key.choices.size(); ++i)
        if (key.choices[i].value == value)
            return i;
    return std::nullopt;
}

std::string choiceText(const FigureKey &key, bool second)
{
    // Index 1 needs two choices per Choice row, which rowsAreWhole asserts.
    return std::string(key.choices[second ? 1 : 0].value);
}

OwnFigure::SecondLoop &secondLoop(OwnFigure &figure)
{
    // The first second-loop key read creates the loop. If "n2" arrives alone, the other
    // second-loop fields keep SecondLoop's default values.
    if (!figure.second)
        figure.second.emplace();
    return *figure.second;
}

// Whether a venus-erde figure's step is a conjunction interval's, 360 / year × days.
bool stepIsInterval(const OwnFigure &figure)
{
    // The venus-erde "P" reader stores its interval as Derived{360, SiderealYear, days}, and this
    // test picks out that shape by value and over only. A step typed as "s" in the same shape is
    // therefore written back as "P", with times as the days.
    return figure.step.value == 360 && figure.step.over == SiderealYear;
}

// Masks for the rows' kinds and required fields; eachKeyOncePerKind asserts that they lie within
// EveryKind.
constexpr unsigned VenusEarth = kindBit(FigureKind::VenusEarthChord);
constexpr unsigned Geo = kindBit(FigureKind::Geocentric);
constexpr unsigned Helio = kindBit(FigureKind::EarthChord);
constexpr unsigned Conj = kindBit(FigureKind::Conjunction);

// The expected texts below end the refusal sentences that unreadable builds.
constexpr std::string_view BodyChoice =
    "einer der Planeten Merkur, Venus, Erde, Mars, Jupiter, Saturn, Uranus, Neptun, Pluto";
constexpr std::string_view NumberChoice = "eine Zahl wie 583.92137 oder 360/365.256363*4332.58926";
constexpr std::string_view RateChoice = "eine Zahl oder der Name einer Rate des Katalogs, etwa „Jupiter“";
constexpr std::string_view IntervalChoice = "eine Zahl von Tagen oder der Name eines Intervalls, etwa „Venus-Erde“";
constexpr std::string_view WholeChoice = "eine ganze Zahl";

// The false or first word first.
constexpr std::array Marks{KeyChoice{"linien", "Linien"}, KeyChoice{"punkte", "Punkte"}};
// Index 0 maps to EarthSample::NextSample and index 1 to HalfTurn in the "E" reader.
constexpr std::array EarthPlaces{KeyChoice{"folgend", "beim nächsten Schritt"},
                                 KeyChoice{"halb", "eine halbe Runde weiter"}};
// "nein" is index 0, false, so choiceText(k, true) writes "ja".
constexpr std::array EarthChords{KeyChoice{"nein", "nein"}, KeyChoice{"ja", "auch die Sehne der Erde"}};

// clang-format off
constexpr std::array Keys{
    FigureKey{.key = "T", .meaning = "Titel", .kinds = EveryKind, .required = 0, .form = ValueForm::Line,
        .choices = {}, .expected = {}, .either = {}, .secondLoop = false,
        .write = [](const FigureKey &, const OwnFigure &f) -> Written { return f.caption.empty() ? Written() : f.caption; },
        .read = [](const FigureKey &, std::string_view v, OwnFigure &f) { f.caption = v; return std::string(); }},
    FigureKey{.key = "B", .meaning = "Beschreibung", .kinds = EveryKind, .required = 0, .form = ValueForm::Lines,
        .choices = {}, .expected = {}, .either = {}, .secondLoop = false,
        .write = [](const FigureKey &, const OwnFigure &f) -> Written { return f.description.empty() ? Written() : f.description; },
        .read = [](const FigureKey &, std::string_view v, OwnFigure &f) { f.description = v; return std::string(); }},
    FigureKey{.key = "S", .meaning = "Maßstab", .kinds = EveryKind, .required = EveryKind, .form = ValueForm::Whole,
        .choices = {}, .expected = WholeChoice, .either = {}, .secondLoop = false,
        .write = [](const FigureKey &, const OwnFigure &f) -> Written { return std::to_string(f.canvas); },
        .read = [](const FigureKey &k, std::string_view v, OwnFigure &f) { return store(k, v, readWhole(v), f.canvas); }},
    FigureKey{.key = "K", .meaning = "Körper", .kinds = EveryKind, .required = EveryKind, .form = ValueForm::Body,
        .choices = {}, .expected = BodyChoice, .either = {}, .secondLoop = false,
        .write = [](const FigureKey &, const OwnFigure &f) -> Written { return std::string(bodyInfo(f.body).name); },
        .read = [](const FigureKey &k, std::string_view v, OwnFigure &f) { return store(k, v, readBody(v), f.body); }},
    FigureKey{.key = "r", .meaning = "Rate", .kinds = EveryKind, .required = EveryKind, .form = ValueForm::Rate,
        .choices = {}, .expected = RateChoice, .either = {}, .secondLoop = false,
        .write = [](const FigureKey &, const OwnFigure &f) -> Written { return namedText(namedRates(), f.rate); },
        .read = [](const FigureKey &k, std::string_view v, OwnFigure &f) {
            // A catalog name such as "Jupiter" stores that entry's Derived, which namedText writes
            // back as the name.
            return store(k, v, readNamed(namedRates(), v), f.rate); }},
    // venus-erde: counter degrees per pass, unless they are a conjunction interval's.
    FigureKey{.key = "s", .meaning = "Schritt", .kinds = VenusEarth, .required = 0, .form = ValueForm::Derived,
        .choices = {}, .expected = NumberChoice, .either = "P", .secondLoop = false,
        .write = [](const FigureKey &, const OwnFigure &f) -> Written { return stepIsInterval(f) ? Written() : derivedText(f.step); },
        .read = [](const FigureKey &k, std::string_view v, OwnFigure &f) { return store(k, v, readDerived(v), f.step); }},
    // heliozentrisch: whole counter degrees as the kind takes them.
    FigureKey{.key = "s", .meaning = "Schritt", .kinds = Helio, .required = Helio, .form = ValueForm::Number,
        .choices = {}, .expected = "eine Zahl", .either = {}, .secondLoop = false,
        .write = [](const FigureKey &, const OwnFigure &f) -> Written { return derivedText(f.step); },
        .read = [](const FigureKey &k, std::string_view v, OwnFigure &f) {
            // The heliocentric step takes only a plain number; wrapping it as Derived{x} makes
            // derivedText write it back plain.
            const std::optional<double> plain = readNumber(v);
            return store(k, v, plain ? std::optional(Derived{*plain}) : std::nullopt, f.step); }},
    FigureKey{.key = "P", .meaning = "Konjunktionsintervall", .kinds = VenusEarth, .required = 0,
        .form = ValueForm::Interval, .choices = {}, .expected = IntervalChoice, .either = "s", .secondLoop = false,
        .write = [](const FigureKey &, const OwnFigure &f) -> Written {
            // The days sit in step.times, and they are written as a named interval only if they
            // equal that entry's Derived{days} exactly.
            return stepIsInterval(f) ? Written(namedText(namedIntervals(), Derived{f.step.times})) : Written(); },
        .read = [](const FigureKey &k, std::string_view v, OwnFigure &f) {
            const std::optional<double> days = readInterval(v);
            // The days become the step 360 / SiderealYear × days, the same product that
            // conjunctionStep computes for konjunktion figures.
            return store(k, v, days ? std::optional(Derived{360, SiderealYear, *days}) : std::nullopt, f.step); }},
    FigureKey{.key = "P", .meaning = "Konjunktionsintervall", .kinds = Conj, .required = Conj,
        .form = ValueForm::Interval, .choices = {}, .expected = IntervalChoice, .either = {}, .secondLoop = false,
        .write = [](const FigureKey &, const OwnFigure &f) -> Written { return namedText(namedIntervals(), Derived{f.intervalDays}); },
        .read = [](const FigureKey &k, std::string_view v, OwnFigure &f) {
            // Here the days are kept unconverted in intervalDays; the drawing code turns them into
            // a step through conjunctionStep.
            return store(k, v, readInterval(v), f.intervalDays); }},
    FigureKey{.key = "n", .meaning = "jede n-te Konjunktion", .kinds = Conj, .required = Conj, .form = ValueForm::Whole,
        .choices = {}, .expected = WholeChoice, .either = {}, .secondLoop = false,
        .write = [](const FigureKey &, const OwnFigure &f) -> Written { return std::to_string(f.multiple); },
        .read = [](const FigureKey &k, std::string_view v, OwnFigure &f) { return store(k, v, readWhole(v), f.multiple); }},
    // venus-erde: no steps means the fixed bound G, which a figure without "N" has.
    FigureKey{.key = "N", .meaning = "Grenze in Schritten", .kinds = VenusEarth, .required = 0, .form = ValueForm::Whole,
        .choices = {}, .expected = WholeChoice, .either = "G", .secondLoop = false,
        .write = [](const FigureKey &, const OwnFigure &f) -> Written { return f.boundSteps != 0 ? Written(std::to_string(f.boundSteps)) : Written(); },
        .read = [](const FigureKey &k, std::string_view v, OwnFigure &f) {
            // The value is stored before the range check, so a refused 0 or negative number is
            // already in f.boundSteps when the sentence is returned.
            if (std::string problem = store(k, v, readWhole(v), f.boundSteps); !problem.empty())
                return problem;
            // A boundSteps of 0 means "use G" for venus-erde (see the write lambda and
            // VenusEarthChordFigure), so a typed 0 is refused rather than taken.
            if (f.boundSteps < 1)
                return "Bei einer Figur der Art „venus-erde“ muss " + quotedKey("N") +
                       " mindestens 1 sein; eine feste Grenze gibt „G“ an.";
            return std::string(); }},
    FigureKey{.key = "N", .meaning = "Grenze in Schritten", .kinds = Conj, .required = Conj, .form = ValueForm::Whole,
        .choices = {}, .expected = WholeChoice, .either = {}, .secondLoop = false,
        .write = [](const FigureKey &, const OwnFigure &f) -> Written { return std::to_string(f.boundSteps); },
        .read = [](const FigureKey &k, std::string_view v, OwnFigure &f) { return store(k, v, readWhole(v), f.boundSteps); }},
    FigureKey{.key = "G", .meaning = "Grenze", .kinds = VenusEarth | Geo | Helio, .required = Geo | Helio,
        .form = ValueForm::Derived, .choices = {}, .expected = NumberChoice, .either = "N", .secondLoop = false,
        .write = [](const FigureKey &, const OwnFigure &f) -> Written {
            // A venus-erde figure with a step bound writes "N" instead, which keeps the either
            // pair to one of its two keys; Geo and Helio figures always write "G".
            if (f.kind == FigureKind::VenusEarthChord && f.boundSteps != 0)
                return std::nullopt;
            // Only the base is written here; the factor has its own key, "f".
            return derivedText(f.bound.base); },
        .read = [](const FigureKey &k, std::string_view v, OwnFigure &f) { return store(k, v, readDerived(v), f.bound.base); }},
    FigureKey{.key = "f", .meaning = "Faktor der Grenze", .kinds = Geo | Helio, .required = 0, .form = ValueForm::Number,
        .choices = {}, .expected = "eine Zahl", .either = {}, .secondLoop = false,
        .write = [](const FigureKey &, const OwnFigure &f) -> Written { return f.bound.factor != 0 ? Written(numberText(f.bound.factor)) : Written(); },
        .read = [](const FigureKey &k, std::string_view v, OwnFigure &f) { return store(k, v, readNumber(v), f.bound.factor); }},
    FigureKey{.key = "E", .meaning = "Erdort", .kinds = VenusEarth, .required = VenusEarth, .form = ValueForm::Choice,
        .choices = EarthPlaces,
        .expected = "„folgend“ (beim nächsten Schritt) oder „halb“ (eine halbe Runde weiter)", .either = {}, .secondLoop = false,
        .write = [](const FigureKey &k, const OwnFigure &f) -> Written {
            // HalfTurn is written as the second choice, "halb".
            return choiceText(k, f.earth == EarthSample::HalfTurn); },
        .read = [](const FigureKey &k, std::string_view v, OwnFigure &f) {
            const std::optional<std::size_t> choice = choiceOf(k, v);
            if (!choice)
                return unreadable(k, v);
            // Index 0 ("folgend") gives NextSample and index 1 ("halb") gives HalfTurn.
            f.earth = *choice == 1 ? EarthSample::HalfTurn : EarthSample::NextSample;
            return std::string(); }},
    // konjunktion: the same key, for the Earth's chord beside the body's.
    FigureKey{.key = "E", .meaning = "Erdort", .kinds = Conj, .required = 0, .form = ValueForm::Choice,
        .choices = EarthChords, .expected = "„ja“ (auch die Sehne der Erde) oder „nein“", .either = {},
        .secondLoop = false,
        .write = [](const FigureKey &k, const OwnFigure &f) -> Written { return f.earthChord ? Written(choiceText(k, true)) : Written(); },
        .read = [](const FigureKey &k, std::string_view v, OwnFigure &f) {
            const std::optional<std::size_t> choice = choiceOf(k, v);
            if (!choice)
                return unreadable(k, v);
            // Only "ja", the second choice, turns the Earth's chord on.
            f.earthChord = *choice == 1;
            return std::string(); }},
    FigureKey{.key = "K2", .meaning = "Körper der zweiten Schleife", .kinds = Conj, .required = 0, .form = ValueForm::Body,
        .choices = {}, .expected = BodyChoice, .either = {}, .secondLoop = true,
        .write = [](const FigureKey &, const OwnFigure &f) -> Written {
            // Each second-loop key is written only when the figure has a second loop.
            return f.second ? Written(std::string(bodyInfo(f.second->body).name)) : Written(); },
        .read = [](const FigureKey &k, std::string_view v, OwnFigure &f) {
            return store(k, v, readBody(v), secondLoop(f).body); }},
    FigureKey{.key = "r2", .meaning = "Rate der zweiten Schleife", .kinds = Conj, .required = 0, .form = ValueForm::Rate,
        .choices = {}, .expected = RateChoice, .either = {}, .secondLoop = true,
        .write = [](const FigureKey &, const OwnFigure &f) -> Written {
            // The stored rate is a plain double, so it is written by name only when Derived{rate}
            // equals a catalog entry exactly.
            return f.second ? Written(namedText(namedRates(), Derived{f.second->rate})) : Written(); },
        .read = [](const FigureKey &k, std::string_view v, OwnFigure &f) {
            const std::optional<Derived> rate = readNamed(namedRates(), v);
            // The rate is evaluated before it is stored, so "A/B*C" keeps only its value: "10/4*3"
            // is written back as "7.5".
            return store(k, v, rate ? std::optional(rate->evaluate()) : std::nullopt, secondLoop(f).rate); }},
    FigureKey{.key = "n2", .meaning = "Vielfaches der zweiten Schleife", .kinds = Conj, .required = 0,
        .form = ValueForm::Whole, .choices = {}, .expected = WholeChoice, .either = {}, .secondLoop = true,
        .write = [](const FigureKey &, const OwnFigure &f) -> Written { return f.second ? Written(std::to_string(f.second->multiple)) : Written(); },
        .read = [](const FigureKey &k, std::string_view v, OwnFigure &f) {
            // Like the other second-loop readers, this creates the loop if the figure has none
            // yet.
            return store(k, v, readWhole(v), secondLoop(f).multiple); }},
    FigureKey{.key = "N2", .meaning = "Grenze der zweiten Schleife", .kinds = Conj, .required = 0,
        .form = ValueForm::Whole, .choices = {}, .expected = WholeChoice, .either = {}, .secondLoop = true,
        .write = [](const FigureKey &, const OwnFigure &f) -> Written { return f.second ? Written(std::to_string(f.second->boundSteps)) : Written(); },
        .read = [](const FigureKey &k, std::string_view v, OwnFigure &f) {
            return store(k, v, readWhole(v), secondLoop(f).boundSteps); }},
    // Only where a figure draws the other mark than its kind does.
    FigureKey{.key = "L", .meaning = "Linien oder Punkte", .kinds = EveryKind, .required = 0, .form = ValueForm::Choice,
        .choices = Marks, .expected = "„linien“ oder „punkte“", .either = {}, .secondLoop = false,
        .write = [](const FigureKey &k, const OwnFigure &f) -> Written {
            // choiceText(k, f.dots) writes "punkte" for dots and "linien" otherwise, and the key
            // is left out when it would repeat naturalDots(kind).
            return f.dots != naturalDots(f.kind) ? Written(choiceText(k, f.dots)) : Written(); },
        .read = [](const FigureKey &k, std::string_view v, OwnFigure &f) {
            const std::optional<std::size_t> choice = choiceOf(k, v);
            if (!choice)
                return unreadable(k, v);
            // Choice 1 is "punkte".
            f.dots = *choice == 1;
            return std::string(); }},
};
// clang-format on

// A kind has each of its keys once, and requires only keys it has.
constexpr bool eachKeyOncePerKind(const auto &keys)
{
    // Refuses a row with no kinds, with bits outside EveryKind, or requiring a kind it lacks. Rows
    // sharing a key must have disjoint kinds, as "s" does with VenusEarth in one row and Helio in
    // the other.
    for (std::size_t i = 0; i < keys.size(); ++i) {
        if (keys[i].kinds == 0 || (keys[i].kinds & ~EveryKind) != 0 || (keys[i].required & ~keys[i].kinds) != 0)
            return false;
        for (std::size_t j = i + 1; j < keys.size(); ++j)
            if (keys[i].key == keys[j].key && (keys[i].kinds & keys[j].kinds) != 0)
                return false;
    }
    return true;
}
static_assert(eachKeyOncePerKind(Keys));

// A sentence names a key by one meaning, whichever kind it is read for.
constexpr bool oneMeaningPerKey(const auto &keys)
{
    // Because of this, quotedKey can take the meaning from the first row with the key.
    for (const FigureKey &a : keys)
        for (const FigureKey &b : keys)
            if (a.key == b.key && a.meaning != b.meaning)
                return false;
    return true;
}
static_assert(oneMeaningPerKey(Keys));

// Two keys that stand for each other name each other, belong to a kind
// together and are required in none of those kinds; a value to choose has
// a true and a false word, and what a refusal expects is said.
constexpr bool rowsAreWhole(const auto &keys)
{
    for (const FigureKey &a : keys) {
        // Choice rows need exactly two words and every other form none, which choiceText relies
        // on.
        if (a.form == ValueForm::Choice ? a.choices.size() != 2 : !a.choices.empty())
            return false;
        const bool free = a.form == ValueForm::Line || a.form == ValueForm::Lines;
        // Free text never needs an expected phrase, and every other form has one, so no refusal
        // ends empty.
        if (free != a.expected.empty())
            return false;
        if (a.either.empty())
            continue;
        bool partnered = false;
        for (const FigureKey &b : keys) {
            // A partner must name the row back. For "N" and "G" the kinds they share are
            // VenusEarth, and the required masks are 0 and Geo|Helio, which leave VenusEarth free,
            // so the pair passes.
            if (b.key != a.either || b.either != a.key)
                continue;
            const unsigned both = a.kinds & b.kinds;
            if (both == 0 || ((a.required | b.required) & both) != 0)
                return false;
            partnered = true;
        }
        // A key that names a partner not naming it back fails the table.
        if (!partnered)
            return false;
    }
    return true;
}
static_assert(rowsAreWhole(Keys));

// The second loop stands whole or not at all: none of its keys is required.
constexpr bool secondLoopIsOptional(const auto &keys)
{
    // Second-loop keys are only for konjunktion and are never required, so a figure can leave out
    // the second loop altogether.
    for (const FigureKey &key : keys)
        if (key.secondLoop && (key.required != 0 || key.kinds != Conj))
            return false;
    return true;
}
static_assert(secondLoopIsOptional(Keys));

}  // namespace

std::span<const FigureKey> figureKeys()
{
    // The span views the static table, so it stays valid for the whole program.
    return Keys;
}

// eachKeyOncePerKind guarantees at most one matching row, so the first match is the only one.
const FigureKey *figureKey(std::string_view key, FigureKind kind)
{
    for (const FigureKey &row : Keys)
        if (row.key == key && row.belongsTo(kind))
            return &row;
    // For example, "n" with FigureKind::VenusEarthChord gives nullptr, since "n" belongs only to
    // konjunktion.
    return nullptr;
}

bool isFigureKey(std::string_view key)
{
    // Unlike figureKey, this ignores the kind: "n" is a key even for a venus-erde figure.
    for (const FigureKey &row : Keys)
        if (row.key == key)
            return true;
    return false;
}

std::string quotedKey(std::string_view key)
{
    // An unknown key gets only the quotes, with no meaning in parentheses.
    std::string text = "„" + escapedText(key) + "“";
    for (const FigureKey &row : Keys) {
        if (row.key == key) {
            text += " (" + std::string(row.meaning) + ")";
            break;
        }
    }
    return text;
}

}  // namespace zorvane
