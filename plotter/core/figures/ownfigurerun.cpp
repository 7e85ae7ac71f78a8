/*
 * Runs a figure of one's own through the same figure functions the menu entries use. runKind
 * copies the figure's fields into its kind's parameter struct, turning the body into its orbit.
 * runOwnFigure decides whether the kind's natural marks must be swapped. If so, it wraps the
 * context's surface in a MarkSwap for the length of the run, and every other Surface call passes
 * straight through.
 */
#include "ownfigurerun.h"

namespace zorvane {

namespace {

// Hands the kind's primitives on as the other mark: a segment as its two
// ends, a dot as the line from the dot before it.
class MarkSwap : public Surface {
public:
    MarkSwap(Surface &inner, bool toDots) : m_inner(inner), m_toDots(toDots) {}

    void setScale(float size) override { m_inner.setScale(size); }
    void clear() override
    {
        // Forgetting the previous dot keeps a new drawing from opening with a line from the last
        // dot of the one before.
        m_havePrevious = false;
        m_inner.clear();
    }
    void segment(float x1, float y1, float x2, float y2) override
    {
        if (!m_toDots) {
            m_inner.segment(x1, y1, x2, y2);
            return;
        }
        // In dot mode a segment becomes its two end dots, so two joined segments draw their shared
        // end twice.
        m_inner.dot(x1, y1);
        m_inner.dot(x2, y2);
    }
    void dot(float x, float y) override
    {
        if (m_toDots) {
            m_inner.dot(x, y);
            return;
        }
        // The first dot after construction or clear only sets the start; each later dot draws the
        // line from the one before, so n dots give n − 1 segments.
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

void runKind(const OwnFigure &figure, FigureContext &swapped)
{
    const Orbit orbit = bodyInfo(figure.body).orbit;
    switch (figure.kind) {
    case FigureKind::VenusEarthChord:
        VenusEarthChordFigure(VenusEarthChord{.description = figure.description,
                                              .canvas = figure.canvas,
                                              .body = orbit,
                                              .rate = figure.rate,
                                              .step = figure.step,
                                              .boundSteps = static_cast<short>(figure.boundSteps),
                                              .fixedBound = figure.bound.base.evaluate(),
                                              .earth = figure.earth},
                              swapped);
        break;
    case FigureKind::Geocentric:
        GeocentricDotFigure(GeocentricDot{.description = figure.description,
                                          .canvas = figure.canvas,
                                          .planet = orbit,
                                          .rate = figure.rate,
                                          .bound = figure.bound},
                            swapped);
        break;
    case FigureKind::EarthChord:
        EarthChordFigure(EarthChord{.description = figure.description,
                                    .canvas = figure.canvas,
                                    .planet = orbit,
                                    .rate = figure.rate,
                                    .step = figure.step.evaluate(),
                                    .bound = figure.bound},
                         swapped);
        break;
    case FigureKind::Conjunction: {
        const ConjunctionChord first{.description = figure.description,
                                     .canvas = figure.canvas,
                                     .intervalDays = figure.intervalDays,
                                     .multiple = static_cast<short>(figure.multiple),
                                     .boundSteps = static_cast<short>(figure.boundSteps),
                                     .body = orbit,
                                     .rate = figure.rate,
                                     .earthChord = figure.earthChord};
        // With a second loop the combined figure draws both loops on one canvas; without one, only
        // the first conjunction chord is drawn.
        if (const auto &second = figure.second) {
            conjunctionChordWithSecondLoopFigure(
                ConjunctionChordWithSecondLoop{.first = first,
                                               .secondBody = bodyInfo(second->body).orbit,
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

}  // namespace

void runOwnFigure(const OwnFigure &figure, FigureContext &context)
{
    // The wrapper is needed only when the wanted marks differ from the kind's own: dots for
    // venus-erde, heliozentrisch or konjunktion, lines for geozentrisch.
    if (figure.dots != naturalDots(figure.kind)) {
        MarkSwap swap(context.surface, figure.dots);
        // swapped keeps the timer and panel but draws through swap, which lives only for this run
        // and forwards to the original surface.
        FigureContext swapped{swap, context.timer, context.panel};
        runKind(figure, swapped);
    } else {
        runKind(figure, context);
    }
}

}  // namespace zorvane
