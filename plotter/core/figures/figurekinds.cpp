/*
 * Draws each figure kind onto context.surface by stepping a counter t and joining or dotting
 * places on orbits. Every entry calls beginFigure, clears the surface, loops until t passes its
 * bound, asks endSegmentPass or endDotPass after each pass whether to go on, and then calls
 * endFigure. The two conjunction figures share conjunctionLoop. The second loop reuses the first
 * run's centre and step and runs only if that run was not stopped.
 */
#include "figurekinds.h"

#include <cmath>

namespace zorvane {

namespace {

// Run order shared by every kind: description, scale, then (by the caller)
// the constants, then the clear.
double beginFigure(FigureContext &context, std::string_view description, int canvas)
{
    context.panel.showDescription(description);
    context.surface.setScale(static_cast<float>(canvas));
    return canvas / 2.0;  // 28.5 for the one odd canvas, 57
}

double boundAt(const Bound &bound, double base)
{
    // A factor of 0 means none: base 100 stays 100, and factor 2 gives 200.
    return bound.factor == 0 ? base : base * bound.factor;
}

// The passes of one conjunction chord loop: t runs by step while it is not
// above boundSteps × step; each pass joins the places at t and t + step.
// False when the figure was stopped before the loop's end.
bool conjunctionLoop(FigureContext &context, double centre, double step, short boundSteps, Orbit body, double rate,
                     bool earthChord)
{
    double t = 0;
    // With step 10 and boundSteps 3 the bound is 30. Since t grows before drawing, the passes draw
    // at t = 10, 20, 30 and 40, one pass past the bound, and the loop ends at 40.
    while (!(t > boundSteps * step)) {
        t = t + step;
        // Each chord joins a place to the next step's place on the same orbit.
        const double u = t + step;
        if (earthChord) {
            // The Earth's angle has no rate applied; only the body's angle is scaled by rate.
            drawSegment(context.surface, OrbitPoint(centre, orbits::Earth.rx, orbits::Earth.ry, DegreeFactor * t),
                        OrbitPoint(centre, orbits::Earth.rx, orbits::Earth.ry, DegreeFactor * u));
        }
        drawSegment(context.surface, OrbitPoint(centre, body.rx, body.ry, rate * (DegreeFactor * t)),
                    OrbitPoint(centre, body.rx, body.ry, rate * (DegreeFactor * u)));
        if (!endSegmentPass(context))
            return false;
    }
    return true;
}

struct LoopRun {
    double step;
    bool completed;  // not stopped
};

LoopRun runConjunctionChord(const ConjunctionChord &figure, FigureContext &context)
{
    const double centre = beginFigure(context, figure.description, figure.canvas);
    const double rate = figure.rate.evaluate();
    // The multiple scales the step, so with n = 2 each chord spans two conjunction intervals.
    double step = conjunctionStep(figure.intervalDays);
    step = figure.multiple * step;
    context.surface.clear();
    const bool completed = conjunctionLoop(context, centre, step, figure.boundSteps, figure.body, rate,
                                           figure.earthChord);
    // The step is returned already multiplied, so the second loop scales this one.
    return {step, completed};
}

}  // namespace

double conjunctionStep(double intervalDays)
{
    return 360 / SiderealYear * intervalDays;
}

void VenusEarthChordFigure(const VenusEarthChord &figure, FigureContext &context)
{
    const double centre = beginFigure(context, figure.description, figure.canvas);
    double t = 0;
    const double step = figure.step.evaluate();
    const double rate = figure.rate.evaluate();
    context.surface.clear();
    for (;;) {
        // A boundSteps of 0 selects the fixed bound, the same 0 that the "N" key refuses.
        const double bound = figure.boundSteps != 0 ? figure.boundSteps * step : figure.fixedBound;
        if (t > bound)
            break;
        t = t + step;
        // HalfTurn places the Earth 180 counter units ahead of t instead of one step ahead.
        const double u = figure.earth == EarthSample::NextSample ? t + step : t + 180;
        const Place venus = OrbitPoint(centre, figure.body.rx, figure.body.ry, rate * (DegreeFactor * t));
        const Place earth = OrbitPoint(centre, orbits::Earth.rx, orbits::Earth.ry, DegreeFactor * u);
        drawSegment(context.surface, venus, earth);
        // A stop still reaches endFigure below.
        if (!endSegmentPass(context))
            break;
    }
    context.surface.endFigure();
}

void GeocentricDotFigure(const GeocentricDot &figure, FigureContext &context)
{
    const double centre = beginFigure(context, figure.description, figure.canvas);
    const double rate = figure.rate.evaluate();
    const double base = figure.bound.base.evaluate();
    double t = 0;
    context.surface.clear();
    DotPacer pacer(context.timer.monotonicClock());
    while (!(t > boundAt(figure.bound, base))) {
        // The fixed increment of 0.1 gives about ten dots per counter unit: a bound of 360 draws
        // roughly 3600 dots.
        t = t + 0.1;
        const double u = t + 180;
        const double earthAngle = DegreeFactor * t;
        const double planetAngle = rate * earthAngle;
        const double x = (centre + orbits::Earth.rx * std::cos(earthAngle)) + figure.planet.rx * std::sin(planetAngle);
        // The Earth's y is taken at u = t + 180, while its x is taken at t.
        const double y = (centre + orbits::Earth.ry * std::sin(DegreeFactor * u))
                         + figure.planet.ry * std::cos(planetAngle);
        drawDot(context.surface, x, y);
        if (!endDotPass(context, pacer))
            break;
    }
    context.surface.endFigure();
}

void EarthChordFigure(const EarthChord &figure, FigureContext &context)
{
    const double centre = beginFigure(context, figure.description, figure.canvas);
    double t = 0;
    const double rate = figure.rate.evaluate();
    const double base = figure.bound.base.evaluate();
    context.surface.clear();
    while (!(t > boundAt(figure.bound, base))) {
        t = t + figure.step;
        const Place earth = OrbitPoint(centre, orbits::Earth.rx, orbits::Earth.ry, DegreeFactor * t);
        const Place planet = OrbitPoint(centre, figure.planet.rx, figure.planet.ry, rate * (DegreeFactor * t));
        drawSegment(context.surface, earth, planet);
        if (!endSegmentPass(context))
            break;
    }
    context.surface.endFigure();
}

void ConjunctionChordFigure(const ConjunctionChord &figure, FigureContext &context)
{
    runConjunctionChord(figure, context);
    context.surface.endFigure();
}

void conjunctionChordWithSecondLoopFigure(const ConjunctionChordWithSecondLoop &figure, FigureContext &context)
{
    const LoopRun first = runConjunctionChord(figure.first, context);
    // A stopped first loop skips the second; endFigure is called either way.
    if (first.completed) {
        // beginFigure is not called again, so there is no new scale or clear, and the second loop
        // draws over the first.
        const double centre = figure.first.canvas / 2.0;
        // secondMultiple scales the first loop's step, which already includes its multiple.
        const double step = figure.secondMultiple * first.step;
        conjunctionLoop(context, centre, step, figure.secondBoundSteps, figure.secondBody, figure.secondRate, false);
    }
    context.surface.endFigure();
}

}  // namespace zorvane
