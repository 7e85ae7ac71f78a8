#include "controls.h"

#include <QAction>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>

namespace zorvane {

QAction *entryAction(const QMainWindow &window, const QString &entryName)
{
    // Only the menu bar's menus: the canvas's menu and the window's own
    // shortcuts have object names too.
    for (const QAction *menuAction : window.menuBar()->actions()) {
        const QMenu *menu = menuAction->menu();
        if (!menu)
            continue;
        for (QAction *action : menu->actions())
            if (!action->isSeparator() && action->objectName() == entryName)
                return action;
    }
    return nullptr;
}

}  // namespace zorvane
