#pragma once
// Names on disk as text. A Unix file name is bytes, most often UTF-8 but not always (a
// game tree unpacked from an archive made on Windows keeps its Windows-1252 names). The
// file layer decodes every name it reads with decodeFileName and encodes every path it
// hands to the system with encodeFileName, so that a name that is not valid UTF-8 is kept
// byte for byte and still names its file. shownPath is how such a path reaches the user.

#include <QByteArray>
#include <QString>
#include <string_view>

namespace velko {

/// The bytes of a name or path as text: valid UTF-8 is decoded as such; each byte that is
/// not part of valid UTF-8 (a lone Windows-1252 letter, a cut sequence, an encoded
/// surrogate, an overlong form) becomes the lone surrogate U+DC00 + byte.
QString decodeFileName(std::string_view bytes);
/// The bytes that decodeFileName read as path: UTF-8, with each lone surrogate U+DC80 to
/// U+DCFF giving back its byte.
QByteArray encodeFileName(const QString& path);

/// A path as text for the user, on one line: native separators; each byte of a name that
/// is not valid UTF-8 and each control character (tab, line breaks, the other C0 controls,
/// DEL) written as "\xE9", two upper-case hex digits.
QString shownPath(const QString& path);
/// As shownPath, for a text that may hold paths already written with "/" (the check's
/// report) or a sentence: the separators are left as they are.
QString shownText(const QString& text);

} // namespace velko
