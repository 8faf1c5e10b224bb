#pragma once
// The rules of the misc editor frmMisc, without its widgets: every key of the object
// that no other editor shows, its value changed in place and new keys added. Changes go
// into MiscProps at once; Cancel puts MiscProps and HasMiscProps back as they were when
// the list was filled (an added key's OdfProps entry stays). A typed key or value that
// its line cannot carry is refused at Change or Enter with a message, and stays in its
// box; a value left as it was read is kept as read.

#include "document/Snapshot.h"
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
    MiscEditor(AppState& app, Document& doc);

    /// The activation: the keys listed, then MiscProps kept for Cancel.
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
    /// cmdEnter: the new key appended to MiscProps and OdfProps.
    void enter();
    /// cmdCancel.
    void cancel();

    // What the window shows.
    static QString headText();
    const std::vector<std::string>& keys() const { return m_keys; }
    /// For each lstKeys item: where its line comes from while an included file sets it and
    /// its value is unchanged ("from odf/base/station.odf, line 12"), else empty.
    std::vector<QString> keyOrigins() const;
    int selectedKey() const { return m_selected; }
    const QString& valueText() const { return m_value; }
    bool valueEnabled() const { return m_valueEnabled; }
    bool changeEnabled() const { return m_changeEnabled; }
    bool newKeyVisible() const { return m_newKeyVisible; }
    const QString& newKey() const { return m_newKey; }
    const QString& newValue() const { return m_newValue; }
    bool enterEnabled() const { return !m_newKey.isEmpty() && !m_newValue.isEmpty(); }
    /// Whether the last action gave lstKeys the focus (Change and Enter do).
    bool takeListFocus();

private:
    /// Says why, when text cannot be written at place; what is the box's subject.
    bool refuses(const QString& text, TextPlace place, const QString& what) const;

    AppState& m_app;
    Document& m_doc;
    std::optional<Snapshot> m_snapshot;
    std::vector<std::string> m_keys;
    int m_selected = -1;
    QString m_value;
    bool m_valueEnabled = false;
    bool m_changeEnabled = true;
    bool m_newKeyVisible = false;
    QString m_newKey;
    QString m_newValue;
    bool m_listFocus = false;
};

} // namespace velko
