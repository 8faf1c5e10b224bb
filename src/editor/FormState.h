#pragma once
// What the editor window shows, as model values: the thirty boxes with their texts and
// entries, the race adaptation, the picture and the caption. The editor's load fills it,
// the window shows it and copies the user's texts back, the save reads it.

#include "document/Classifier.h"
#include "document/MainProperties.h"
#include "platform/TypedText.h"

#include <QImage>
#include <QString>
#include <array>
#include <optional>
#include <string>
#include <string_view>

namespace velko {

struct Document;

struct FieldState : MainField {
    bool enabled = true;
    /// For a box whose value an included file sets: "from odf/base/cruise1.odf, line 12",
    /// and the text the box showed after the load. The box counts as inherited while it
    /// shows that text; once the user changes it, it is the object's own.
    QString inheritedFrom;
    std::string inheritedText;

    /// While the user's text holds what the box's line cannot carry: why, and the text as
    /// typed (text then holds it as Windows-1252 would); the save refuses it.
    std::optional<TextRefusal> refusal;
    QString refusedText;

    /// inheritedFrom while the box shows inheritedText (as text), else empty.
    QString inheritedNote(const QString& shown) const;
    /// The text the box shows, as the form knows it.
    QString shown() const;
};

struct FormState {
    std::array<FieldState, kMainPropertyCount> fields;
    /// Caption of lblOfficers.
    std::string officersLabel = "(Officers)";
    /// Race icon resource number (101..106); 0 while the window keeps its icon.
    int iconId = 0;
    /// The ship picture: shown when imageVisible and not null.
    bool imageVisible = true;
    QImage image;
    std::string caption = "Object Definitions";

    FieldState& field(std::string_view control);
    const FieldState& field(std::string_view control) const;

    /// The user's text for the box at position field of kMainProperties, as typed: kept
    /// in Windows-1252, with the refusal when its line cannot carry it.
    void type(int field, const QString& typed);
    /// The first box holding a typed text that its line cannot carry.
    std::optional<int> refusedField() const;
};

/// Adapts the form to a race value: label, disabled cost fields and icon. Any other race
/// value changes nothing. Fields are only ever disabled here, never enabled again.
void RaceSpecific(FormState& form, std::string_view race);

/// Copies each box's text into the Value of its entry. A tooltip box whose text is still
/// the looked-up text gives back its identifier.
void copyFieldsToEntries(Document& doc, const FormState& form);

} // namespace velko
