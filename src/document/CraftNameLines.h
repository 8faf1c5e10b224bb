#pragma once
// The names of the possibleCraftNames list as its lines hold them: each name between a
// pair of double quotes. The craft names editor reads and writes them; the save that
// keeps the include chain tells the names of the object's own lines from those its
// included files hold.

#include <string>
#include <string_view>
#include <vector>

namespace velko {

/// The names of one line of the names list: each name runs up to the closing quote of
/// the next pair of double quotes, without its quotes and trimmed of spaces; text after
/// the last complete pair is not a name. second is the 1-based position of the second
/// double quote of text (0 when there is none). Empty names are left out.
std::vector<std::string> RecursePCN(std::string_view text, size_t second);
/// The names of a line: RecursePCN from the line's second double quote.
std::vector<std::string> namesOfLine(std::string_view text);

/// How many names the craft names editor writes on one continuation line.
inline constexpr size_t kNamesPerLine = 4;
/// A continuation line as the craft names editor writes it: a tab, then each name in
/// double quotes followed by a space.
std::string craftNamesLineOf(const std::vector<std::string>& names);

} // namespace velko
