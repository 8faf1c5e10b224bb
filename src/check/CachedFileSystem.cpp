#include "check/CachedFileSystem.h"

#include <QDir>

namespace velko {
namespace {

QString keyOf(const QString& path) {
    return QDir::fromNativeSeparators(path);
}

[[noreturn]] void refuseWriting(const QString& path) {
    throw FileError(QStringLiteral("The game check does not change files: %1")
                        .arg(QDir::toNativeSeparators(path)));
}

} // namespace

CachedFileSystem::CachedFileSystem(const FileSystem& disk, const QString& root)
    : m_disk(disk), m_root(keyOf(root)) {
    if (!m_root.endsWith(u'/'))
        m_root += u'/';
}

const CachedFileSystem::Listing& CachedFileSystem::listing(const QString& folder,
                                                           bool files) const {
    QHash<QString, Listing>& cache = files ? m_files : m_folders;
    QString key = keyOf(folder);
    while (key.size() > 1 && key.endsWith(u'/'))
        key.chop(1);
    if (auto it = cache.constFind(key); it != cache.cend())
        return *it;
    Listing listing;
    try {
        listing.names = files ? m_disk.listFiles(folder) : m_disk.listSubfolders(folder);
        listing.index.reserve(listing.names.size());
        for (const QString& name : listing.names)
#ifdef Q_OS_WIN
            listing.index.insert(name.toCaseFolded());
#else
            listing.index.insert(name);
#endif
    } catch (const FileError& e) {
        listing.failure = QString::fromUtf8(e.what());
    }
    return *cache.insert(key, std::move(listing));
}

QStringList CachedFileSystem::listFiles(const QString& folder) const {
    const Listing& found = listing(folder, true);
    if (!found.failure.isEmpty())
        throw FileError(found.failure);
    return found.names;
}

QStringList CachedFileSystem::listSubfolders(const QString& folder) const {
    const Listing& found = listing(folder, false);
    if (!found.failure.isEmpty())
        throw FileError(found.failure);
    return found.names;
}

std::optional<bool> CachedFileSystem::listed(const QString& path, bool file) const {
    const QString key = keyOf(path);
    const qsizetype slash = key.lastIndexOf(u'/');
    if (slash <= 0 || slash == key.size() - 1)
        return std::nullopt;
    const QString name = key.mid(slash + 1);
    if (name == u'.' || name == QStringLiteral("..") || key.contains(QStringLiteral("/./")) ||
        key.contains(QStringLiteral("/../")))
        return std::nullopt;
    const QString folder = key.left(slash);
    // Only the game's own folders are answered from their listings.
    if (!(folder + u'/').startsWith(m_root))
        return std::nullopt;
    // The folder itself must be there for its listing to speak about the entry.
    if (!folderExists(folder))
        return false;
    const Listing& names = listing(folder, file);
    if (!names.failure.isEmpty())
        return std::nullopt;
#ifdef Q_OS_WIN
    return names.index.contains(name.toCaseFolded());
#else
    return names.index.contains(name);
#endif
}

bool CachedFileSystem::fileExists(const QString& path) const {
    if (auto it = m_fileExists.constFind(path); it != m_fileExists.cend())
        return *it;
    const std::optional<bool> known = listed(path, true);
    return *m_fileExists.insert(path, known ? *known : m_disk.fileExists(path));
}

bool CachedFileSystem::folderExists(const QString& path) const {
    if (auto it = m_folderExists.constFind(path); it != m_folderExists.cend())
        return *it;
    // The game root and the folders outside it are asked of the disk.
    const std::optional<bool> known = listed(path, false);
    return *m_folderExists.insert(path, known ? *known : m_disk.folderExists(path));
}

const CachedFileSystem::Content& CachedFileSystem::content(const QString& path) const {
    const QString key = keyOf(path);
    if (auto it = m_contents.constFind(key); it != m_contents.cend())
        return **it;
    auto read = std::make_shared<Content>();
    try {
        read->bytes = m_disk.readBytes(path);
    } catch (const FileError& e) {
        read->failure = QString::fromUtf8(e.what());
    }
    return **m_contents.insert(key, std::move(read));
}

std::string CachedFileSystem::readBytes(const QString& path) const {
    const Content& read = content(path);
    if (!read.failure.isEmpty())
        throw FileError(read.failure);
    return read.bytes;
}

const std::vector<std::string>& CachedFileSystem::lines(const QString& path) const {
    const Content& read = content(path);
    if (!read.failure.isEmpty())
        throw FileError(read.failure);
    auto& mutableRead = const_cast<Content&>(read);
    if (!mutableRead.lines)
        mutableRead.lines = splitLines(read.bytes);
    return *mutableRead.lines;
}

int CachedFileSystem::lineCount(const QString& path) const {
    const Content& read = content(path);
    if (!read.failure.isEmpty())
        throw FileError(read.failure);
    auto& mutableRead = const_cast<Content&>(read);
    if (mutableRead.lineCount < 0) {
        // CR LF, LF and a lone CR each end a line; a last line without an end counts.
        const std::string& bytes = read.bytes;
        int count = 0;
        for (size_t i = 0; i < bytes.size(); ++i) {
            if (bytes[i] == '\n' ||
                (bytes[i] == '\r' && (i + 1 == bytes.size() || bytes[i + 1] != '\n')))
                ++count;
        }
        if (!bytes.empty() && bytes.back() != '\n' && bytes.back() != '\r')
            ++count;
        mutableRead.lineCount = count;
    }
    return mutableRead.lineCount;
}

QString CachedFileSystem::identity(const QString& path) const {
    const QString key = keyOf(path);
    if (auto it = m_identities.constFind(key); it != m_identities.cend())
        return *it;
    return *m_identities.insert(key, m_disk.identity(path));
}

void CachedFileSystem::writeNewFile(const QString& path, const std::string&) {
    refuseWriting(path);
}
void CachedFileSystem::moveOver(const QString&, const QString& to) {
    refuseWriting(to);
}
void CachedFileSystem::removeFile(const QString& path) {
    refuseWriting(path);
}
void CachedFileSystem::resetAttributes(const QString& path) {
    refuseWriting(path);
}
void CachedFileSystem::appendToFile(const QString& path, const std::string&) {
    refuseWriting(path);
}
void CachedFileSystem::createFolder(const QString& path) {
    refuseWriting(path);
}

} // namespace velko
