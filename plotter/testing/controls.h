#pragma once
// How tests and tools find the plotter's controls: by type and object name
// (window/plotobjectnames.h, editor/editorobjectnames.h), and a figure entry
// of the menus by the catalogue's name of it. The programs themselves never
// look their controls up.

#include <QObject>
#include <QString>

class QAction;
class QMainWindow;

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

// The action of a figure entry in the window's menu bar, which a test or a
// tool triggers as a user would; null for a name that is no entry (a menu's,
// a separator's, or none at all).
QAction *entryAction(const QMainWindow &window, const QString &entryName);

}  // namespace zorvane
