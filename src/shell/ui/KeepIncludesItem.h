#pragma once
// The check item "Keep Include Chain on Save", which the frame's Options menu and the
// editor window's carry alike.

class QAction;
class QMenu;

namespace velko {

class AppState;

/// Adds the item to menu under objectName. It shows app.KeepIncludeChain whenever the
/// menu opens; choosing it switches the setting and stores it in the settings file (a
/// file that cannot be written is reported, and the setting stays).
QAction* addKeepIncludesItem(QMenu& menu, AppState& app, const char* objectName);

} // namespace velko
