#include "ownfigure.h"

#include "catalogueconstants.h"
#include "figurecatalogue.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <functional>
#include <map>
#include <vector>

namespace zorvane {

namespace {

using namespace catalogue;

constexpr std::array Bodies{
    BodyInfo{Body::Merkur, "Merkur", orbits::Mercury}, BodyInfo{Body::Venus, "Venus", orbits::Venus},
    BodyInfo{Body::Erde, "Erde", orbits::Earth},       BodyInfo{Body::Mars, "Mars", orbits::Mars},
    BodyInfo{Body::Jupiter, "Jupiter", orbits::Jupiter}, BodyInfo{Body::Saturn, "Saturn", orbits::Saturn},
    BodyInfo{Body::Uranus, "Uranus", orbits::Uranus},  BodyInfo{Body::Neptun, "Neptun", orbits::Neptune},
    BodyInfo{Body::Pluto, "Pluto", orbits::Pluto},
};

// The rates the entries use, named for the body and the figures they belong to.
constexpr std::array Rates{
    NamedNumber{"Erde", {rates::Earth}},
    NamedNumber{"Venus", {VenusEarthChord::VenusRate}},
    NamedNumber{"Mars", {rates::Mars}},
    NamedNumber{"Jupiter", {rates::Jupiter}},
    NamedNumber{"Saturn-VEK", {rates::SaturnAtVenusEarth}},
    NamedNumber{"Saturn-JSK", {rates::SaturnAtJupiterSaturn}},
    NamedNumber{"Uranus-VEK", {rates::UranusAtVenusEarth}},
    NamedNumber{"Neptun-VEK", {rates::NeptuneAtVenusEarth}},
    NamedNumber{"Merkur-geo", {rates::MercuryGeocentric}},
    NamedNumber{"Venus-geo", {rates::VenusGeocentric}},
    NamedNumber{"Mars-geo", {rates::MarsGeocentric}},
    NamedNumber{"Saturn-geo", {rates::SaturnGeocentric}},
    NamedNumber{"Uranus-geo", {rates::UranusGeocentric}},
    NamedNumber{"Neptun-geo", {rates::NeptuneGeocentric}},
    NamedNumber{"Merkur-Umlauf", perYear(MercuryPeriodChords)},
    NamedNumber{"Merkur-Umlauf-K", perYear(MercuryPeriodConjunctions)},
    NamedNumber{"Jupiter-Umlauf", perYear(JupiterPeriod)},
    NamedNumber{"Saturn-Umlauf", perYear(SaturnPeriod)},
    NamedNumber{"Uranus-Umlauf", perYear(UranusPeriod)},
    NamedNumber{"Neptun-Umlauf", perYear(NeptunePeriod)},
    NamedNumber{"Pluto-Umlauf", perYear(PlutoPeriod)},
};

constexpr std::array Intervals{
    NamedNumber{"Venus-Erde", {VenusEarth}},       NamedNumber{"Venus-Merkur", {VenusMercury}},
    NamedNumber{"Venus-Mars", {VenusMars}},        NamedNumber{"Venus-Jupiter", {VenusJupiter}},
    NamedNumber{"Venus-Saturn", {VenusSaturn}},    NamedNumber{"Venus-Uranus", {VenusUranus}},
    NamedNumber{"Venus-Neptun", {VenusNeptune}},   NamedNumber{"Jupiter-Saturn", {JupiterSaturn}},
    NamedNumber{"Jupiter-Uranus", {JupiterUranus}},
};

constexpr std::array<std::string_view, 4> KindNames{"venus-erde", "geozentrisch", "heliozentrisch", "konjunktion"};

// What each key means, for the sentences that name a missing or stray one.
const std::map<std::string_view, std::string_view> &keyMeanings()
{
    static const std::map<std::string_view, std::string_view> meanings{
        {"T", "Titel"},
        {"B", "Beschreibung"},
        {"S", "Maßstab"},
        {"K", "Körper"},
        {"r", "Rate"},
        {"L", "Linien oder Punkte"},
        {"s", "Schritt"},
        {"P", "Konjunktionsintervall"},
        {"N", "Grenze in Schritten"},
        {"G", "Grenze"},
        {"f", "Faktor der Grenze"},
        {"E", "Erdort"},
        {"n", "jede n-te Konjunktion"},
        {"K2", "Körper der zweiten Schleife"},
        {"r2", "Rate der zweiten Schleife"},
        {"n2", "Vielfaches der zweiten Schleife"},
        {"N2", "Grenze der zweiten Schleife"},
    };
    return meanings;
}

bool naturalDots(FigureKind kind)
{
    return kind == FigureKind::Geocentric;
}

// ---- numbers as text ----

std::string numberText(double value)
{
    std::array<char, 32> buffer{};
    const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value);
    return std::string(buffer.data(), result.ptr);
}

std::optional<double> readNumber(std::string_view text)
{
    double value = 0;
    const auto result = std::from_chars(text.data(), text.data() + text.size(), value, std::chars_format::general);
    if (result.ec != std::errc() || result.ptr != text.data() + text.size() || !std::isfinite(value))
        return std::nullopt;
    return value;
}

std::optional<long> readWhole(std::string_view text)
{
    long value = 0;
    const auto result = std::from_chars(text.data(), text.data() + text.size(), value);
    if (result.ec != std::errc() || result.ptr != text.data() + text.size())
        return std::nullopt;
    return value;
}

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
    Derived value{0};
    std::string_view rest = text;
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

std::string namedText(std::span<const NamedNumber> names, const Derived &value)
{
    for (const NamedNumber &named : names)
        if (named.value == value)
            return std::string(named.name);
    return derivedText(value);
}

std::optional<Derived> readNamed(std::span<const NamedNumber> names, std::string_view text)
{
    for (const NamedNumber &named : names)
        if (named.name == text)
            return named.value;
    return readDerived(text);
}

// ---- characters ----

struct Character {
    std::size_t length;  // bytes
    char32_t code;
};

// The UTF-8 character that begins at text[i]; none for a byte that begins no
// valid one (overlong, a surrogate, past U+10FFFF, cut short).
std::optional<Character> characterAt(std::string_view text, std::size_t i)
{
    const auto lead = static_cast<unsigned char>(text[i]);
    std::size_t length = 0;
    char32_t code = 0;
    if (lead < 0x80) {
        length = 1;
        code = lead;
    } else if ((lead & 0xe0) == 0xc0) {
        length = 2;
        code = lead & 0x1f;
    } else if ((lead & 0xf0) == 0xe0) {
        length = 3;
        code = lead & 0x0f;
    } else if ((lead & 0xf8) == 0xf0) {
        length = 4;
        code = lead & 0x07;
    } else {
        return std::nullopt;
    }
    if (i + length > text.size())
        return std::nullopt;
    for (std::size_t k = 1; k < length; ++k) {
        const auto next = static_cast<unsigned char>(text[i + k]);
        if ((next & 0xc0) != 0x80)
            return std::nullopt;
        code = (code << 6) | (next & 0x3f);
    }
    constexpr char32_t Smallest[] = {0, 0, 0x80, 0x800, 0x10000};
    if (code < Smallest[length] || code > 0x10ffff || (code >= 0xd800 && code <= 0xdfff))
        return std::nullopt;
    return Character{length, code};
}

// The number of characters of valid UTF-8 text, or none.
std::optional<std::size_t> utf8Characters(std::string_view text)
{
    std::size_t characters = 0;
    for (std::size_t i = 0; i < text.size(); ++characters) {
        const std::optional<Character> character = characterAt(text, i);
        if (!character)
            return std::nullopt;
        i += character->length;
    }
    return characters;
}

// C0, DEL and C1: a terminal may act on any of them.
bool isControl(char32_t c)
{
    return c < 0x20 || (c >= 0x7f && c <= 0x9f);
}

// The start of a value, at most `most` bytes, for a sentence to quote: a
// character that does not fit is left out whole, not cut in two.
std::string_view head(std::string_view value, std::size_t most)
{
    if (value.size() <= most)
        return value;
    std::size_t end = most;
    while (end > 0 && (static_cast<unsigned char>(value[end]) & 0xc0) == 0x80)
        --end;
    return value.substr(0, end);
}

std::string textProblem(std::string_view text, std::string_view what, std::size_t most, bool lineBreaks)
{
    const auto characters = utf8Characters(text);
    if (!characters)
        return std::string(what) + " ist kein gültiger UTF-8-Text.";
    if (*characters > most)
        return std::string(what) + " hat mehr als " + std::to_string(most) + " Zeichen.";
    for (std::size_t i = 0; i < text.size();) {
        const Character character = *characterAt(text, i);  // valid: utf8Characters said so
        const char32_t c = character.code;
        i += character.length;
        if (isControl(c) && !(lineBreaks && (c == '\r' || c == '\n' || c == '\t')))
            return std::string(what) + (lineBreaks ? " enthält ein Steuerzeichen." : " enthält ein Steuerzeichen oder einen Zeilenumbruch.");
    }
    return {};
}

// The text form of a value, which is also how a sentence quotes one: "%",
// ";", control characters and bytes that are not UTF-8 as "%" and two hex
// digits, so that the text survives a terminal, a clipboard and a QString.
std::string escaped(std::string_view value)
{
    static constexpr char Hex[] = "0123456789ABCDEF";
    std::string out;
    for (std::size_t i = 0; i < value.size();) {
        const std::optional<Character> character = characterAt(value, i);
        const std::size_t length = character ? character->length : 1;
        if (!character || character->code == '%' || character->code == ';' || isControl(character->code)) {
            for (std::size_t k = 0; k < length; ++k) {
                const auto byte = static_cast<unsigned char>(value[i + k]);
                out += '%';
                out += Hex[byte >> 4];
                out += Hex[byte & 0x0f];
            }
        } else {
            out.append(value.substr(i, length));
        }
        i += length;
    }
    return out;
}

std::optional<std::string> unescaped(std::string_view value)
{
    const auto digit = [](char c) -> int {
        if (c >= '0' && c <= '9')
            return c - '0';
        if (c >= 'A' && c <= 'F')
            return c - 'A' + 10;
        if (c >= 'a' && c <= 'f')
            return c - 'a' + 10;
        return -1;
    };
    std::string out;
    for (std::size_t i = 0; i < value.size(); ++i) {
        if (value[i] != '%') {
            out += value[i];
            continue;
        }
        if (i + 2 >= value.size())
            return std::nullopt;
        const int high = digit(value[i + 1]), low = digit(value[i + 2]);
        if (high < 0 || low < 0)
            return std::nullopt;
        out += static_cast<char>(high * 16 + low);
        i += 2;
    }
    return out;
}

std::string quotedKey(std::string_view key)
{
    const auto &meanings = keyMeanings();
    const auto found = meanings.find(key);
    std::string text = "„" + std::string(key) + "“";
    if (found != meanings.end())
        text += " (" + std::string(found->second) + ")";
    return text;
}

// ---- drawing ----

// Hands the kind's primitives on as the other mark: a segment as its two
// ends, a dot as the line from the dot before it.
class MarkSwap : public Surface {
public:
    MarkSwap(Surface &inner, bool toDots) : m_inner(inner), m_toDots(toDots) {}

