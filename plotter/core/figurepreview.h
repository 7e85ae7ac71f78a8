#pragma once
// What a dialog's preview shows of a figure of one's own: the figure as the
// core draws it, up to a number of lines and dots, so that even a figure of
// a million dots previews in a few milliseconds.

#include "figurepicture.h"
#include "figures/figurecheck.h"

#include <cstddef>

namespace zorvane {

// The most a preview draws: a few milliseconds of the core's arithmetic.
inline constexpr std::size_t PreviewPrimitives = 20'000;

struct FigurePreview {
    FigurePicture picture;       // its first lines and dots, in the order drawn
    std::size_t primitives = 0;  // lines and dots in the picture
    bool whole = false;          // the figure draws no more than these
};

// Runs the figure through the core until it has drawn `limit` lines and dots
// (those of the pass that reaches the limit beyond it are left out). The
// figure must pass figureProblem() with FigureCheck::Values.
FigurePreview previewFigure(const OwnFigure &figure, std::size_t limit = PreviewPrimitives);

}  // namespace zorvane
