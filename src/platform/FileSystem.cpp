#include "platform/FileSystem.h"

#include "platform/FileNames.h"
#include "platform/GameFileNames.h"

#include <QDir>
#include <QHash>

#ifdef Q_OS_UNIX
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#else
#include <QFile>
#include <QFileInfo>

#include <chrono>
#include <filesystem>
#include <system_error>
#endif

#include <algorithm>
#include <memory>
#include <string_view>
#include <utility>
#include <vector>

namespace velko {
namespace {

/// A path in a message.
QString shown(const QString& path) {
    return shownPath(path);
}

#ifdef Q_OS_UNIX
/// The path as the system takes it; see encodeFileName.
QByteArray systemPath(const QString& path) {
    return encodeFileName(path);
}

/// The system's reason for the failure errno tells ("No space left on device").
QString systemReason(int error) {
    return QString::fromLocal8Bit(std::strerror(error));
}

bool isAscii(const char* name, size_t length) {
    return std::all_of(name, name + length,
                       [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

/// Whether the ASCII names a and b of that length differ in letter case at most.
bool asciiEqualIgnoringCase(const char* a, const char* b, size_t length) {
    auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c; };
    for (size_t i = 0; i < length; ++i)
        if (lower(a[i]) != lower(b[i]))
            return false;
    return true;
}

/// A name read from a folder, kept byte for byte; the plain ASCII names of game files
/// take the short way.
QString decodedName(const char* name) {
    return decodeFileName(std::string_view(name));
}
#else
std::filesystem::path toStdPath(const QString& path) {
    return std::filesystem::path(path.toStdU16String());
}

// Listings hold regular files and folders only: a pipe, a socket or a device named like a
// game file is never read.
QDir::Filters listingFilter(QDir::Filters kind) {
    return kind | QDir::Hidden | QDir::NoDotAndDotDot;
}
#endif

#ifdef Q_OS_UNIX
EntryKind kindOfMode(mode_t mode) {
    if (S_ISREG(mode))
        return EntryKind::File;
    if (S_ISDIR(mode))
        return EntryKind::Folder;
    if (S_ISLNK(mode))
        return EntryKind::Link;
    if (S_ISFIFO(mode))
        return EntryKind::Pipe;
    if (S_ISSOCK(mode))
        return EntryKind::Socket;
    if (S_ISCHR(mode) || S_ISBLK(mode))
        return EntryKind::Device;
    return EntryKind::Other;
}

#endif

#ifdef Q_OS_UNIX
/// The folder opened for reading its entries, closed when it goes.
class FolderHandle {
public:
    explicit FolderHandle(const QString& folder)
        : m_folder(folder), m_handle(::opendir(systemPath(folder).constData())) {
        if (m_handle)
            return;
        const int error = errno;
        if (error == ENOENT || error == ENOTDIR)
            throw FileError(QStringLiteral("Folder not found: %1").arg(shown(folder)));
        throw FileError(QStringLiteral("Folder cannot be listed: %1 (%2)")
                            .arg(shown(folder), systemReason(error)));
    }
    FolderHandle(const FolderHandle&) = delete;
    FolderHandle& operator=(const FolderHandle&) = delete;
    ~FolderHandle() { ::closedir(m_handle); }

    /// Calls visit(name, regular, plain) for every regular file and folder of it, links
    /// followed; "." and "..", links that lead nowhere and every other kind of entry are
    /// left out. The directory read itself tells each entry's type, so that only links
    /// (and entries of a file system that does not tell) are looked up one by one; plain
    /// says the read told it, so that the entry is no link.
    template <typename Visit> void forEachEntry(Visit visit) {
        forEachKind([&](const char* name, EntryKind kind, bool plain) {
            if (kind == EntryKind::File || kind == EntryKind::Folder)
                visit(name, kind == EntryKind::File, plain);
        });
    }

    /// Calls visit(name, kind, plain) for every entry but "." and "..", with what the
    /// entry leads to (links followed) and whether the directory read told that itself.
    template <typename Visit> void forEachKind(Visit visit) {
        while (const dirent* entry = next()) {
            const char* name = entry->d_name;
            EntryKind kind = entry->d_type == DT_REG   ? EntryKind::File
                             : entry->d_type == DT_DIR ? EntryKind::Folder
                                                       : EntryKind::Other;
            if (entry->d_type == DT_LNK || entry->d_type == DT_UNKNOWN) {
                struct stat status {};
                if (::fstatat(::dirfd(m_handle), name, &status, 0) != 0)
                    kind = errno == ELOOP ? EntryKind::LoopingLink : EntryKind::Missing;
                else
                    kind = kindOfMode(status.st_mode);
            } else if (kind == EntryKind::Other) {
                kind = entry->d_type == DT_FIFO                             ? EntryKind::Pipe
                       : entry->d_type == DT_SOCK                           ? EntryKind::Socket
                       : entry->d_type == DT_CHR || entry->d_type == DT_BLK ? EntryKind::Device
                                                                            : EntryKind::Other;
            }
            visit(name, kind, entry->d_type != DT_LNK && entry->d_type != DT_UNKNOWN);
        }
    }

    /// Calls visit(name) for every entry but "." and "..", whatever it is.
    template <typename Visit> void forEachName(Visit visit) {
        while (const dirent* entry = next())
            visit(entry->d_name);
    }

private:
    /// The next entry but "." and "..", or none at the end. A failure to read on is no
    /// end: it throws.
    const dirent* next() {
        for (;;) {
            errno = 0;
            const dirent* entry = ::readdir(m_handle);
            if (!entry) {
                if (errno != 0)
                    throw FileError(QStringLiteral("Folder cannot be listed: %1 (%2)")
                                        .arg(shown(m_folder), systemReason(errno)));
                return nullptr;
            }
            if (std::strcmp(entry->d_name, ".") != 0 && std::strcmp(entry->d_name, "..") != 0)
                return entry;
        }
    }

    QString m_folder;
    DIR* m_handle;
};

/// Writes every byte to the open file. Gives the system's reason for a failure ("No space
/// left on device"), or an empty text. A short write is followed by another, which meets
/// the failure and so its reason.
QString writeAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t written = ::write(fd, bytes.data(), bytes.size());
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0)
            return systemReason(written < 0 ? errno : EIO);
        bytes.remove_prefix(static_cast<size_t>(written));
    }
    return {};
}

/// writeAll, then the bytes synced to the disk and the file closed; a failure to sync or
/// to close is a failure of the write.
QString writeAndClose(int fd, std::string_view bytes) {
    QString reason = writeAll(fd, bytes);
    if (reason.isEmpty() && ::fsync(fd) != 0)
        reason = systemReason(errno);
    if (::close(fd) != 0 && reason.isEmpty())
        reason = systemReason(errno);
    return reason;
}

/// The file a path names, symbolic links followed; the path itself when it names no
/// link. A link that leads nowhere gives what it names.
QString linkedFile(const QString& path) {
    const QByteArray bytes = systemPath(path);
    struct stat st {};
    if (::lstat(bytes.constData(), &st) != 0 || !S_ISLNK(st.st_mode))
        return path;
    if (char* real = ::realpath(bytes.constData(), nullptr)) {
        const QString target = decodeFileName(real);
        std::free(real);
        return target;
    }
    char buffer[PATH_MAX];
    const ssize_t length = ::readlink(bytes.constData(), buffer, sizeof buffer);
    if (length <= 0)
        return path;
    const QString target = decodeFileName(std::string_view(buffer, size_t(length)));
    return QDir::cleanPath(
        target.startsWith(u'/') ? target : joinPath(folderOf(absolutePath(path)), target));
}

/// Gives the new file the permissions, the owner and the group of the file it replaces,
/// as far as the process may give them.
void keepPermissions(const QString& from, const QString& to) {
    struct stat st {};
    if (::stat(systemPath(to).constData(), &st) != 0)
        return;
    const QByteArray bytes = systemPath(from);
    ::chmod(bytes.constData(), st.st_mode & 0777);
    if (::chown(bytes.constData(), st.st_uid, st.st_gid) == 0)
        return;
    // A user who may not give the file away keeps it their own, in the old group where
    // they belong to it, else in their own.
    if (::chown(bytes.constData(), static_cast<uid_t>(-1), st.st_gid) != 0)
        return;
}

#else
/// Writes every byte to a file opened unbuffered, then closes it. Gives the system's reason
/// for a failure ("No space left on device"), or an empty text. A short write is followed
/// by another, which meets the failure and so its reason.
QString writeAndClose(QFile& file, const std::string& bytes) {
    QString reason;
    const char* data = bytes.data();
    qint64 left = static_cast<qint64>(bytes.size());
    while (left > 0) {
        const qint64 written = file.write(data, left);
        if (written <= 0) {
            reason = file.errorString();
            break;
        }
        data += written;
        left -= written;
    }
    file.close();
    if (reason.isEmpty() && file.error() != QFileDevice::NoError)
        reason = file.errorString();
    return reason;
}

/// The file a path names, symbolic links followed; the path itself when it names no
/// link.
QString linkedFile(const QString& path) {
    const QFileInfo info(path);
    if (!info.isSymLink())
        return path;
    const QString target = info.canonicalFilePath();
    return target.isEmpty() ? info.symLinkTarget() : QDir::toNativeSeparators(target);
}

/// Gives the new file the permissions of the file it replaces.
void keepPermissions(const QString& from, const QString& to) {
    const QFileInfo old(to);
    if (!old.exists())
        return;
    QFile::setPermissions(from, old.permissions());
}
#endif

FileSystem::FolderContents listFolderContents(const QString& folder) {
    // A game folder of a thousand files lists in one pass.
    FileSystem::FolderContents contents;
#ifdef Q_OS_UNIX
    QHash<QString, EntryKind> otherKinds;
    FolderHandle(folder).forEachKind([&](const char* name, EntryKind kind, bool plain) {
        QString decoded = decodedName(name);
        if (kind != EntryKind::File && kind != EntryKind::Folder) {
            otherKinds.insert(decoded, kind);
            return;
        }
        if (!plain)
            contents.notPlain.insert(decoded);
        (kind == EntryKind::File ? contents.files : contents.subfolders) << std::move(decoded);
    });
    QStringList others = otherKinds.keys();
    sortListing(others);
    for (const QString& name : others)
        contents.others.push_back({name, otherKinds.value(name)});
#else
    QDir dir(folder);
    if (!dir.exists())
        throw FileError(QStringLiteral("Folder not found: %1").arg(shown(folder)));
    if (!QFileInfo(folder).isReadable())
        throw FileError(QStringLiteral("Folder cannot be listed: %1").arg(shown(folder)));
    std::error_code ec;
    std::filesystem::directory_iterator it(toStdPath(folder), ec);
    for (const std::filesystem::directory_iterator end; !ec && it != end; it.increment(ec)) {
        std::error_code typeError;
        const bool file = it->is_regular_file(typeError);
        const bool subfolder = !typeError && !file && it->is_directory(typeError);
        QString name = QString::fromStdWString(it->path().filename().native());
        if (!typeError && !file && !subfolder)
            contents.others.push_back({name, EntryKind::Other});
        if (typeError || (!file && !subfolder))
            continue;
        std::error_code linkError;
        if (it->is_symlink(linkError) || linkError)
            contents.notPlain.insert(name);
        (file ? contents.files : contents.subfolders) << std::move(name);
    }
    if (ec)
        throw FileError(QStringLiteral("Folder cannot be listed: %1 (%2)")
                            .arg(shown(folder), QString::fromLocal8Bit(ec.message())));
#endif
    sortListing(contents.files);
    sortListing(contents.subfolders);
    return contents;
}

} // namespace

