#pragma once
// The 56 figure entries of the menus, in menu order, and how to run one.

#include "engine.h"
#include "ownfigure.h"

#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace zorvane {

struct MenuItem {
    std::string_view menuName;     // object name of the menu, e.g. "v0"
    std::string_view menuCaption;  // e.g. "Venus"
    std::string_view name;         // object name of the entry, e.g. "v2", or of a separator, e.g. "lin"
    std::string_view caption;      // e.g. "Venus-Erde-Konj."; "-" for a separator
    bool separator;
};

// The nine menus' items in order: 56 figure entries and 3 separators.
std::span<const MenuItem> menuItems();

// The figure entries in menu order, one a line: menu caption, entry name and
// caption, separated by tabs. What the programs print for --list.
std::string entryListing();

// Runs the entry's whole figure to its end. False when there is no such entry.
bool runFigure(std::string_view entryName, FigureContext &context);

// The figure an entry draws, as a figure of one's own; none for a separator
// or an unknown name.
std::optional<OwnFigure> entryFigure(std::string_view entryName);

}  // namespace zorvane
