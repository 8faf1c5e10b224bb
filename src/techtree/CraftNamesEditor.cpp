/*
 * Gathers the possible names of an object into one flat list, edits that list and turns it back
 * into names lines. load() fills m_names and sets m_namesRead as the baseline; enter() and
 * remove() change m_names and the Has flags of m_part, while the lines themselves are rebuilt in
 * ok(), once it has found a difference from the baseline. So part() holds finished data only after
 * ok() or cancel().
 */
#include "techtree/CraftNamesEditor.h"

#include "document/Document.h"
#include "document/OdfText.h"
#include "document/ParsedOdf.h"
#include "game/AppState.h"
#include "game/ReportFailures.h"
#include "platform/Text.h"
#include "platform/TypedText.h"

#include <algorithm>

namespace velko {

CraftNamesEditor::CraftNamesEditor(AppState& app, const Document& doc)
    : m_app(app), m_doc(doc), m_part(doc.craftNames) {}

QString CraftNamesEditor::className() const {
    return displayName(m_doc);
}

QString CraftNamesEditor::headText() const {
    return QStringLiteral("The ") + className() + QStringLiteral("'s Possible Names");
}

void CraftNamesEditor::load() {
    reportFailures(m_app, QStringLiteral("Names / Load "), className(), [&] {
        for (const std::string& line : m_part.CraftNameLines) {
            // OK starts its lines with a tab, which the reader takes off a names line.
            const std::string trimmed = continuationLineText(line);
            const std::vector<std::string> names = namesOfLine(trimmed);
            // Line boundaries are lost here and made anew by ok(). A line with text but no name is
            // set aside untrimmed, to be written back as it stood; a blank one is not kept.
            m_names.insert(m_names.end(), names.begin(), names.end());
            if (names.empty() && !trimmed.empty() && m_part.HasCraftNameLines)
                m_unreadLines.push_back(line);
        }
        if (m_part.HasCraftNamesValue) {
            const std::vector<std::string> names = namesOfLine(m_part.CraftNamesValue);
            m_names.insert(m_names.end(), names.begin(), names.end());
            // A value that gave no name stays on the key's line as it stood.
            m_valueKept = names.empty();
            // ok() writes the names taken from the key's line as continuation lines, so the value
            // is marked absent to keep them from standing in both places.
            m_part.HasCraftNamesValue = m_valueKept;
        }
    });
    // Taken outside the guarded block, so that after a failed load the baseline still equals
    // whatever was gathered.
    m_namesRead = m_names;
}

void CraftNamesEditor::selectName(int index) {
    if (m_list.select(index, m_names.size()))
        m_namesEnabled = true;
}

void CraftNamesEditor::add() {
    m_list.startAdd();
}

void CraftNamesEditor::change() {
    m_list.startChange(m_names.size());
}

void CraftNamesEditor::setNewText(const QString& text) {
    m_newText = text;
}

void CraftNamesEditor::enter() {
    // Renaming needs a selected name; without one the entry stays open.
    const bool renaming = changeMode();
    if (renaming && !m_list.hasSelection(m_names.size()))
        return;
    if (const auto refusal = refusedCharacter(m_newText, TextPlace::CraftName)) {
        m_app.platform().critical(refusal->message(QStringLiteral("A craft name")));
        return;
    }
    std::string name = trimSpaces(toCp1252(m_newText));
    if (renaming) {
        m_names[static_cast<size_t>(m_list.selected())] = std::move(name);
        m_app.platform().info(QStringLiteral("Name change successful."));
    } else {
        m_names.push_back(std::move(name));
        // The list shows the name just added, chosen, so that the user sees it went in.
        m_list.select(static_cast<int>(m_names.size()) - 1, m_names.size());
        m_namesEnabled = true;
        m_app.platform().info(QStringLiteral("Name added."));
    }
    m_newText.clear();
    m_list.closeEntry();
    m_part.HasCraftNameLines = true;
    m_part.HasCraftNamesKey = true;
}

void CraftNamesEditor::remove() {
    if (!m_list.removeSelected(m_app.platform(), m_names.size(),
                               QStringLiteral("Are you sure you wish to remove this name?"),
                               QStringLiteral("The name was removed."), [this](size_t gone) {
                                   m_names.erase(m_names.begin() +
                                                 static_cast<std::ptrdiff_t>(gone));
                               }))
        return;
    m_namesEnabled = false;
    // With no name left the lines flag goes, but the key stays while its own line holds a kept
    // value.
    if (m_names.empty()) {
        m_part.HasCraftNameLines = false;
        if (!m_part.HasCraftNamesValue)
            m_part.HasCraftNamesKey = false;
    }
}

void CraftNamesEditor::ok() {
    // Compared by content and order: a name added and removed again counts as no change, and the
    // flags altered along the way are undone too.
    if (m_names == m_namesRead) {
        // Nothing changed: every name stays where it stood, on the key's line too.
        m_part = m_doc.craftNames;
        return;
    }
    std::vector<std::string> lines;
    // With four to a line, six names give the ranges 0 to 4 and 4 to min(8, 6) = 6, so the last
    // line may be short.
    for (size_t i = 0; i < m_names.size(); i += kNamesPerLine) {
        const auto first = m_names.begin() + static_cast<std::ptrdiff_t>(i);
        const auto last = m_names.begin() +
                          static_cast<std::ptrdiff_t>(std::min(i + kNamesPerLine, m_names.size()));
        lines.push_back(craftNamesLineOf(std::vector<std::string>(first, last)));
    }
    lines.insert(lines.end(), m_unreadLines.begin(), m_unreadLines.end());
    m_part.CraftNameLines = std::move(lines);
    if (!m_names.empty()) {
        m_part.HasCraftNameLines = true;
        m_part.HasCraftNamesKey = true;
    }
    // remove() may have cleared both flags with the last name, yet the kept lines still need them.
    if (!m_unreadLines.empty()) {
        m_part.HasCraftNameLines = true;
        m_part.HasCraftNamesKey = true;
    }
}

void CraftNamesEditor::cancel() {
    m_part = m_doc.craftNames;
}

} // namespace velko