    void setScale(float size) override { m_inner.setScale(size); }
    void clear() override
    {
        m_havePrevious = false;
        m_inner.clear();
    }
    void segment(float x1, float y1, float x2, float y2) override
    {
        if (!m_toDots) {
            m_inner.segment(x1, y1, x2, y2);
            return;
        }
        m_inner.dot(x1, y1);
        m_inner.dot(x2, y2);
    }
    void dot(float x, float y) override
    {
        if (m_toDots) {
            m_inner.dot(x, y);
            return;
        }
        if (m_havePrevious)
            m_inner.segment(m_previousX, m_previousY, x, y);
        m_previousX = x;
        m_previousY = y;
        m_havePrevious = true;
    }
    bool endPass(Present when) override { return m_inner.endPass(when); }
    void endFigure() override { m_inner.endFigure(); }

private:
    Surface &m_inner;
    bool m_toDots;
    bool m_havePrevious = false;
    float m_previousX = 0, m_previousY = 0;
};

// Counts what a figure draws, and stops it once it has drawn more than the limit.
class Counter : public Surface, public FigurePanel, public PaceTimer {
public:
    void setScale(float) override {}
    void clear() override {}
    void segment(float, float, float, float) override { ++primitives; }
    void dot(float, float) override { ++primitives; }
    bool endPass(Present) override
    {
        // Asked now and then: a pass takes well under a microsecond.
        if (stillWanted && ++passes % 1024 == 0 && !(*stillWanted)())
            calledOff = true;
        return primitives <= MaxOwnPrimitives && !calledOff;
    }
    void endFigure() override {}
    void showDescription(std::string_view) override {}
    short speed() override { return 0; }
    float secondsSinceMidnight() override { return 0; }
    bool sleepUntilReading(float) override { return true; }

