#include "document/TooltipLookup.h"

#include "document/OdfText.h"

namespace velko {

TooltipLookupError::TooltipLookupError(int lineNumber, const std::string& reason)
    : std::runtime_error("line " + std::to_string(lineNumber) + " " + reason),
      m_lineNumber(lineNumber), m_reason(reason) {}

namespace {

/// The identifier part of a table line's key field. The field is cut down to as many
/// characters from its end as the (1-based) position of its first quote after the first
/// character; with no such quote nothing is left. Then the quotes go.
std::string identifierOf(const std::string& keyField) {
    const size_t quote = keyField.find('"', 1);
    const size_t keep = quote == std::string::npos ? 0 : quote + 1;
    return removeAll(std::string_view(keyField).substr(keyField.size() - keep), "\"");
}

const char* const kNoText = "has no text after the identifier";

} // namespace

std::string findTooltipText(const std::vector<std::string>& tableLines,
                            const std::string& identifier) {
    for (size_t i = 0; i < tableLines.size(); ++i) {
        const std::string& line = tableLines[i];
        if (line.find('_') == std::string::npos || !containsIgnoringCase(line, identifier))
            continue;
        const int lineNumber = static_cast<int>(i) + 1;
        const size_t comma = line.find(',');
        if (comma == std::string::npos)
            throw TooltipLookupError(lineNumber, "names it but has no comma");
        const std::string keyField = removeAll(trimSpaces(line.substr(0, comma)), "\t");
        if (identifierOf(keyField) != identifier)
            continue;
        // The last quote at or before the third character from the end opens the text.
        if (line.size() < 4)
            throw TooltipLookupError(lineNumber, kNoText);
        const size_t quote = line.rfind('"', line.size() - 4);
        const size_t start = quote == std::string::npos ? 0 : quote + 1;
        const std::string text = trimSpaces(std::string_view(line).substr(start));
        if (text.size() < 2)
            throw TooltipLookupError(lineNumber, kNoText);
        return text.substr(0, text.size() - 2);
    }
    return {};
}

} // namespace velko
