#include "platform/FileSystem.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>

#ifdef Q_OS_UNIX
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <memory>
#include <system_error>
#include <utility>
#include <vector>

namespace velko {
namespace {

std::filesystem::path toStdPath(const QString& path) {
    return std::filesystem::path(path.toStdU16String());
}

// Listings hold regular files and folders only: a pipe, a socket or a device named like a
// game file is never read.
QDir::Filters listingFilter(QDir::Filters kind) {
    return kind | QDir::Hidden | QDir::NoDotAndDotDot;
}

#ifdef Q_OS_UNIX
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

/// A name read from a folder, decoded as Qt decodes file names; the plain ASCII names of
/// game files take the short way.
QString decodedName(const char* name) {
    const size_t length = std::strlen(name);
    const auto size = static_cast<qsizetype>(length);
    return isAscii(name, length) ? QString::fromLatin1(name, size)
                                 : QFile::decodeName(QByteArray(name, size));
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
        : m_folder(folder), m_handle(::opendir(QFile::encodeName(folder).constData())) {
        if (m_handle)
            return;
        const int error = errno;
        if (error == ENOENT || error == ENOTDIR)
            throw FileError(
                QStringLiteral("Folder not found: %1").arg(QDir::toNativeSeparators(folder)));
        throw FileError(QStringLiteral("Folder cannot be listed: %1 (%2)")
                            .arg(QDir::toNativeSeparators(folder),
                                 QString::fromLocal8Bit(std::strerror(error))));
    }
    FolderHandle(const FolderHandle&) = delete;
    FolderHandle& operator=(const FolderHandle&) = delete;
    ~FolderHandle() { ::closedir(m_handle); }

    /// Calls visit(name, regular) for every regular file and folder of it, links followed;
    /// "." and "..", links that lead nowhere and every other kind of entry are left out.
    /// The directory read itself tells each entry's type, so that only links (and entries
    /// of a file system that does not tell) are looked up one by one.
    template <typename Visit> void forEachEntry(Visit visit) {
        forEachKind([&](const char* name, EntryKind kind) {
            if (kind == EntryKind::File || kind == EntryKind::Folder)
                visit(name, kind == EntryKind::File);
        });
    }

    /// Calls visit(name, kind) for every entry but "." and "..", with what the entry
    /// leads to (links followed).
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
            visit(name, kind);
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
                                        .arg(QDir::toNativeSeparators(m_folder),
                                             QString::fromLocal8Bit(std::strerror(errno))));
                return nullptr;
            }
            if (std::strcmp(entry->d_name, ".") != 0 && std::strcmp(entry->d_name, "..") != 0)
                return entry;
        }
    }

    QString m_folder;
    DIR* m_handle;
};
#endif

QStringList listEntries(const QString& folder, QDir::Filters kind) {
    // A game folder of a thousand files lists in one pass.
    QStringList names;
#ifdef Q_OS_UNIX
    const bool wantFiles = kind == QDir::Files;
    FolderHandle(folder).forEachEntry([&](const char* name, bool regular) {
        if (regular == wantFiles)
            names << decodedName(name);
    });
#else
    QDir dir(folder);
    if (!dir.exists())
        throw FileError(
            QStringLiteral("Folder not found: %1").arg(QDir::toNativeSeparators(folder)));
    if (!QFileInfo(folder).isReadable())
        throw FileError(
            QStringLiteral("Folder cannot be listed: %1").arg(QDir::toNativeSeparators(folder)));
    std::error_code ec;
    std::filesystem::directory_iterator it(toStdPath(folder), ec);
    for (const std::filesystem::directory_iterator end; !ec && it != end; it.increment(ec)) {
        std::error_code typeError;
        const bool wanted =
            kind == QDir::Files ? it->is_regular_file(typeError) : it->is_directory(typeError);
        if (wanted && !typeError)
            names << QString::fromStdWString(it->path().filename().native());
    }
    if (ec)
        throw FileError(
            QStringLiteral("Folder cannot be listed: %1 (%2)")
                .arg(QDir::toNativeSeparators(folder), QString::fromLocal8Bit(ec.message())));
#endif
    sortListing(names);
    return names;
}

