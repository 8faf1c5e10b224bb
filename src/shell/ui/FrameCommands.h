#pragma once
// What a window inside the frame window asks of the frame.

#include <QString>
#include <optional>

namespace velko {

class RecentObjects;

class FrameCommands {
public:
    virtual ~FrameCommands() = default;
    /// Closes the open editor window, if any, with its close handling, then opens a new
    /// one in the frame on file (a full path), or on the file the open dialog gives.
    virtual void openEditorWindow(const std::optional<QString>& file) = 0;
    /// Shows the new object wizard as a modal dialog; when it made a new object, opens the
    /// editor window on it.
    virtual void showWizard() = 0;
    /// Closes the frame window, which ends the program.
    virtual void closeMainWindow() = 0;
    /// The recent objects of the File menus, when the frame keeps them.
    virtual RecentObjects* recentObjects() { return nullptr; }
    /// Shows every line of the game tree that refers to file (a full path).
    virtual void showWhereUsed(const QString& file) = 0;
    /// Shows the search of the game tree's ODF lines.
    virtual void showFindInGameFiles() = 0;
};

} // namespace velko
