#include "check/StampedDisk.h"

#include <QDir>

namespace velko {

QString indexPathKey(const QString& path) {
    // The paths of the walk are clean already; cleaning them again costs more than
    // looking, in one pass, for what cleaning would change.
    const QChar* c = path.constData();
    const qsizetype n = path.size();
    bool clean = n > 0 && c[n - 1] != u'/';
    for (qsizetype i = 0; clean && i < n; ++i)
        clean =
            c[i] != u'\\' && !(c[i] == u'/' && i + 1 < n && (c[i + 1] == u'/' || c[i + 1] == u'.'));
    return clean ? path : QDir::cleanPath(QDir::fromNativeSeparators(path));
}

bool sameStamp(const FileStat& a, const FileStat& b) {
    return a.exists == b.exists && a.size == b.size && a.modifiedNs == b.modifiedNs;
}

const std::string& StampedDisk::bytes(const QString& path) const {
    const QString key = indexPathKey(path);
    auto kept = m_files.find(key);
    if (kept != m_files.end() && m_used.contains(key))
        return *kept->bytes;
    if (kept == m_files.end() || !sameStamp(kept->stat, statFile(path))) {
        // One open for the bytes and their stamp.
        FileStat stat;
        std::string read;
        readInPieces(
            path,
            [&](std::string_view piece) {
                if (read.empty())
                    read.reserve(static_cast<size_t>(stat.size));
                read.append(piece);
            },
            stat);
        kept =
            m_files.insert(key, Kept{stat, std::make_shared<const std::string>(std::move(read))});
        m_folders.reset();
    }
    m_used.insert(key);
    return *kept->bytes;
}

const FileStat* StampedDisk::statOf(const QString& path) const {
    const auto kept = m_files.constFind(indexPathKey(path));
    return kept == m_files.cend() ? nullptr : &kept->stat;
}

std::string StampedDisk::readBytes(const QString& path) const {
    return bytes(path);
}

const std::string* StampedDisk::bytesOf(const QString& path) const {
    const auto kept = m_files.constFind(indexPathKey(path));
    return kept == m_files.cend() ? nullptr : kept->bytes.get();
}

FileSystem::FolderContents StampedDisk::listContents(const QString& folder) const {
    // The folder's time is taken before its entries, so that a change while it is listed
    // shows as a changed time.
    const FileStat before = statFolder(folder);
    FolderContents contents = FileSystem::listContents(folder);
    m_listings.insert(folder, before);
    return contents;
}

bool StampedDisk::unchanged() const {
    // The files by their folders, each folder opened once to look at its files; grouped
    // once for all the questions until the files kept change.
    if (!m_folders) {
        m_folders.emplace();
        for (auto it = m_files.cbegin(); it != m_files.cend(); ++it) {
            Folder& folder = (*m_folders)[folderOf(it.key())];
            folder.names << fileNameOf(it.key());
            folder.stats.push_back(it->stat);
        }
    }
    for (auto it = m_folders->cbegin(); it != m_folders->cend(); ++it) {
        const std::vector<FileStat> now = statFilesIn(it.key(), it->names);
        for (size_t i = 0; i < now.size(); ++i)
            if (!sameStamp(it->stats[i], now[i]))
                return false;
    }
    // A folder whose entries changed has a new time.
    for (auto it = m_listings.cbegin(); it != m_listings.cend(); ++it)
        if (!sameStamp(*it, statFolder(it.key())))
            return false;
    return true;
}

void StampedDisk::forget(const QStringList& paths) {
    m_folders.reset();
    for (const QString& path : paths)
        m_files.remove(indexPathKey(path));
}

void StampedDisk::beginBuild() {
    m_folders.reset();
    m_used.clear();
    m_listings.clear();
}

void StampedDisk::endBuild() {
    m_folders.reset();
    for (auto it = m_files.begin(); it != m_files.end();)
        it = m_used.contains(it.key()) ? std::next(it) : m_files.erase(it);
}

} // namespace velko
