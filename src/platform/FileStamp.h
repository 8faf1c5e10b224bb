#pragma once
// What a file was when it was read: its size, its modification time and a hash of its
// bytes taken in the read itself, or the bytes where the reader keeps them anyway. A save
// compares the file on disk with it, so that a file another program changed since it was
// read is not overwritten unasked.

#include "platform/FileSystem.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace velko {

struct FileStamp {
    /// Whether the file was read at all; a stamp never taken has nothing to compare.
    bool taken = false;
    qint64 size = 0;
    qint64 modifiedNs = 0;
    /// What tells the bytes as read: their hash (ContentHash), or the bytes themselves
    /// where the reader keeps them anyway (shared, never copied). Neither for a file this
    /// program wrote itself, of which only the size and the time tell.
    std::optional<std::uint64_t> contentHash;
    std::shared_ptr<const std::string> keptBytes;
};

/// The bytes of a file read once, for a reader that keeps them: the stamp shares them (no
/// hash to take). The metadata is taken before the bytes, so that a change during the read
/// shows as a changed time and the bytes decide. Throws FileError as readBytes does.
FileStamp readStampedKeepingBytes(const FileSystem& files, const QString& path);

/// The bytes of a file read once, for a reader that does not keep them: the stamp holds
/// their hash, with the metadata taken before the bytes. Throws FileError as readBytes does.
FileStamp readStampedHashing(const FileSystem& files, const QString& path, std::string& bytes);

/// A file read through readInPieces: each piece goes to consume as it arrives and into the
/// stamp's hash, with the time taken as the file was opened; one pass both reads the file
/// and gives its stamp, and no piece is kept.
FileStamp readStampedInPieces(const FileSystem& files, const QString& path,
                              const std::function<void(std::string_view)>& consume);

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
/// file is read in pieces and compared with the hash or the kept bytes. A file that cannot
/// be read counts as changed.
DiskState compareWithDisk(const FileSystem& files, const QString& path, const FileStamp& asRead);

/// Whether bytes are the ones the stamp was taken of.
bool sameBytes(const FileStamp& asRead, std::string_view bytes);

/// The stamp of a file this program just wrote: its size and time now.
FileStamp stampWritten(const FileStat& now);

} // namespace velko
