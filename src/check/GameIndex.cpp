#include "check/GameIndex.h"

#include "check/CheckFindings.h"
#include "document/Classifier.h"
#include "document/IncludeSearches.h"
#include "document/MainProperties.h"
#include "document/OdfReader.h"
#include "document/OdfText.h"
#include "game/AppState.h"
#include "game/FindFile.h"
#include "game/FolderListings.h"
#include "game/GameFileLookup.h"
#include "platform/GameFileNames.h"
#include "platform/Text.h"
#include "platform/WindowlessPlatform.h"

#include <QDir>
#include <algorithm>
#include <array>
#include <cstring>

namespace velko {
namespace {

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

/// What the index takes from a file: the lines that name other files, and whether it
/// names an object.
struct GameIndex::FileFacts {
    /// The name its last #include line gives, and that line.
    std::optional<std::string> include;
    int includeLine = 0;
    bool hasUnitName = false;
    struct Named {
        int line = 0;
        NameKind kind = NameKind::Weapon;
        std::string value;
    };
    std::vector<Named> named;
};

/// What one build reads and searches with.
struct GameIndex::Build {
    Build(StampedDisk& disk, const QString& root)
        : files(disk, root), platform(files), app(platform, QString()), listings(files),
          lookup(listings, root, [](const QString&, const FileError&) {}) {
        app.GameRoot = root;
        odfFolder = app.gamePath(QStringLiteral("odf"));
    }