FileError::FileError(const QString& description) : std::runtime_error(description.toStdString()) {}

FileError::FileError(const QString& description, QString reason)
    : std::runtime_error(description.toStdString()), m_reason(std::move(reason)) {}

bool isFullDisk(const FileError& error) {
    if (error.reason().isEmpty())
        return false;
#ifdef Q_OS_UNIX
    return error.reason() == systemReason(ENOSPC) || error.reason() == systemReason(EDQUOT);
#else
    // ERROR_HANDLE_DISK_FULL and ERROR_DISK_FULL, as std::filesystem reports them.
    for (const int code : {39, 112})
        if (error.reason() == QString::fromStdString(std::system_category().message(code)))
            return true;
    return false;
#endif
}

QChar pathSeparator() {
    return QDir::separator();
}

QString joinPath(const QString& folder, const QString& name) {
    if (folder.isEmpty())
        return name;
    if (folder.endsWith(u'/') || folder.endsWith(pathSeparator()))
        return folder + name;
    return folder + pathSeparator() + name;
}

QString folderOf(const QString& path) {
    const qsizetype slash = std::max(path.lastIndexOf(u'/'), path.lastIndexOf(pathSeparator()));
    if (slash < 0)
        return QStringLiteral(".");
#ifdef Q_OS_WIN
    // The root of a drive ("C:/") keeps its separator.
    if (slash == 2 && path[1] == u':')
        return path.left(3);
#endif
    return slash == 0 ? path.left(1) : path.left(slash);
}

