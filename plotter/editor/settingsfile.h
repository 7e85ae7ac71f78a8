#pragma once
// zorvane's settings file (~/.config/planeten.example/zorvane.conf,
// XDG_CONFIG_HOME honoured): the one way to it, for the figures drawn lately
// and the save folder alike.

#include <QSettings>
#include <QString>

#include <memory>

namespace zorvane {

// Where QSettings() keeps zorvane's settings.
QString settingsFilePath();

// The settings QSettings() opens. Anything at the path but a regular file (a
// FIFO, a folder) is neither read nor written, and said once on standard
// error: the settings then hold what is set in memory only.
std::unique_ptr<QSettings> openSettings();

}  // namespace zorvane