    CachedFileSystem files;
    WindowlessPlatform platform;
    AppState app;
    FolderListings listings;
    // A folder that cannot be listed is passed by, as the editor's searches pass it by.
    GameFileLookup lookup;
    IncludeSearches includeSearches;
    QString odfFolder;
    /// The include searches made: in an object folder, and in the odf folder.
    QHash<std::pair<QString, QString>, QString> inObjectFolder;
    QHash<QString, QString> inOdfFolder;
    /// The chains after an object's own file, by the object's folder and the name its own
    /// #include line gives.
    QHash<std::pair<QString, QString>, std::vector<QString>> tails;
    QHash<QString, std::optional<FileFacts>> facts;
};

GameIndex::GameIndex(QString root) : m_root(std::move(root)) {
    if (!m_root.endsWith(u'/') && !m_root.endsWith(pathSeparator()))
        m_root += pathSeparator();
}

GameIndex::~GameIndex() = default;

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
    const auto it = m_byPath.constFind(indexPathKey(path));
    return it == m_byPath.cend() ? nullptr : &m_odfs[*it];
}

const IndexedOdf* GameIndex::odfNamed(const QString& name) const {
    const auto it = m_byName.constFind(foldedName(name));
    return it == m_byName.cend() ? nullptr : &m_odfs[*it];
}

std::shared_ptr<const ParsedOdf> GameIndex::ownLines(const IndexedOdf& odf) const {
    if (!m_build)
        return {};
    try {
        return m_build->files.parsedOdf(odf.path);
    } catch (const FileError&) {
        return {};
    }
}

const OwnKeyLines& GameIndex::ownKeyLines() const {
    if (m_ownKeyLines)
        return *m_ownKeyLines;
    OwnKeyLines& table = m_ownKeyLines.emplace();
    table.files.reserve(m_odfs.size());
    for (size_t i = 0; i < m_odfs.size(); ++i) {
        table.files.push_back(ownLines(m_odfs[i]));
        if (!table.files.back())
            continue;
        const ParsedOdf& own = *table.files.back();
        for (size_t line = 0; line < own.lines.size(); ++line) {
            const ParsedOdfLine& parsed = own.lines[line];
            if (parsed.kind != ParsedOdfLine::Kind::Key)
                continue;
            const OwnKeyLine at{static_cast<uint32_t>(i), static_cast<uint32_t>(line)};
            table.byKey[own.text(parsed.key)].push_back(at);
            table.byValue[own.text(parsed.rawValue)].push_back(at);
        }
    }
    return table;
}

const std::vector<OdfEntry>& GameIndex::entriesOf(const IndexedOdf& odf) const {
    auto found = m_entries.find(odf.path);
    if (found != m_entries.end())
        return *found;
    std::vector<OdfEntry> entries;
    if (m_build) {
        const QString fileName = fileNameOf(odf.path);
        OdfReader reader(m_build->app, m_build->listings,
                         odf.path.left(odf.path.size() - fileName.size()), QString());
        reader.useParsedFiles(m_build->files);
        reader.useIncludeSearches(m_build->includeSearches);
        OdfReadResult read = reader.read(odf.path);
        entries = std::move(read.entries);
        // The entries' texts point into the parsed files.
        m_entryFiles.insert(odf.path, std::move(read.parsedFiles));
    }
    return *m_entries.insert(odf.path, std::move(entries));
}

QString GameIndex::pathInTree(const QString& path) const {
    const QString absolute = indexPathKey(QDir(m_root).absoluteFilePath(path));
    if (m_byPath.contains(absolute))
        return m_odfs[m_byPath.value(absolute)].path;
    if (!m_disk.fileExists(absolute))
        return {};
    // The same file under another name (a link, another letter case on Windows).
    const QString key = m_disk.sameFileKey(absolute);
    for (const IndexedOdf& odf : m_odfs)
        if (m_build->files.sameFileKey(odf.path) == key)
            return odf.path;
    return absolute;
}

namespace {

/// The classes of bytes the scan of a file stops at.
enum ByteClass : unsigned char { kPlain, kLineEnd, kHash, kEquals, kWordStart };

constexpr std::array<unsigned char, 256> kByteClasses = [] {
    std::array<unsigned char, 256> classes{};
    classes['\n'] = classes['\r'] = kLineEnd;
    classes['#'] = kHash;
    classes['='] = kEquals;
    for (const char c : {'w', 'W', 'b', 'B', 'u', 'U'})
        classes[static_cast<unsigned char>(c)] = kWordStart;
    return classes;
}();

/// Whether a word of a key the index needs starts at text: "weapon", "builditem" or
/// "unitname", in any letter case.
bool keyWordAt(std::string_view text) {
    // A weapon slot's key is "weapon" and its number, in exactly these letters.
    if (text.starts_with("weapon"))
        return text.size() > 6 && text[6] >= '0' && text[6] <= '9';
    for (const std::string_view word :
         {std::string_view("builditem"), std::string_view("unitname")})
        if (text.size() >= word.size() &&
            containsWordIgnoringCase(text.substr(0, word.size()), word))
            return true;
    return false;
}

} // namespace

// The lines are those of splitLines (CR LF, LF or a lone CR ends one); only those that may
// matter are filed, each by the reader's own line rules.
const GameIndex::FileFacts* GameIndex::factsOf(const QString& path) {
    Build& b = *m_build;
    const QString key = indexPathKey(path);
    auto found = b.facts.find(key);
    if (found != b.facts.end())
        return found->has_value() ? &**found : nullptr;
    std::optional<FileFacts> facts;
    try {
        const std::string& bytes = m_disk.bytes(path);
        facts.emplace();
        ParsedOdf line;
        int number = 0;
        // A line may matter when the reader could file it as an #include line, or as a key
        // line whose key holds one of the words; only those are filed, each by the reader's
        // own rules.
        const auto file = [&](std::string_view text) {
            line.lines.clear();
            line.texts.clear();
            line.lineCount = number - 1;
            if (!line.addLine(number == 1 ? withoutByteOrderMark(text) : text))
                return;
            const ParsedOdfLine& parsed = line.lines.back();
            if (parsed.kind == ParsedOdfLine::Kind::Include) {
                facts->include = std::string(line.text(parsed.key));
                facts->includeLine = number;
            } else if (parsed.kind == ParsedOdfLine::Kind::Key) {
                const std::string_view keyText = line.text(parsed.key);
                if (equalsIgnoringCase(keyText, "unitname"))
                    facts->hasUnitName = true;
                else if (const std::optional<NameKind> kind = namingKind(std::string(keyText)))
                    facts->named.push_back({number, *kind, std::string(line.text(parsed.value))});
            }
        };
        // One pass over the bytes; lines end as splitLines ends them (CR LF, LF, a lone CR).
        const std::string_view data(bytes);
        size_t start = 0;
        bool hash = false;
        bool equals = false;
        bool word = false;
        const auto lineEnds = [&](size_t end) {
            ++number;
            if (hash || (equals && word))
                file(data.substr(start, end - start));
            hash = equals = word = false;
        };
        for (size_t i = 0; i < data.size(); ++i) {
            switch (kByteClasses[static_cast<unsigned char>(data[i])]) {
            case kPlain:
                break;
            case kLineEnd:
                lineEnds(i);
                if (data[i] == '\r' && i + 1 < data.size() && data[i + 1] == '\n')
                    ++i;
                start = i + 1;
                break;
            case kHash:
                hash = true;
                break;
            case kEquals:
                equals = true;
                break;
            default:
                if (!equals && !word)
                    word = keyWordAt(data.substr(i));
                break;
            }
        }
        if (start < data.size())
            lineEnds(data.size());
    } catch (const FileError&) {
        facts.reset();
    }
    found = b.facts.insert(key, std::move(facts));
    return found->has_value() ? &**found : nullptr;
}

// The reader's chain: after each file, the file its last #include line names, searched in
// the object's folder (as Windows opens a name there), else in the odf folder and below;
// it ends at a file that is not found, lies outside the game folder, is already in the
// chain or cannot be read. The searches are made once for the whole build.
std::vector<QString> GameIndex::chainOf(const QString& path) {
    Build& b = *m_build;
    const QString fileName = fileNameOf(path);
    const QString objectFolder = path.left(path.size() - fileName.size());
    std::vector<QString> chain{indexPathKey(path)};
    const FileFacts* own = factsOf(path);
    std::optional<std::string> include = own ? own->include : std::nullopt;
    const auto inside = [&](const QString& found) {
        return b.listings.insideGameRoot(b.app.GameRoot, found);
    };
    // Whether a file read is already in the chain: the same path, or (links) the same
    // file, which only a file of the same stamp can be.
    // A chain that ends at the object's own file is its own, not its folder's.
    bool endsAtOwn = false;
    const auto inChain = [&](const QString& found) {
        const QString key = indexPathKey(found);
        const FileStat* stat = m_disk.statOf(found);
        for (const QString& file : chain) {
            const FileStat* other = m_disk.statOf(file);
            if (file == key || (stat && other && sameStamp(*stat, *other) &&
                                b.files.sameFileKey(file) == b.files.sameFileKey(found))) {
                endsAtOwn = &file == &chain.front();
                return true;
            }
        }
        return false;
    };
    // Objects of one folder that include the same name have the same chain after their own
    // file, unless the own file is part of it.
    std::optional<std::pair<QString, QString>> shared;
    if (include) {
        shared.emplace(objectFolder, fromCp1252(*include));
        const auto known = b.tails.constFind(*shared);
        if (known != b.tails.cend()) {
            const FileStat* stat = m_disk.statOf(path);
            const bool apart = std::none_of(known->begin(), known->end(), [&](const QString& file) {
                const FileStat* other = m_disk.statOf(file);
                return file == chain.front() || !stat || !other || sameStamp(*stat, *other);
            });
            if (apart) {
                chain.insert(chain.end(), known->begin(), known->end());
                return chain;
            }
            shared.reset();
        }
    }
    while (include && chain.size() < static_cast<size_t>(kMaxChainFiles)) {
        const QString wanted = fromCp1252(*include);
        include.reset();
        const std::pair<QString, QString> local(objectFolder, wanted);
        auto inFolder = b.inObjectFolder.constFind(local);
        if (inFolder == b.inObjectFolder.cend()) {
            QString relative = wanted;
            relative.replace(u'\\', u'/');
            while (relative.endsWith(u' ') || relative.endsWith(u'.'))
                relative.chop(1);
            QString found;
            if (!relative.isEmpty()) {
                const QString resolved = b.listings.resolve(objectFolder, relative);
                if (b.listings.fileExists(resolved))
                    found = resolved;
            }
            inFolder = b.inObjectFolder.insert(local, found);
        }
        QString found = *inFolder;
        const FileFacts* next = nullptr;
        if (!found.isEmpty()) {
            if (!inside(found))
                break;
            // A file already in the chain was read, so one that cannot be read is not.
            next = factsOf(found);
            if (next && inChain(found))
                break;
        }
        if (!next) {
            // Not there, or not readable there: the odf folder and below.
            auto inOdf = b.inOdfFolder.constFind(wanted);
            if (inOdf == b.inOdfFolder.cend()) {
                const GameFileSearch search =
                    findGameFile(b.app, b.listings, b.odfFolder, wanted, QString());
                inOdf = b.inOdfFolder.insert(wanted, search.found ? search.found->path : QString());
            }
            found = *inOdf;
            if (found.isEmpty() || !inside(found))
                break;
            next = factsOf(found);
            if (!next || inChain(found))
                break;
        }
        chain.push_back(indexPathKey(found));
        include = next->include;
    }
    if (shared && !endsAtOwn && chain.size() < static_cast<size_t>(kMaxChainFiles))
        b.tails.insert(*shared, std::vector<QString>(chain.begin() + 1, chain.end()));
    return chain;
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
    m_lineSpans.clear();
    m_lowered.clear();
    m_entries.clear();
    m_entryFiles.clear();
    m_ownKeyLines.reset();
    m_disk.beginBuild();
    m_build.reset();
    m_build = std::make_unique<Build>(m_disk, m_root);
    CachedFileSystem& files = m_build->files;
    AppState& app = m_build->app;
    FolderListings& listings = m_build->listings;
    GameFileLookup& lookup = m_build->lookup;
    const TreePaths paths(m_root);

    const QString& odfFolder = m_build->odfFolder;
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
    std::vector<QString> folded;
    folded.reserve(static_cast<size_t>(all.size()));
    for (const QString& path : all) {
        folded.push_back(foldedName(fileNameOf(path)));
        fileNames.insert(folded.back());
    }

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
                found = indexPathKey(file->path);
        cache.insert(name, found);
        return found;
    };