QString absolutePath(const QString& path) {
#ifdef Q_OS_UNIX
    QString absolute = path;
    if (!path.startsWith(u'/')) {
        char buffer[PATH_MAX];
        if (::getcwd(buffer, sizeof buffer) == nullptr)
            return path;
        absolute = joinPath(decodeFileName(buffer), path);
    }
    QString clean = QDir::cleanPath(absolute);
    if (path.endsWith(u'/') && !clean.endsWith(u'/'))
        clean += u'/';
    return clean;
#else
    return QFileInfo(path).absoluteFilePath();
#endif
}

QString fileNameOf(const QString& path) {
    return path.mid(std::max(path.lastIndexOf(u'/'), path.lastIndexOf(pathSeparator())) + 1);
}

std::vector<std::string> splitLines(std::string_view bytes) {
    std::vector<std::string> lines;
    size_t start = 0;
    for (size_t i = 0; i < bytes.size(); ++i) {
        const char c = bytes[i];
        if (c != '\r' && c != '\n')
            continue;
        lines.emplace_back(bytes.substr(start, i - start));
        if (c == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n')
            ++i;
        start = i + 1;
    }
    if (start < bytes.size())
        lines.emplace_back(bytes.substr(start));
    return lines;
}

std::string joinLinesCrLf(const std::vector<std::string>& lines) {
    size_t total = 0;
    for (const auto& line : lines)
        total += line.size() + 2;
    std::string out;
    out.reserve(total);
    for (const auto& line : lines) {
        out += line;
        out += "\r\n";
    }
    return out;
}

void sortListing(QStringList& names) {
    // Windows lists an NTFS folder by name with every character mapped to upper case on
    // its own, so "SHIPS" comes before "_old"; names that map alike go by their own UTF-16
    // units, as QString compares them. The mapped names are compared as they are made,
    // one character at a time, without a copy of each name.
    const auto upper = [](QChar c) {
        const char16_t u = c.unicode();
        if (u < 0x80)
            return u >= 'a' && u <= 'z' ? static_cast<char16_t>(u - 'a' + 'A') : u;
        return c.toUpper().unicode();
    };
    const auto units = [](const QString& text) {
        return std::u16string_view(reinterpret_cast<const char16_t*>(text.constData()),
                                   static_cast<size_t>(text.size()));
    };
    std::sort(names.begin(), names.end(), [&](const QString& a, const QString& b) {
        const qsizetype common = std::min(a.size(), b.size());
        for (qsizetype i = 0; i < common; ++i) {
            const char16_t ua = upper(a[i]);
            const char16_t ub = upper(b[i]);
            if (ua != ub)
                return ua < ub;
        }
        if (a.size() != b.size())
            return a.size() < b.size();
        return units(a) < units(b);
    });
}

bool FileSystem::fileExists(const QString& path) const {
#ifdef Q_OS_UNIX
    // One stat, links followed.
    struct stat st {};
    return ::stat(systemPath(path).constData(), &st) == 0 && S_ISREG(st.st_mode);
#else
    return QFileInfo(path).isFile();
#endif
}

bool FileSystem::isFileNotLink(const QString& path) const {
#ifdef Q_OS_UNIX
    struct stat st {};
    return ::lstat(systemPath(path).constData(), &st) == 0 && S_ISREG(st.st_mode);
#else
    const QFileInfo info(path);
    return info.isFile() && !info.isSymLink();
#endif
}

bool FileSystem::folderExists(const QString& path) const {
#ifdef Q_OS_UNIX
    struct stat st {};
    return ::stat(systemPath(path).constData(), &st) == 0 && S_ISDIR(st.st_mode);
#else
    return QFileInfo(path).isDir();
#endif
}

namespace {

/// What path is, links followed or not.
EntryKind kindAt(const QString& path, bool followLinks) {
#ifdef Q_OS_UNIX
    struct stat st {};
    const QByteArray name = systemPath(path);
    if ((followLinks ? ::stat(name.constData(), &st) : ::lstat(name.constData(), &st)) != 0)
        return followLinks && errno == ELOOP ? EntryKind::LoopingLink : EntryKind::Missing;
    return kindOfMode(st.st_mode);
#else
    const QFileInfo info(path);
    if (!followLinks && info.isSymLink())
        return EntryKind::Link;
    if (info.isFile())
        return EntryKind::File;
    if (info.isDir())
        return EntryKind::Folder;
    return info.exists() ? EntryKind::Other : EntryKind::Missing;
#endif
}

} // namespace

EntryKind FileSystem::entryKind(const QString& path) const {
    return kindAt(path, false);
}

EntryKind FileSystem::targetKind(const QString& path) const {
    return kindAt(path, true);
}

QString describedKind(EntryKind kind) {
    switch (kind) {
    case EntryKind::Missing:
        return QStringLiteral("missing");
    case EntryKind::File:
        return QStringLiteral("a file");
    case EntryKind::Folder:
        return QStringLiteral("a folder");
    case EntryKind::Link:
        return QStringLiteral("a link");
    case EntryKind::LoopingLink:
        return QStringLiteral("a link that loops");
    case EntryKind::Pipe:
        return QStringLiteral("a named pipe");
    case EntryKind::Socket:
        return QStringLiteral("a socket");
    case EntryKind::Device:
        return QStringLiteral("a device");
    case EntryKind::Other:
        break;
    }
    return QStringLiteral("neither a file nor a folder");
}

FileSystem::FolderContents FileSystem::listContents(const QString& folder) const {
    return listFolderContents(folder);
}

QStringList FileSystem::listNames(const QString& folder) const {
    QStringList names;
#ifdef Q_OS_UNIX
    FolderHandle(folder).forEachName([&](const char* name) { names << decodedName(name); });
#else
    if (!QFileInfo(folder).isDir())
        throw FileError(QStringLiteral("Folder not found: %1").arg(shown(folder)));
    std::error_code ec;
    std::filesystem::directory_iterator it(toStdPath(folder), ec);
    for (const std::filesystem::directory_iterator end; !ec && it != end; it.increment(ec))
        names << QString::fromStdWString(it->path().filename().native());
    if (ec)
        throw FileError(QStringLiteral("Folder cannot be listed: %1 (%2)")
                            .arg(shown(folder), QString::fromLocal8Bit(ec.message())));
#endif
    sortListing(names);
    return names;
}

#ifdef Q_OS_UNIX
namespace {

/// An open regular file: closed when it goes.
struct OpenFile {
    int fd = -1;
    size_t size = 0;
    /// The time of the last change of its bytes, in nanoseconds since the epoch.
    qint64 modifiedNs = 0;
    OpenFile(const OpenFile&) = delete;
    OpenFile& operator=(const OpenFile&) = delete;
    OpenFile() = default;
    ~OpenFile() {
        if (fd >= 0)
            ::close(fd);
    }
};

// One open that never waits (a pipe opened for reading would wait for a writer) and one
// fstat. Only regular files are read: a pipe would block and a device never ends.
void openRegular(const QString& path, OpenFile& file) {
    file.fd = ::open(systemPath(path).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (file.fd < 0) {
        const int error = errno;
        if (error == ENOENT || error == ENOTDIR)
            throw FileError(QStringLiteral("File not found: %1").arg(shown(path)));
        if (error == ELOOP)
            throw FileError(QStringLiteral("Not a file: %1 is %2")
                                .arg(shown(path), describedKind(EntryKind::LoopingLink)));
        throw FileError(QStringLiteral("File cannot be opened for reading: %1 (%2)")
                            .arg(shown(path), systemReason(error)));
    }
    struct stat st {};
    if (::fstat(file.fd, &st) != 0)
        throw FileError(
            QStringLiteral("File cannot be read: %1 (%2)").arg(shown(path), systemReason(errno)));
    if (!S_ISREG(st.st_mode))
        throw FileError(QStringLiteral("Not a file: %1 is %2")
                            .arg(shown(path), describedKind(kindOfMode(st.st_mode))));
    file.size = static_cast<size_t>(st.st_size);
    file.modifiedNs = static_cast<qint64>(st.st_mtim.tv_sec) * 1000000000 +
                      static_cast<qint64>(st.st_mtim.tv_nsec);
}

/// Reads up to size bytes; fewer only at the end of the file.
size_t readSome(const QString& path, int fd, char* data, size_t size) {
    size_t done = 0;
    while (done < size) {
        const ssize_t got = ::read(fd, data + done, size - done);
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0)
            throw FileError(QStringLiteral("File cannot be read: %1 (%2)")
                                .arg(shown(path), systemReason(errno)));
        if (got == 0)
            break;
        done += static_cast<size_t>(got);
    }
    return done;
}

} // namespace
#endif

std::string FileSystem::readBytes(const QString& path) const {
#ifdef Q_OS_UNIX
    // One open, one fstat, one read of the whole size into the string that is returned. A
    // file that shrank since the fstat ends early; one that grew is read as it was.
    OpenFile file;
    openRegular(path, file);
    std::string bytes(file.size, '\0');
    bytes.resize(readSome(path, file.fd, bytes.data(), bytes.size()));
    return bytes;
#else
    QFile file(path);
    const QFileInfo info(path);
    if (info.isDir())
        throw FileError(QStringLiteral("Not a file: %1").arg(shown(path)));
    // Only regular files are read: a pipe would block and a device never ends.
    if (!info.isFile())
        throw FileError(QStringLiteral("File not found: %1").arg(shown(path)));
    if (!file.open(QIODevice::ReadOnly))
        throw FileError(QStringLiteral("File cannot be opened for reading: %1 (%2)")
                            .arg(shown(path), file.errorString()));
    const QByteArray data = file.readAll();
    if (file.error() != QFileDevice::NoError)
        throw FileError(
            QStringLiteral("File cannot be read: %1 (%2)").arg(shown(path), file.errorString()));
    return std::string(data.constData(), static_cast<size_t>(data.size()));
#endif
}

std::vector<std::string> FileSystem::readLines(const QString& path) const {
    return splitLines(readBytes(path));
}

size_t FileSystem::readInPieces(const QString& path,
                                const std::function<void(std::string_view)>& consume,
                                FileStat& opened) const {
#ifdef Q_OS_UNIX
    // Pieces small enough to stay in the processor's cache while they are looked at, each
    // read into the place of the one before.
    constexpr size_t kPiece = 256 * 1024;
    OpenFile file;
    openRegular(path, file);
    opened.exists = true;
    opened.size = static_cast<qint64>(file.size);
    opened.modifiedNs = file.modifiedNs;
    const size_t pieceSize = std::max<size_t>(std::min(file.size, kPiece), 1);
    const std::unique_ptr<char[]> piece(new char[pieceSize]);
    size_t done = 0;
    while (done < file.size) {
        const size_t got =
            readSome(path, file.fd, piece.get(), std::min(file.size - done, pieceSize));
        if (got == 0)
            break;
        consume(std::string_view(piece.get(), got));
        done += got;
    }
    return done;
#else
    opened = statFile(path);
    const std::string bytes = readBytes(path);
    consume(bytes);
    return bytes.size();
#endif
}

void FileSystem::writeNewFile(const QString& path, const std::string& bytes) {
#ifdef Q_OS_UNIX
    const QByteArray name = systemPath(path);
    const int fd = ::open(name.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd < 0) {
        const QString reason = systemReason(errno);
        throw FileError(QStringLiteral("File cannot be created: %1 (%2)").arg(shown(path), reason),
                        reason);
    }
    if (const QString reason = writeAndClose(fd, bytes); !reason.isEmpty()) {
        ::unlink(name.constData());
        throw FileError(QStringLiteral("File cannot be written: %1 (%2)").arg(shown(path), reason),
                        reason);
    }
#else
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::NewOnly | QIODevice::Unbuffered))
        throw FileError(
            QStringLiteral("File cannot be created: %1 (%2)").arg(shown(path), file.errorString()),
            file.errorString());
    if (const QString reason = writeAndClose(file, bytes); !reason.isEmpty()) {
        QFile::remove(path);
        throw FileError(QStringLiteral("File cannot be written: %1 (%2)").arg(shown(path), reason),
                        reason);
    }
