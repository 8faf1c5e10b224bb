/*
 * Adds a checkable menu item whose mark follows a setting in the application state, both when the
 * menu opens and after the item is chosen.
 */
#include "shell/ui/KeepIncludesItem.h"

#include "game/AppState.h"
#include "game/ReportFailures.h"
#include "shell/StartupChecks.h"

#include <QAction>
#include <QMenu>
#include <exception>

namespace velko {

QAction* addKeepIncludesItem(QMenu& menu, AppState& app, const char* objectName) {
    QAction* item = menu.addAction(QStringLiteral("&Keep Include Chain on Save"));
    item->setObjectName(QString::fromLatin1(objectName));
    item->setCheckable(true);
    item->setChecked(app.KeepIncludeChain);
    // The other window's item, or the start-up, may have changed the setting since.
    QObject::connect(&menu, &QMenu::aboutToShow, item,
                     [item, &app] { item->setChecked(app.KeepIncludeChain); });
    // Qt flips the mark before this runs, so the new value is derived from the setting and not
    // from the mark. The handler holds a reference to app, which must outlive the item.
    QObject::connect(item, &QAction::triggered, item, [item, &app] {
        try {
            setKeepIncludeChain(app, !app.KeepIncludeChain);
        } catch (const std::exception& error) {
            app.ReportHandledError(QStringLiteral("Main / Keep Include Chain on Save "), QString(),
                                   describeFailure(error));
        }
        // This runs after success and failure alike, and setChecked does not emit triggered, so
        // the handler does not start itself again.
        item->setChecked(app.KeepIncludeChain);
    });
    return item;
}

} // namespace velko