QString native(const QString& path) {
    return QDir::toNativeSeparators(path);
}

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
    return target.isEmpty() ? info.symLinkTarget() : native(target);
}

/// Gives the new file the permissions and the group of the file it replaces.
void keepPermissions(const QString& from, const QString& to) {
    const QFileInfo old(to);
    if (!old.exists())
        return;
    QFile::setPermissions(from, old.permissions());
#ifdef Q_OS_UNIX
    // A user who may not give the file that group keeps the file in their own.
    struct stat st {};
    if (::stat(QFile::encodeName(to).constData(), &st) == 0 &&
        ::chown(QFile::encodeName(from).constData(), static_cast<uid_t>(-1), st.st_gid) != 0)
        return;
#endif
}

} // namespace

FileError::FileError(const QString& description) : std::runtime_error(description.toStdString()) {}

FileError::FileError(const QString& description, QString reason)
    : std::runtime_error(description.toStdString()), m_reason(std::move(reason)) {}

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

QString fileNameOf(const QString& path) {
    return QFileInfo(path).fileName();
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
    // its own, so "SHIPS" comes before "_old". Sorted on such copies made once.
    auto upper = [](const QString& name) {
        QString key = name;
        for (QChar& c : key)
            c = c.toUpper();
        return key;
    };
    std::vector<std::pair<QString, QString>> keyed;
    keyed.reserve(static_cast<size_t>(names.size()));
    for (QString& name : names)
        keyed.emplace_back(upper(name), std::move(name));
    std::sort(keyed.begin(), keyed.end());
    for (qsizetype i = 0; i < names.size(); ++i)
        names[i] = std::move(keyed[static_cast<size_t>(i)].second);
}

bool FileSystem::fileExists(const QString& path) const {
#ifdef Q_OS_UNIX
    // One stat, links followed.
    struct stat st {};
    return ::stat(QFile::encodeName(path).constData(), &st) == 0 && S_ISREG(st.st_mode);
#else
    return QFileInfo(path).isFile();
#endif
}

bool FileSystem::isFileNotLink(const QString& path) const {
#ifdef Q_OS_UNIX
    struct stat st {};
    return ::lstat(QFile::encodeName(path).constData(), &st) == 0 && S_ISREG(st.st_mode);
#else
    const QFileInfo info(path);
    return info.isFile() && !info.isSymLink();
#endif
}

bool FileSystem::folderExists(const QString& path) const {
    return QFileInfo(path).isDir();
}

EntryKind FileSystem::entryKind(const QString& path) const {
#ifdef Q_OS_UNIX
    struct stat st {};
    if (::lstat(QFile::encodeName(path).constData(), &st) != 0)
        return EntryKind::Missing;
    return kindOfMode(st.st_mode);
#else
    const QFileInfo info(path);
    if (info.isSymLink())
        return EntryKind::Link;
    if (info.isFile())
        return EntryKind::File;
    if (info.isDir())
        return EntryKind::Folder;
    return info.exists() ? EntryKind::Other : EntryKind::Missing;
#endif
}

