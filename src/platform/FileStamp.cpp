#include "platform/FileStamp.h"

#include <functional>

namespace velko {

size_t bytesHash(std::string_view bytes) {
    return std::hash<std::string_view>{}(bytes);
}

FileStamp stampOf(const FileStat& before, std::string_view bytes) {
    FileStamp stamp;
    stamp.taken = true;
    stamp.size = static_cast<qint64>(bytes.size());
    stamp.modifiedNs = before.modifiedNs;
    stamp.hash = bytesHash(bytes);
    return stamp;
}

StampedBytes readStamped(const FileSystem& files, const QString& path) {
    const FileStat before = files.statFile(path);
    StampedBytes read;
    read.bytes = files.readBytes(path);
    read.stamp = stampOf(before, read.bytes);
    return read;
}

DiskState compareWithDisk(const FileSystem& files, const QString& path, const FileStamp& asRead) {
    const FileStat now = files.statFile(path);
    if (!now.exists)
        return DiskState::Vanished;
    if (!asRead.taken)
        return DiskState::Changed;
    if (now.size == asRead.size && now.modifiedNs == asRead.modifiedNs)
        return DiskState::AsRead;
    if (now.size != asRead.size || !asRead.hashKnown)
        return DiskState::Changed;
    try {
        return bytesHash(files.readBytes(path)) == asRead.hash ? DiskState::AsRead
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
    stamp.hashKnown = false;
    return stamp;
}

} // namespace velko
