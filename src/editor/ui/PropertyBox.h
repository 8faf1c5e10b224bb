#pragma once
// The text box of one main property. It tells the editor window when the focus enters
// it and when the user leaves it for another control of the window.

#include <QLineEdit>

namespace velko {

class PropertyBox : public QLineEdit {
    Q_OBJECT
public:
    PropertyBox(int field, QWidget* parent = nullptr);

    /// Position of the box's property in kMainProperties.
    int field() const { return m_field; }

signals:
    /// The focus entered the box (after the box's own selection handling).
    void entered(int field);
    /// The focus moved to another control of the window. Opening a menu or another
    /// window taking the focus is no leaving.
    void left(int field);

protected:
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    int m_field;
};

} // namespace velko
