#pragma once
// The frame's place for its one object editor window. The editor window itself lives
// above the frame's layer; the program puts its holder into the frame at start-up.

#include <QString>
#include <optional>

class QMdiSubWindow;

namespace velko {

class EditorWindowHolder {
public:
    virtual ~EditorWindowHolder() = default;
    /// Closes an open editor window with its close handling, then opens a new one on file
    /// (a full path), or on the file the open dialog gives. When the open window stays
    /// (see close), no new one is opened.
    virtual void open(const std::optional<QString>& file) = 0;
    /// Closes the editor window, if one is open, with its close handling. The save
    /// question never cancels the close, but a save the user asked for that failed
    /// keeps the window open with its edits: then false.
    virtual bool close() = 0;
    /// The editor window's sub-window in the frame, if one is open.
    virtual QMdiSubWindow* subWindow() const = 0;
    /// Gives the focus to the open editor's box whose value was read at line of file
    /// (relative to the game root, "/" between folders); false when there is none.
    virtual bool focusBoxAt(const QString& file, int line) = 0;
    bool hasEditor() const { return subWindow() != nullptr; }
    /// Offers the work a run that did not end normally left in the game root in use, and
    /// opens an editor window on it when the user wants it back; true when one opened.
    virtual bool offerRecovery() { return false; }
};

} // namespace velko
