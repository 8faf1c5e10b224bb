#pragma once
// The game's localized string table, dynamic_localized_strings.h, pairs each tooltip
// identifier with its text on a line such as
//     "IDS_TT_FDESTROY", "Federation Destroyer",
// The lookup takes the first line that names the identifier and cuts the text out of it.

#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace velko {

/// A line of the string table names the identifier but the text cannot be cut out of it.
class TooltipLookupError : public std::runtime_error {
public:
    /// reason completes "Line N of the table ..." ("has no comma").
    TooltipLookupError(int lineNumber, const std::string& reason);
    int lineNumber() const { return m_lineNumber; }
    const std::string& reason() const { return m_reason; }

private:
    int m_lineNumber;
    std::string m_reason;
};

/// The text the table lines give for a (non-empty) identifier; empty when no line names
/// it or its text is empty. A line is taken when it contains the identifier in any case
/// and an underscore, and its key field (before the first comma, cut from its end at its
/// first quote after the first character, quotes removed) equals the identifier exactly.
/// The text runs from after the last quote that lies at least three characters before
/// the line's end, trimmed, without its last two characters (the closing quote and the
/// comma). Throws TooltipLookupError when the taken line has no comma or too short a text.
/// table: the table's bytes, whose lines end as the file layer splits them.
std::string findTooltipText(std::string_view table, const std::string& identifier);
/// The same over the table's lines.
std::string findTooltipText(const std::vector<std::string>& tableLines,
                            const std::string& identifier);

} // namespace velko