    long primitives = 0;
    long passes = 0;
    const std::function<bool()> *stillWanted = nullptr;
    bool calledOff = false;
};

// The passes a figure's loops would make, roughly, from its bound and step:
// enough to refuse a figure of billions of passes without running it.
double estimatedPasses(const OwnFigure &figure)
{
    const auto boundOf = [&figure] {
        const double base = figure.bound.base.evaluate();
        return figure.bound.factor == 0 ? base : base * figure.bound.factor;
    };
    switch (figure.kind) {
    case FigureKind::VenusEarthChord:
        return figure.boundSteps != 0 ? figure.boundSteps : boundOf() / figure.step.evaluate();
    case FigureKind::Geocentric:
        return boundOf() / 0.1;
    case FigureKind::EarthChord:
        return boundOf() / figure.step.evaluate();
    case FigureKind::Conjunction:
        return figure.boundSteps + (figure.second ? figure.second->boundSteps : 0);
    }
    return 0;
}

bool finite(const Derived &value)
{
    return std::isfinite(value.value) && std::isfinite(value.over) && std::isfinite(value.times) &&
           std::isfinite(value.evaluate());
}

void runKind(const OwnFigure &figure, FigureContext &swapped);

} // namespace

std::span<const BodyInfo> bodies()
{
    return Bodies;
}

