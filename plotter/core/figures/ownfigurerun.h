#pragma once
// Drawing a figure of one's own with the figure kinds.

#include "ownfigure.h"

namespace zorvane {

// Runs the whole figure as the kinds run an entry. The figure must be one
// figureProblem() finds nothing wrong with.
void runOwnFigure(const OwnFigure &figure, FigureContext &context);

}  // namespace zorvane
