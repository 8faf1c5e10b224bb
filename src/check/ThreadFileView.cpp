/*
 * Answers one thread's questions about files from its own hashes and asks the shared layer only
 * the first time for a path. The hashes have no lock, so a view must not be used by two threads at
 * once. A kept answer, also a false one or a failed listing, lasts as long as the view.
 */
#include "check/ThreadFileView.h"

namespace velko {
namespace {

/// The answer this thread has had for key, or the one the shared layer gives, kept.
template <typename Value, typename Ask>
Value remembered(QHash<QString, Value>& cache, const QString& key, Ask&& ask) {
    if (auto it = cache.constFind(key); it != cache.cend())
        return *it;
    // ask() runs before the insert, so when it throws nothing is kept and the next call asks
    // again.
    return *cache.insert(key, ask());
}

} // namespace

bool ThreadFileView::fileExists(const QString& path) const {
    return remembered(m_fileExists, path, [&] { return m_shared.fileExists(path); });
}

bool ThreadFileView::folderExists(const QString& path) const {
    return remembered(m_folderExists, path, [&] { return m_shared.folderExists(path); });
}

// The reference points into the hash, where a later insert may move the entry, so both callers
// copy from it at once.
const ThreadFileView::Listing& ThreadFileView::listing(const QString& folder, bool files) const {
    QHash<QString, Listing>& cache = files ? m_files : m_folders;
    if (auto it = cache.constFind(folder); it != cache.cend())
        return *it;
    Listing listing;
    // A failure is kept as its message, so later calls throw it again without another listing.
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
    return remembered(m_identities, path, [&] { return m_shared.identity(path); });
}

QString ThreadFileView::sameFileKey(const QString& path) const {
    return remembered(m_sameFileKeys, path, [&] { return m_shared.sameFileKey(path); });
}

} // namespace velko