    std::vector<size_t> odfFiles;
    for (qsizetype i = 0; i < all.size(); ++i) {
        const QString& path = all[i];
        if (!path.endsWith(QStringLiteral(".odf"), Qt::CaseInsensitive))
            continue;
        IndexedOdf odf;
        odf.path = indexPathKey(path);
        odf.relative = paths.relative(odf.path);
        const FileFacts* facts = factsOf(path);
        if (!facts)
            continue;
        odf.includeLine = facts->includeLine;
        for (const FileFacts::Named& named : facts->named) {
            const QString name = fromCp1252(named.value) + QStringLiteral(".odf");
            odf.named.push_back(
                {named.line, named.kind,
                 named.kind == NameKind::Weapon
                     ? search(weapons, name, SubfolderRule::NextSiblingCompared)
                     : search(buildItems, name, SubfolderRule::LaterSiblingsCompared)});
        }
        odf.chain = chainOf(path);
        odf.isObject = std::any_of(odf.chain.begin(), odf.chain.end(), [&](const QString& file) {
            const FileFacts* chained = factsOf(file);
            return chained && chained->hasUnitName;
        });
        m_byPath.insert(odf.path, m_odfs.size());
        m_odfs.push_back(std::move(odf));
        odfFiles.push_back(static_cast<size_t>(i));
    }
    // The first ODF of a name in reading order is the one a name finds.
    for (size_t i = m_odfs.size(); i > 0; --i)
        m_byName.insert(folded[odfFiles[i - 1]], i - 1);