EntryKind FileSystem::targetKind(const QString& path) const {
#ifdef Q_OS_UNIX
    struct stat st {};
    if (::stat(QFile::encodeName(path).constData(), &st) != 0)
        return errno == ELOOP ? EntryKind::LoopingLink : EntryKind::Missing;
    return kindOfMode(st.st_mode);
#else
    const QFileInfo info(path);
    if (info.isFile())
        return EntryKind::File;
    if (info.isDir())
        return EntryKind::Folder;
    return info.exists() ? EntryKind::Other : EntryKind::Missing;
#endif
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

QStringList FileSystem::listFiles(const QString& folder) const {
    return listEntries(folder, QDir::Files);
}

QStringList FileSystem::listSubfolders(const QString& folder) const {
    return listEntries(folder, QDir::Dirs);
}

std::vector<FileSystem::OtherEntry> FileSystem::listOtherEntries(const QString& folder) const {
    std::vector<OtherEntry> others;
#ifdef Q_OS_UNIX
    QStringList names;
    QHash<QString, EntryKind> kinds;
    FolderHandle(folder).forEachKind([&](const char* name, EntryKind kind) {
        if (kind == EntryKind::File || kind == EntryKind::Folder)
            return;
        names << decodedName(name);
        kinds.insert(names.back(), kind);
    });
    sortListing(names);
    for (const QString& name : names)
        others.push_back({name, kinds.value(name)});
#else
    QDir dir(folder);
    for (const QFileInfo& info :
         dir.entryInfoList(QDir::System | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name))
        if (!info.isFile() && !info.isDir())
            others.push_back({info.fileName(), EntryKind::Other});
#endif
    return others;
}

QStringList FileSystem::listNames(const QString& folder) const {
    QStringList names;
#ifdef Q_OS_UNIX
    FolderHandle(folder).forEachName([&](const char* name) { names << decodedName(name); });
#else
    if (!QFileInfo(folder).isDir())
        throw FileError(QStringLiteral("Folder not found: %1").arg(native(folder)));
    std::error_code ec;
    std::filesystem::directory_iterator it(toStdPath(folder), ec);
    for (const std::filesystem::directory_iterator end; !ec && it != end; it.increment(ec))
        names << QString::fromStdWString(it->path().filename().native());
    if (ec)
        throw FileError(QStringLiteral("Folder cannot be listed: %1 (%2)")
                            .arg(native(folder), QString::fromLocal8Bit(ec.message())));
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
    file.fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (file.fd < 0) {
        const int error = errno;
        if (error == ENOENT || error == ENOTDIR)
            throw FileError(QStringLiteral("File not found: %1").arg(native(path)));
        if (error == ELOOP)
            throw FileError(QStringLiteral("Not a file: %1 is %2")
                                .arg(native(path), describedKind(EntryKind::LoopingLink)));
        throw FileError(QStringLiteral("File cannot be opened for reading: %1 (%2)")
                            .arg(native(path), QString::fromLocal8Bit(std::strerror(error))));
    }
    struct stat st {};
    if (::fstat(file.fd, &st) != 0)
        throw FileError(QStringLiteral("File cannot be read: %1 (%2)")
                            .arg(native(path), QString::fromLocal8Bit(std::strerror(errno))));
    if (!S_ISREG(st.st_mode))
        throw FileError(QStringLiteral("Not a file: %1 is %2")
                            .arg(native(path), describedKind(kindOfMode(st.st_mode))));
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
                                .arg(native(path), QString::fromLocal8Bit(std::strerror(errno))));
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
        throw FileError(QStringLiteral("Not a file: %1").arg(native(path)));
    // Only regular files are read: a pipe would block and a device never ends.
    if (!info.isFile())
        throw FileError(QStringLiteral("File not found: %1").arg(native(path)));
    if (!file.open(QIODevice::ReadOnly))
        throw FileError(QStringLiteral("File cannot be opened for reading: %1 (%2)")
                            .arg(native(path), file.errorString()));
    const QByteArray data = file.readAll();
    if (file.error() != QFileDevice::NoError)
        throw FileError(
            QStringLiteral("File cannot be read: %1 (%2)").arg(native(path), file.errorString()));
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
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::NewOnly | QIODevice::Unbuffered))
        throw FileError(
            QStringLiteral("File cannot be created: %1 (%2)").arg(native(path), file.errorString()),
            file.errorString());
    if (const QString reason = writeAndClose(file, bytes); !reason.isEmpty()) {
        QFile::remove(path);
        throw FileError(QStringLiteral("File cannot be written: %1 (%2)").arg(native(path), reason),
                        reason);
    }
}

