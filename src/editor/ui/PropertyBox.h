#pragma once
// The text box of one main property. It tells the editor window when the focus enters
// it and when the user leaves it for another control of the window. It holds text of any
// length, and of the keys that the window's menus own it keeps only the standard editing
// keys (cut, copy, paste, select all): every other menu shortcut works while the focus is
// in the box, instead of being taken for an edit of its text. Undo and Redo (Ctrl+Z,
// Ctrl+Y, Ctrl+Shift+Z) are the box's own only while it is being edited (typed into since
// the window last took its text) and its own history has a step that way; otherwise they
// are the Edit menu's, over the whole object.

#include <QLineEdit>

namespace velko {

class PropertyBox : public QLineEdit {
    Q_OBJECT
public:
    /// A key that takes back or does again an edit.
    enum class History { None, Undo, Redo };

    PropertyBox(int field, QWidget* parent = nullptr);

    /// Position of the box's property in kMainProperties.
    int field() const { return m_field; }
    /// The window took the box's text as it stands (or showed it there).
    void markTaken() { m_editing = false; }
    /// The user typed into the box since the window last took its text.
    bool beingEdited() const { return m_editing; }

signals:
    /// The focus entered the box (after the box's own selection handling). The focus
    /// coming back from a menu, the menu bar or another window is no entering.
    void entered(int field);
    /// The focus moved to another control of the window. Opening a menu or another
    /// window taking the focus is no leaving.
    void left(int field);

protected:
    bool event(QEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    /// Whether the box's own history takes the key: it is being edited and has a step
    /// that way.
    bool ownHistory(History history) const;

    int m_field;
    bool m_editing = false;
};

} // namespace velko
