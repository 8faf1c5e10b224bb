#pragma once
// What a file was when it was read: its size, its modification time and a hash of its
// bytes. A save compares the file on disk with it, so that a file another program changed
// since it was read is not overwritten unasked.

#include "platform/FileSystem.h"

#include <cstddef>
#include <string>
#include <string_view>

namespace velko {

struct FileStamp {
    /// Whether the file was read at all; a stamp never taken matches nothing.
    bool taken = false;
    qint64 size = 0;
    qint64 modifiedNs = 0;
    size_t hash = 0;
    /// False for a file this program wrote, whose bytes were not hashed: then only its size
    /// and time tell.
    bool hashKnown = true;

    bool operator==(const FileStamp&) const = default;
};

/// A hash of the bytes, for comparing two versions of one file within a run.
size_t bytesHash(std::string_view bytes);

/// The stamp of bytes read from a file whose metadata was before (taken before the read:
/// a change during the read then shows as a changed time, and the bytes decide).
FileStamp stampOf(const FileStat& before, std::string_view bytes);

/// The bytes of a file and its stamp, from one read. Throws FileError as readBytes does.
struct StampedBytes {
    std::string bytes;
    FileStamp stamp;
};
StampedBytes readStamped(const FileSystem& files, const QString& path);

/// The file on disk measured against what was read.
enum class DiskState {
    /// The bytes are the ones read (perhaps touched, but with the same bytes).
    AsRead,
    /// Another program changed the bytes since.
    Changed,
    /// The file is gone.
    Vanished,
};
/// Size and time equal to the stamp's count as unchanged without a read; otherwise the
/// bytes are read and their hash decides. A file that cannot be read counts as changed.
DiskState compareWithDisk(const FileSystem& files, const QString& path, const FileStamp& asRead);

/// The stamp of a file this program just wrote: its size and time now.
FileStamp stampWritten(const FileStat& now);

} // namespace velko