void FileSystem::moveOver(const QString& from, const QString& to) {
    std::error_code ec;
    std::filesystem::rename(toStdPath(from), toStdPath(to), ec);
    if (ec) {
        const QString reason = QString::fromStdString(ec.message());
        throw FileError(QStringLiteral("File cannot be replaced: %1 (%2)").arg(native(to), reason),
                        reason);
    }
}

void FileSystem::removeFile(const QString& path) {
    if (!QFileInfo::exists(path))
        return;
    if (!QFile::remove(path))
        throw FileError(QStringLiteral("File cannot be deleted: %1").arg(native(path)));
}

void FileSystem::resetAttributes(const QString& path) {
    if (!QFileInfo::exists(path))
        throw FileError(QStringLiteral("File not found: %1").arg(native(path)));
    const auto perms = QFile::permissions(path);
    if (perms & QFileDevice::WriteOwner)
        return;
    if (!QFile::setPermissions(path, perms | QFileDevice::WriteOwner))
        throw FileError(QStringLiteral("File cannot be made writable: %1").arg(native(path)));
}

void FileSystem::appendToFile(const QString& path, const std::string& bytes) {
    QFile file(path);
    if (!file.open(QIODevice::ReadWrite | QIODevice::Append | QIODevice::Unbuffered))
        throw FileError(QStringLiteral("File cannot be opened for appending: %1 (%2)")
                            .arg(native(path), file.errorString()));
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
        throw FileError(QStringLiteral("File cannot be written: %1 (%2)").arg(native(path), reason),
                        reason);
    }
}

void FileSystem::createFolder(const QString& path) {
    if (!QDir().mkpath(path))
        throw FileError(QStringLiteral("Folder cannot be created: %1").arg(native(path)));
}

bool FileSystem::makeFolder(const QString& path) {
#ifdef Q_OS_UNIX
    if (::mkdir(QFile::encodeName(path).constData(), 0777) == 0)
        return true;
    const int error = errno;
    if (error == EEXIST)
        return false;
    throw FileError(QStringLiteral("Folder cannot be created: %1 (%2)")
                        .arg(native(path), QString::fromLocal8Bit(std::strerror(error))));
#else
    std::error_code ec;
    if (std::filesystem::create_directory(toStdPath(path), ec))
        return true;
    if (!ec || ec == std::errc::file_exists)
        return false;
    throw FileError(QStringLiteral("Folder cannot be created: %1 (%2)")
                        .arg(native(path), QString::fromLocal8Bit(ec.message())));
#endif
}

bool FileSystem::removeEmptyFolder(const QString& path) {
    if (entryKind(path) != EntryKind::Folder)
        return false;
#ifdef Q_OS_UNIX
    if (::rmdir(QFile::encodeName(path).constData()) == 0)
        return true;
    const int error = errno;
    if (error == ENOTEMPTY || error == EEXIST || error == ENOENT)
        return false;
    throw FileError(QStringLiteral("Folder cannot be deleted: %1 (%2)")
                        .arg(native(path), QString::fromLocal8Bit(std::strerror(error))));
#else
    if (!QDir(path).isEmpty(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot))
        return false;
    if (!QDir().rmdir(path))
        throw FileError(QStringLiteral("Folder cannot be deleted: %1").arg(native(path)));
    return true;
#endif
}

QString FileSystem::sameFileKey(const QString& path) const {
#ifdef Q_OS_UNIX
    // The device and the file number: one stat, which follows symbolic links, instead of
    // resolving every component of the path.
    struct stat st {};
    if (::stat(QFile::encodeName(path).constData(), &st) == 0)
        return QStringLiteral("%1:%2")
            .arg(static_cast<qulonglong>(st.st_dev))
            .arg(static_cast<qulonglong>(st.st_ino));
#endif
    return identity(path);
}

