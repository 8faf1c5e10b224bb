#include "platform/FileStamp.h"

#include "platform/ContentHash.h"

namespace velko {

StampedBytes readStamped(const FileSystem& files, const QString& path) {
    const FileStat before = files.statFile(path);
    StampedBytes read;
    read.bytes = files.readBytes(path);
    read.stamp.taken = true;
    read.stamp.size = static_cast<qint64>(read.bytes.size());
    read.stamp.modifiedNs = before.modifiedNs;
    read.stamp.contentHash = contentHashOf(read.bytes);
    return read;
}

FileStamp readStampedInPieces(const FileSystem& files, const QString& path,
                              const std::function<void(std::string_view)>& consume) {
    FileStat opened;
    ContentHash hash;
    // Each piece is hashed right after it is looked at, while it is still in the cache.
    const size_t size = files.readInPieces(
        path,
        [&](std::string_view piece) {
            consume(piece);
            hash.add(piece);
        },
        opened);
    FileStamp stamp;
    stamp.taken = true;
    stamp.size = static_cast<qint64>(size);
    stamp.modifiedNs = opened.modifiedNs;
    stamp.contentHash = hash.value();
    return stamp;
}

bool sameBytes(const FileStamp& asRead, std::string_view bytes) {
    return asRead.contentHash && asRead.size == static_cast<qint64>(bytes.size()) &&
           *asRead.contentHash == contentHashOf(bytes);
}

DiskState compareWithDisk(const FileSystem& files, const QString& path, const FileStamp& asRead) {
    const FileStat now = files.statFile(path);
    if (!now.exists)
        return DiskState::Vanished;
    if (!asRead.taken)
        return DiskState::Changed;
    if (now.size == asRead.size && now.modifiedNs == asRead.modifiedNs)
        return DiskState::AsRead;
    if (now.size != asRead.size || !asRead.contentHash)
        return DiskState::Changed;
    try {
        const FileStamp onDisk = readStampedInPieces(files, path, [](std::string_view) {});
        return onDisk.size == asRead.size && onDisk.contentHash == asRead.contentHash
                   ? DiskState::AsRead
                   : DiskState::Changed;
    } catch (const FileError&) {
        return DiskState::Changed;
    }
}

FileStamp stampWritten(const FileStat& now) {
    FileStamp stamp;
    stamp.taken = now.exists;
    stamp.size = now.size;
    stamp.modifiedNs = now.modifiedNs;
    return stamp;
}

} // namespace velko
