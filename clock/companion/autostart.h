#pragma once
// "Beim Anmelden starten": an XDG autostart entry for velmora, written or
// removed. The desktop starts what it finds in
// $XDG_CONFIG_HOME/autostart (~/.config/autostart) at login.

#include <QString>

namespace velmora {

// Where the entry lives.
QString autostartEntryPath();

// The entry's text; with `tray`, velmora starts as a symbol in the panel.
QString autostartEntry(bool tray);

// Writes the entry (whole or not at all) or removes it. Returns an empty
// string, or a German sentence saying what went wrong.
QString setAutostart(bool on, bool tray);

}  // namespace velmora
