#pragma once
// Scans over a file's bytes without splitting them into lines. CR LF, LF and a lone CR
// each end a line, as splitLines reads them; a CR followed by LF is one line end.

#include <cstddef>
#include <string_view>

namespace velko {

/// The number of line ends in bytes[from, to). A CR LF pair counts at its LF, so that two
/// ranges meeting between CR and LF count the pair once.
size_t countLineEnds(std::string_view bytes, size_t from, size_t to);

/// The first position at or after from where a line starts with the byte first, or npos.
/// from itself counts as a line start only when it is 0 or follows a line end. lineEnds
/// grows by the line ends in bytes[from, that position), or [from, end) for npos, counted
/// as countLineEnds counts them.
size_t findLineStartingWith(std::string_view bytes, size_t from, char first, size_t& lineEnds);

/// The position of the line end (CR or LF) of the line holding pos, or bytes.size().
size_t endOfLine(std::string_view bytes, size_t pos);
/// The position where the line holding pos starts.
size_t startOfLine(std::string_view bytes, size_t pos);
/// The position after the line end at pos (CR LF, LF or CR); pos must be a line end.
size_t afterLineEnd(std::string_view bytes, size_t pos);

} // namespace velko
