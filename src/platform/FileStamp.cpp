#include "platform/FileStamp.h"

namespace velko {

StampedBytes readStamped(const FileSystem& files, const QString& path) {
    const FileStat before = files.statFile(path);
    auto bytes = std::make_shared<const std::string>(files.readBytes(path));
    StampedBytes read;
    read.stamp.taken = true;
    read.stamp.size = static_cast<qint64>(bytes->size());
    read.stamp.modifiedNs = before.modifiedNs;
    read.stamp.bytes = std::move(bytes);
    return read;
}

FileStamp readStampedInPieces(const FileSystem& files, const QString& path,
                              const std::function<void(std::string_view)>& consume) {
    FileStat opened;
    auto bytes = std::make_shared<const std::string>(files.readInPieces(path, consume, opened));
    FileStamp stamp;
    stamp.taken = true;
    stamp.size = static_cast<qint64>(bytes->size());
    stamp.modifiedNs = opened.modifiedNs;
    stamp.bytes = std::move(bytes);
    return stamp;
}

bool sameBytes(const FileStamp& asRead, std::string_view bytes) {
    return asRead.bytes && *asRead.bytes == bytes;
}

DiskState compareWithDisk(const FileSystem& files, const QString& path, const FileStamp& asRead) {
    const FileStat now = files.statFile(path);
    if (!now.exists)
        return DiskState::Vanished;
    if (!asRead.taken)
        return DiskState::Changed;
    if (now.size == asRead.size && now.modifiedNs == asRead.modifiedNs)
        return DiskState::AsRead;
    if (now.size != asRead.size || !asRead.bytes)
        return DiskState::Changed;
    try {
        return sameBytes(asRead, files.readBytes(path)) ? DiskState::AsRead : DiskState::Changed;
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
