#include "editor/ui/PropertyBox.h"

#include <QFocusEvent>

namespace velko {

PropertyBox::PropertyBox(int field, QWidget* parent) : QLineEdit(parent), m_field(field) {}

void PropertyBox::focusInEvent(QFocusEvent* event) {
    QLineEdit::focusInEvent(event);
    emit entered(m_field);
}

void PropertyBox::focusOutEvent(QFocusEvent* event) {
    QLineEdit::focusOutEvent(event);
    if (event->reason() != Qt::PopupFocusReason && event->reason() != Qt::ActiveWindowFocusReason)
        emit left(m_field);
}

} // namespace velko
