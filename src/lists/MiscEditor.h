#pragma once
// The rules of the misc editor frmMisc, without its widgets: every key of the object
// that no other editor shows, its value changed in place and new keys added. Changes go
// into the editor's copy of the misc keys at once, which the window gives the object on
// OK; Cancel gives back the keys as they were. A typed key or value that
// its line cannot carry is refused at Change or Enter with a message, and stays in its
// box; a value left as it was read is kept as read.

#include "document/ListEditing.h"
#include "document/ObjectParts.h"
#include "platform/TypedText.h"

#include <QString>
#include <optional>
#include <string>
#include <vector>

namespace velko {

class AppState;
struct Document;

class MiscEditor {
public:
    MiscEditor(AppState& app, const Document& doc);

    /// The activation: a copy of the object's misc keys taken, and the keys listed.
    void PopForm();

    /// lstKeys click at a 0-based row.
    void selectKey(int row);
    /// txtValue's text changed, as typed.
    void setValueText(const QString& text);
    /// cmdChange, or Enter in txtValue: the selected key gets txtValue's text.
    void change();
    /// cmdAddNew: the new-key row, empty.
    void addNew();
    /// txtNewKey's and txtNewValue's texts changed, as typed.
    void setNewKey(const QString& text);
    void setNewValue(const QString& text);
    /// cmdEnter: the new key appended to MiscProps.
    void enter();
    /// cmdCancel: the keys as they were when the window opened.
    void cancel();
    /// The misc keys as the window leaves them, for the object.
    const MiscKeys& part() const { return m_part; }

    // What the window shows.
    static QString headText();
    const std::vector<std::string>& keys() const { return m_keys; }
    /// For each lstKeys item: where its line comes from while an included file sets it and
    /// its value is unchanged ("from odf/base/station.odf, line 12"), else empty.
    std::vector<QString> keyOrigins() const;
    int selectedKey() const { return m_list.selected(); }
    const QString& valueText() const { return m_value; }
    bool valueEnabled() const { return m_valueEnabled; }
    bool changeEnabled() const { return m_changeEnabled; }
    bool newKeyVisible() const { return m_list.entryShown(); }
    const QString& newKey() const { return m_newKey; }
    const QString& newValue() const { return m_newValue; }
    bool enterEnabled() const { return !m_newKey.isEmpty() && !m_newValue.isEmpty(); }
    /// Where the last command sent the focus: Add New to the new key, Change and Enter
    /// to lstKeys.
    FocusTarget takeFocus() { return m_list.takeFocus(); }

private:
    /// Says why, when text cannot be written at place; what is the box's subject.
    bool refuses(const QString& text, TextPlace place, const QString& what) const;

    AppState& m_app;
    const Document& m_doc;
    MiscKeys m_part;
    std::vector<std::string> m_keys;
    ListEditing m_list;
    QString m_value;
    bool m_valueEnabled = false;
    bool m_changeEnabled = true;
    QString m_newKey;
    QString m_newValue;
};

} // namespace velko