    // The shared files are read here; their lines are looked at by each question.
    const auto table = [&](const QString& path) {
        IndexedTable out;
        try {
            m_disk.bytes(path);
        } catch (const FileError&) {
            return out;
        }
        out.path = indexPathKey(path);
        out.relative = paths.relative(out.path);
        return out;
    };
    const QString treeFolder = app.gamePath(QStringLiteral("techtree"));
    if (files.folderExists(treeFolder)) {
        QStringList names;
        try {
            names = listings.files(treeFolder);
        } catch (const FileError&) {
        }
        for (const QString& name : names)
            if (IndexedTable tree = table(joinPath(treeFolder, name)); !tree.path.isEmpty())
                m_trees.push_back(std::move(tree));
    }
    const auto shared = [&](const QString& relativePath) {
        const QString path = app.gamePath(relativePath);
        return files.fileExists(path) ? table(path) : IndexedTable();
    };
    m_eventTable = shared(QStringLiteral("events.dat"));
    m_spriteTable = shared(QStringLiteral("sprites/gui_global.spr"));
    m_stringTable = shared(QStringLiteral("dynamic_localized_strings.h"));
    const QString sounds = app.gamePath(QStringLiteral("sounds"));
    if (files.folderExists(sounds)) {
        m_soundsFolder = indexPathKey(sounds);
        try {
            for (const QString& name : listings.files(sounds))
                m_soundsFolderNames.insert(foldedName(name));
        } catch (const FileError&) {
        }
    }
    m_disk.endBuild();
}

} // namespace velko
