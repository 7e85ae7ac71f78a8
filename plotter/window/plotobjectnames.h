#pragma once
// The object names of plot1 and its controls, in one place. They are the
// window's contract with its tests, tools and screen readers and stay exactly
// as they are; the C++ names say what each control is. The window names its
// controls from here, and tests and tools find one through control()
// (plotter/testing/controls.h). The menus and their figure entries are named
// by the catalogue (menuItems()); entryAction() finds an entry. The figure
// dialog's controls are named in editorobjectnames.h.

#include <QLatin1StringView>
#include <QString>

namespace zorvane::objectname {

inline constexpr QLatin1StringView window{"plot1"};
inline constexpr QLatin1StringView inner{"inner"};  // the central widget, which holds the controls
inline constexpr QLatin1StringView canvas{"plot"};
inline constexpr QLatin1StringView descriptionPanel{"Text1"};
inline constexpr QLatin1StringView speedCaption{"Label3"};  // "Geschwindigkeit"
inline constexpr QLatin1StringView fastEnd{"Label1"};       // "schnell"
inline constexpr QLatin1StringView slowEnd{"Label2"};       // "langsam"
inline constexpr QLatin1StringView speedValue{"lblZoom"};
inline constexpr QLatin1StringView speedBar{"hscZoom"};
inline constexpr QLatin1StringView openMenus{"openMenus"};    // F10
inline constexpr QLatin1StringView stopFigure{"stopFigure"};  // Escape while a figure draws
// The canvas's context menu, its entries, and what they open.
inline constexpr QLatin1StringView canvasMenu{"canvasMenu"};
inline constexpr QLatin1StringView saveFigure{"saveFigure"};
inline constexpr QLatin1StringView saveView{"saveView"};  // "Ansicht speichern …"
inline constexpr QLatin1StringView copyFigure{"copyFigure"};
inline constexpr QLatin1StringView printFigure{"printFigure"};
inline constexpr QLatin1StringView saveAnimation{"saveAnimation"};
inline constexpr QLatin1StringView saveDialog{"saveDialog"};
inline constexpr QLatin1StringView saveFailed{"saveFailed"};
inline constexpr QLatin1StringView saveProgress{"saveProgress"};  // while a picture is saved
inline constexpr QLatin1StringView printPreview{"printPreview"};
inline constexpr QLatin1StringView animationDialog{"animationDialog"};
inline constexpr QLatin1StringView animationFailed{"animationFailed"};
inline constexpr QLatin1StringView animationProgress{"animationProgress"};  // while an animation is saved
inline constexpr QLatin1StringView editFigure{"editFigure"};                // "Figur bearbeiten …"
inline constexpr QLatin1StringView wholeFigure{"wholeFigure"};              // "Ganze Figur"
inline constexpr QLatin1StringView zoomIn{"zoomIn"};                        // "Vergrößern"
inline constexpr QLatin1StringView zoomOut{"zoomOut"};                      // "Verkleinern"

// The keys of an entry of the canvas's menu, which act outside the open menu.
inline QString shortcutOf(const QString &entry)
{
    return entry + QLatin1StringView("Key");
}

}  // namespace zorvane::objectname
