#pragma once
// velmora's settings file (~/.config/planeten.example/velmora.conf,
// XDG_CONFIG_HOME honoured), and the companion's settings as QSettings keeps
// them there.

#include "companionsettings.h"

#include <QSettings>
#include <QStringList>

#include <memory>

namespace velmora {

// Where velmora.conf is.
QString settingsFilePath();

// velmora's settings file: the one way to it, for the place (placesettings.h)
// and the companion's settings alike.
// Anything there but a regular file (a FIFO, a folder) is neither read nor
// written: the settings then hold what is set in memory only.
std::unique_ptr<QSettings> openSettings();

struct LoadedSettings {
    CompanionSettings settings;
    QStringList problems;  // German sentences: what was not used, and why
};

// What the file holds; a file that cannot be read, or a value out of range,
// gives the default and a sentence.
LoadedSettings loadCompanionSettings(QSettings &file);

void saveCompanionSettings(QSettings &file, const CompanionSettings &settings);

}  // namespace velmora
