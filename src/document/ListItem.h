#pragma once
// The items of the weapons and build menu lists: a display name, " | " and a file name.
// The file is read after the item's last " | ", so a name that itself contains "|" still
// gives its file.

#include <string>
#include <string_view>

namespace velko {

struct ListItem {
    std::string name;
    std::string file;
};

/// name, " | ", file.
std::string formatListItem(std::string_view name, std::string_view file);
/// The name before the last " | " and the file after it, trimmed of spaces. A text
/// without " | " is split at its last "|"; a text without "|" is all file.
ListItem parseListItem(std::string_view text);

} // namespace velko
