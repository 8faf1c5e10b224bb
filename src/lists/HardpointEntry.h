#pragma once
// The rules of frmEnterHPs, the small window in which the user types one weapon's
// hardpoint list: names separated by spaces, without quotation marks. OK waits for a
// text; the Enter key in the box takes the text as it is, also when it is empty, which
// empties the weapon's list. A typed list its line cannot carry is refused; the list as
// the window got it is taken as it stands.

#include "platform/Text.h"
#include "platform/TypedText.h"

#include <QString>
#include <optional>
#include <string>
#include <utility>

namespace velko {

class HardpointEntry {
public:
    /// Starts from the weapon's list as it stands.
    explicit HardpointEntry(std::string text)
        : m_given(std::move(text)), m_text(fromCp1252(m_given)) {}

    /// lblHead and lblExample.
    static constexpr const char* kHead = "Enter the hardpoints for this weapon. Enter a space "
                                         "between each, and do not include quotation marks.";
    static constexpr const char* kExample = "EXAMPLE: hp01 hp05 hp20";

    /// txtHP changed, as typed.
    void setText(QString text) { m_text = std::move(text); }
    const QString& text() const { return m_text; }
    /// cmdOK: while txtHP is not empty.
    bool okEnabled() const { return !m_text.isEmpty(); }
    /// Why OK or Enter cannot take the typed list; nothing when it can.
    std::optional<TextRefusal> refusal() const {
        if (m_text == fromCp1252(m_given))
            return std::nullopt;
        return refusedCharacter(m_text, TextPlace::QuotedValue);
    }
    /// The list OK or Enter takes, as its line holds it.
    std::string result() const { return toCp1252(m_text); }

private:
    std::string m_given;
    QString m_text;
};

} // namespace velko
