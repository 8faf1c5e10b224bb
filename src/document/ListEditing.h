#pragma once
// The state every list editor shares (weapons, build menu, craft names, misc keys): the
// selected row, the entry that Add or Change opened and what its Enter will do, the
// candidate chosen in a picker, the remove sequence with its question and its message, and
// where the focus goes after a command. Each editor keeps its rows and its own rules; this
// piece keeps the state they share, so that each says it the same way.

#include <QString>
#include <cstddef>
#include <functional>

namespace velko {

class Platform;

/// Where the focus goes once a command is done.
enum class FocusTarget {
    /// Where it is.
    Stay,
    /// The list of rows.
    List,
    /// The entry that Add or Change opened: a box or a picker.
    Entry,
};

class ListEditing {
public:
    /// What the entry's Enter does.
    enum class Pending { None, Add, Change };

    /// The 0-based selected row, -1 for none.
    int selected() const { return m_selected; }
    /// Whether a row of count rows is selected.
    bool hasSelection(size_t count) const { return valid(m_selected, count); }
    /// Selects row when it is one of count rows; gives whether it did.
    bool select(int row, size_t count);
    void clearSelection() { m_selected = -1; }

    /// Add: the entry opens for a new row, the focus goes to it.
    void startAdd();
    /// Change: the entry opens to replace the selected row, the focus goes to it; without
    /// a selected row of count rows nothing happens (false).
    bool startChange(size_t count);
    Pending pending() const { return m_pending; }
    bool entryShown() const { return m_entryShown; }
    /// The entry closes; its mode stays for a later Enter only where an editor says so.
    void closeEntry() { m_entryShown = false; }
    /// The entry closes with its mode, the focus back on the list.
    void finishEntry();

    /// The 0-based chosen candidate of a picker, -1 for none.
    int candidate() const { return m_candidate; }
    bool candidateChosen() const { return m_candidate >= 0; }
    /// Chooses index when it is one of count candidates; gives whether it did.
    bool chooseCandidate(int index, size_t count);

    /// Remove: with a row of count rows selected, asks question (Yes / No); on Yes erases
    /// the row (erase gets its 0-based position), clears the selection and says done.
    /// Gives whether the row was removed.
    bool removeSelected(Platform& platform, size_t count, const QString& question,
                        const QString& done, const std::function<void(size_t)>& erase);

    /// Says where the focus goes after the command that runs now.
    void focus(FocusTarget target) { m_focus = target; }
    /// Where the last command sent the focus; asking again gives Stay.
    FocusTarget takeFocus();

private:
    static bool valid(int index, size_t count) {
        return index >= 0 && static_cast<size_t>(index) < count;
    }

    int m_selected = -1;
    int m_candidate = -1;
    Pending m_pending = Pending::None;
    bool m_entryShown = false;
    FocusTarget m_focus = FocusTarget::Stay;
};

} // namespace velko
