#pragma once
// The object's blocks of the sound-event table "events.dat", as the sounds editor read
// them. The table is read once for all events of the object; each block is kept once,
// also when several events name it, and the table's bytes are kept so that the rewrite
// can give back every line outside the object's blocks as it was read.

#include "platform/FileStamp.h"

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace velko {

/// One block of the table: its header line and the lines up to the line before the next
/// line containing "{" (or the end of the table). Every line of that range lies in
/// exactly one of Head, Own, Others and Tail.
struct EventBlock {
    /// Where the header line starts in the table's bytes.
    size_t Offset = 0;
    /// The block's bytes from there, line ends included: up to the start of the line
    /// after the block, or the table's end.
    size_t Extent = 0;
    /// The header line as read, then the body lines before the first sound line and
    /// before the closing line.
    std::vector<std::string> Head;
    /// The sound lines tagged with the object's race, in table order; edited by the
    /// sounds editor.
    std::vector<std::string> Own;
    /// The sound lines of every other tag, in table order.
    std::vector<std::string> Others;
    /// The non-sound body lines from the first sound line or the closing line on.
    std::vector<std::string> Tail;
    /// Why reading the block failed; such a block is written back as it stood and
    /// refuses edits. Empty when it was read.
    std::string ReadFailure;
};

/// One event of the object's event list Sounds and the block it names.
struct SoundEvent {
    /// The event's name: the value of its event key.
    std::string EventName;
    /// Index into SoundEventBlocks::Blocks, or -1 while the event is unread or the table
    /// has no block for it.
    int Block = -1;
};

struct SoundEventBlocks {
    /// One entry per entry of Sounds, in its order.
    std::vector<SoundEvent> Events;
    /// The blocks the events name, each once, in the order they were first found.
    std::vector<EventBlock> Blocks;
    /// Every header form looked for so far (a text through the first "{", trimmed of
    /// spaces and lower-cased) with where the first line of that form starts in
    /// the bytes, or none when the table has no such line.
    std::unordered_map<std::string, std::optional<size_t>> HeaderIndex;
    bool TableRead = false;
    /// The table's bytes as read, kept once: shared with the stamp of that read, and kept
    /// after a save replaced the stamp, since the blocks lie in them. Valid while TableRead.
    std::shared_ptr<const std::string> TableBytes;
    /// The table as it was read, or as this program last wrote it.
    FileStamp TableAsRead;
    /// TableBytes, or none. Their lines are found in them when they are needed (a block's
    /// lines, the rewrite).
    std::string_view tableBytes() const {
        return TableBytes ? std::string_view(*TableBytes) : std::string_view();
    }
    /// Reading the table failed and was reported: the events met after it stay unread
    /// without another report, until the sounds editor's next opening tries again.
    bool TableFailed = false;

    void clear() { *this = SoundEventBlocks(); }
};

} // namespace velko
