#pragma once
// Where a figure comes from: an entry of the menus, or a figure of one's
// own. An argument that may be either (a command line's, a script's) is
// resolved once, where it enters; from there on the figure is carried as
// what it is, and nothing reads it again to find its caption or its kind.

#include "figurecatalogue.h"
#include "figurecheck.h"
#include "ownfigure.h"

#include <optional>
#include <string>
#include <string_view>
#include <variant>

namespace zorvane {

class FigureSource {
public:
    // An entry of the menus by its name; none for a separator or an unknown name.
    static std::optional<FigureSource> entry(std::string_view entryName);
    // A figure of one's own that figureProblem() finds nothing wrong with.
    explicit FigureSource(OwnFigure figure) : m_source(std::move(figure)) {}

    // The entry, or none for a figure of one's own.
    const MenuItem *menuEntry() const;
    // The figure of one's own, or none for an entry.
    const OwnFigure *ownFigure() const { return std::get_if<OwnFigure>(&m_source); }

    // The entry's name, or the figure's text form: how a command line, a
    // script or the figure files name it.
    std::string name() const;
    // The entry's caption, or the figure's own ("Eigene Figur" when it has none).
    std::string caption() const;
    // The entry's parameters as a figure of one's own, or the figure itself.
    OwnFigure figure() const;

    // Runs the whole figure.
    void run(FigureContext &context) const;

    bool operator==(const FigureSource &) const = default;

private:
    explicit FigureSource(const MenuItem &entry) : m_source(&entry) {}
    std::variant<const MenuItem *, OwnFigure> m_source;
};

struct SourceReading {
    std::optional<FigureSource> source;  // set when the argument names a figure that can be drawn
    // Else, for a figure's text, why it cannot be drawn, as a German sentence;
    // empty for a name that is no entry, which each caller words as its own.
    std::string problem;
};
// Reads an argument as an entry's name or, when it looks like one
// (looksLikeFigureText), as a figure's text.
SourceReading figureSourceOf(std::string_view entryOrText, FigureCheck check = FigureCheck::Drawn);

}  // namespace zorvane
