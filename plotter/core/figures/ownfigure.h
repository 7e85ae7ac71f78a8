#pragma once
// A figure of one's own: the parameters of one of the figure kinds, chosen
// within what the kind can draw, with a caption and a description of one's
// own, and a one-line text that carries all of it. The same kinds draw it
// as they draw the menu entries, so an entry's own parameters draw exactly
// that entry's figure.
//
// The text is "KIND;KEY=VALUE;KEY=VALUE...", for example
//   konjunktion;T=Stern;S=310;K=Erde;r=Erde;P=Venus-Erde;n=1;N=20
// Keys and values are case-sensitive; in a value "%", ";" and control
// characters are written as "%" and two hex digits. A number is written
// as the double it is (shortest digits that read back the same) or as
// "A/B*C", formed left to right; a rate or an interval may also be one of
// the catalogue's names.

#include "figurekinds.h"

#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace zorvane {

// The orbits the catalogue knows, in the order of the planets from the Sun.
enum class Body { Merkur, Venus, Erde, Mars, Jupiter, Saturn, Uranus, Neptun, Pluto };

struct BodyInfo {
    Body body;
    std::string_view name;  // German, as in the menus: "Merkur" … "Pluto", "Erde"
    Orbit orbit;
};
std::span<const BodyInfo> bodies();
const BodyInfo &bodyInfo(Body body);

// A number the catalogue gives a name, e.g. the rate "Jupiter" or the
// conjunction interval "Venus-Erde".
struct NamedNumber {
    std::string_view name;
    Derived value;
};
std::span<const NamedNumber> namedRates();
std::span<const NamedNumber> namedIntervals();  // mean days between two conjunctions

enum class FigureKind {
    VenusEarthChord,  // "venus-erde": a body joined to the Earth at every step
    Geocentric,       // "geozentrisch": a body's place seen from the Earth, every 0.1 counter degrees
    EarthChord,       // "heliozentrisch": the Earth joined to a body at every step
    Conjunction,      // "konjunktion": a body's places at every n-th conjunction, joined
};
std::string_view kindName(FigureKind kind);

// The largest number of lines and dots a figure of one's own may draw; the
// largest entry draws about 892,000 dots.
inline constexpr long MaxOwnPrimitives = 1'000'000;
inline constexpr int MaxCanvas = 100'000;
inline constexpr double MaxRate = 1000;
inline constexpr int MaxMultiple = 1000;
inline constexpr int MaxBoundSteps = 32767;
inline constexpr std::size_t MaxCaptionCharacters = 80;
inline constexpr std::size_t MaxDescriptionCharacters = 2000;

struct OwnFigure {
    FigureKind kind = FigureKind::Conjunction;
    std::string caption;      // empty: the window calls it "Eigene Figur"
    std::string description;  // lines joined by "\r\n", as the entries' are
    int canvas = 310;         // the canvas is canvas × canvas units (millions of km)
    Body body = Body::Erde;   // the body whose places are drawn
    Derived rate{1};          // its angle per counter degree

    // venus-erde: counter degrees per pass (a conjunction interval of P days is
    // 360 / 365.256363 × P); heliozentrisch: step.value, whole counter degrees.
    Derived step{6};
    // geozentrisch, heliozentrisch, and venus-erde with boundSteps 0: the
    // counter's bound, base × factor when there is a factor.
    Bound bound{{5000}};
    int boundSteps = 20;            // venus-erde, konjunktion: the bound is this × step
    double intervalDays = 583.92137;  // konjunktion: days between two conjunctions
    int multiple = 1;               // konjunktion: every n-th conjunction
    EarthSample earth = EarthSample::NextSample;  // venus-erde
    bool earthChord = false;        // konjunktion: the Earth's chord too
    // Dots rather than lines. The kinds draw lines, geozentrisch dots; the
    // other way round, a segment becomes its two ends and a dot the line
    // from the dot before.
    bool dots = false;

    // konjunktion: a second loop over every few of the same conjunctions.
    struct SecondLoop {
        Body body = Body::Mars;
        double rate = 1;
        int multiple = 5;
        int boundSteps = 20;
        bool operator==(const SecondLoop &) const = default;
    };
    std::optional<SecondLoop> second;

    bool operator==(const OwnFigure &) const = default;
};

// How far a figure is checked. Values: every value against what the kind
// can draw, at once. Drawn: besides, the primitives the figure draws, which
// takes running it (with the core, up to a little past the limit): up to a
// tenth of a second for the largest, too long for every keystroke on the
// window's thread.
enum class FigureCheck { Values, Drawn };

// Why the figure cannot be drawn, as a German sentence; empty when it can.
std::string figureProblem(const OwnFigure &figure, FigureCheck check = FigureCheck::Drawn);
// The same with FigureCheck::Drawn, for a check that a newer one may make
// needless: stillWanted is asked every thousand or so passes of the count,
// and once it says no the count ends without an answer.
std::optional<std::string> figureProblem(const OwnFigure &figure, const std::function<bool()> &stillWanted);

// The one-line text form; figureFromText(figureText(f)) gives f back.
std::string figureText(const OwnFigure &figure);

// The text form's values, key by key in its order and as they stand before
// "%" escapes: what a dialog shows in its fields.
struct FigureValue {
    std::string key;
    std::string value;
    bool operator==(const FigureValue &) const = default;
};
std::vector<FigureValue> figureValues(const OwnFigure &figure);

struct FigureReading {
    std::optional<OwnFigure> figure;  // set when the text is a figure that can be drawn
    std::string problem;              // else why not, as a German sentence
};
// Reads a text form and checks the figure as figureProblem() does.
FigureReading figureFromText(std::string_view text, FigureCheck check = FigureCheck::Drawn);

// Reads a figure of that kind from its values as a dialog's fields hold
// them (a key given twice is refused), through the text form, so that a
// value is read and refused with the very sentences a text gets.
FigureReading figureFromValues(FigureKind kind, const std::vector<FigureValue> &values,
                               FigureCheck check = FigureCheck::Drawn);

// Whether an argument is meant as a text form rather than an entry name:
// every text holds an "=", no entry name does.
bool looksLikeFigureText(std::string_view argument);

// The figure an entry draws, as a figure of one's own; none for a separator
// or an unknown name. (Defined with the catalogue.)
std::optional<OwnFigure> entryFigure(std::string_view entryName);

// Runs the whole figure as the kinds run an entry. The figure must be one
// figureProblem() finds nothing wrong with.
void runOwnFigure(const OwnFigure &figure, FigureContext &context);

// The caption of an entry, or of a figure by its text form ("Eigene Figur"
// when it has none of its own); none when the argument is neither.
std::optional<std::string> entryOrTextCaption(std::string_view entryOrText);

// Runs an entry by its name or a figure by its text form; false when the
// argument is neither an entry nor a figure that can be drawn.
bool runEntryOrText(std::string_view entryOrText, FigureContext &context);

} // namespace zorvane
