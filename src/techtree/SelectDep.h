#pragma once
// The rules of frmSelectDep, the small dialog in which one prerequisite's ODF name is
// typed.

#include "platform/Text.h"

#include <QString>
#include <string>

namespace velko {

class SelectDep {
public:
    /// The text of txtODF changed.
    void setText(std::string text) { m_text = std::move(text); }
    /// cmdOK is enabled while the text is not empty (Enter works even when it is).
    bool okEnabled() const { return !m_text.empty(); }
    /// OK or Enter: the name as typed, with ".odf" appended unless it already ends with
    /// ".odf" in exactly that case.
    std::string chosenName() const { return m_text.ends_with(".odf") ? m_text : m_text + ".odf"; }
    /// Why the name cannot be a prerequisite, or an empty text when it can. A tree line
    /// separates its names by spaces, so a name holding one would be read back as two.
    QString refusal() const {
        if (m_text.find_first_of(" \t") == std::string::npos)
            return {};
        return QStringLiteral("The name \"%1\" cannot be a prerequisite: a tech tree separates "
                              "the names of prerequisites by spaces, so it would be read back as "
                              "two names. Rename the ODF without spaces.")
            .arg(fromCp1252(chosenName()));
    }

private:
    std::string m_text;
};

} // namespace velko
