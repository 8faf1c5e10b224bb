#pragma once
// The localized string table looked up for every tooltip of the tree in one pass. The
// editor reads the table for each identifier and takes the first line that contains it
// (ignoring case) and an underscore; here every line is matched against all identifiers
// at once, and the program's own lookup then runs over the few lines that contain each.

#include <optional>
#include <string>
#include <vector>

namespace velko {

struct TooltipFound {
    /// The text the table gives; empty when no line names the identifier.
    std::string text;
    /// When the line that names it cannot be cut: its 1-based line number in the table
    /// and the reason ("names it but has no comma").
    int failedLine = 0;
    std::string failure;
};

class StringTableIndex {
public:
    explicit StringTableIndex(const std::vector<std::string>& tableLines) : m_lines(tableLines) {}

    /// What the editor's lookup gives for each identifier (none empty), in order.
    std::vector<TooltipFound> lookUp(const std::vector<std::string>& identifiers) const;

private:
    const std::vector<std::string>& m_lines;
};

} // namespace velko
