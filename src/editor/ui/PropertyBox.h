#pragma once
// The text box of one main property. It tells the editor window when the focus enters
// it and when the user leaves it for another control of the window. It holds text of any
// length, and of the keys that the window's menus own it keeps only the standard editing
// keys (cut, copy, paste, select all, undo, redo): every other menu shortcut works while
// the focus is in the box, instead of being taken for an edit of its text.

#include <QLineEdit>

namespace velko {

class PropertyBox : public QLineEdit {
    Q_OBJECT
public:
    PropertyBox(int field, QWidget* parent = nullptr);

    /// Position of the box's property in kMainProperties.
    int field() const { return m_field; }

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

private:
    int m_field;
};

} // namespace velko
