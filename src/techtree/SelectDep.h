#pragma once
// The rules of frmSelectDep, the small dialog in which one prerequisite's ODF name is
// typed.

#include "platform/Text.h"
#include "platform/TypedText.h"

#include <QString>
#include <string>
#include <utility>

namespace velko {

class SelectDep {
public:
    /// The text of txtODF changed, as typed.
    void setText(QString text) { m_text = std::move(text); }
    /// cmdOK is enabled while the text is not empty; Enter in the box takes the name only
    /// then, as OK does, so that an empty box is never looked for as ".odf".
    bool okEnabled() const { return !m_text.isEmpty(); }
    /// OK or Enter: the name as typed, with ".odf" appended unless it already ends with
    /// ".odf" in exactly that case.
    std::string chosenName() const { return toCp1252(typedName()); }
    /// Why the name cannot be a prerequisite, or an empty text when it can: a tree line
    /// separates its names by spaces, so a name holding one would be read back as two,
    /// and it holds no character the tree's Windows-1252 text cannot.
    QString refusal() const {
        const QString name = typedName();
        const auto refused = refusedCharacter(name, TextPlace::TreeName);
        return refused ? refused->message(QStringLiteral("The prerequisite \"%1\"").arg(name))
                       : QString();
    }

private:
    QString typedName() const {
        return m_text.endsWith(QStringLiteral(".odf")) ? m_text : m_text + QStringLiteral(".odf");
    }

    QString m_text;
};

} // namespace velko
