#pragma once
// How zorvane presents itself to the desktop: its names, which tie the
// window to the installed desktop entry and icon, and Qt's own texts in the
// program's language.

class QCoreApplication;

namespace zorvane {

// Before the application object: names, version and desktop entry, from which
// Qt derives the X11 window class and the Wayland application id.
void setApplicationIdentity();

// Qt's own texts (a text field's context menu, for one) in German, whatever
// the system's locale: the program speaks only German. Returns whether Qt's
// German catalogue was found.
bool installGermanQtTexts(QCoreApplication &app);

// Once the main window is shown; see the definition for why not sooner.
void setApplicationDisplayName();

}  // namespace zorvane
