#pragma once
// The object names of plot1 and its controls, in one place. They are the
// window's contract with its tests, tools and screen readers and stay exactly
// as they are; the C++ names say what each control is. The window names its
// controls from here, and tests and tools find one through control().
// The menus and their figure entries are named by the catalogue
// (menuItems()); PlotWindow::entryAction() finds an entry.

#include <QLatin1StringView>
#include <QObject>
#include <QString>

namespace zorvane::objectname {

inline constexpr QLatin1StringView window{"plot1"};
inline constexpr QLatin1StringView inner{"inner"};  // the central widget, which holds the controls
inline constexpr QLatin1StringView canvas{"plot"};
inline constexpr QLatin1StringView descriptionPanel{"Text1"};
inline constexpr QLatin1StringView speedCaption{"Label3"};  // "Geschwindigkeit"
inline constexpr QLatin1StringView fastEnd{"Label1"};  // "schnell"
inline constexpr QLatin1StringView slowEnd{"Label2"};  // "langsam"
inline constexpr QLatin1StringView speedValue{"lblZoom"};
inline constexpr QLatin1StringView speedBar{"hscZoom"};
inline constexpr QLatin1StringView openMenus{"openMenus"};  // F10
inline constexpr QLatin1StringView stopFigure{"stopFigure"};  // Escape while a figure draws
// The canvas's context menu, its entries, and what they open.
inline constexpr QLatin1StringView canvasMenu{"canvasMenu"};
inline constexpr QLatin1StringView saveFigure{"saveFigure"};
inline constexpr QLatin1StringView copyFigure{"copyFigure"};
inline constexpr QLatin1StringView printFigure{"printFigure"};
inline constexpr QLatin1StringView saveAnimation{"saveAnimation"};
inline constexpr QLatin1StringView saveDialog{"saveDialog"};
inline constexpr QLatin1StringView saveFailed{"saveFailed"};
inline constexpr QLatin1StringView printPreview{"printPreview"};
inline constexpr QLatin1StringView animationDialog{"animationDialog"};
inline constexpr QLatin1StringView animationFailed{"animationFailed"};
inline constexpr QLatin1StringView editFigure{"editFigure"};  // "Figur bearbeiten …"

// The figure dialog and its controls.
inline constexpr QLatin1StringView figureDialog{"figureDialog"};
inline constexpr QLatin1StringView figureTemplate{"figureTemplate"};  // the 56 entries
inline constexpr QLatin1StringView figureRecent{"figureRecent"};      // the figures drawn lately
inline constexpr QLatin1StringView figureKind{"figureKind"};
inline constexpr QLatin1StringView figureCaption{"figureCaption"};
inline constexpr QLatin1StringView figureDescription{"figureDescription"};
inline constexpr QLatin1StringView figureCanvas{"figureCanvas"};
inline constexpr QLatin1StringView figureMarks{"figureMarks"};  // lines or dots
inline constexpr QLatin1StringView figureBody{"figureBody"};
inline constexpr QLatin1StringView figureRate{"figureRate"};
inline constexpr QLatin1StringView figureStep{"figureStep"};
inline constexpr QLatin1StringView figureInterval{"figureInterval"};
inline constexpr QLatin1StringView figureMultiple{"figureMultiple"};  // every n-th conjunction
inline constexpr QLatin1StringView figureBound{"figureBound"};
inline constexpr QLatin1StringView figureBoundSteps{"figureBoundSteps"};
inline constexpr QLatin1StringView figureFactor{"figureFactor"};
inline constexpr QLatin1StringView figureEarthPlace{"figureEarthPlace"};
inline constexpr QLatin1StringView figureEarthChord{"figureEarthChord"};
inline constexpr QLatin1StringView figureSecondLoop{"figureSecondLoop"};
inline constexpr QLatin1StringView figureSecondBody{"figureSecondBody"};
inline constexpr QLatin1StringView figureSecondRate{"figureSecondRate"};
inline constexpr QLatin1StringView figureSecondMultiple{"figureSecondMultiple"};
inline constexpr QLatin1StringView figureSecondBoundSteps{"figureSecondBoundSteps"};
inline constexpr QLatin1StringView figurePreview{"figurePreview"};
inline constexpr QLatin1StringView figurePreviewCaption{"figurePreviewCaption"};
inline constexpr QLatin1StringView figureProblem{"figureProblem"};  // why it cannot be drawn
inline constexpr QLatin1StringView figureText{"figureText"};
inline constexpr QLatin1StringView copyFigureText{"copyFigureText"};
inline constexpr QLatin1StringView pasteFigureText{"pasteFigureText"};
inline constexpr QLatin1StringView drawFigure{"drawFigure"};  // "Zeichnen"
inline constexpr QLatin1StringView cancelFigure{"cancelFigure"};

// The keys of an entry of the canvas's menu, which act outside the open menu.
inline QString shortcutOf(const QString &entry)
{
    return entry + QLatin1StringView("Key");
}

} // namespace zorvane::objectname

namespace zorvane {

// The control of that type and object name under `parent`; stops the test or
// tool at once, naming what it looked for, when there is none.
template <typename Control>
Control *control(const QObject &parent, const QString &name)
{
    auto *found = parent.findChild<Control *>(name);
    if (!found)
        qFatal("%s has no %s named %s", qPrintable(parent.objectName()), Control::staticMetaObject.className(),
               qPrintable(name));
    return found;
}

} // namespace zorvane
