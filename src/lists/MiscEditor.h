#pragma once
// The rules of the misc editor frmMisc, without its widgets: every key of the object
// that no other editor shows, its value changed in place and new keys added. Changes go
// into MiscProps at once; Cancel puts MiscProps and HasMiscProps back as they were when
// the list was filled (an added key's OdfProps entry stays).

#include "document/Snapshot.h"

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
    /// txtValue's text changed.
    void setValueText(const std::string& text);
    /// cmdChange, or Enter in txtValue: the selected key gets txtValue's text.
    void change();
    /// cmdAddNew: the new-key row, empty.
    void addNew();
    /// txtNewKey's and txtNewValue's texts changed.
    void setNewKey(const std::string& text);
    void setNewValue(const std::string& text);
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
    const std::string& valueText() const { return m_value; }
    bool valueEnabled() const { return m_valueEnabled; }
    bool changeEnabled() const { return m_changeEnabled; }
    bool newKeyVisible() const { return m_newKeyVisible; }
    const std::string& newKey() const { return m_newKey; }
    const std::string& newValue() const { return m_newValue; }
    bool enterEnabled() const { return !m_newKey.empty() && !m_newValue.empty(); }
    /// Whether the last action gave lstKeys the focus (Change and Enter do).
    bool takeListFocus();

private:
    AppState& m_app;
    Document& m_doc;
    std::optional<Snapshot> m_snapshot;
    std::vector<std::string> m_keys;
    int m_selected = -1;
    std::string m_value;
    bool m_valueEnabled = false;
    bool m_changeEnabled = true;
    bool m_newKeyVisible = false;
    std::string m_newKey;
    std::string m_newValue;
    bool m_listFocus = false;
};

} // namespace velko