const BodyInfo &bodyInfo(Body body)
{
    return Bodies[static_cast<std::size_t>(body)];
}

std::span<const NamedNumber> namedRates()
{
    return Rates;
}

std::span<const NamedNumber> namedIntervals()
{
    return Intervals;
}

std::string_view kindName(FigureKind kind)
{
    return KindNames[static_cast<std::size_t>(kind)];
}

bool looksLikeFigureText(std::string_view argument)
{
    return argument.find('=') != std::string_view::npos;
}

namespace {

// Every check of figureProblem(); with Drawn, the count, which stillWanted
// may call off (none then).
std::optional<std::string> checkFigure(const OwnFigure &figure, FigureCheck check,
                                       const std::function<bool()> *stillWanted)
{
    if (std::string problem = textProblem(figure.caption, "Der Titel", MaxCaptionCharacters, false); !problem.empty())
        return problem;
    if (std::string problem = textProblem(figure.description, "Die Beschreibung", MaxDescriptionCharacters, true);
        !problem.empty())
        return problem;
    if (figure.canvas < 1 || figure.canvas > MaxCanvas)
        return "Der Maßstab muss eine ganze Zahl von 1 bis " + std::to_string(MaxCanvas) + " sein.";
    if (static_cast<std::size_t>(figure.body) >= Bodies.size())
        return "Der Körper ist keiner der Planeten Merkur bis Pluto.";
    if (!finite(figure.rate) || figure.rate.over == 0 || std::abs(figure.rate.evaluate()) > MaxRate)
        return "Die Rate muss eine Zahl von −1000 bis 1000 sein.";

    const bool hasStep = figure.kind == FigureKind::VenusEarthChord || figure.kind == FigureKind::EarthChord;
    if (hasStep && (!finite(figure.step) || figure.step.over == 0 || !(figure.step.evaluate() > 0)))
        return "Der Schritt muss größer als 0 sein.";
    const bool hasBound = figure.kind == FigureKind::Geocentric || figure.kind == FigureKind::EarthChord ||
                          (figure.kind == FigureKind::VenusEarthChord && figure.boundSteps == 0);
    if (hasBound) {
        if (!finite(figure.bound.base) || figure.bound.base.over == 0 || figure.bound.base.evaluate() < 0)
            return "Die Grenze muss eine Zahl von 0 an sein.";
        if (!std::isfinite(figure.bound.factor) || figure.bound.factor < 0)
            return "Der Faktor der Grenze muss eine Zahl von 0 an sein (0: kein Faktor).";
        if (figure.kind == FigureKind::VenusEarthChord && figure.bound.factor != 0)
            return "Eine Figur der Art „venus-erde“ hat keinen Faktor der Grenze.";
    }
    const bool hasSteps = figure.kind == FigureKind::VenusEarthChord || figure.kind == FigureKind::Conjunction;
    if (hasSteps && (figure.boundSteps < 0 || figure.boundSteps > MaxBoundSteps))
        return "Die Grenze in Schritten muss eine ganze Zahl von 0 bis " + std::to_string(MaxBoundSteps) + " sein.";
    if (figure.kind == FigureKind::Conjunction) {
        if (!(figure.intervalDays > 0) || !std::isfinite(figure.intervalDays) || figure.intervalDays > 1e6)
            return "Das Konjunktionsintervall muss größer als 0 und höchstens 1000000 Tage sein.";
        if (figure.multiple < 1 || figure.multiple > MaxMultiple)
            return "Jede n-te Konjunktion: n muss eine ganze Zahl von 1 bis " + std::to_string(MaxMultiple) + " sein.";
        if (const auto &second = figure.second) {
            if (static_cast<std::size_t>(second->body) >= Bodies.size())
                return "Der Körper der zweiten Schleife ist keiner der Planeten Merkur bis Pluto.";
            if (!std::isfinite(second->rate) || std::abs(second->rate) > MaxRate)
                return "Die Rate der zweiten Schleife muss eine Zahl von −1000 bis 1000 sein.";
            if (second->multiple < 1 || second->multiple > MaxMultiple)
                return "Das Vielfache der zweiten Schleife muss eine ganze Zahl von 1 bis " +
                       std::to_string(MaxMultiple) + " sein.";
            if (second->boundSteps < 0 || second->boundSteps > MaxBoundSteps)
                return "Die Grenze der zweiten Schleife muss eine ganze Zahl von 0 bis " +
                       std::to_string(MaxBoundSteps) + " sein.";
        }
    } else if (figure.second) {
        return "Nur eine Figur der Art „konjunktion“ hat eine zweite Schleife.";
    }

    const std::string tooMany = "Die Figur zeichnet mehr als 1 000 000 Linien oder Punkte; "
                                "wählen Sie einen größeren Schritt oder eine kleinere Grenze.";
    // A dot figure as lines, or a line figure as dots, draws about as many or twice as many.
    if (!(estimatedPasses(figure) <= 2.0 * MaxOwnPrimitives))
        return tooMany;
    if (check == FigureCheck::Values)
        return std::string();
    Counter counter;
    counter.stillWanted = stillWanted;
    FigureContext context{counter, counter, counter};
    runOwnFigure(figure, context);
    if (counter.primitives > MaxOwnPrimitives)
        return tooMany;
    if (counter.calledOff)
        return std::nullopt;
    if (counter.primitives == 0)
        return "Die Figur zeichnet nichts: die Grenze liegt vor dem ersten Schritt.";
    return std::string();
}

} // namespace

