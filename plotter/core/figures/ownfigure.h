#pragma once
// A figure of one's own: the parameters of one of the figure kinds, chosen
// within what the kind can draw, with a caption and a description of one's
// own, and a one-line text that carries all of it. The same kinds draw it
// as they draw the menu entries, so an entry's own parameters draw exactly
// that entry's figure. figuretext.h reads and writes the text,
// figurecheck.h checks a figure, ownfigurerun.h runs one.
//
// The text is "KIND;KEY=VALUE;KEY=VALUE...", for example
//   konjunktion;T=Stern;S=310;K=Erde;r=Erde;P=Venus-Erde;n=1;N=20
// Keys and values are case-sensitive; in a value "%", ";", control and
// direction characters are written as "%" and two hex digits (figurekeys.h
// has the keys, utf8text.h the rule). A number is written
// as the double it is (shortest digits that read back the same) or as
// "A/B*C", formed left to right; a rate or an interval may also be one of
// the catalogue's names.

#include "figurekinds.h"

#include <optional>
#include <span>
#include <string>
#include <string_view>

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
// Whether the kind draws dots rather than lines: geozentrisch does.
bool naturalDots(FigureKind kind);

// The largest number of lines and dots a figure of one's own may draw; the
// largest entry draws about 892,000 dots.
inline constexpr long MaxOwnPrimitives = 1'000'000;
inline constexpr int MaxCanvas = 100'000;
inline constexpr double MaxRate = 1000;
inline constexpr int MaxMultiple = 1000;
inline constexpr int MaxBoundSteps = 32767;
inline constexpr std::size_t MaxCaptionCharacters = 80;
inline constexpr std::size_t MaxDescriptionCharacters = 2000;

// Declared outside OwnFigure so that it is complete, its defaults included,
// before std::optional asks whether it can be made without arguments (clang
// answers no for a nested class whose enclosing class is not yet complete).
struct OwnFigureSecondLoop {
    Body body = Body::Mars;
    double rate = 1;
    int multiple = 5;
    int boundSteps = 20;
    bool operator==(const OwnFigureSecondLoop &) const = default;
};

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
    int boundSteps = 20;                          // venus-erde, konjunktion: the bound is this × step
    double intervalDays = 583.92137;              // konjunktion: days between two conjunctions
    int multiple = 1;                             // konjunktion: every n-th conjunction
    EarthSample earth = EarthSample::NextSample;  // venus-erde
    bool earthChord = false;                      // konjunktion: the Earth's chord too
    // Dots rather than lines. The kinds draw lines, geozentrisch dots; the
    // other way round, a segment becomes its two ends and a dot the line
    // from the dot before.
    bool dots = false;

    // konjunktion: a second loop over every few of the same conjunctions.
    using SecondLoop = OwnFigureSecondLoop;
    std::optional<SecondLoop> second;

    bool operator==(const OwnFigure &) const = default;
};

}  // namespace zorvane
