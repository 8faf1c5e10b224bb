/*
 * Ties the bytes a reader got to what identifies them, and later decides whether the disk still
 * holds them. The three readers build a stamp in the course of one read; compareWithDisk settles
 * by metadata where it can and reads through sameOnDisk only when the size matches but the time
 * differs. A stamp from stampWritten has neither hash nor bytes, so there a differing time alone
 * means a change.
 */
#include "platform/FileStamp.h"

#include "platform/ContentHash.h"

namespace velko {

FileStamp readStampedKeepingBytes(const FileSystem& files, const QString& path) {
    const FileStat before = files.statFile(path);
    auto bytes = std::make_shared<const std::string>(files.readBytes(path));
    FileStamp stamp;
    stamp.taken = true;
    stamp.size = static_cast<qint64>(bytes->size());
    stamp.modifiedNs = before.modifiedNs;
    stamp.keptBytes = std::move(bytes);
    return stamp;
}

FileStamp readStampedHashing(const FileSystem& files, const QString& path, std::string& bytes) {
    const FileStat before = files.statFile(path);
    bytes = files.readBytes(path);
    FileStamp stamp;
    stamp.taken = true;
    stamp.size = static_cast<qint64>(bytes.size());
    stamp.modifiedNs = before.modifiedNs;
    stamp.contentHash = contentHashOf(bytes);
    return stamp;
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
    // The count of bytes actually hashed, not the size at opening, so size and hash describe the
    // same bytes even if the file shrank meanwhile.
    stamp.size = static_cast<qint64>(size);
    stamp.modifiedNs = opened.modifiedNs;
    stamp.contentHash = hash.value();
    return stamp;
}

bool sameBytes(const FileStamp& asRead, std::string_view bytes) {
    if (asRead.keptBytes)
        return *asRead.keptBytes == bytes;
    // Comparing sizes first spares hashing bytes that cannot match; a stamp with neither hash nor
    // kept bytes gives false.
    return asRead.contentHash && asRead.size == static_cast<qint64>(bytes.size()) &&
           *asRead.contentHash == contentHashOf(bytes);
}

namespace {

/// Whether the file holds the bytes the stamp was taken of, read in pieces: each piece is
/// hashed or compared with the kept bytes at its place, so that the file is never held
/// whole. Throws FileError as readInPieces does.
bool sameOnDisk(const FileSystem& files, const QString& path, const FileStamp& asRead) {
    ContentHash hash;
    size_t at = 0;
    bool same = true;
    FileStat opened;
    const size_t size = files.readInPieces(
        path,
        [&](std::string_view piece) {
            // compare stops at the end of the kept bytes, so a piece running past it differs: with
            // 4 kept and pieces of 3, the second sets 1 byte against 3, and same stays false from
            // then on.
            if (asRead.keptBytes)
                same = same && at <= asRead.keptBytes->size() &&
                       asRead.keptBytes->compare(at, piece.size(), piece) == 0;
            else
                hash.add(piece);
            at += piece.size();
        },
        opened);
    // A file cut short can match the kept bytes in each piece, so only the size rules it out.
    if (static_cast<qint64>(size) != asRead.size)
        return false;
    return asRead.keptBytes ? same : asRead.contentHash == hash.value();
}

} // namespace

DiskState compareWithDisk(const FileSystem& files, const QString& path, const FileStamp& asRead) {
    const FileStat now = files.statFile(path);
    if (!now.exists)
        return DiskState::Vanished;
    if (!asRead.taken)
        return DiskState::Changed;
    if (now.size == asRead.size && now.modifiedNs == asRead.modifiedNs)
        return DiskState::AsRead;
    if (now.size != asRead.size || (!asRead.contentHash && !asRead.keptBytes))
        return DiskState::Changed;
    try {
        return sameOnDisk(files, path, asRead) ? DiskState::AsRead : DiskState::Changed;
    } catch (const FileError&) {
        return DiskState::Changed;
    }
}

FileStamp stampWritten(const FileStat& now) {
    FileStamp stamp;
    // A file already gone leaves the stamp untaken, so one that appears later counts as changed.
    stamp.taken = now.exists;
    stamp.size = now.size;
    stamp.modifiedNs = now.modifiedNs;
    return stamp;
}

} // namespace velko