std::string figureProblem(const OwnFigure &figure, FigureCheck check)
{
    return *checkFigure(figure, check, nullptr);
}

std::optional<std::string> figureProblem(const OwnFigure &figure, const std::function<bool()> &stillWanted)
{
    return checkFigure(figure, FigureCheck::Drawn, &stillWanted);
}

std::string figureText(const OwnFigure &figure)
{
    std::string text(kindName(figure.kind));
    for (const FigureValue &value : figureValues(figure))
        text.append(";").append(value.key).append("=").append(escaped(value.value));
    return text;
}

FigureReading figureFromValues(FigureKind kind, const std::vector<FigureValue> &values, FigureCheck check)
{
    std::string text(kindName(kind));
    for (const FigureValue &value : values) {
        // A key the text form does not know would read as a key and a value
        // of its own; the text refuses it as what it is.
        if (!keyMeanings().contains(value.key))
            return {std::nullopt, "„" + escaped(head(value.key, 40)) + "“ ist kein Schlüssel einer Figur."};
        text.append(";").append(value.key).append("=").append(escaped(value.value));
    }
    return figureFromText(text, check);
}

std::vector<FigureValue> figureValues(const OwnFigure &figure)
{
    std::vector<FigureValue> values;
    const auto add = [&values](std::string_view key, const std::string &value) {
        values.push_back({std::string(key), value});
    };
    if (!figure.caption.empty())
        add("T", figure.caption);
    if (!figure.description.empty())
        add("B", figure.description);
    add("S", std::to_string(figure.canvas));
    add("K", std::string(bodyInfo(figure.body).name));
    add("r", namedText(Rates, figure.rate));
    const auto addBound = [&] {
        add("G", derivedText(figure.bound.base));
        if (figure.bound.factor != 0)
            add("f", numberText(figure.bound.factor));
    };
    switch (figure.kind) {
    case FigureKind::VenusEarthChord:
        if (figure.step.value == 360 && figure.step.over == SiderealYear)
            add("P", namedText(Intervals, Derived{figure.step.times}));
        else
            add("s", derivedText(figure.step));
        if (figure.boundSteps != 0)
            add("N", std::to_string(figure.boundSteps));
        else
            add("G", derivedText(figure.bound.base));
        add("E", figure.earth == EarthSample::HalfTurn ? "halb" : "folgend");
        break;
    case FigureKind::Geocentric:
        addBound();
        break;
    case FigureKind::EarthChord:
        add("s", derivedText(figure.step));
        addBound();
        break;
    case FigureKind::Conjunction:
        add("P", namedText(Intervals, Derived{figure.intervalDays}));
        add("n", std::to_string(figure.multiple));
        add("N", std::to_string(figure.boundSteps));
        if (figure.earthChord)
            add("E", "ja");
        if (const auto &second = figure.second) {
            add("K2", std::string(bodyInfo(second->body).name));
            add("r2", namedText(Rates, Derived{second->rate}));
            add("n2", std::to_string(second->multiple));
            add("N2", std::to_string(second->boundSteps));
        }
        break;
    }
    if (figure.dots != naturalDots(figure.kind))
        add("L", figure.dots ? "punkte" : "linien");
    return values;
}

