/*
 * Turns a list item into its line and back, and shortens a chosen file name for it.
 */
#include "document/ListItem.h"

#include "document/OdfText.h"

namespace velko {

namespace {
constexpr std::string_view kSeparator = " | ";
constexpr std::string_view kExtension = ".odf";
} // namespace

std::string withoutOdfExtension(std::string_view fileName) {
    // Strictly longer, so that ".odf" alone is not emptied; "Phaser.ODF" gives "Phaser".
    if (fileName.size() > kExtension.size() &&
        toLowerAscii(fileName.substr(fileName.size() - kExtension.size())) == kExtension)
        fileName.remove_suffix(kExtension.size());
    return std::string(fileName);
}

std::string formatListItem(std::string_view name, std::string_view file) {
    std::string item;
    item.reserve(name.size() + kSeparator.size() + file.size());
    item.append(name).append(kSeparator).append(file);
    return item;
}

ListItem parseListItem(std::string_view text) {
    // Searching from the end leaves earlier separators in the name: "A | B | c" gives name "A | B"
    // and file "c". Only the file is trimmed.
    size_t at = text.rfind(kSeparator);
    size_t width = kSeparator.size();
    if (at == std::string_view::npos) {
        at = text.rfind('|');
        width = 1;
    }
    if (at == std::string_view::npos)
        return {std::string(), trimSpaces(text)};
    return {std::string(text.substr(0, at)), trimSpaces(text.substr(at + width))};
}

} // namespace velko
