#pragma once
// Byte-string helpers for the game's text files. Lines are Windows-1252 bytes; keys are
// compared in ASCII lower case, and trimming removes spaces only, never tabs.

#include <string>
#include <string_view>

namespace velko {

/// The text without leading and trailing spaces (tabs stay).
std::string trimSpaces(std::string_view text);
/// The same, as a view into text.
std::string_view trimmedSpaces(std::string_view text);
/// A-Z become a-z; every other byte stays.
std::string toLowerAscii(std::string_view text);
/// Whether text is lower, ignoring ASCII letter case; lower is in lower case.
bool equalsIgnoringCase(std::string_view text, std::string_view lower);
/// Whether text contains part, ignoring ASCII letter case. An empty part is contained.
bool containsIgnoringCase(std::string_view text, std::string_view part);
/// Every occurrence of what, scanned from the left without overlaps, replaced by with.
std::string replaceAll(std::string_view text, std::string_view what, std::string_view with);
/// Every occurrence of what removed, scanned from the left without overlaps.
std::string removeAll(std::string_view text, std::string_view what);

/// The whole number a key ends in (weapon12 and weaponHardpoints12 both give 12), or -1
/// when the key does not end in a digit.
int trailingNumber(std::string_view key);

} // namespace velko