FigureReading figureFromText(std::string_view text, FigureCheck check)
{
    const auto refuse = [](std::string problem) { return FigureReading{std::nullopt, std::move(problem)}; };
    const auto isBlank = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
    while (!text.empty() && isBlank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && isBlank(text.back()))
        text.remove_suffix(1);
    if (text.empty())
        return refuse("Der Text ist leer; eine Figur beginnt mit ihrer Art, etwa „konjunktion;“.");

    const std::size_t kindEnd = text.find(';');
    const std::string_view kindWord = text.substr(0, kindEnd);
    OwnFigure figure;
    bool known = false;
    for (std::size_t i = 0; i < KindNames.size(); ++i) {
        if (KindNames[i] == kindWord) {
            figure.kind = static_cast<FigureKind>(i);
            known = true;
        }
    }
    if (!known)
        return refuse("„" + escaped(head(kindWord, 40)) +
                      "“ ist keine Figurenart; bekannt sind venus-erde, geozentrisch, heliozentrisch und konjunktion.");
    figure.dots = naturalDots(figure.kind);

    std::map<std::string, std::string, std::less<>> values;
    std::string_view rest = kindEnd == std::string_view::npos ? std::string_view{} : text.substr(kindEnd + 1);
    while (!rest.empty()) {
        const std::size_t end = rest.find(';');
        const std::string_view field = rest.substr(0, end);
        rest = end == std::string_view::npos ? std::string_view{} : rest.substr(end + 1);
        if (field.empty())
            continue;
        const std::size_t equals = field.find('=');
        if (equals == std::string_view::npos)
            return refuse("„" + escaped(head(field, 40)) + "“ hat kein „=“; jede Angabe lautet SCHLÜSSEL=WERT.");
        const std::string key(field.substr(0, equals));
        if (!keyMeanings().contains(key))
            return refuse("„" + escaped(head(key, 40)) + "“ ist kein Schlüssel einer Figur.");
        auto value = unescaped(field.substr(equals + 1));
        if (!value)
            return refuse("Der Wert von " + quotedKey(key) + " enthält ein „%“ ohne zwei Hexziffern.");
        if (!values.emplace(key, std::move(*value)).second)
            return refuse(quotedKey(key) + " steht zweimal im Text.");
    }

    // The keys of each kind: required, and allowed besides.
    std::vector<std::string_view> required{"S", "K", "r"};
    std::vector<std::string_view> allowed{"T", "B", "L"};
    switch (figure.kind) {
    case FigureKind::VenusEarthChord:
        required.push_back("E");
        allowed.insert(allowed.end(), {"s", "P", "N", "G"});
        break;
    case FigureKind::Geocentric:
        required.push_back("G");
        allowed.push_back("f");
        break;
    case FigureKind::EarthChord:
        required.insert(required.end(), {"s", "G"});
        allowed.push_back("f");
        break;
    case FigureKind::Conjunction:
        required.insert(required.end(), {"P", "n", "N"});
        allowed.insert(allowed.end(), {"E", "K2", "r2", "n2", "N2"});
        break;
    }
    for (std::string_view key : required)
        if (!values.contains(key))
            return refuse("Es fehlt " + quotedKey(key) + ".");
    for (const auto &[key, value] : values) {
        if (std::find(required.begin(), required.end(), key) == required.end() &&
            std::find(allowed.begin(), allowed.end(), key) == allowed.end())
            return refuse(quotedKey(key) + " gehört nicht zu einer Figur der Art „" +
                          std::string(kindWord) + "“.");
    }
    const auto either = [&values](std::string_view a, std::string_view b) -> std::string {
        const bool hasA = values.contains(a), hasB = values.contains(b);
        if (hasA == hasB)
            return "Eine Figur der Art „venus-erde“ braucht entweder " + quotedKey(a) + " oder " + quotedKey(b) + ".";
        return {};
    };
    if (figure.kind == FigureKind::VenusEarthChord) {
        if (std::string problem = either("s", "P"); !problem.empty())
            return refuse(problem);
        if (std::string problem = either("N", "G"); !problem.empty())
            return refuse(problem);
    }
    const bool anySecond = values.contains("K2") || values.contains("r2") || values.contains("n2") || values.contains("N2");
    const bool allSecond = values.contains("K2") && values.contains("r2") && values.contains("n2") && values.contains("N2");
    if (anySecond && !allSecond)
        return refuse("Eine zweite Schleife braucht „K2“, „r2“, „n2“ und „N2“ zusammen.");

    const auto badValue = [&values](std::string_view key, std::string_view expected) {
        return "„" + escaped(head(values.find(key)->second, 40)) + "“ ist als " +
               quotedKey(key) + " nicht lesbar; erwartet wird " + std::string(expected) + ".";
    };
    const auto body = [&values](std::string_view key) -> std::optional<Body> {
        for (const BodyInfo &info : Bodies)
            if (info.name == values.find(key)->second)
                return info.body;
        return std::nullopt;
    };
    const auto whole = [&values](std::string_view key) -> std::optional<int> {
        const auto value = readWhole(values.find(key)->second);
        if (!value || *value < -1'000'000'000L || *value > 1'000'000'000L)
            return std::nullopt;
        return static_cast<int>(*value);
    };
    constexpr std::string_view BodyChoice = "einer der Planeten Merkur, Venus, Erde, Mars, Jupiter, Saturn, Uranus, Neptun, Pluto";
    constexpr std::string_view NumberChoice = "eine Zahl wie 583.92137 oder 360/365.256363*4332.58926";
    constexpr std::string_view RateChoice = "eine Zahl oder der Name einer Rate des Katalogs, etwa „Jupiter“";
    constexpr std::string_view IntervalChoice = "eine Zahl von Tagen oder der Name eines Intervalls, etwa „Venus-Erde“";
    constexpr std::string_view WholeChoice = "eine ganze Zahl";

    if (const auto it = values.find("T"); it != values.end())
        figure.caption = it->second;
    if (const auto it = values.find("B"); it != values.end())
        figure.description = it->second;
    const auto canvas = whole("S");
    if (!canvas)
        return refuse(badValue("S", WholeChoice));
    figure.canvas = *canvas;
    const auto drawn = body("K");
    if (!drawn)
        return refuse(badValue("K", BodyChoice));
    figure.body = *drawn;
    const auto rate = readNamed(Rates, values.find("r")->second);
    if (!rate)
        return refuse(badValue("r", RateChoice));
    figure.rate = *rate;
    if (const auto it = values.find("L"); it != values.end()) {
        if (it->second != "linien" && it->second != "punkte")
            return refuse(badValue("L", "„linien“ oder „punkte“"));
        figure.dots = it->second == "punkte";
    }
    if (values.contains("G")) {
        const auto bound = readDerived(values.find("G")->second);
        if (!bound)
            return refuse(badValue("G", NumberChoice));
        figure.bound.base = *bound;
    }
    if (values.contains("f")) {
        const auto factor = readNumber(values.find("f")->second);
        if (!factor)
            return refuse(badValue("f", "eine Zahl"));
        figure.bound.factor = *factor;
    }
    if (values.contains("s")) {
        std::optional<Derived> step;
        if (figure.kind != FigureKind::EarthChord)
            step = readDerived(values.find("s")->second);
        else if (const auto plain = readNumber(values.find("s")->second))
            step = Derived{*plain};
        if (!step)
            return refuse(badValue("s", figure.kind == FigureKind::EarthChord ? "eine Zahl" : NumberChoice));
        figure.step = *step;
    }
    if (values.contains("N")) {
        const auto steps = whole("N");
        if (!steps)
            return refuse(badValue("N", WholeChoice));
        figure.boundSteps = *steps;
        // For venus-erde, no steps means the fixed bound G.
        if (figure.kind == FigureKind::VenusEarthChord && figure.boundSteps < 1)
            return refuse("Bei einer Figur der Art „venus-erde“ muss " + quotedKey("N") +
                          " mindestens 1 sein; eine feste Grenze gibt „G“ an.");
    } else if (figure.kind == FigureKind::VenusEarthChord) {
        figure.boundSteps = 0;
    }

    switch (figure.kind) {
    case FigureKind::VenusEarthChord: {
        if (values.contains("P")) {
            const auto interval = readNamed(Intervals, values.find("P")->second);
            if (!interval || interval->over != 1 || interval->times != 1)
                return refuse(badValue("P", IntervalChoice));
            figure.step = Derived{360, SiderealYear, interval->value};
        }
        const std::string &earth = values.find("E")->second;
        if (earth != "folgend" && earth != "halb")
            return refuse(badValue("E", "„folgend“ (beim nächsten Schritt) oder „halb“ (eine halbe Runde weiter)"));
        figure.earth = earth == "halb" ? EarthSample::HalfTurn : EarthSample::NextSample;
        break;
    }
    case FigureKind::Geocentric:
    case FigureKind::EarthChord:
        break;
    case FigureKind::Conjunction: {
        const auto interval = readNamed(Intervals, values.find("P")->second);
        if (!interval || interval->over != 1 || interval->times != 1)
            return refuse(badValue("P", IntervalChoice));
        figure.intervalDays = interval->value;
        const auto multiple = whole("n");
        if (!multiple)
            return refuse(badValue("n", WholeChoice));
        figure.multiple = *multiple;
        if (const auto it = values.find("E"); it != values.end()) {
            if (it->second != "ja" && it->second != "nein")
                return refuse(badValue("E", "„ja“ (auch die Sehne der Erde) oder „nein“"));
            figure.earthChord = it->second == "ja";
        }
        if (allSecond) {
            OwnFigure::SecondLoop second;
            const auto secondBody = body("K2");
            if (!secondBody)
                return refuse(badValue("K2", BodyChoice));
            second.body = *secondBody;
            const auto secondRate = readNamed(Rates, values.find("r2")->second);
            if (!secondRate)
                return refuse(badValue("r2", RateChoice));
            second.rate = secondRate->evaluate();
            const auto secondMultiple = whole("n2");
            if (!secondMultiple)
                return refuse(badValue("n2", WholeChoice));
            second.multiple = *secondMultiple;
            const auto secondSteps = whole("N2");
            if (!secondSteps)
                return refuse(badValue("N2", WholeChoice));
            second.boundSteps = *secondSteps;
            figure.second = second;
        }
        break;
    }
    }
    if (std::string problem = figureProblem(figure, check); !problem.empty())
        return refuse(std::move(problem));
    return {std::move(figure), {}};
}

