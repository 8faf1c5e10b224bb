#pragma once
// The rules of frmEnterHPs, the small window in which the user types one weapon's
// hardpoint list: names separated by spaces, without quotation marks. OK waits for a
// text; the Enter key in the box takes the text as it is, also when it is empty, which
// empties the weapon's list.

#include <string>
#include <utility>

namespace velko {

class HardpointEntry {
public:
    /// Starts from the weapon's list as it stands.
    explicit HardpointEntry(std::string text) : m_text(std::move(text)) {}

    /// lblHead and lblExample.
    static constexpr const char* kHead = "Enter the hardpoints for this weapon. Enter a space "
                                         "between each, and do not include quotation marks.";
    static constexpr const char* kExample = "EXAMPLE: hp01 hp05 hp20";

    /// txtHP changed.
    void setText(std::string text) { m_text = std::move(text); }
    const std::string& text() const { return m_text; }
    /// cmdOK: while txtHP is not empty.
    bool okEnabled() const { return !m_text.empty(); }

private:
    std::string m_text;
};

} // namespace velko