#endif
}

void FileSystem::moveNew(const QString& from, const QString& to) {
#ifdef Q_OS_UNIX
    const QByteArray source = systemPath(from);
    const QByteArray target = systemPath(to);
#ifdef RENAME_NOREPLACE
    if (::renameat2(AT_FDCWD, source.constData(), AT_FDCWD, target.constData(), RENAME_NOREPLACE) ==
        0)
        return;
    int error = errno;
    if (error == EINVAL || error == ENOSYS) {
#else
    int error = 0;
    {
#endif
        // A file system without the exclusive rename: a hard link fails on a taken name.
        if (::link(source.constData(), target.constData()) == 0) {
            ::unlink(source.constData());
            return;
        }
        error = errno;
    }
    const QString reason = systemReason(error);
#else
    std::error_code ec;
    if (std::filesystem::exists(std::filesystem::symlink_status(toStdPath(to), ec)))
        ec = std::make_error_code(std::errc::file_exists);
    else
        std::filesystem::rename(toStdPath(from), toStdPath(to), ec);
    if (!ec)
        return;
    const QString reason = QString::fromStdString(ec.message());
#endif
    throw FileError(QStringLiteral("File cannot be created: %1 (%2)").arg(shown(to), reason),
                    reason);
}

void FileSystem::syncFolder(const QString& folder) {
#ifdef Q_OS_UNIX
    const int fd = ::open(systemPath(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    int error = fd < 0 ? errno : 0;
    if (fd >= 0) {
        if (::fsync(fd) != 0 && errno != EINVAL)
            error = errno;
        ::close(fd);
    }
    if (error != 0) {
        const QString reason = systemReason(error);
        throw FileError(
            QStringLiteral("Folder cannot be synced: %1 (%2)").arg(shown(folder), reason), reason);
    }
#else
    static_cast<void>(folder);
#endif
}

QString FileSystem::realFile(const QString& path) const {
    return linkedFile(path);
}

QString FileSystem::writeTemporary(const QString& temp, const std::string& bytes,
                                   const QString& like) {
    writeNewFile(temp, bytes);
    keepPermissions(temp, like);
    return entryKey(temp);
}

void FileSystem::moveOver(const QString& from, const QString& to) {
#ifdef Q_OS_UNIX
    if (::rename(systemPath(from).constData(), systemPath(to).constData()) == 0)
        return;
    const QString reason = systemReason(errno);
#else
    std::error_code ec;
    std::filesystem::rename(toStdPath(from), toStdPath(to), ec);
    if (!ec)
        return;
    const QString reason = QString::fromStdString(ec.message());
#endif
    throw FileError(QStringLiteral("File cannot be replaced: %1 (%2)").arg(shown(to), reason),
                    reason);
}

void FileSystem::removeFile(const QString& path) {
#ifdef Q_OS_UNIX
    // The name itself goes; a link is removed, never what it points to.
    if (::unlink(systemPath(path).constData()) == 0 || errno == ENOENT || errno == ENOTDIR)
        return;
#else
    if (!QFileInfo::exists(path) || QFile::remove(path))
        return;
#endif
    throw FileError(QStringLiteral("File cannot be deleted: %1").arg(shown(path)));
}

void FileSystem::resetAttributes(const QString& path) {
#ifdef Q_OS_UNIX
    const QByteArray name = systemPath(path);
    struct stat st {};
    if (::stat(name.constData(), &st) != 0)
        throw FileError(QStringLiteral("File not found: %1").arg(shown(path)));
    if ((st.st_mode & S_IWUSR) || ::chmod(name.constData(), (st.st_mode & 07777) | S_IWUSR) == 0)
        return;
#else
    if (!QFileInfo::exists(path))
        throw FileError(QStringLiteral("File not found: %1").arg(shown(path)));
    const auto perms = QFile::permissions(path);
    if ((perms & QFileDevice::WriteOwner) ||
        QFile::setPermissions(path, perms | QFileDevice::WriteOwner))
        return;
#endif
    throw FileError(QStringLiteral("File cannot be made writable: %1").arg(shown(path)));
}

void FileSystem::appendToFile(const QString& path, const std::string& bytes) {
#ifdef Q_OS_UNIX
    const int fd =
        ::open(systemPath(path).constData(), O_RDWR | O_APPEND | O_CREAT | O_CLOEXEC, 0666);
    struct stat st {};
    if (fd < 0 || ::fstat(fd, &st) != 0) {
        const QString reason = systemReason(errno);
        if (fd >= 0)
            ::close(fd);
        throw FileError(QStringLiteral("File cannot be opened for appending: %1 (%2)")
                            .arg(shown(path), reason));
    }
    const off_t before = st.st_size;
    std::string out;
    char last = 0;
    if (before > 0 && ::pread(fd, &last, 1, before - 1) == 1 && last != '\n' && last != '\r')
        out = "\r\n";
    out += bytes;
    QString reason = writeAll(fd, out);
    // A full disk stops the write part-way: the part written goes again, so that the file
    // never ends in half a line.
    if (!reason.isEmpty())
        static_cast<void>(::ftruncate(fd, before) == 0);
    if (::close(fd) != 0 && reason.isEmpty())
        reason = systemReason(errno);
    if (!reason.isEmpty())
        throw FileError(QStringLiteral("File cannot be written: %1 (%2)").arg(shown(path), reason),
                        reason);
#else
    QFile file(path);
    if (!file.open(QIODevice::ReadWrite | QIODevice::Append | QIODevice::Unbuffered))
        throw FileError(QStringLiteral("File cannot be opened for appending: %1 (%2)")
                            .arg(shown(path), file.errorString()));
    const qint64 before = file.size();
    std::string out;
    if (before > 0) {
        file.seek(before - 1);
        char last = 0;
        file.getChar(&last);
        if (last != '\n' && last != '\r')
            out = "\r\n";
    }
    out += bytes;
    if (const QString reason = writeAndClose(file, out); !reason.isEmpty()) {
        // A full disk stops the write part-way: the part written goes again, so that the
        // file never ends in half a line.
        QFile::resize(path, before);
        throw FileError(QStringLiteral("File cannot be written: %1 (%2)").arg(shown(path), reason),
                        reason);
    }
#endif
}

void FileSystem::createFolder(const QString& path) {
#ifdef Q_OS_UNIX
    // Each missing folder on the way is made, as mkdir -p does.
    QByteArray name = systemPath(path);
    while (name.size() > 1 && name.endsWith('/'))
        name.chop(1);
    for (qsizetype i = 1; i < name.size(); ++i) {
        if (name[i] != '/')
            continue;
        name[i] = '\0';
        ::mkdir(name.constData(), 0777);
        name[i] = '/';
    }
    struct stat st {};
    const int error = ::mkdir(name.constData(), 0777) == 0 ? 0 : errno;
    if (error != 0 && error != EEXIST)
        throw FileError(QStringLiteral("Folder cannot be created: %1 (%2)")
                            .arg(shown(path), systemReason(error)),
                        systemReason(error));
    if (::stat(name.constData(), &st) == 0 && S_ISDIR(st.st_mode))
        return;
    const QString reason = systemReason(ENOTDIR);
#else
    if (QDir().mkpath(path))
        return;
    const QString reason = QStringLiteral("something else is in its place");
#endif
    throw FileError(QStringLiteral("Folder cannot be created: %1 (%2)").arg(shown(path), reason),
                    reason);
}

bool FileSystem::makeFolder(const QString& path) {
#ifdef Q_OS_UNIX
    if (::mkdir(systemPath(path).constData(), 0777) == 0)
        return true;
    const int error = errno;
    if (error == EEXIST)
        return false;
    throw FileError(
        QStringLiteral("Folder cannot be created: %1 (%2)").arg(shown(path), systemReason(error)),
        systemReason(error));
#else
    std::error_code ec;
    if (std::filesystem::create_directory(toStdPath(path), ec))
        return true;
    if (!ec || ec == std::errc::file_exists)
        return false;
    throw FileError(QStringLiteral("Folder cannot be created: %1 (%2)")
                        .arg(shown(path), QString::fromLocal8Bit(ec.message())),
                    QString::fromLocal8Bit(ec.message()));
#endif
}

bool FileSystem::removeEmptyFolder(const QString& path) {
    if (entryKind(path) != EntryKind::Folder)
        return false;
#ifdef Q_OS_UNIX
    if (::rmdir(systemPath(path).constData()) == 0)
        return true;
    const int error = errno;
    if (error == ENOTEMPTY || error == EEXIST || error == ENOENT)
        return false;
    throw FileError(
        QStringLiteral("Folder cannot be deleted: %1 (%2)").arg(shown(path), systemReason(error)));
#else
    if (!QDir(path).isEmpty(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot))
        return false;
    if (!QDir().rmdir(path))
        throw FileError(QStringLiteral("Folder cannot be deleted: %1").arg(shown(path)));
    return true;
#endif
}

QString FileSystem::sameFileKey(const QString& path) const {
#ifdef Q_OS_UNIX
    // The device and the file number: one stat, which follows symbolic links, instead of
    // resolving every component of the path.
    struct stat st {};
    if (::stat(systemPath(path).constData(), &st) == 0)
        return QStringLiteral("%1:%2")
            .arg(static_cast<qulonglong>(st.st_dev))
            .arg(static_cast<qulonglong>(st.st_ino));
#endif
    return identity(path);
}

QString FileSystem::entryKey(const QString& path) const {
#ifdef Q_OS_UNIX
    struct stat st {};
    if (::lstat(systemPath(path).constData(), &st) != 0)
        return {};
    return QStringLiteral("%1:%2")
        .arg(static_cast<qulonglong>(st.st_dev))
        .arg(static_cast<qulonglong>(st.st_ino));
#else
    const QFileInfo info(path);
    if (!info.exists() && !info.isSymLink())
        return {};
    return info.isSymLink() ? QStringLiteral("link:") + info.symLinkTarget() : identity(path);
#endif
}

namespace {

/// The size and modification time of the file (folder false) or folder (folder true) at
/// path, following links; nothing when it is absent or something else.
FileStat statEntry(const QString& path, bool folder) {
    FileStat stat;
#ifdef Q_OS_UNIX
    struct stat st {};
    if (::stat(systemPath(path).constData(), &st) != 0 ||
        !(folder ? S_ISDIR(st.st_mode) : S_ISREG(st.st_mode)))
        return stat;
    stat.exists = true;
    stat.size = static_cast<qint64>(st.st_size);
    stat.modifiedNs = static_cast<qint64>(st.st_mtim.tv_sec) * 1000000000 +
                      static_cast<qint64>(st.st_mtim.tv_nsec);
#else
    std::error_code ec;
    const auto status = std::filesystem::status(toStdPath(path), ec);
    if (ec || !(folder ? std::filesystem::is_directory(status)
                       : std::filesystem::is_regular_file(status)))
        return stat;
    const auto size = folder ? 0 : std::filesystem::file_size(toStdPath(path), ec);
    const auto time = std::filesystem::last_write_time(toStdPath(path), ec);
    if (ec)
        return stat;
    stat.exists = true;
    stat.size = static_cast<qint64>(size);
    stat.modifiedNs =
        static_cast<qint64>(std::chrono::duration_cast<std::chrono::nanoseconds>(
                                std::chrono::file_clock::to_sys(time).time_since_epoch())
                                .count());
#endif
    return stat;
}

} // namespace

FileStat FileSystem::statFile(const QString& path) const {
    return statEntry(path, false);
}

FileStat FileSystem::statFolder(const QString& path) const {
    return statEntry(path, true);
}

std::vector<FileStat> FileSystem::statFilesIn(const QString& folder,
                                              const QStringList& names) const {
    std::vector<FileStat> stats;
    stats.reserve(static_cast<size_t>(names.size()));
#ifdef Q_OS_UNIX
    // Each name is looked up in the folder already open, not walked from the root again.
    const int handle = ::open(systemPath(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (handle >= 0) {
        for (const QString& name : names) {
            FileStat stat;
            struct stat st {};
            if (::fstatat(handle, systemPath(name).constData(), &st, 0) == 0 &&
                S_ISREG(st.st_mode)) {
                stat.exists = true;
                stat.size = static_cast<qint64>(st.st_size);
                stat.modifiedNs = static_cast<qint64>(st.st_mtim.tv_sec) * 1000000000 +
                                  static_cast<qint64>(st.st_mtim.tv_nsec);
            }
            stats.push_back(stat);
        }
        ::close(handle);
        return stats;
    }
#endif
    for (const QString& name : names)
        stats.push_back(statFile(joinPath(folder, name)));
    return stats;
}

bool FileSystem::linkOrCopy(const QString& path, const QString& to) {
#ifdef Q_OS_UNIX
    // AT_SYMLINK_FOLLOW: the new name is the file a link at path points to.
    if (::linkat(AT_FDCWD, systemPath(path).constData(), AT_FDCWD, systemPath(to).constData(),
                 AT_SYMLINK_FOLLOW) == 0)
        return true;
#else
    std::error_code ec;
    std::filesystem::create_hard_link(toStdPath(linkedFile(path)), toStdPath(to), ec);
    if (!ec)
        return true;
#endif
    // Another file system, or one without links (FAT on a stick): the bytes are copied.
    copyFile(path, to);
    return false;
}

void FileSystem::copyFile(const QString& from, const QString& to) {
    const std::string bytes = readBytes(from);
    // Through a temporary of its own, so that the name to never holds part of the file.
    const QString temp = freeName(to + QStringLiteral(".part"));
    writeNewFile(temp, bytes);
    try {
        moveNew(temp, to);
    } catch (const FileError&) {
        try {
            removeFile(temp);
        } catch (const FileError&) {
        }
        throw;
    }
}

QString FileSystem::identity(const QString& path) const {
#ifdef Q_OS_UNIX
    if (char* real = ::realpath(systemPath(path).constData(), nullptr)) {
        QString id = decodeFileName(real);
        std::free(real);
        return id;
    }
    return QDir::cleanPath(absolutePath(path));
#else
    const QFileInfo info(path);
    QString id = info.canonicalFilePath();
    if (id.isEmpty())
        id = QDir::cleanPath(info.absoluteFilePath());
    return id.toLower();
#endif
}

QString FileSystem::freeName(const QString& preferred) const {
#ifdef Q_OS_UNIX
    const QString folder = folderOf(preferred);
    const QString base = fileNameOf(preferred);
    QStringList present;
    if (folderExists(folder)) {
        // Every name counts as taken, whatever it names.
        try {
            FolderHandle(folder).forEachName(
                [&](const char* name) { present << decodedName(name); });
        } catch (const FileError&) {
        }
    }
#else
    const QFileInfo info(preferred);
    const QString folder = info.path();
    QStringList present;
    if (folderExists(folder)) {
        // Every name counts as taken, whatever it names.
        present = QDir(folder).entryList(listingFilter(QDir::Files | QDir::Dirs | QDir::System),
                                         QDir::NoSort);
    }
    const QString base = info.fileName();
#endif
    auto taken = [&](const QString& name) {
        return std::any_of(present.begin(), present.end(), [&](const QString& p) {
            return p.compare(name, Qt::CaseInsensitive) == 0;
        });
    };
    if (!taken(base))
        return preferred;
    for (int n = 1;; ++n) {
        const QString candidate = base + QString::number(n);
        if (!taken(candidate))
            return joinPath(folder, candidate).replace(u'/', pathSeparator());
    }
}

void FileSystem::replaceSafely(const QString& target, const std::string& content,
                               const QString& tempPreferred) {
    // Through a symbolic link the file it points to is replaced, and the link stays; the
    // temporary file lies beside that file, so that the move is one step.
    const QString real = linkedFile(target);
    QString preferred = tempPreferred;
    if (real != target && tempPreferred.startsWith(target))
        preferred = real + tempPreferred.mid(target.size());
    const QString temp = freeName(preferred);
    // A temporary that another program made under the same name in the meantime makes the
    // exclusive creation fail: it is theirs, and stays.
    writeNewFile(temp, content);
    try {
        keepPermissions(temp, real);
        moveOver(temp, real);
    } catch (...) {
        try {
            removeFile(temp);
        } catch (const FileError&) {
        }
        throw;
    }
}

void FileSystem::replaceLines(const QString& target, const std::vector<std::string>& lines,
                              const QString& tempPreferred) {
    replaceSafely(target, joinLinesCrLf(lines), tempPreferred);
}

QString FileSystem::findEntryIgnoringCase(const QString& folder, const QString& name) const {
#ifdef Q_OS_UNIX
    const auto isEntry = [&](const QString& entry) {
        struct stat st {};
        return ::stat(systemPath(joinPath(folder, entry)).constData(), &st) == 0;
    };
    // One pass over the folder: a plain ASCII name is compared byte by byte with an ASCII
    // spelling asked for, every other name decoded and compared as Qt compares ignoring
    // case (which takes the Kelvin sign for a K). Only the matches are sorted.
    const auto firstIgnoringCase = [&](const DiskSpellings& spellings) -> QString {
        if (!folderExists(folder))
            return {};
        QList<QByteArray> asciiSpellings;
        QStringList allSpellings;
        spellings.forEach([&](const QString& spelling) {
            const bool ascii = std::all_of(spelling.begin(), spelling.end(),
                                           [](QChar c) { return c.unicode() < 0x80; });
            if (ascii)
                asciiSpellings << spelling.toLatin1();
            allSpellings << spelling;
        });
        QStringList matches;
        try {
            FolderHandle(folder).forEachEntry([&](const char* entry, bool, bool) {
                const size_t length = std::strlen(entry);
                if (isAscii(entry, length)) {
                    for (const QByteArray& asked : asciiSpellings)
                        if (length == size_t(asked.size()) &&
                            asciiEqualIgnoringCase(entry, asked.constData(), length)) {
                            matches << QString::fromLatin1(entry, qsizetype(length));
                            return;
                        }
                    // An ASCII entry matches a spelling beyond ASCII only through a sign
                    // that folds to an ASCII letter.
                    if (asciiSpellings.size() == allSpellings.size())
                        return;
                }
                const QString decoded = decodedName(entry);
                for (const QString& asked : allSpellings)
                    if (decoded.compare(asked, Qt::CaseInsensitive) == 0) {
                        matches << decoded;
                        return;
                    }
            });
        } catch (const FileError&) {
            return {};
        }
        sortListing(matches);
        return matches.value(0);
    };
#else
    const auto isEntry = [&](const QString& entry) {
        return QFileInfo::exists(joinPath(folder, entry));
    };
    const auto firstIgnoringCase = [&](const DiskSpellings& spellings) -> QString {
        if (!folderExists(folder))
            return {};
        QStringList matches =
            QDir(folder).entryList(listingFilter(QDir::Files | QDir::Dirs), QDir::NoSort);
        matches.removeIf([&](const QString& entry) {
            return entry.compare(spellings.utf8, Qt::CaseInsensitive) != 0;
        });
        sortListing(matches);
        return matches.value(0);
    };
#endif
    return findByGameName(name, isEntry, firstIgnoringCase);
}

QString FileSystem::resolve(const QString& root, const QString& relative) const {
    return resolvePath(root, relative, [this](const QString& folder, const QString& name) {
        return findEntryIgnoringCase(folder, name);
    });
}

QString resolvePath(const QString& root, const QString& relative,
                    const std::function<QString(const QString&, const QString&)>& findEntry) {
    QString path = root;
    const QStringList parts = relative.split(u'/', Qt::SkipEmptyParts);
    bool found = true;
    for (const QString& part : parts) {
        QString actual = found ? findEntry(path, part) : QString();
        if (actual.isEmpty()) {
            found = false;
            actual = part;
        }
        path = joinPath(path, actual);
    }
    return QDir::toNativeSeparators(path);
}

} // namespace velko
