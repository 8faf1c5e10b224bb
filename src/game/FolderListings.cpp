#include "game/FolderListings.h"

#include <QDir>

namespace velko {

namespace {

/// Whether cleaning the path would change it: a backslash, a doubled or last "/", or a
/// "." or ".." component.
bool needsCleaning(const QString& path) {
    const qsizetype size = path.size();
    for (qsizetype i = 0; i < size; ++i) {
        const QChar c = path[i];
        if (c == u'\\')
            return true;
        if (c != u'/')
            continue;
        if (i + 1 == size && i > 0)
            return true;
        if (i + 1 < size && path[i + 1] == u'/' && i > 0)
            return true;
        if (i + 1 < size && path[i + 1] == u'.' &&
            (i + 2 == size || path[i + 2] == u'/' ||
             (path[i + 2] == u'.' && (i + 3 == size || path[i + 3] == u'/'))))
            return true;
    }
    return path.startsWith(u'.');
}

// One folder may be asked for with or without its last separator. Most paths of a scan
// are clean already, and cleaning is costly when a long scan asks again and again.
QString keyOf(const QString& folder) {
    if (!needsCleaning(folder))
        return folder;
    return QDir::cleanPath(QDir::fromNativeSeparators(folder));
}

} // namespace

const QStringList& FolderListings::files(const QString& folder) {
    const QString key = keyOf(folder);
    if (auto it = m_fileLists.constFind(key); it != m_fileLists.cend())
        return *it;
    return *m_fileLists.insert(key, m_files.listFiles(folder));
}

const QStringList& FolderListings::subfolders(const QString& folder) {
    const QString key = keyOf(folder);
    if (auto it = m_subfolders.constFind(key); it != m_subfolders.cend())
        return *it;
    return *m_subfolders.insert(key, m_files.listSubfolders(folder));
}

namespace {

QHash<QString, QString> indexOf(const QStringList& names) {
    QHash<QString, QString> index;
    index.reserve(names.size());
    // The first name in listing order wins, as in a search through the listing.
    for (const QString& name : names) {
        const QString folded = name.toCaseFolded();
        if (!index.contains(folded))
            index.insert(folded, name);
    }
    return index;
}

} // namespace

QString FolderListings::fileIgnoringCase(const QString& folder, const QString& name) {
    const QString key = keyOf(folder);
    auto it = m_fileIndex.constFind(key);
    if (it == m_fileIndex.cend())
        it = m_fileIndex.insert(key, indexOf(files(folder)));
    return it->value(name.toCaseFolded());
}

QString FolderListings::findEntryIgnoringCase(const QString& folder, const QString& name) {
    if (const QString path = joinPath(folder, name);
        m_files.fileExists(path) || m_files.folderExists(path))
        return name;
    const QString key = keyOf(folder);
    auto it = m_entryIndex.constFind(key);
    if (it == m_entryIndex.cend()) {
        QStringList all;
        if (m_files.folderExists(folder)) {
            try {
                all = files(folder) + subfolders(folder);
            } catch (const FileError&) {
            }
            sortListing(all);
        }
        it = m_entryIndex.insert(key, indexOf(all));
    }
    return it->value(name.toCaseFolded());
}

QString FolderListings::resolve(const QString& root, const QString& relative) {
    return resolvePath(root, relative, [this](const QString& folder, const QString& name) {
        return findEntryIgnoringCase(folder, name);
    });
}

} // namespace velko
