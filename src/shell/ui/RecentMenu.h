#pragma once
// The recent objects' items of a File menu: "&1 ..." to "&8 ...", newest first, made anew
// each time the menu opens, between two separators before a given item.

#include <QString>
#include <functional>

class QAction;
class QMenu;

namespace velko {

class RecentObjects;

/// Gives menu its recent items, before before. Choosing one calls open with its path. The
/// items are named "mnuRecent1" ... "mnuRecent8".
void addRecentItems(QMenu& menu, QAction* before, RecentObjects& recent,
                    std::function<void(const QString&)> open);

} // namespace velko
