/*
 * Checks an OwnFigure before it is used and returns a German message naming the first problem
 * found, or an empty string when there is none. The checks go in a fixed order: caption and
 * description text, then canvas, body and rate, then the step, bound and conjunction fields that
 * apply to the figure's kind. Next, a rough estimate of loop passes refuses very large figures
 * without running them. For FigureCheck::Drawn, the figure is then run once against a Counter that
 * counts lines and dots instead of drawing them. The overload taking stillWanted polls it during
 * that run and yields none when it calls the run off.
 */
#include "figurecheck.h"

#include "ownfigurerun.h"
#include "pacetimer.h"
#include "utf8text.h"

#include <cmath>

namespace zorvane {

namespace {

// Counts what a figure draws, and stops it once it has drawn more than the limit.
class Counter : public Surface, public FigurePanel, public PaceTimer {
public:
    // The Counter stands in for the surface, the panel and the timer at once. It draws and shows
    // nothing, reports speed and time as 0, and sleepUntilReading returns true at once.
    void setScale(float) override {}
    void clear() override {}
    void segment(float, float, float, float) override { ++primitives; }
    void dot(float, float) override { ++primitives; }
    // Returning false ends the figure. The run stops at the first pass after primitives exceed
    // MaxOwnPrimitives, or once stillWanted has answered false.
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

    // Segments and dots alike, each counting as one primitive.
    long primitives = 0;
    long passes = 0;
    // Borrowed from the caller and must outlive the run; null means the run is never called off.
    const std::function<bool()> *stillWanted = nullptr;
    bool calledOff = false;
};

// The passes a figure's loops would make, roughly, from its bound and step:
// enough to refuse a figure of billions of passes without running it.
double estimatedPasses(const OwnFigure &figure)
{
    // A factor of 0 means no factor. For example, base 365.256363 with factor 6 gives about
    // 2191.5.
    const auto boundOf = [&figure] {
        const double base = figure.bound.base.evaluate();
        return figure.bound.factor == 0 ? base : base * figure.bound.factor;
    };
    switch (figure.kind) {
    case FigureKind::VenusEarthChord:
        // A nonzero boundSteps counts the passes directly; otherwise the count is the bound
        // divided by the step.
        return figure.boundSteps != 0 ? figure.boundSteps : boundOf() / figure.step.evaluate();
    case FigureKind::Geocentric:
        // Counted as one pass per 0.1 of the bound; base 2880 with no factor gives 28800.
        return boundOf() / 0.1;
    case FigureKind::EarthChord:
        // For example, a bound of 6000 with a step of 20 gives 300 passes.
        return boundOf() / figure.step.evaluate();
    case FigureKind::Conjunction:
        // The steps of both loops added together; the second loop counts only when it is present.
        return figure.boundSteps + (figure.second ? figure.second->boundSteps : 0);
    }
    // Reached only when kind holds a value other than the four listed.
    return 0;
}

bool finite(const Derived &value)
{
    // The evaluated result is checked as well as the three parts.
    return std::isfinite(value.value) && std::isfinite(value.over) && std::isfinite(value.times)
           && std::isfinite(value.evaluate());
}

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
    // The body is used as an index into bodies(), so any value at or past its size is refused.
    if (static_cast<std::size_t>(figure.body) >= bodies().size())
        return "Der Körper ist keiner der Planeten Merkur bis Pluto.";
    if (!finite(figure.rate) || figure.rate.over == 0 || std::abs(figure.rate.evaluate()) > MaxRate)
        return "Die Rate muss eine Zahl von −1000 bis 1000 sein.";

    const bool hasStep = figure.kind == FigureKind::VenusEarthChord || figure.kind == FigureKind::EarthChord;
    // The negated comparison also refuses a NaN step, which "step <= 0" would let through.
    if (hasStep && (!finite(figure.step) || figure.step.over == 0 || !(figure.step.evaluate() > 0)))
        return "Der Schritt muss größer als 0 sein.";
    // A bound applies to the geocentric kind, to the earth-chord kind, and to the venus-earth kind
    // only when boundSteps is 0, matching how AsOwnFigure fills it.
    const bool hasBound = figure.kind == FigureKind::Geocentric || figure.kind == FigureKind::EarthChord
                          || (figure.kind == FigureKind::VenusEarthChord && figure.boundSteps == 0);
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
        // Written as !(x > 0) so that NaN is refused as well.
        if (!(figure.intervalDays > 0) || !std::isfinite(figure.intervalDays) || figure.intervalDays > 1e6)
            return "Das Konjunktionsintervall muss größer als 0 und höchstens 1000000 Tage sein.";
        if (figure.multiple < 1 || figure.multiple > MaxMultiple)
            return "Jede n-te Konjunktion: n muss eine ganze Zahl von 1 bis " + std::to_string(MaxMultiple) + " sein.";
        if (const auto &second = figure.second) {
            if (static_cast<std::size_t>(second->body) >= bodies().size())
                return "Der Körper der zweiten Schleife ist keiner der Planeten Merkur bis Pluto.";
            if (!std::isfinite(second->rate) || std::abs(second->rate) > MaxRate)
                return "Die Rate der zweiten Schleife muss eine Zahl von −1000 bis 1000 sein.";
            if (second->multiple < 1 || second->multiple > MaxMultiple)
                return "Das Vielfache der zweiten Schleife muss eine ganze Zahl von 1 bis "
                       + std::to_string(MaxMultiple) + " sein.";
            if (second->boundSteps < 0 || second->boundSteps > MaxBoundSteps)
                return "Die Grenze der zweiten Schleife muss eine ganze Zahl von 0 bis " + std::to_string(MaxBoundSteps)
                       + " sein.";
        }
    } else if (figure.second) {
        return "Nur eine Figur der Art „konjunktion“ hat eine zweite Schleife.";
    }

    const std::string tooMany = "Die Figur zeichnet mehr als 1 000 000 Linien oder Punkte; "
                                "wählen Sie einen größeren Schritt oder eine kleinere Grenze.";
    // A dot figure as lines, or a line figure as dots, draws about as many or twice as many.
    if (!(estimatedPasses(figure) <= 2.0 * MaxOwnPrimitives))
        return tooMany;
    // FigureCheck::Values stops here, before any figure is run.
    if (check == FigureCheck::Values)
        return std::string();
    Counter counter;
    counter.stillWanted = stillWanted;
    // The one Counter fills all three roles of the context.
    FigureContext context{counter, counter, counter};
    // Stops early through endPass once the limit is passed or the run is called off.
    runOwnFigure(figure, context);
    if (counter.primitives > MaxOwnPrimitives)
        return tooMany;
    // Only possible when stillWanted was given; none tells the caller that no verdict was reached.
    if (counter.calledOff)
        return std::nullopt;
    // A figure that ran to its end without drawing anything.
    if (counter.primitives == 0)
        return "Die Figur zeichnet nichts: die Grenze liegt vor dem ersten Schritt.";
    return std::string();
}

}  // namespace

std::string figureProblem(const OwnFigure &figure, FigureCheck check)
{
    // Without stillWanted, calledOff is never set, so checkFigure always returns a string here and
    // the dereference has a value.
    return *checkFigure(figure, check, nullptr);
}

std::optional<std::string> figureProblem(const OwnFigure &figure, const std::function<bool()> &stillWanted)
{
    // Runs the full Drawn check and lets stillWanted call off the counting run.
    return checkFigure(figure, FigureCheck::Drawn, &stillWanted);
}

}  // namespace zorvane
