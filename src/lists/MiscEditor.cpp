/*
 * Edits a working copy of an object's misc settings, which the document does not see until the
 * window takes part(). PopForm makes the copy and lists its keys; selectKey puts one value in the
 * box, and change writes the box back to the entry. addNew and enter append a setting instead. The
 * rows of m_keys and m_part.MiscProps run in parallel, so one row number has to name the same
 * setting in both, and m_list holds the selection and whether the new-key row is shown.
 */
#include "lists/MiscEditor.h"

#include "document/Document.h"
#include "document/OdfText.h"
#include "game/AppState.h"
#include "platform/Text.h"

namespace velko {

MiscEditor::MiscEditor(AppState& app, const Document& doc) : m_app(app), m_doc(doc) {}

QString MiscEditor::headText() {
    return QStringLiteral(
        "This screen contains all the settings an item possesses that don't fit into any of "
        "the other categories. Generally, these are base definitions for the ship or "
        "station's class. It also includes toggles that specific things use, such as whether "
        "or not an item can transport. You can also use this screen to add such a setting if "
        "it isn't defined for this item. Because these are generally obscure settings, the "
        "raw code values are displayed.");
}

void MiscEditor::PopForm() {
    m_part = m_doc.misc;
    m_keys.clear();
    if (m_part.HasMiscProps)
        for (const OdfEntry& entry : m_part.MiscProps)
            m_keys.push_back(entry.Key);
}

std::vector<QString> MiscEditor::keyOrigins() const {
    std::vector<QString> origins;
    for (size_t i = 0; i < m_keys.size() && i < m_part.MiscProps.size(); ++i) {
        // RawValue still has the quotes of its line, so they are stripped before comparing: a raw
        // "ship" with quotes equals the Value ship, and the note is shown. Once change() stores
        // another text, the two differ and the note is left empty.
        const OdfEntry& entry = m_part.MiscProps[i];
        // Changed in this editor: the value is the object's own now.
        const bool asRead = entry.Value == removeAll(entry.RawValue, "\"");
        origins.push_back(asRead ? inheritedNote(m_doc.Chain, entry, m_app.GameRoot) : QString());
    }
    return origins;
}

void MiscEditor::selectKey(int row) {
    if (row >= static_cast<int>(m_part.MiscProps.size()) || !m_list.select(row, m_keys.size()))
        return;
    m_value = fromCp1252(m_part.MiscProps[static_cast<size_t>(row)].Value);
    m_list.closeEntry();
    m_valueEnabled = true;
    m_changeEnabled = true;
}

void MiscEditor::setValueText(const QString& text) {
    m_value = text;
    m_changeEnabled = !text.isEmpty();
}

bool MiscEditor::refuses(const QString& text, TextPlace place, const QString& what) const {
    const auto refusal = refusedCharacter(text, place);
    if (refusal)
        m_app.platform().critical(refusal->message(what));
    return refusal.has_value();
}

void MiscEditor::change() {
    // Before a key is selected there is nothing to change.
    if (!m_list.hasSelection(m_part.MiscProps.size()))
        return;
    OdfEntry& entry = m_part.MiscProps[static_cast<size_t>(m_list.selected())];
    // The value as it was read stays byte for byte; a typed one must fit its line.
    if (m_value != fromCp1252(entry.Value)) {
        // A refused text returns before the entry is touched: the old Value stays stored and the
        // typed one stays in m_value to be corrected.
        if (refuses(m_value, TextPlace::QuotedValue, QStringLiteral("The value")))
            return;
        entry.Value = toCp1252(m_value);
    }
    m_app.platform().info(QStringLiteral("Value updated."));
    m_list.focus(FocusTarget::List);
}

void MiscEditor::addNew() {
    m_list.startAdd();
    m_valueEnabled = false;
    m_changeEnabled = false;
    m_newKey.clear();
    m_newValue.clear();
}

void MiscEditor::setNewKey(const QString& text) {
    m_newKey = text;
}

void MiscEditor::setNewValue(const QString& text) {
    m_newValue = text;
}

void MiscEditor::enter() {
    if (!m_list.entryShown() || !enterEnabled())
        return;
    // The name is checked first and the value only if the name passes, so one press of Enter
    // brings up at most one message.
    if (refuses(m_newKey, TextPlace::Key, QStringLiteral("The setting name")) ||
        refuses(m_newValue, TextPlace::QuotedValue, QStringLiteral("The setting's value")))
        return;
    OdfEntry entry;
    entry.Key = toCp1252(m_newKey);
    entry.Value = toCp1252(m_newValue);
    m_keys.push_back(entry.Key);
    const size_t position = m_keys.size() - 1;
    // The entry is placed by its key's row rather than pushed back, which keeps both lists in
    // step. With four keys listed before, position is 4 and MiscProps grows from four entries to
    // five.
    if (m_part.MiscProps.size() <= position)
        m_part.MiscProps.resize(position + 1);
    m_part.MiscProps[position] = entry;
    m_part.HasMiscProps = true;
    m_list.finishEntry();
    m_valueEnabled = true;
    m_changeEnabled = true;
}

void MiscEditor::cancel() {
    // The whole struct is taken back, so a HasMiscProps switched on by enter() is undone together
    // with the entries.
    m_part = m_doc.misc;
}

} // namespace velko
