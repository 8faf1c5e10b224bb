#include "game/FolderListings.h"

#include "game/GamePaths.h"
#include "platform/GameFileNames.h"

#include <QDir>
#include <functional>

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

const FileSystem::FolderContents& FolderListings::contents(const QString& folder) {
    const QString key = keyOf(folder);
    if (auto it = m_contents.constFind(key); it != m_contents.cend())
        return *it;
    return *m_contents.insert(key, m_files.listContents(folder));
}

const QStringList& FolderListings::files(const QString& folder) {
    return contents(folder).files;
}

const QStringList& FolderListings::subfolders(const QString& folder) {
    return contents(folder).subfolders;
}

FolderListings::NameIndex::NameIndex(const QStringList& names) : m_listing(names) {
    m_names.reserve(names.size());
    m_firstFolded.reserve(names.size());
    for (qsizetype i = 0; i < names.size(); ++i) {
        m_names.insert(names[i]);
        // The first name in listing order wins, as in a search through the listing.
        const QString folded = foldedName(names[i]);
        if (!m_firstFolded.contains(folded))
            m_firstFolded.insert(folded, i);
    }
}

QString FolderListings::NameIndex::find(const QString& name) const {
    return findByGameName(
        name, [&](const QString& spelling) { return m_names.contains(spelling); },
        [&](const DiskSpellings& spellings) {
            qsizetype first = -1;
            spellings.forEach([&](const QString& spelling) {
                const auto it = m_firstFolded.constFind(foldedName(spelling));
                if (it != m_firstFolded.cend() && (first < 0 || *it < first))
                    first = *it;
            });
            return first < 0 ? QString() : m_listing[first];
        });
}

QString FolderListings::fileIgnoringCase(const QString& folder, const QString& name) {
    const QString key = keyOf(folder);
    auto it = m_fileIndex.constFind(key);
    if (it == m_fileIndex.cend())
        it = m_fileIndex.insert(key, NameIndex(files(folder)));
    return it->find(name);
}

const FolderListings::Entries* FolderListings::entries(const QString& folder) {
    const QString key = keyOf(folder);
    if (auto it = m_entries.constFind(key); it != m_entries.cend())
        return it->listed ? &*it : nullptr;
    Entries entries;
    if (m_files.folderExists(folder)) {
        try {
            const FileSystem::FolderContents& listed = contents(folder);
            QStringList all = listed.files + listed.subfolders;
            entries.files = QSet<QString>(listed.files.begin(), listed.files.end());
            entries.notPlain = listed.notPlain;
            sortListing(all);
            entries.all = NameIndex(all);
            entries.listed = true;
        } catch (const FileError&) {
        }
    }
    const Entries& kept = *m_entries.insert(key, std::move(entries));
    return kept.listed ? &kept : nullptr;
}

QString FolderListings::findEntryIgnoringCase(const QString& folder, const QString& name) {
    // "." and ".." are in no listing; a folder that cannot be listed may still be passed
    // through. Both ask the file layer, which can only tell whether a spelling exists.
    const Entries* listed = name == u"." || name == u".." ? nullptr : entries(folder);
    if (listed)
        return listed->all.find(name);
    return findByGameName(
        name,
        [&](const QString& spelling) {
            const QString path = joinPath(folder, spelling);
            return m_files.fileExists(path) || m_files.folderExists(path);
        },
        [](const DiskSpellings&) { return QString(); });
}

const FolderListings::Entries* FolderListings::entriesHolding(const QString& path, QString& name) {
    const QString clean = QDir::fromNativeSeparators(path);
    const qsizetype slash = clean.lastIndexOf(u'/');
    name = clean.mid(slash + 1);
    return slash < 0 || name.isEmpty() || name == u"." || name == u".."
               ? nullptr
               : entries(clean.left(slash + 1));
}

bool FolderListings::fileExists(const QString& path) {
    QString name;
    const Entries* listed = entriesHolding(path, name);
    if (!listed)
        return m_files.fileExists(path);
    return listed->files.contains(name);
}

bool FolderListings::isFileNotLink(const QString& path) {
    QString name;
    const Entries* listed = entriesHolding(path, name);
    if (!listed || listed->notPlain.contains(name))
        return m_files.isFileNotLink(path);
    return listed->files.contains(name);
}

bool FolderListings::isLink(const QString& path) {
    // A walk asks of the subfolders of a folder it has listed: that listing tells a plain
    // subfolder, without the index of all the folder's names that entries() makes.
    const QString clean = QDir::fromNativeSeparators(path);
    if (const qsizetype slash = clean.lastIndexOf(u'/'); slash >= 0) {
        const auto listed =
            m_contents.constFind(keyOf(slash == 0 ? QStringLiteral("/") : clean.left(slash)));
        const QString sub = clean.mid(slash + 1);
        if (listed != m_contents.cend() && !listed->notPlain.contains(sub) &&
            listed->subfolders.contains(sub))
            return false;
    }
    QString name;
    const Entries* listed = entriesHolding(path, name);
    if (!listed || listed->notPlain.contains(name) || !listed->all.contains(name))
        return m_files.isLink(path);
    return false;
}

bool FolderListings::insideGameRoot(const QString& root, const QString& path) {
    // A load asks for a file it found, then again before it reads it.
    const QString key = root + QChar(0) + path;
    if (auto it = m_inside.constFind(key); it != m_inside.cend())
        return *it;
    std::function<QString(const QString&)> identityOf = [&](const QString& p) -> QString {
        if (auto it = m_identities.constFind(p); it != m_identities.cend())
            return *it;
        QString id;
#ifdef Q_OS_UNIX
        // On Unix the letter case counts: the identity of a file that is no link is its
        // folder's, a separator and its name.
        const QString name = fileNameOf(p);
        if (!name.isEmpty() && name != u"." && name != u".." && isFileNotLink(p))
            id = joinPath(identityOf(folderOf(absolutePath(p))), name);
#endif
        if (id.isEmpty())
            id = m_files.identity(p);
        m_identities.insert(p, id);
        return id;
    };
    const bool inside = velko::insideGameRoot(m_files, root, path, identityOf);
    m_inside.insert(key, inside);
    return inside;
}

bool FolderListings::firstFailureOf(const QString& folder) {
    const QString key = keyOf(folder);
    if (m_failuresTold.contains(key))
        return false;
    m_failuresTold.insert(key);
    return true;
}

QString FolderListings::resolve(const QString& root, const QString& relative) {
    return resolvePath(root, relative, [this](const QString& folder, const QString& name) {
        return findEntryIgnoringCase(folder, name);
    });
}

} // namespace velko
