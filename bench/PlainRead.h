#pragma once
// The floor every benchmark compares with: what the system alone does for the same work.
// A file's bytes are one open, one fstat for the size, one read into a buffer of that
// size, one close; a folder's listing is one opendir and readdir to its end; a write is
// the same open, write, fsync and close, and a rename is one rename, as the save makes
// them. Never our own line splitting, nor Qt's listing.

#include <QFile>
#include <QString>

#include <dirent.h>
#include <fcntl.h>
#include <stdio.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace velko::bench {

/// The file's bytes; empty when it cannot be read.
inline std::string plainRead(const QString& path) {
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return {};
    struct stat st {};
    std::string bytes;
    if (::fstat(fd, &st) == 0) {
        bytes.resize(static_cast<size_t>(st.st_size));
        const ssize_t got = ::read(fd, bytes.data(), bytes.size());
        bytes.resize(got < 0 ? 0 : static_cast<size_t>(got));
    }
    ::close(fd);
    return bytes;
}

/// The names of the folder's entries besides "." and ".."; none when it cannot be listed.
inline std::vector<std::string> plainList(const QString& folder) {
    std::vector<std::string> names;
    DIR* dir = ::opendir(QFile::encodeName(folder).constData());
    if (!dir)
        return names;
    while (const dirent* entry = ::readdir(dir)) {
        const char* name = entry->d_name;
        if (name[0] == '.' && (name[1] == '\0' || (name[1] == '.' && name[2] == '\0')))
            continue;
        names.emplace_back(name);
    }
    ::closedir(dir);
    return names;
}

/// One change that a save made on disk, as the file layer was asked for it.
struct DiskWrite {
    enum class Kind { NewFile, Append, MoveOver, MoveNew, SyncFolder, Remove, MakeFolder, Link };
    Kind kind = Kind::NewFile;
    QString path;
    /// Where a move or a link takes the file.
    QString to;
    std::string bytes;
};

/// The change made again by the system alone: a new file created, written, synced and
/// closed; bytes appended and synced; a rename; a folder synced; a file removed; a folder
/// made; a hard link.
inline void plainWrite(const DiskWrite& change) {
    const QByteArray path = QFile::encodeName(change.path);
    const auto writeSynced = [&](int fd) {
        if (fd < 0)
            return;
        const ssize_t written = ::write(fd, change.bytes.data(), change.bytes.size());
        static_cast<void>(written);
        ::fsync(fd);
        ::close(fd);
    };
    switch (change.kind) {
    case DiskWrite::Kind::NewFile:
        writeSynced(::open(path.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666));
        return;
    case DiskWrite::Kind::Append:
        writeSynced(::open(path.constData(), O_RDWR | O_APPEND | O_CREAT | O_CLOEXEC, 0666));
        return;
    case DiskWrite::Kind::MoveOver:
    case DiskWrite::Kind::MoveNew:
        ::rename(path.constData(), QFile::encodeName(change.to).constData());
        return;
    case DiskWrite::Kind::SyncFolder:
        if (const int fd = ::open(path.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC); fd >= 0) {
            ::fsync(fd);
            ::close(fd);
        }
        return;
    case DiskWrite::Kind::Remove:
        ::unlink(path.constData());
        return;
    case DiskWrite::Kind::MakeFolder:
        ::mkdir(path.constData(), 0777);
        return;
    case DiskWrite::Kind::Link:
        ::link(path.constData(), QFile::encodeName(change.to).constData());
        return;
    }
}

} // namespace velko::bench
