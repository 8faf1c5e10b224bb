#include "document/TooltipLookup.h"

#include "document/OdfText.h"
#include "platform/FileSystem.h"
#include "platform/LineScan.h"

#include <algorithm>
#include <functional>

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

std::string findTooltipText(std::string_view table, const std::string& identifier) {
    // Only the lines holding the identifier in any case are looked at: it is searched for
    // in a lower-case copy of the table, and the line ends before a line that holds it are
    // counted for its number. An identifier holding a line end is on no line.
    if (identifier.find_first_of("\r\n") != std::string::npos)
        return {};
    const std::string lowered = toLowerAscii(table);
    const std::string wanted = toLowerAscii(identifier);
    const std::boyer_moore_horspool_searcher searcher(wanted.begin(), wanted.end());
    size_t counted = 0;
    int lineNumber = 1;
    for (size_t from = 0; from < lowered.size();) {
        const auto hit = std::search(lowered.begin() + static_cast<std::ptrdiff_t>(from),
                                     lowered.end(), searcher);
        if (hit == lowered.end())
            break;
        const size_t at = static_cast<size_t>(hit - lowered.begin());
        const size_t start = startOfLine(table, at);
        const size_t end = endOfLine(table, at);
        from = end + 1;
        const std::string_view line = table.substr(start, end - start);
        if (line.find('_') == std::string_view::npos)
            continue;
        lineNumber += static_cast<int>(countLineEnds(table, counted, start));
        counted = start;
        const size_t comma = line.find(',');
        if (comma == std::string_view::npos)
            throw TooltipLookupError(lineNumber, "names it but has no comma");
        const std::string keyField = removeAll(trimSpaces(line.substr(0, comma)), "\t");
        if (identifierOf(keyField) != identifier)
            continue;
        // The last quote at or before the third character from the end opens the text.
        if (line.size() < 4)
            throw TooltipLookupError(lineNumber, kNoText);
        const size_t quote = line.rfind('"', line.size() - 4);
        const size_t textStart = quote == std::string_view::npos ? 0 : quote + 1;
        const std::string text = trimSpaces(line.substr(textStart));
        if (text.size() < 2)
            throw TooltipLookupError(lineNumber, kNoText);
        return text.substr(0, text.size() - 2);
    }
    return {};
}

std::string findTooltipText(const std::vector<std::string>& tableLines,
                            const std::string& identifier) {
    return findTooltipText(joinLinesCrLf(tableLines), identifier);
}

} // namespace velko
