#pragma once
// The frame's place for its one object editor window. The editor window itself lives
// above the frame's layer; the program puts its holder into the frame at start-up.

class QMdiSubWindow;
class QString;

namespace velko {

class EditorWindowHolder {
public:
    virtual ~EditorWindowHolder() = default;
    /// Closes an open editor window with its close handling, then opens a new one, whose
    /// load decides what it opens. When the open window stays (see close), no new one is
    /// opened.
    virtual void open() = 0;
    /// The same, but the new window loads odfPath without the open dialog (the new object
    /// the wizard made).
    virtual void openOn(const QString& odfPath) = 0;
    /// Closes the editor window, if one is open, with its close handling. The save
    /// question never cancels the close, but a save the user asked for that failed
    /// keeps the window open with its edits: then false.
    virtual bool close() = 0;
    /// The editor window's sub-window in the frame, if one is open.
    virtual QMdiSubWindow* subWindow() const = 0;
    bool hasEditor() const { return subWindow() != nullptr; }
};

} // namespace velko
