#pragma once
// A figure of one's own as its one-line text form (ownfigure.h describes
// it), read and written through the key table (figurekeys.h).

#include "figurecheck.h"
#include "ownfigure.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace zorvane {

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

}  // namespace zorvane
