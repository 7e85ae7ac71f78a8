#include "planetmenus.h"

#include "figures/figurecatalogue.h"
#include "utf8view.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>

#include <array>
#include <string_view>

namespace zorvane {

namespace {

// Alt and a letter open a planet menu: its initial, or for the second of two
// menus that begin alike the next letter that no other menu takes.
struct MenuMnemonic {
    std::string_view menuName;
    char letter;
};
constexpr std::array MenuMnemonics{
    MenuMnemonic{.menuName = "v0", .letter = 'V'}, MenuMnemonic{.menuName = "ju", .letter = 'J'},
    MenuMnemonic{.menuName = "me", .letter = 'M'}, MenuMnemonic{.menuName = "ma", .letter = 'a'},
    MenuMnemonic{.menuName = "sa", .letter = 'S'}, MenuMnemonic{.menuName = "ur", .letter = 'U'},
    MenuMnemonic{.menuName = "ne", .letter = 'N'}, MenuMnemonic{.menuName = "pl", .letter = 'P'},
    MenuMnemonic{.menuName = "er", .letter = 'E'},
};

constexpr char lowerCase(char c)
{
    return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c;
}

constexpr bool mnemonicsAreUnique()
{
    for (size_t i = 0; i < MenuMnemonics.size(); ++i)
        for (size_t j = i + 1; j < MenuMnemonics.size(); ++j)
            if (lowerCase(MenuMnemonics[i].letter) == lowerCase(MenuMnemonics[j].letter))
                return false;
    return true;
}
static_assert(mnemonicsAreUnique());

// Menu texts are shown as they stand; an "&" must not become a mnemonic.
QString menuText(std::string_view caption)
{
    return fromView(caption).replace(QLatin1Char('&'), QLatin1String("&&"));
}

// A planet menu's title: its caption with the mnemonic marked.
QString menuTitle(std::string_view menuName, std::string_view caption)
{
    QString title = menuText(caption);
    for (const MenuMnemonic &mnemonic : MenuMnemonics) {
        if (mnemonic.menuName != menuName)
            continue;
        const qsizetype at = title.indexOf(QLatin1Char(mnemonic.letter));
        if (at >= 0)
            title.insert(at, QLatin1Char('&'));
    }
    return title;
}

}  // namespace

void addPlanetMenus(QMenuBar &menuBar, const std::function<void(const QString &entryName)> &choose)
{
    QMenu *menu = nullptr;
    for (const MenuItem &item : menuItems()) {
        const QString menuName = fromView(item.menuName);
        if (!menu || menu->objectName() != menuName) {
            menu = new QMenu(menuTitle(item.menuName, item.menuCaption), &menuBar);
            menu->setObjectName(menuName);
            // A screen reader names the drop-down as the menu that opens it.
            menu->setAccessibleName(fromView(item.menuCaption));
            menuBar.addMenu(menu);
        }
        const QString name = fromView(item.name);
        if (item.separator) {
            menu->addSeparator()->setObjectName(name);
            continue;
        }
        QAction *action = menu->addAction(menuText(item.caption));
        action->setObjectName(name);
        QObject::connect(action, &QAction::triggered, action, [choose, name] { choose(name); });
    }
}

}  // namespace zorvane
