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
inline constexpr QLatin1StringView quitAction{"quitAction"};  // Escape, Ctrl+Q
inline constexpr QLatin1StringView dayOverviewAction{"dayOverviewAction"};  // F2
inline constexpr QLatin1StringView placeAction{"placeAction"};  // F3
inline constexpr QLatin1StringView aboutAction{"aboutAction"};
inline constexpr QLatin1StringView contextMenu{"contextMenu"};
inline constexpr QLatin1StringView timer{"Timer1"};
inline constexpr QLatin1StringView aboutBox{"aboutBox"};
// The day overview and its parts.
inline constexpr QLatin1StringView dayOverview{"dayOverview"};
inline constexpr QLatin1StringView dayTitle{"dayTitle"};
inline constexpr QLatin1StringView hourTable{"hourTable"};
// The place dialog and its parts.
inline constexpr QLatin1StringView placeDialog{"placeDialog"};
inline constexpr QLatin1StringView placeSearch{"placeSearch"};
inline constexpr QLatin1StringView placeList{"placeList"};
inline constexpr QLatin1StringView placeName{"placeName"};
inline constexpr QLatin1StringView placeLatitude{"placeLatitude"};
inline constexpr QLatin1StringView placeLongitude{"placeLongitude"};
inline constexpr QLatin1StringView placeZone{"placeZone"};
inline constexpr QLatin1StringView placeMessage{"placeMessage"};

// A field's name as ClockFields gives it.
inline QString field(std::string_view objectName)
{
    return QString::fromLatin1(objectName.data(), qsizetype(objectName.size()));
}

} // namespace velmora::objectname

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

} // namespace velmora
