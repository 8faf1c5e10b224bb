#include "editor/ui/PropertyBox.h"

#include <QFocusEvent>
#include <QKeyEvent>
#include <QKeySequence>

#include <algorithm>
#include <iterator>
#include <limits>

namespace velko {

namespace {

constexpr QKeySequence::StandardKey kEditingKeys[] = {
    QKeySequence::Cut,       QKeySequence::Copy, QKeySequence::Paste,
    QKeySequence::SelectAll, QKeySequence::Undo, QKeySequence::Redo,
};

/// The focus comes back from a menu (opened with the mouse or from the menu bar) or from
/// another window: the box keeps the cursor and selection the user left in it.
bool comesBack(Qt::FocusReason reason) {
    return reason == Qt::PopupFocusReason || reason == Qt::MenuBarFocusReason ||
           reason == Qt::ActiveWindowFocusReason;
}

} // namespace

PropertyBox::PropertyBox(int field, QWidget* parent) : QLineEdit(parent), m_field(field) {
    // An untouched value of any length is written back as it was read.
    setMaxLength(std::numeric_limits<int>::max());
}

bool PropertyBox::event(QEvent* event) {
    if (event->type() == QEvent::ShortcutOverride) {
        auto* key = static_cast<QKeyEvent*>(event);
        const bool command =
            key->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier);
        const bool editing = std::any_of(std::begin(kEditingKeys), std::end(kEditingKeys),
                                         [key](auto standard) { return key->matches(standard); });
        if (command && !editing) {
            // Not overridden: a shortcut with this key fires; without one, the key press
            // still reaches the box.
            event->ignore();
            return true;
        }
    }
    return QLineEdit::event(event);
}

void PropertyBox::focusInEvent(QFocusEvent* event) {
    QLineEdit::focusInEvent(event);
    if (!comesBack(event->reason()))
        emit entered(m_field);
}

void PropertyBox::focusOutEvent(QFocusEvent* event) {
    QLineEdit::focusOutEvent(event);
    if (event->reason() != Qt::PopupFocusReason && event->reason() != Qt::ActiveWindowFocusReason)
        emit left(m_field);
}

} // namespace velko
