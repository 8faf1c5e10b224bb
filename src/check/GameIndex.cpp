#include "check/GameIndex.h"

#include "check/CheckFindings.h"
#include "document/Classifier.h"
#include "document/IncludeSearches.h"
#include "document/MainProperties.h"
#include "document/OdfReader.h"
#include "document/OdfText.h"
#include "document/TechTree.h"
#include "game/AppState.h"
#include "game/FolderListings.h"
#include "game/GameFileLookup.h"
#include "platform/GameFileNames.h"
#include "platform/Text.h"
#include "platform/WindowlessPlatform.h"
#include "techtree/TreeEntryReader.h"

#include <QDir>
#include <algorithm>

namespace velko {
namespace {

/// The key by which the index knows a path.
QString pathKey(const QString& path) {
    return QDir::cleanPath(QDir::fromNativeSeparators(path));
}

bool sameStat(const FileStat& a, const FileStat& b) {
    return a.exists == b.exists && a.size == b.size && a.modifiedNs == b.modifiedNs;
}

QStringList listingKey(const FileSystem::FolderContents& contents) {
    return contents.files + QStringList{QStringLiteral("/")} + contents.subfolders;
}

/// The key lines of a file that name other files by the editors' searches: the weapon
/// slots and the build items (neither is a main property).
std::optional<NameKind> namingKind(const std::string& key) {
    const std::string lowerKey = toLowerAscii(key);
    if (mainPropertyIndex(lowerKey) >= 0 || lowerKey == "possiblecraftnames")
        return std::nullopt;
    switch (listKindOf(key, lowerKey)) {
    case ListKind::Weapons:
        return NameKind::Weapon;
    case ListKind::BuildItems:
        return NameKind::BuildItem;
    default:
        return std::nullopt;
    }
}

} // namespace

std::string StampedDisk::readBytes(const QString& path) const {
    const FileStat now = statFile(path);
    m_used.insert(path);
    auto kept = m_files.find(path);
    if (kept != m_files.end() && now.exists && sameStat(kept->stat, now))
        return kept->bytes;
    std::string bytes = FileSystem::readBytes(path);
    m_files.insert(path, Kept{now, bytes});
    return bytes;
}

FileSystem::FolderContents StampedDisk::listContents(const QString& folder) const {
    FolderContents contents = FileSystem::listContents(folder);
    m_listings.insert(folder, listingKey(contents));
    return contents;
}

bool StampedDisk::unchanged() const {
    for (auto it = m_files.cbegin(); it != m_files.cend(); ++it)
        if (!sameStat(it->stat, statFile(it.key())))
            return false;
    for (auto it = m_listings.cbegin(); it != m_listings.cend(); ++it) {
        try {
            if (listingKey(FileSystem::listContents(it.key())) != *it)
                return false;
        } catch (const FileError&) {
            return false;
        }
    }
    return true;
}

void StampedDisk::forget(const QStringList& paths) {
    for (const QString& path : paths)
        m_files.remove(path);
}

void StampedDisk::beginBuild() {
    m_used.clear();
    m_listings.clear();
}

void StampedDisk::endBuild() {
    for (auto it = m_files.begin(); it != m_files.end();)
        it = m_used.contains(it.key()) ? std::next(it) : m_files.erase(it);
}

GameIndex::GameIndex(QString root) : m_root(std::move(root)) {
    if (!m_root.endsWith(u'/') && !m_root.endsWith(pathSeparator()))
        m_root += pathSeparator();
}

QString GameIndex::relative(const QString& path) const {
    return TreePaths(m_root).relative(path);
}

void GameIndex::filesWritten(const QStringList& paths) {
    m_disk.forget(paths);
    m_dirty = true;
}

bool GameIndex::update() {
    if (!m_built || m_dirty || !m_disk.unchanged())
        build();
    return m_notAGameRoot.isEmpty();
}

const IndexedOdf* GameIndex::odfAt(const QString& path) const {
    const auto it = m_byPath.constFind(pathKey(path));
    return it == m_byPath.cend() ? nullptr : &m_odfs[*it];
}

const IndexedOdf* GameIndex::odfNamed(const QString& name) const {
    const auto it = m_byName.constFind(foldedName(name));
    return it == m_byName.cend() ? nullptr : &m_odfs[*it];
}

CachedFileSystem::Lines GameIndex::linesOf(const QString& path) const {
    if (!m_files)
        return {};
    try {
        return m_files->lines(path);
    } catch (const FileError&) {
        return {};
    }
}

QString GameIndex::pathInTree(const QString& path) const {
    const QString absolute = pathKey(QDir(m_root).absoluteFilePath(path));
    if (m_byPath.contains(absolute))
        return m_odfs[m_byPath.value(absolute)].path;
    if (!m_disk.fileExists(absolute))
        return {};
    // The same file under another name (a link, another letter case on Windows).
    const QString key = m_disk.sameFileKey(absolute);
    for (const IndexedOdf& odf : m_odfs)
        if (m_files->sameFileKey(odf.path) == key)
            return odf.path;
    return absolute;
}

void GameIndex::build() {
    ++m_builds;
    m_built = true;
    m_dirty = false;
    m_notAGameRoot.clear();
    m_odfs.clear();
    m_byPath.clear();
    m_byName.clear();
    m_trees.clear();
    m_eventTable = {};
    m_spriteTable = {};
    m_stringTable = {};
    m_soundsFolder.clear();
    m_soundsFolderNames.clear();
    m_disk.beginBuild();
    m_files = std::make_unique<CachedFileSystem>(m_disk, m_root);
    CachedFileSystem& files = *m_files;
    WindowlessPlatform platform(files);
    AppState app(platform, QString());
    app.GameRoot = m_root;
    FolderListings listings(files);
    // A folder that cannot be listed is passed by, as the editor's searches pass it by.
    GameFileLookup lookup(listings, m_root, [](const QString&, const FileError&) {});
    const TreePaths paths(m_root);

    const QString odfFolder = app.gamePath(QStringLiteral("odf"));
    if (!files.folderExists(odfFolder)) {
        m_notAGameRoot =
            QStringLiteral("%1 is no game folder: it has no odf folder.").arg(shownPath(m_root));
        m_disk.endBuild();
        return;
    }
    QStringList all;
    try {
        for (const QString& name : listings.files(odfFolder))
            all << joinPath(odfFolder, name);
    } catch (const FileError&) {
    }
    all << lookup.filesBelow(odfFolder);
    QSet<QString> fileNames;
    for (const QString& path : all)
        fileNames.insert(foldedName(fileNameOf(path)));

    // Each name searched once, as the check searches it.
    QHash<QString, QString> weapons;
    QHash<QString, QString> buildItems;
    const auto search = [&](QHash<QString, QString>& cache, const QString& name,
                            SubfolderRule rule) {
        const auto cached = cache.constFind(name);
        if (cached != cache.cend())
            return *cached;
        bool held = false;
        DiskSpellings(name).forEach([&](const QString& spelling) {
            held = held || fileNames.contains(foldedName(spelling));
        });
        QString found;
        if (held)
            if (const std::optional<FoundFile> file = lookup.find(odfFolder, name, rule))
                found = pathKey(file->path);
        cache.insert(name, found);
        return found;
    };

    IncludeSearches includeSearches;
    for (const QString& path : all) {
        if (!path.endsWith(QStringLiteral(".odf"), Qt::CaseInsensitive))
            continue;
        IndexedOdf odf;
        odf.path = pathKey(path);
        odf.relative = paths.relative(odf.path);
        try {
            odf.lines = files.lines(path);
            const std::shared_ptr<const ParsedOdf> own = files.parsedOdf(path);
            for (const ParsedOdfLine& line : own->lines)
                if (line.kind == ParsedOdfLine::Kind::Include)
                    odf.includeLine = line.lineInFile;
        } catch (const FileError&) {
            continue;
        }
        const QString fileName = fileNameOf(path);
        OdfReader reader(app, listings, path.left(path.size() - fileName.size()), QString());
        reader.useParsedFiles(files);
        reader.useIncludeSearches(includeSearches);
        try {
            OdfReadResult read = reader.read(path);
            for (const QString& file : read.filesRead)
                odf.chain.push_back(pathKey(file));
            odf.entries = std::move(read.entries);
            odf.parsedFiles = std::move(read.parsedFiles);
        } catch (const std::exception&) {
            // What the reader did not expect leaves the object with its own lines.
            odf.chain = {odf.path};
        }
        for (const OdfEntry& entry : odf.entries) {
            if (equalsIgnoringCase(entry.Key, "unitname"))
                odf.isObject = true;
            if (entry.OriginFile != 1)
                continue;
            const std::optional<NameKind> kind = namingKind(entry.Key);
            if (!kind)
                continue;
            const QString name = fromCp1252(entry.Value) + QStringLiteral(".odf");
            odf.named.push_back(
                {entry.OriginLine, *kind,
                 *kind == NameKind::Weapon
                     ? search(weapons, name, SubfolderRule::NextSiblingCompared)
                     : search(buildItems, name, SubfolderRule::LaterSiblingsCompared)});
        }
        m_byPath.insert(odf.path, m_odfs.size());
        m_odfs.push_back(std::move(odf));
    }
    // The first ODF of a name in reading order is the one a name finds.
    for (size_t i = m_odfs.size(); i > 0; --i)
        m_byName.insert(foldedName(fileNameOf(m_odfs[i - 1].path)), i - 1);

    const QString treeFolder = app.gamePath(QStringLiteral("techtree"));
    if (files.folderExists(treeFolder)) {
        QStringList names;
        try {
            names = listings.files(treeFolder);
        } catch (const FileError&) {
        }
        for (const QString& name : names) {
            IndexedTree tree;
            const QString path = joinPath(treeFolder, name);
            tree.relative = paths.relative(path);
            try {
                tree.lines = files.lines(path);
            } catch (const FileError&) {
                continue;
            }
            for (size_t i = 0; i < tree.lines->size(); ++i) {
                const std::string& line = (*tree.lines)[i];
                const size_t blank = line.find_first_of(" \t");
                if (blank == 0 || blank == std::string::npos)
                    continue;
                TechTree record;
                record.FileName = name;
                TreeEntryReader entryReader(record, line.substr(0, blank));
                entryReader.ParseLineAt(static_cast<int>(i) + 1, line);
                if (record.LineNo == kNoEntryLine)
                    continue;
                tree.entries.push_back(
                    {static_cast<int>(i) + 1, line.substr(0, blank), record.PreReqs});
            }
            m_trees.push_back(std::move(tree));
        }
    }

    const auto table = [&](const QString& relativePath) {
        IndexedTable out;
        const QString path = app.gamePath(relativePath);
        if (!files.fileExists(path))
            return out;
        try {
            out.lines = files.lines(path);
        } catch (const FileError&) {
            return out;
        }
        out.path = pathKey(path);
        out.relative = paths.relative(out.path);
        return out;
    };
    m_eventTable = table(QStringLiteral("events.dat"));
    m_spriteTable = table(QStringLiteral("sprites/gui_global.spr"));
    m_stringTable = table(QStringLiteral("dynamic_localized_strings.h"));
    const QString sounds = app.gamePath(QStringLiteral("sounds"));
    if (files.folderExists(sounds)) {
        m_soundsFolder = pathKey(sounds);
        try {
            for (const QString& name : listings.files(sounds))
                m_soundsFolderNames.insert(foldedName(name));
        } catch (const FileError&) {
        }
    }
    m_disk.endBuild();
}

} // namespace velko
