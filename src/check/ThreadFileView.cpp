/*
 * Answers file questions from tables private to one thread and asks the shared layer only on the
 * first request for a path. Paths are keyed as given, so two spellings of one file are asked
 * separately. Nothing here drops an answer, so a change made after the first question is not seen
 * through the same view.
 */
#include "check/ThreadFileView.h"

namespace velko {
namespace {

/// The answer this thread has had for key, or the one the shared layer gives, kept.
template <typename Value, typename Ask>
Value remembered(QHash<QString, Value>& cache, const QString& key, Ask&& ask) {
    if (auto it = cache.constFind(key); it != cache.cend())
        return *it;
    // ask runs before the insert, so if it throws, nothing is kept and the next call asks again.
    return *cache.insert(key, ask());
}

} // namespace

bool ThreadFileView::fileExists(const QString& path) const {
    return remembered(m_fileExists, path, [&] { return m_shared.fileExists(path); });
}

bool ThreadFileView::folderExists(const QString& path) const {
    return remembered(m_folderExists, path, [&] { return m_shared.folderExists(path); });
}

FileSystem::FolderContents ThreadFileView::listContents(const QString& folder) const {
    auto it = m_listings.constFind(folder);
    if (it == m_listings.cend()) {
        // Failures are remembered as well: the message is kept in place of the contents, and each
        // later call for this folder throws a new FileError with it, without going back to the
        // shared layer.
        Listing listing;
        try {
            listing.contents = m_shared.listContents(folder);
        } catch (const FileError& e) {
            listing.failure = QString::fromUtf8(e.what());
        }
        it = m_listings.insert(folder, std::move(listing));
    }
    if (!it->failure.isEmpty())
        throw FileError(it->failure);
    return it->contents;
}

QString ThreadFileView::identity(const QString& path) const {
    return remembered(m_identities, path, [&] { return m_shared.identity(path); });
}

QString ThreadFileView::sameFileKey(const QString& path) const {
    return remembered(m_sameFileKeys, path, [&] { return m_shared.sameFileKey(path); });
}

} // namespace velko
