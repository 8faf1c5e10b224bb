#pragma once
// The rules of the hardpoints editor frmHardpoints, without its widgets. Besides its
// weapon hardpoints, an object names the hardpoints enemy fire aims at for each damageable
// system and the points used for docking, building and repairing, each as a line whose
// value lists hardpoint names separated by spaces. The editor shows thirteen known keys
// as fields; OK stores the fields that are not empty, in the fields' order, and keeps
// every other hardpoint line after them. Nothing reaches a file before the object is saved.
// A typed field its line cannot carry stops OK with a message; a field left as it was read
// is kept as read.

#include "document/ObjectParts.h"

#include <QString>
#include <array>
#include <optional>
#include <string>
#include <vector>

namespace velko {

class AppState;
struct Document;

/// One field of the window: its control, its label's control and text, and the key it
/// fills and writes.
struct HardpointField {
    const char* control;
    const char* labelControl;
    const char* label;
    const char* key;
};

inline constexpr size_t kHardpointFieldCount = 13;
/// In the window's order, which is also the order OK stores them in.
extern const std::array<HardpointField, kHardpointFieldCount> kHardpointFields;

class HardpointsEditor {
public:
    /// Works on a copy of the hardpoints of doc.
    HardpointsEditor(AppState& app, const Document& doc);

    /// lblHead: "Loading..." until the fields are filled, then the note.
    const std::string& headText() const { return m_head; }
    /// The note shown once the fields are filled.
    static std::string noteText();

    /// The window's activation: fills the fields from Hardpoints, matching the keys
    /// ignoring letter case; a later line for the same field wins.
    void PopForm();

    const QString& text(size_t field) const { return m_texts.at(field); }
    /// Where a field's line comes from while an included file sets it and the field shows
    /// its value ("from odf/base/cruise1.odf, line 12"), else empty.
    QString origin(size_t field) const;
    /// A field's text as typed.
    void setText(size_t field, QString text);

    /// cmdOK: Hardpoints becomes the fields that are not empty, in the fields' order with
    /// their keys as the table writes them, followed by the lines of other hardpoint keys
    /// in their order; HasHardpoints says whether any line is left. An object without
    /// hardpoint lines and with every field empty stays as it was. False, with a message
    /// and nothing changed, when a typed field holds what its line cannot carry: the
    /// window stays, the focus in that field (refusedField).
    bool ok();
    /// The field the last OK refused.
    std::optional<size_t> refusedField() const { return m_refused; }
    /// cmdCancel and the close box: Hardpoints as it was when the window opened.
    void cancel();
    /// The hardpoints as the window leaves them, for the object.
    const HardpointKeys& part() const { return m_part; }

private:
    AppState& m_app;
    const Document& m_doc;
    HardpointKeys m_part;
    std::string m_head = "Loading...";
    std::array<QString, kHardpointFieldCount> m_texts;
    /// The fields as filled, and where their lines come from.
    std::array<QString, kHardpointFieldCount> m_loaded;
    std::array<QString, kHardpointFieldCount> m_origins;
    std::optional<size_t> m_refused;
};

} // namespace velko
