/*
 * Fills a menu with recent-object items, marking each one and their closing separator with a
 * property so the next rebuild removes only those.
 */
#include "shell/ui/RecentMenu.h"

#include "shell/RecentObjects.h"

#include <QAction>
#include <QMenu>

namespace velko {
namespace {

const char* const kRecentItem = "velkoRecentItem";

void rebuild(QMenu& menu, QAction* before, RecentObjects& recent,
             const std::function<void(const QString&)>& open) {
    // The loop walks a copy of the action list, so removing from the menu does not disturb it.
    for (QAction* action : menu.actions())
        if (action->property(kRecentItem).toBool()) {
            menu.removeAction(action);
            action->deleteLater();
        }
    const std::vector<QString> paths = recent.listed();
    if (paths.empty())
        return;
    for (int i = 0; i < int(paths.size()); ++i) {
        const QString path = paths[size_t(i)];
        auto* item = new QAction(recent.itemText(i, path), &menu);
        item->setObjectName(QStringLiteral("mnuRecent%1").arg(i + 1));
        item->setProperty(kRecentItem, true);
        // The path is captured by value, so the item opens what it shows even if the list changes
        // later.
        QObject::connect(item, &QAction::triggered, &menu, [open, path] { open(path); });
        menu.insertAction(before, item);
    }
    QAction* separator = menu.insertSeparator(before);
    separator->setProperty(kRecentItem, true);
}

} // namespace

void addRecentItems(QMenu& menu, QAction* before, RecentObjects& recent,
                    std::function<void(const QString&)> open) {
    // recent and before are not copied or owned here: both must last as long as the menu can open.
    QObject::connect(&menu, &QMenu::aboutToShow, &menu,
                     [&menu, before, &recent, open] { rebuild(menu, before, recent, open); });
    rebuild(menu, before, recent, open);
}

} // namespace velko
