#pragma once
// The object names of Form1 and its controls, in one place. They are the
// window's contract with its tests, tools and screen readers and stay exactly
// as they are; the C++ names say what each control is. The window names its
// controls from here, and tests and tools find one through control(). The
// twelve fields are named by their table, ClockFields (clockfields.h).

#include <QLatin1StringView>
#include <QObject>
#include <QString>

#include <string_view>

namespace velmora::objectname {

inline constexpr QLatin1StringView window{"Form1"};
inline constexpr QLatin1StringView caption{"Label1"};  // every caption and the copyright notice
inline constexpr QLatin1StringView quitButton{"Ende"};
inline constexpr QLatin1StringView quitAction{"quitAction"};                // Escape, Ctrl+Q
inline constexpr QLatin1StringView dayOverviewAction{"dayOverviewAction"};  // F2
inline constexpr QLatin1StringView placeAction{"placeAction"};              // F3
inline constexpr QLatin1StringView aboutAction{"aboutAction"};
inline constexpr QLatin1StringView contextMenu{"contextMenu"};
inline constexpr QLatin1StringView timer{"Timer1"};
inline constexpr QLatin1StringView aboutBox{"aboutBox"};
// The day overview and its parts.
inline constexpr QLatin1StringView dayOverview{"dayOverview"};
inline constexpr QLatin1StringView dayTitle{"dayTitle"};
inline constexpr QLatin1StringView hourTable{"hourTable"};
inline constexpr QLatin1StringView dayPrevious{"dayPrevious"};  // Alt+Left, Page Up
inline constexpr QLatin1StringView dayNext{"dayNext"};          // Alt+Right, Page Down
inline constexpr QLatin1StringView dayDate{"dayDate"};
inline constexpr QLatin1StringView dayToday{"dayToday"};
inline constexpr QLatin1StringView dayPrint{"dayPrint"};  // Ctrl+P
// "Stunden von …": the ruler search, from the overview and the context menu.
inline constexpr QLatin1StringView rulerSearchAction{"rulerSearchAction"};
inline constexpr QLatin1StringView rulerSearchButton{"rulerSearchButton"};
inline constexpr QLatin1StringView rulerSearch{"rulerSearch"};
inline constexpr QLatin1StringView rulerSearchHalf{"rulerSearchHalf"};
inline constexpr QLatin1StringView rulerSearchCount{"rulerSearchCount"};
inline constexpr QLatin1StringView rulerSearchStart{"rulerSearchStart"};
inline constexpr QLatin1StringView rulerSearchResults{"rulerSearchResults"};
// The place dialog and its parts.
inline constexpr QLatin1StringView placeDialog{"placeDialog"};
inline constexpr QLatin1StringView placeSearch{"placeSearch"};
inline constexpr QLatin1StringView placeList{"placeList"};
inline constexpr QLatin1StringView placeName{"placeName"};
inline constexpr QLatin1StringView placeLatitude{"placeLatitude"};
inline constexpr QLatin1StringView placeLongitude{"placeLongitude"};
inline constexpr QLatin1StringView placeZone{"placeZone"};
inline constexpr QLatin1StringView placeMessage{"placeMessage"};
// "Kalender exportieren …", its dialog and its parts.
inline constexpr QLatin1StringView calendarAction{"calendarAction"};
inline constexpr QLatin1StringView calendarDialog{"calendarDialog"};
inline constexpr QLatin1StringView calendarFrom{"calendarFrom"};
inline constexpr QLatin1StringView calendarDays{"calendarDays"};
inline constexpr QLatin1StringView calendarAllHours{"calendarAllHours"};
inline constexpr QLatin1StringView calendarChosenRulers{"calendarChosenRulers"};
inline constexpr QLatin1StringView calendarPath{"calendarPath"};
inline constexpr QLatin1StringView calendarChoose{"calendarChoose"};
inline constexpr QLatin1StringView calendarMessage{"calendarMessage"};
inline constexpr QLatin1StringView calendarButtons{"calendarButtons"};
// The companion: "Einstellungen …" (Ctrl+,), its dialog and its parts.
inline constexpr QLatin1StringView settingsAction{"settingsAction"};
inline constexpr QLatin1StringView settingsDialog{"settingsDialog"};
inline constexpr QLatin1StringView settingsPlaceName{"settingsPlaceName"};
inline constexpr QLatin1StringView choosePlace{"choosePlace"};
inline constexpr QLatin1StringView noticesEnabled{"noticesEnabled"};
inline constexpr QLatin1StringView allHours{"allHours"};
inline constexpr QLatin1StringView chosenRulers{"chosenRulers"};
inline constexpr QLatin1StringView quietTime{"quietTime"};
inline constexpr QLatin1StringView quietFrom{"quietFrom"};
inline constexpr QLatin1StringView quietUntil{"quietUntil"};
inline constexpr QLatin1StringView panelSymbolEnabled{"panelSymbolEnabled"};
inline constexpr QLatin1StringView panelNote{"panelNote"};
inline constexpr QLatin1StringView autostart{"autostart"};
inline constexpr QLatin1StringView settingsButtons{"settingsButtons"};
// The symbol in the panel and its menu.
inline constexpr QLatin1StringView panelSymbol{"panelSymbol"};
inline constexpr QLatin1StringView panelMenu{"panelMenu"};
inline constexpr QLatin1StringView panelShowClock{"panelShowClock"};
inline constexpr QLatin1StringView panelDayOverview{"panelDayOverview"};
inline constexpr QLatin1StringView panelPlace{"panelPlace"};
inline constexpr QLatin1StringView panelSettings{"panelSettings"};
inline constexpr QLatin1StringView panelEnd{"panelEnd"};

// The check box of one ruler's hours in the calendar ("Mars": "calendarRulerMars").
inline QString calendarRuler(const QString &planet)
{
    return QLatin1StringView("calendarRuler") + planet;
}

// The check box of notices in the hours of one ruler ("Mars": "rulerMars").
inline QString rulerBox(QLatin1StringView planet)
{
    return QLatin1StringView("ruler") + planet;
}
inline QString rulerBox(const QString &planet)
{
    return QLatin1StringView("ruler") + planet;
}

// A field's name as ClockFields gives it.
inline QString field(std::string_view objectName)
{
    return QString::fromLatin1(objectName.data(), qsizetype(objectName.size()));
}

}  // namespace velmora::objectname

namespace velmora {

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

}  // namespace velmora
