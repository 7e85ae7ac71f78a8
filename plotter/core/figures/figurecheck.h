#pragma once
// Whether a figure of one's own can be drawn, and if not, why.

#include "ownfigure.h"

#include <functional>
#include <optional>
#include <string>

namespace zorvane {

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

}  // namespace zorvane
