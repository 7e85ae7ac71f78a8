#pragma once
// Drawing a figure of one's own with the figure kinds.

#include "ownfigure.h"

#include <optional>
#include <string>
#include <string_view>

namespace zorvane {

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
