#pragma once
// The four figure kinds and the parameter sets that drive them. Every value
// is a double in the digits of its entry; values marked Derived are formed
// when a run starts, left to right, as the figures always formed them.

#include "engine.h"

#include <string_view>

namespace zorvane {

// value / over × times, evaluated left to right in double precision when a
// figure starts. A plain constant is Derived{c}: c / 1 × 1 is c exactly.
struct Derived {
    double value;
    double over = 1;
    double times = 1;
    constexpr double evaluate() const { return value / over * times; }
    bool operator==(const Derived &) const = default;
};

// A bound fixed at the run's start, or, with a factor, base × factor formed
// anew at every test of the loop.
struct Bound {
    Derived base;
    double factor = 0;  // 0: no factor
    bool operator==(const Bound &) const = default;
};

// An orbit ellipse's semi-axes in millions of kilometres.
struct Orbit {
    double rx, ry;
    bool operator==(const Orbit &) const = default;
};

namespace orbits {
inline constexpr Orbit Mercury{57.9091908, 56.671742};
inline constexpr Orbit Venus{108.2089, 108.2064};
inline constexpr Orbit Earth{149.59, 149.57};
inline constexpr Orbit Mars{227.941228, 226.945321};
inline constexpr Orbit Jupiter{778.08175, 777.171589};
inline constexpr Orbit Saturn{1426.85856, 1424.67388};
inline constexpr Orbit Uranus{2869.74811, 2866.66795};
inline constexpr Orbit Neptune{4496.13519, 4495.95358};
inline constexpr Orbit Pluto{5899.93565, 5714.10824};
}  // namespace orbits

// Days of the Earth's sidereal year; the Earth advances 360 / SiderealYear
// counter degrees per day.
inline constexpr double SiderealYear = 365.256363;

// The counter degrees the Earth advances between two conjunctions that are
// interval days apart: (360 / 365.256363) × interval, left to right.
double conjunctionStep(double intervalDays);

// Where Earth's place is taken in a Venus-Earth chord figure.
enum class EarthSample {
    NextSample,  // at t + step, the next sample of the counter
    HalfTurn,    // at t + 180 counter degrees
};

struct VenusEarthChord {
    static constexpr int Canvas = 310;
    // Venus's rate here, slower than the Earth; the geocentric figures use another.
    static constexpr double VenusRate = 0.6151865;

    std::string_view description;
    // Every entry joins Venus to the Earth on the same canvas; a figure of
    // one's own may join another body.
    int canvas = Canvas;
    Orbit body = orbits::Venus;
    Derived rate{VenusRate};
    Derived step;           // counter degrees per pass
    short boundSteps = 0;   // N: the bound is N × step, formed at every test
    double fixedBound = 0;  // the bound when N is 0
    EarthSample earth = EarthSample::NextSample;
};

struct GeocentricDot {
    std::string_view description;
    int canvas;
    Orbit planet;
    Derived rate;
    Bound bound;
};

struct EarthChord {
    std::string_view description;
    int canvas;
    Orbit planet;
    Derived rate;
    double step;  // whole counter degrees
    Bound bound;
};

struct ConjunctionChord {
    std::string_view description;
    int canvas;
    double intervalDays;  // P
    short multiple;       // m: every m-th conjunction
    short boundSteps;     // N: the bound is N × step, formed at every test
    Orbit body;
    Derived rate;
    bool earthChord = false;  // Earth's segment before the body's in each pass
};

// A conjunction chord figure followed, on the same canvas and without a new
// description, by a second loop over every few of the same conjunctions.
struct ConjunctionChordWithSecondLoop {
    ConjunctionChord first;
    Orbit secondBody;
    double secondRate;
    short secondMultiple;  // the second loop's step is this × the first's
    short secondBoundSteps;
};

void VenusEarthChordFigure(const VenusEarthChord &figure, FigureContext &context);
void GeocentricDotFigure(const GeocentricDot &figure, FigureContext &context);
void EarthChordFigure(const EarthChord &figure, FigureContext &context);
void ConjunctionChordFigure(const ConjunctionChord &figure, FigureContext &context);
void conjunctionChordWithSecondLoopFigure(const ConjunctionChordWithSecondLoop &figure, FigureContext &context);

}  // namespace zorvane