QString FileSystem::entryKey(const QString& path) const {
#ifdef Q_OS_UNIX
    struct stat st {};
    if (::lstat(QFile::encodeName(path).constData(), &st) != 0)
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

FileStat FileSystem::statFile(const QString& path) const {
    FileStat stat;
    std::error_code ec;
    const auto status = std::filesystem::status(toStdPath(path), ec);
    if (ec || !std::filesystem::is_regular_file(status))
        return stat;
    const auto size = std::filesystem::file_size(toStdPath(path), ec);
    const auto time = std::filesystem::last_write_time(toStdPath(path), ec);
    if (ec)
        return stat;
    stat.exists = true;
    stat.size = static_cast<qint64>(size);
    stat.modifiedNs =
        static_cast<qint64>(std::chrono::duration_cast<std::chrono::nanoseconds>(
                                std::chrono::file_clock::to_sys(time).time_since_epoch())
                                .count());
    return stat;
}

bool FileSystem::linkOrCopy(const QString& path, const QString& to) {
    std::error_code ec;
    std::filesystem::create_hard_link(toStdPath(linkedFile(path)), toStdPath(to), ec);
    if (!ec)
        return true;
    // Another file system, or one without links (FAT on a stick): the bytes are copied.
    copyFile(path, to);
    return false;
}

void FileSystem::copyFile(const QString& from, const QString& to) {
    writeNewFile(to, readBytes(from));
}

QString FileSystem::identity(const QString& path) const {
    const QFileInfo info(path);
    QString id = info.canonicalFilePath();
    if (id.isEmpty())
        id = QDir::cleanPath(info.absoluteFilePath());
#ifdef Q_OS_WIN
    id = id.toLower();
#endif
    return id;
}

QString FileSystem::freeName(const QString& preferred) const {
    const QFileInfo info(preferred);
    const QString folder = info.path();
    QStringList present;
    if (folderExists(folder)) {
        // Every name counts as taken, whatever it names.
        present = QDir(folder).entryList(listingFilter(QDir::Files | QDir::Dirs | QDir::System),
                                         QDir::NoSort);
    }
    auto taken = [&](const QString& name) {
        return std::any_of(present.begin(), present.end(), [&](const QString& p) {
            return p.compare(name, Qt::CaseInsensitive) == 0;
        });
    };
    const QString base = info.fileName();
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
    try {
        writeNewFile(temp, content);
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
    if (QFileInfo::exists(joinPath(folder, name)))
        return name;
    if (!folderExists(folder))
        return {};
#ifdef Q_OS_UNIX
    // One pass over the folder: a plain ASCII name is compared byte by byte with an ASCII
    // name asked for, every other name decoded and compared as Qt compares ignoring case
    // (which takes the Kelvin sign for a K). Only the matches are sorted.
    const bool askedAscii =
        std::all_of(name.begin(), name.end(), [](QChar c) { return c.unicode() < 0x80; });
    const QByteArray asked = name.toLatin1();
    QStringList matches;
    try {
        FolderHandle(folder).forEachEntry([&](const char* entry, bool) {
            const size_t length = std::strlen(entry);
            if (askedAscii && isAscii(entry, length)) {
                if (length == size_t(asked.size()) &&
                    asciiEqualIgnoringCase(entry, asked.constData(), length))
                    matches << QString::fromLatin1(entry, qsizetype(length));
            } else if (const QString decoded = decodedName(entry);
                       decoded.compare(name, Qt::CaseInsensitive) == 0) {
                matches << decoded;
            }
        });
    } catch (const FileError&) {
        return {};
    }
#else
    QStringList matches =
        QDir(folder).entryList(listingFilter(QDir::Files | QDir::Dirs), QDir::NoSort);
    matches.removeIf(
        [&](const QString& entry) { return entry.compare(name, Qt::CaseInsensitive) != 0; });
#endif
    sortListing(matches);
    return matches.value(0);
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
