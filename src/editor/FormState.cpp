/*
 * Keeps the boxes' texts in two encodings: the Windows-1252 bytes the document stores and the
 * QString the window shows. type() takes in what the user typed and notes a refusal,
 * refusedField() lets a save find that box, and copyFieldsToEntries() puts the texts into the
 * entries, which the boxes hold as indexes. A box's position in fields is its position in
 * kMainProperties, so the two must keep the same order.
 */
#include "editor/FormState.h"

#include "document/Document.h"
#include "document/RaceAdaptation.h"
#include "platform/Text.h"

#include <stdexcept>
#include <string>

namespace velko {

QString FieldState::inheritedNote(const QString& shown) const {
    if (inheritedFrom.isEmpty() || shown != fromCp1252(inheritedText))
        return {};
    return inheritedFrom;
}

QString FieldState::shown() const {
    return refusal ? refusedText : fromCp1252(text);
}

FieldState& FormState::field(std::string_view control) {
    const int i = mainPropertyByControl(control);
    if (i < 0)
        throw std::out_of_range("No main property box named " + std::string(control));
    return fields[static_cast<size_t>(i)];
}

const FieldState& FormState::field(std::string_view control) const {
    // The cast is only there to share the lookup, which changes nothing; the caller still gets a
    // const reference.
    return const_cast<FormState*>(this)->field(control);
}

void FormState::type(int field, const QString& typed) {
    // at() throws for a position out of range, before the unchecked index into kMainProperties
    // below.
    FieldState& box = fields.at(static_cast<size_t>(field));
    // A String value is written between double quotes; the others as they stand.
    const TextPlace place = kMainProperties[static_cast<size_t>(field)].valueType == "String"
                                ? TextPlace::QuotedValue
                                : TextPlace::Value;
    box.text = toCp1252(typed);
    box.refusal = refusedCharacter(typed, place);
    // Emptied once the typed text fits again, so that no old refused text lingers behind the
    // accepted one.
    box.refusedText = box.refusal ? typed : QString();
}

std::optional<int> FormState::refusedField() const {
    for (size_t i = 0; i < fields.size(); ++i)
        if (fields[i].refusal)
            return static_cast<int>(i);
    return std::nullopt;
}

void RaceSpecific(FormState& form, std::string_view race) {
    const RaceAdaptation* r = findRaceAdaptation(race);
    if (!r)
        return;
    form.officersLabel = std::string(r->officers);
    for (std::string_view control : r->disabledCosts)
        form.field(control).enabled = false;
    form.iconId = r->iconId;
}

void copyFieldsToEntries(Document& doc, const FormState& form) {
    for (const FieldState& field : form.fields) {
        if (!field.entry)
            continue;
        // A tooltip box still showing the text found in the string table stands for
        // the identifier it was found for; the game needs the identifier back.
        const bool unchangedLookup = field.lookedUp && field.text == field.lookedUpText;
        doc.keyLines.OdfProps.at(*field.entry).Value =
            unchangedLookup ? field.identifier : field.text;
    }
}

} // namespace velko
