#pragma once
// The rules of the craft names editor frmNames, without its widgets. The names come from
// the continuation lines of possibleCraftNames first, then from the key's own line; OK
// writes them back as continuation lines of four names each, into the editor's copy of the
// names data, which the window gives the object. Cancel gives back every part of the names
// data as it was when the dialog opened.
//
// OK without a change leaves the names data exactly as it was. After a change, a line
// from which no name could be read (an odd quote, no quotes at all) is kept as it stood,
// after the lines the editor writes. The lines are read as the ODF reader reads them, so
// that the dialog opened again before a save lists the names OK wrote, exactly. A typed
// name the names lines cannot carry is refused at its Enter and stays in the box.

#include "document/CraftNameLines.h"
#include "document/ListEditing.h"
#include "document/ObjectParts.h"

#include <QString>
#include <string>
#include <string_view>
#include <vector>

namespace velko {

class AppState;
struct Document;

class CraftNamesEditor {
public:
    CraftNamesEditor(AppState& app, const Document& doc);

    /// The window's load: reads the names.
    void load();

    /// boxNames choice at a 0-based index.
    void selectName(int index);
    /// cmdAdd and cmdChange: the entry row, for a new name or for renaming the selected
    /// one.
    void add();
    void change();
    /// txtNew's text changed, as typed.
    void setNewText(const QString& text);
    /// cmdEnter, or Enter in txtNew even while cmdEnter is disabled: the name, trimmed of
    /// spaces as the reader trims it, added (and then selected, as a choice of the user
    /// would select it) or put in place of the selected one. A name the names lines cannot
    /// carry is refused with a message and stays in the box.
    void enter();
    /// cmdRemove: asks, then removes the selected name.
    void remove();
    /// cmdOK: the names as continuation lines of four.
    void ok();
    /// cmdCancel and the close box.
    void cancel();
    /// The names data as the window leaves it, for the object.
    const CraftNames& part() const { return m_part; }

    // What the window shows.
    QString headText() const;
    const std::vector<std::string>& names() const { return m_names; }
    int selectedName() const { return m_list.selected(); }
    bool changeEnabled() const { return m_namesEnabled; }
    bool removeEnabled() const { return m_namesEnabled; }
    bool entryVisible() const { return m_list.entryShown(); }
    bool enterEnabled() const { return !m_newText.isEmpty(); }
    const QString& newText() const { return m_newText; }
    bool changeMode() const { return m_list.pending() == ListEditing::Pending::Change; }
    /// Where the last command sent the focus: Add and Change to txtNew.
    FocusTarget takeFocus() { return m_list.takeFocus(); }

private:
    QString className() const;

    AppState& m_app;
    const Document& m_doc;
    CraftNames m_part;
    std::vector<std::string> m_names;
    /// The names as read, to tell whether OK has anything to write.
    std::vector<std::string> m_namesRead;
    /// Continuation lines that gave no name, as they stood.
    std::vector<std::string> m_unreadLines;
    /// The key's own line gave no name, so it stays on that line.
    bool m_valueKept = false;
    ListEditing m_list;
    bool m_namesEnabled = false;
    QString m_newText;
};

} // namespace velko
