#pragma once
// The grammar of the sound-event table "events.dat". A block starts at a line naming an
// event and ending its name with "{"; inside it each sound line carries a race tag in
// angle brackets and the name of a .wav file. Everything else in the table is opaque text
// that is carried along unchanged.

#include "document/EventBlock.h"

#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace velko {

/// A body line of a block that the grammar cannot read; what() says which and why.
class EventTableError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// The form in which a line names a block: its text through the first "{", trimmed of
/// spaces and lower-cased; empty for a line without "{".
std::string headerKeyOfLine(std::string_view line);
/// The header form that names eventName's block: the name trimmed of spaces,
/// lower-cased, followed by "{".
std::string headerKeyOfEvent(std::string_view eventName);
/// Each of the header forms keys with where the first line of the table's bytes that has
/// that form starts, or none. One pass over the bytes, from one "{" to the next, that ends
/// when every form is found.
std::unordered_map<std::string, std::optional<size_t>>
indexHeaders(std::string_view bytes, const std::vector<std::string>& keys);

/// Each header form of the lines (a table split into lines) with the index of its first
/// line.
std::unordered_map<std::string, size_t> indexHeaders(const std::vector<std::string>& lines);
/// The number of lines of the block whose header is lines[header]: the header and the
/// lines before the next line containing "{" (or the end of the table).
size_t blockLineCount(const std::vector<std::string>& lines, size_t header);

/// Whether line heads the block of eventName: its text through the first "{", trimmed of
/// spaces and lower-cased, is the trimmed, lower-cased name followed directly by "{".
bool isBlockHeader(std::string_view line, std::string_view eventName);

/// The form in which a body line is examined: every tab one space, then trimmed of spaces.
std::string normaliseBodyLine(std::string_view raw);

/// What a sound line says.
struct SoundLine {
    /// The text between the first "<" and the first ">".
    std::string tag;
    /// The text after that ">", double quotes removed, trimmed of spaces.
    std::string name;
};

/// The sound line in a normalised body line, or nothing when the line is no sound line
/// (it does not begin with "sound" and one space, in any letter case). Throws
/// EventTableError for a sound line without ">" or with its first ">" before its first
/// "<".
std::optional<SoundLine> parseSoundLine(std::string_view normalised);

/// The sound line written for the race and the .wav file: a tab, Sound <race> and the
/// file name in double quotes.
std::string soundLineFor(std::string_view raceKey, std::string_view fileName);

/// The name a remove looks for in one of the object's sound lines: the text after its
/// last ">", double quotes removed, trimmed of spaces.
std::string removalNameOf(std::string_view raw);

/// Reads the block whose header line starts at offset in the table's bytes. The block ends
/// before the next line containing "{" or at the end of the table. A sound line the
/// grammar cannot read ends the classification there: the block keeps what came before
/// and notes ReadFailure, but its extent still runs to its end, so that it is written
/// back whole.
EventBlock readEventBlock(std::string_view bytes, size_t offset, std::string_view raceKey);

/// The table rebuilt from its bytes, every line ended by CR LF: every line outside the
/// blocks as read, each block in its place with its lines as Head, Own, Others, Tail; a
/// block whose reading failed exactly as it stood. The blocks must lie in the table and
/// must not overlap.
std::string composeTable(std::string_view bytes, const std::vector<EventBlock>& blocks);

} // namespace velko
