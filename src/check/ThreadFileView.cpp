#include "check/ThreadFileView.h"

namespace velko {

bool ThreadFileView::fileExists(const QString& path) const {
    if (auto it = m_fileExists.constFind(path); it != m_fileExists.cend())
        return *it;
    return *m_fileExists.insert(path, m_shared.fileExists(path));
}

bool ThreadFileView::folderExists(const QString& path) const {
    if (auto it = m_folderExists.constFind(path); it != m_folderExists.cend())
        return *it;
    return *m_folderExists.insert(path, m_shared.folderExists(path));
}

const ThreadFileView::Listing& ThreadFileView::listing(const QString& folder, bool files) const {
    QHash<QString, Listing>& cache = files ? m_files : m_folders;
    if (auto it = cache.constFind(folder); it != cache.cend())
        return *it;
    Listing listing;
    try {
        listing.names = files ? m_shared.listFiles(folder) : m_shared.listSubfolders(folder);
    } catch (const FileError& e) {
        listing.failure = QString::fromUtf8(e.what());
    }
    return *cache.insert(folder, std::move(listing));
}

QStringList ThreadFileView::listFiles(const QString& folder) const {
    const Listing& found = listing(folder, true);
    if (!found.failure.isEmpty())
        throw FileError(found.failure);
    return found.names;
}

QStringList ThreadFileView::listSubfolders(const QString& folder) const {
    const Listing& found = listing(folder, false);
    if (!found.failure.isEmpty())
        throw FileError(found.failure);
    return found.names;
}

QString ThreadFileView::identity(const QString& path) const {
    if (auto it = m_identities.constFind(path); it != m_identities.cend())
        return *it;
    return *m_identities.insert(path, m_shared.identity(path));
}

} // namespace velko
