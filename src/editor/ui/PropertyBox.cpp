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
    QKeySequence::Cut,
    QKeySequence::Copy,
    QKeySequence::Paste,
    QKeySequence::SelectAll,
};

using History = PropertyBox::History;

/// Whether key takes back or does again an edit: the platform's keys and the Edit menu's.
History historyKey(const QKeyEvent& key) {
    const QKeyCombination combination = key.keyCombination();
    if (key.matches(QKeySequence::Undo) || combination == (Qt::CTRL | Qt::Key_Z))
        return History::Undo;
    if (key.matches(QKeySequence::Redo) || combination == (Qt::CTRL | Qt::Key_Y) ||
        combination == (Qt::CTRL | Qt::SHIFT | Qt::Key_Z))
        return History::Redo;
    return History::None;
}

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
    connect(this, &QLineEdit::textEdited, this, [this] { m_editing = true; });
}

bool PropertyBox::event(QEvent* event) {
    if (event->type() == QEvent::ShortcutOverride) {
        auto* key = static_cast<QKeyEvent*>(event);
        const bool command =
            key->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier);
        const bool editing = std::any_of(std::begin(kEditingKeys), std::end(kEditingKeys),
                                         [key](auto standard) { return key->matches(standard); }) ||
                             ownHistory(historyKey(*key));
        if (command && !editing) {
            // Not overridden: a shortcut with this key fires; without one, the key press
            // still reaches the box.
            event->ignore();
            return true;
        }
    }
    return QLineEdit::event(event);
}

void PropertyBox::keyPressEvent(QKeyEvent* event) {
    const History history = historyKey(*event);
    if (history != History::None && !ownHistory(history)) {
        // The Edit menu's key, which reached the box without the menu: no edit of its own
        // to take back.
        event->ignore();
        return;
    }
    switch (history) {
    case History::Undo:
        undo();
        event->accept();
        return;
    case History::Redo:
        redo();
        event->accept();
        return;
    case History::None:
        break;
    }
    QLineEdit::keyPressEvent(event);
}

bool PropertyBox::ownHistory(History history) const {
    switch (history) {
    case History::Undo:
        return m_editing && isUndoAvailable();
    case History::Redo:
        return m_editing && isRedoAvailable();
    case History::None:
        break;
    }
    return false;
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
