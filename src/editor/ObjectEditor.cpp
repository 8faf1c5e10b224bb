#include "editor/ObjectEditor.h"

#include "document/ObjectWriter.h"
#include "platform/Text.h"
#include "shell/AppState.h"

#include <exception>
#include <string>

namespace velko {

ObjectEditor::ObjectEditor(AppState& app, Document& doc)
    : m_app(app), m_doc(doc), m_loader(app, doc, m_form) {}

void ObjectEditor::Load() {
    m_loader.Load();
}

std::optional<int> ObjectEditor::SelFocusLength(int textLength) {
    if (textLength == 0)
        return std::nullopt;
    return textLength + 1;
}

void ObjectEditor::AddToODF(int field) {
    FieldState& box = m_form.fields.at(static_cast<size_t>(field));
    if (!box.tag.empty())
        return;
    try {
        const MainProperty& property = kMainProperties[static_cast<size_t>(field)];
        OdfEntry entry;
        entry.Key = std::string(property.createKey);
        entry.Value = box.text;
        entry.IsMain = true;
        entry.QuoteEach = false;
        entry.ValueType = std::string(property.valueType);
        m_doc.OdfProps.push_back(std::move(entry));
        // NewEntryIndex: the new upper bound of the table, counted from 1.
        const int newEntryIndex = toOneBased(m_doc.OdfProps.size() - 1);
        box.tag = std::to_string(newEntryIndex);
    } catch (const std::exception& e) {
        m_app.ReportHandledError(QStringLiteral("AddToODF "), fromCp1252(m_doc.ObjectName),
                                 QString::fromLocal8Bit(e.what()));
    }
}

bool ObjectEditor::Activate() {
    if (m_loader.CloseOnActivate)
        return false;
    m_propertiesEnabled = true;
    m_saveEnabled = !m_loader.LoadBroken;
    return true;
}

bool ObjectEditor::saveObject() {
    if (m_loader.LoadBroken)
        return false;
    if (beforeSave)
        beforeSave();
    if (!SaveODF(m_app, m_doc, m_form))
        return false;
    m_loader.SkipCloseConfirm = true;
    return true;
}

bool ObjectEditor::askToSave(const char* question) {
    if (m_app.DisableConfirm || m_loader.LoadBroken)
        return true;
    if (!m_app.platform().askYesNo(QString::fromLatin1(question)))
        return true;
    return saveObject();
}

ObjectEditor::Next ObjectEditor::Save() {
    if (!m_saveEnabled || !saveObject())
        return Next::Stay;
    // The saved object is read back from the written files in a fresh window.
    m_doc.OpenGivenFile = true;
    return Next::ReplaceWindow;
}

// After a Yes to one of the questions below the window closes anyway, so the save does
// not reload the object; the command goes on as it would in the reloaded window. When
// that save fails (it has been reported), the command stops and the window stays.

ObjectEditor::Next ObjectEditor::NewObjectWizard() {
    if (!askToSave("Save before opening the new object wizard?"))
        return Next::Stay;
    m_loader.SkipCloseConfirm = true;
    return Next::CloseThenWizard;
}

ObjectEditor::Next ObjectEditor::Open() {
    if (!askToSave("Save before opening a different file?"))
        return Next::Stay;
    m_loader.SkipCloseConfirm = true;
    m_doc.OpenGivenFile = false;
    return Next::ReplaceWindow;
}

ObjectEditor::Next ObjectEditor::Exit() {
    if (!askToSave("Save before exiting?"))
        return Next::Stay;
    m_loader.SkipCloseConfirm = true;
    return Next::CloseFrame;
}

bool ObjectEditor::CloseHandling() {
    if (m_loader.SkipCloseConfirm)
        return true;
    return askToSave("Save before closing?");
}

} // namespace velko
