#pragma once
// The object's own file as its lines, each with its own line end, and the edits a save
// that keeps the include chain makes to it: lines replaced, removed and added. Lines
// nobody edits are written back byte for byte.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace velko {

class OwnFileEdits {
public:
    explicit OwnFileEdits(std::string_view bytes);

    size_t size() const { return m_lines.size(); }
    const std::string& text(size_t i) const { return m_lines.at(i).text; }

    void replace(size_t i, std::string text) { m_lines.at(i).replacement = std::move(text); }
    void remove(size_t i) { m_lines.at(i).removed = true; }
    /// Lines added before line i (at the end for size()), after those added there before.
    void insert(size_t i, const std::vector<std::string>& lines);

    /// Where a line of the named section of the sectioned layout goes: after the section's
    /// last line that is not blank, or after the file's last line when the file has no
    /// such section.
    size_t sectionEnd(std::string_view section) const;

    /// The file's lines after the edits.
    std::vector<std::string> lines() const;
    /// The file's bytes after the edits: every line kept keeps its own line end; added
    /// lines end as the file's first line does; a line that had no line end gets one when
    /// a line follows it.
    std::string bytes() const;

private:
    struct Line {
        std::string text;
        std::string end;
        std::optional<std::string> replacement;
        bool removed = false;
    };
    std::vector<Line> m_lines;
    std::vector<std::vector<std::string>> m_before;
    std::string m_newline = "\r\n";
};

} // namespace velko
