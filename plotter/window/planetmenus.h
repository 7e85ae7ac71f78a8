#pragma once
// The nine planet menus of plot1's menu bar, built from the catalogue
// (menuItems()) as it stands: each planet's figure entries and separators,
// named as the catalogue names them, and the letter that opens each menu
// with Alt.

#include <QString>

#include <functional>

class QMenuBar;

namespace zorvane {

// Adds the planet menus to the menu bar; choosing an entry calls choose
// with the entry's name.
void addPlanetMenus(QMenuBar &menuBar, const std::function<void(const QString &entryName)> &choose);

}  // namespace zorvane
