#pragma once
// What the editor window shows, as model values: the thirty boxes with their texts and
// tags, the race adaptation, the picture and the caption. The loader fills it, the
// window shows it and copies the user's texts back, the writer reads it.

#include "document/MainProperties.h"

#include <QImage>
#include <array>
#include <string>

namespace velko {

struct FieldState {
    std::string text;
    /// Index of the field's entry in OdfProps as decimal text (1-based); empty when the
    /// object has no entry for the field yet.
    std::string tag;
    bool enabled = true;
    /// For the tooltip boxes: the text found in the localized string table and the
    /// identifier it was found for. While text still equals lookedUpText, the writer
    /// writes the identifier.
    bool lookedUp = false;
    std::string lookedUpText;
    std::string identifier;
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
};

} // namespace velko
