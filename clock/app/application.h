#pragma once
// How velmora presents itself to the desktop: its names, which tie the
// window to the installed desktop entry and icon, and Qt's own texts in the
// program's language.

#include <future>

class QCoreApplication;

namespace velmora {

// Before the application object: names, version and desktop entry, from which
// Qt derives the X11 window class and the Wayland application id.
void setApplicationIdentity();

// Qt's own texts (a text field's context menu, for one) in German, whatever
// the system's locale: the program speaks only German. Returns whether Qt's
// German catalogue was found.
bool installGermanQtTexts(QCoreApplication &app);

// After the application object: reads the system's fonts on a thread of its
// own, which the window's text fields need first of all, while the start
// waits for the session bus and builds the window. The future ends with the
// reading.
std::future<void> readFontsAhead();

// Once the main window is shown; see the definition for why not sooner.
void setApplicationDisplayName();

}  // namespace velmora
