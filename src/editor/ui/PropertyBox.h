#pragma once
// The text box of one main property. It tells the editor window when the focus enters
// it and when the user leaves it for another control of the window. It holds text of any
// length, and of the keys that the window's menus own it keeps only the standard editing
// keys (cut, copy, paste, select all): every other menu shortcut works while the focus is
// in the box, instead of being taken for an edit of its text. Undo and Redo (Ctrl+Z,
// Ctrl+Y, Ctrl+Shift+Z) are the box's own only while it is being edited, that is while its
// text differs from the text the window last took from it; otherwise they are the Edit
// menu's, over the whole object.

#include <QLineEdit>

namespace velko {

class PropertyBox : public QLineEdit {
    Q_OBJECT
public:
    PropertyBox(int field, QWidget* parent = nullptr);

    /// Position of the box's property in kMainProperties.
    int field() const { return m_field; }
    /// The window took the box's text as it stands (or showed it there).
    void markTaken() { m_taken = text(); }
    /// The text differs from the one the window last took.
    bool beingEdited() const { return text() != m_taken; }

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
    int m_field;
    QString m_taken;
};

} // namespace velko
