#pragma once
// The rules of frmSelectDep, the small dialog in which one prerequisite's ODF name is
// typed.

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

private:
    std::string m_text;
};

} // namespace velko