void runOwnFigure(const OwnFigure &figure, FigureContext &context)
{
    if (figure.dots != naturalDots(figure.kind)) {
        MarkSwap swap(context.surface, figure.dots);
        FigureContext swapped{swap, context.timer, context.panel};
        runKind(figure, swapped);
    } else {
        runKind(figure, context);
    }
}

namespace {

void runKind(const OwnFigure &figure, FigureContext &swapped)
{
    const Orbit orbit = bodyInfo(figure.body).orbit;
    switch (figure.kind) {
    case FigureKind::VenusEarthChord:
        VenusEarthChordFigure(
            VenusEarthChord{.description = figure.description, .canvas = figure.canvas, .body = orbit,
                            .rate = figure.rate, .step = figure.step,
                            .boundSteps = static_cast<short>(figure.boundSteps),
                            .fixedBound = figure.bound.base.evaluate(), .earth = figure.earth},
            swapped);
        break;
    case FigureKind::Geocentric:
        GeocentricDotFigure(GeocentricDot{.description = figure.description, .canvas = figure.canvas,
                                          .planet = orbit, .rate = figure.rate, .bound = figure.bound},
                            swapped);
        break;
    case FigureKind::EarthChord:
        EarthChordFigure(EarthChord{.description = figure.description, .canvas = figure.canvas, .planet = orbit,
                                    .rate = figure.rate, .step = figure.step.evaluate(), .bound = figure.bound},
                         swapped);
        break;
    case FigureKind::Conjunction: {
        const ConjunctionChord first{.description = figure.description, .canvas = figure.canvas,
                                     .intervalDays = figure.intervalDays,
                                     .multiple = static_cast<short>(figure.multiple),
                                     .boundSteps = static_cast<short>(figure.boundSteps), .body = orbit,
                                     .rate = figure.rate, .earthChord = figure.earthChord};
        if (const auto &second = figure.second) {
            conjunctionChordWithSecondLoopFigure(
                ConjunctionChordWithSecondLoop{.first = first, .secondBody = bodyInfo(second->body).orbit,
                                               .secondRate = second->rate,
                                               .secondMultiple = static_cast<short>(second->multiple),
                                               .secondBoundSteps = static_cast<short>(second->boundSteps)},
                swapped);
        } else {
            ConjunctionChordFigure(first, swapped);
        }
        break;
    }
    }
}

} // namespace

std::optional<std::string> entryOrTextCaption(std::string_view entryOrText)
{
    if (!looksLikeFigureText(entryOrText)) {
        for (const MenuItem &item : menuItems())
            if (item.name == entryOrText && !item.separator)
                return std::string(item.caption);
        return std::nullopt;
    }
    const FigureReading reading = figureFromText(entryOrText);
    if (!reading.figure)
        return std::nullopt;
    return reading.figure->caption.empty() ? std::string("Eigene Figur") : reading.figure->caption;
}

bool runEntryOrText(std::string_view entryOrText, FigureContext &context)
{
    if (!looksLikeFigureText(entryOrText))
        return runFigure(entryOrText, context);
    const FigureReading reading = figureFromText(entryOrText);
    if (!reading.figure)
        return false;
    runOwnFigure(*reading.figure, context);
    return true;
}

} // namespace zorvane
