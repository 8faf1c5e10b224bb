#pragma once
// Game files are single-byte Windows-1252 text. The core keeps their contents as bytes
// (std::string); these two functions are the only place where bytes become Qt text.

#include <QString>
#include <string>
#include <string_view>

namespace velko {

/// Line break inside message texts and labels: one carriage return.
inline constexpr char CR = '\r';

QString fromCp1252(std::string_view bytes);
/// Characters that Windows-1252 cannot hold become '?'.
std::string toCp1252(QStringView text);
/// Whether Windows-1252 holds the character (a Unicode code point).
bool fitsCp1252(char32_t c);

} // namespace velko
