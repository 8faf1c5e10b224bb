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

/// A chosen file's name as an item's line carries it: without its ".odf" in any letter
/// case (the game adds the extension and finds the file in any case). A name that is
/// ".odf" alone, or has another extension, stays as it is.
std::string withoutOdfExtension(std::string_view fileName);

/// name, " | ", file.
std::string formatListItem(std::string_view name, std::string_view file);
/// The name before the last " | " and the file after it, trimmed of spaces. A text
/// without " | " is split at its last "|"; a text without "|" is all file.
ListItem parseListItem(std::string_view text);

} // namespace velko
