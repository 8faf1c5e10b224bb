/*
 * Splits a file's bytes into lines and records edits beside them, so that an index keeps meaning
 * the same line whatever has been replaced, removed or inserted. Both output methods merge the
 * record in one walk: at an index the inserted lines come first, then the line itself unless it
 * was removed. Neither changes the record, so more edits may follow.
 */
#include "document/OwnFileEdits.h"

#include "document/OdfText.h"

namespace velko {

OwnFileEdits::OwnFileEdits(std::string_view bytes) {
    size_t start = 0;
    for (size_t i = 0; i < bytes.size(); ++i) {
        const char c = bytes[i];
        if (c != '\r' && c != '\n')
            continue;
        // CR LF is one end of two bytes, a lone CR or LF one of a single byte: in "a\r\nb" the
        // next line starts at 3.
        const size_t endLength = c == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n' ? 2 : 1;
        m_lines.push_back({std::string(bytes.substr(start, i - start)),
                           std::string(bytes.substr(i, endLength)), std::nullopt, false});
        i += endLength - 1;
        start = i + 1;
    }
    if (start < bytes.size())
        m_lines.push_back({std::string(bytes.substr(start)), std::string(), std::nullopt, false});
    // Added lines end like the file's lines do.
    if (!m_lines.empty() && !m_lines.front().end.empty())
        m_newline = m_lines.front().end;
    // One list more than there are lines, so that insert(size()) has a place; a larger index
    // throws.
    m_before.resize(m_lines.size() + 1);
}

void OwnFileEdits::insert(size_t i, const std::vector<std::string>& lines) {
    auto& at = m_before.at(i);
    at.insert(at.end(), lines.begin(), lines.end());
}

size_t OwnFileEdits::sectionEnd(std::string_view section) const {
    const std::string end = toLowerAscii("// End " + std::string(section));
    for (size_t i = 0; i < m_lines.size(); ++i) {
        if (toLowerAscii(trimSpaces(m_lines[i].text)) != end)
            continue;
        // With text at index 4, blanks at 5 and 6 and the end marker at 7, this gives 5. Inserted
        // lines are not looked at.
        while (i > 0 && trimSpaces(m_lines[i - 1].text).empty())
            --i;
        return i;
    }
    return m_lines.size();
}

std::vector<std::string> OwnFileEdits::lines() const {
    std::vector<std::string> out;
    for (size_t i = 0; i <= m_lines.size(); ++i) {
        out.insert(out.end(), m_before[i].begin(), m_before[i].end());
        if (i < m_lines.size() && !m_lines[i].removed)
            out.push_back(m_lines[i].replacement.value_or(m_lines[i].text));
    }
    return out;
}

std::string OwnFileEdits::bytes() const {
    std::vector<std::pair<const std::string*, const std::string*>> out;
    for (size_t i = 0; i <= m_lines.size(); ++i) {
        for (const std::string& added : m_before[i])
            out.emplace_back(&added, &m_newline);
        if (i < m_lines.size() && !m_lines[i].removed) {
            const Line& line = m_lines[i];
            out.emplace_back(line.replacement ? &*line.replacement : &line.text, &line.end);
        }
    }
    std::string bytes;
    for (size_t i = 0; i < out.size(); ++i) {
        bytes += *out[i].first;
        // A file of just "b" with "c" inserted after it becomes "b\r\nc\r\n".
        bytes += out[i].second->empty() && i + 1 < out.size() ? m_newline : *out[i].second;
    }
    return bytes;
}

} // namespace velko
