/*
 * Holds the moves of a list editor's shared state: what is selected, what the open entry is for
 * and where the focus goes. The rows stay with the caller, so each index is checked against the
 * row count passed in.
 */
#include "document/ListEditing.h"

#include "platform/Platform.h"

#include <utility>

namespace velko {

bool ListEditing::select(int row, size_t count) {
    if (!valid(row, count))
        return false;
    m_selected = row;
    return true;
}

void ListEditing::startAdd() {
    m_pending = Pending::Add;
    m_entryShown = true;
    m_focus = FocusTarget::Entry;
}

bool ListEditing::startChange(size_t count) {
    if (!hasSelection(count))
        return false;
    m_pending = Pending::Change;
    m_entryShown = true;
    m_focus = FocusTarget::Entry;
    return true;
}

void ListEditing::finishEntry() {
    m_entryShown = false;
    m_focus = FocusTarget::List;
}

bool ListEditing::chooseCandidate(int index, size_t count) {
    if (!valid(index, count))
        return false;
    m_candidate = index;
    return true;
}

bool ListEditing::removeSelected(Platform& platform, size_t count, const QString& question,
                                 const QString& done, const std::function<void(size_t)>& erase) {
    // The selection is tested first, so the question is asked only when there is a row to remove.
    if (!hasSelection(count) || !platform.askYesNo(question))
        return false;
    erase(static_cast<size_t>(m_selected));
    // After the erase the old number would name the next row, or none.
    m_selected = -1;
    platform.info(done);
    return true;
}

FocusTarget ListEditing::takeFocus() {
    return std::exchange(m_focus, FocusTarget::Stay);
}

} // namespace velko
