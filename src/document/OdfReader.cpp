#include "document/OdfReader.h"

#include "document/OdfText.h"
#include "game/AppState.h"
#include "game/FindFile.h"
#include "game/GamePaths.h"
#include "platform/FileNames.h"
#include "platform/FileStamp.h"
#include "platform/LineScan.h"
#include "platform/Text.h"

#include <algorithm>
#include <stdexcept>

namespace velko {

namespace {

QString native(const QString& path) {
    return shownPath(path);
}

/// A failure at an #include line, with what the line names.
class IncludeError : public FileError {
public:
    IncludeError(const QString& description, IncludeFailure failure)
        : FileError(description), m_failure(std::move(failure)) {}
    const IncludeFailure& failure() const { return m_failure; }

private:
    IncludeFailure m_failure;
};

} // namespace

OdfReader::OdfReader(AppState& app, QString objectFolder, QString objectName)
    : m_app(app), m_objectFolder(std::move(objectFolder)), m_objectName(std::move(objectName)),
      m_ownListings(std::in_place, app.files()), m_listings(*m_ownListings) {}

OdfReader::OdfReader(AppState& app, FolderListings& listings, QString objectFolder,
                     QString objectName)
    : m_app(app), m_objectFolder(std::move(objectFolder)), m_objectName(std::move(objectName)),
      m_listings(listings) {}

OdfReadResult OdfReader::read(const QString& path) {
    try {
        readFile(path);
        while (m_include) {
            const std::string name = std::move(*m_include);
            m_include.reset();
            readInclude(name);
        }
    } catch (const IncludeError& e) {
        m_result.failure = QString::fromUtf8(e.what());
        m_result.failureCause = e.failure();
    } catch (const std::exception& e) {
        m_result.failure = QString::fromUtf8(e.what());
    }
    return std::move(m_result);
}

void OdfReader::readFile(const QString& path, const QString& key) {
    // A scan's parsed files: the scan saves nothing, so it takes no stamp.
    if (m_parsedFiles) {
        takeParsed(path, key, m_parsedFiles->parsedOdf(path));
        return;
    }
    std::string included;
    std::string_view bytes;
    if (m_result.filesRead.empty()) {
        // The object's own file is kept as read, with its stamp: a save that keeps the
        // include chain rewrites it line by line, after the changed-on-disk check.
        // The stamp shares the kept bytes instead of hashing them.
        m_result.objectFileAsRead = readStampedKeepingBytes(m_app.files(), path);
        m_result.ownFile = m_result.objectFileAsRead.keptBytes;
        bytes = *m_result.ownFile;
    } else {
        // An included file: the save never writes it, but a flattened save copies its
        // values, so its stamp tells whether they are still the file's.
        m_result.includedAsRead.push_back(readStampedHashing(m_app.files(), path, included));
        bytes = included;
    }
    noteInChain(path, key);
    takeLines(bytes, static_cast<int>(m_result.filesRead.size()));
}

void OdfReader::noteInChain(const QString& path, const QString& key,
                            std::optional<uint32_t> keyId) {
    // An entry names its file's place in the chain in 16 bits.
    if (m_result.filesRead.size() >= static_cast<size_t>(kMaxChainFiles))
        throw FileError(QStringLiteral("The include chain is longer than %1 files: %2 is not read.")
                            .arg(kMaxChainFiles)
                            .arg(native(path)));
    const QString sameFile = key.isEmpty() && !keyId ? m_app.files().sameFileKey(path) : key;
    if (m_searches)
        m_searches->m_inChain[keyId ? *keyId : m_searches->keyIdOf(sameFile)] = chainNumber();
    else
        m_chain.insert(sameFile);
    m_result.filesRead.push_back(path);
}

uint32_t OdfReader::chainNumber() {
    if (m_chainNumber == 0)
        m_chainNumber = ++m_searches->m_chains;
    return m_chainNumber;
}

void OdfReader::takeParsed(const QString& path, const QString& key,
                           std::shared_ptr<const ParsedOdf> parsed, std::optional<uint32_t> keyId) {
    noteInChain(path, key, keyId);
    const int level = static_cast<int>(m_result.filesRead.size());
    // Room for the file's key lines, growing as push_back would (a chain of many files
    // would otherwise move every entry for each file).
    const size_t wanted = m_result.entries.size() + static_cast<size_t>(parsed->keyLines);
    if (wanted > m_result.entries.capacity())
        m_result.entries.reserve(std::max(wanted, 2 * m_result.entries.capacity()));
    for (const ParsedOdfLine& line : parsed->lines)
        take(*parsed, line, level, m_lineCounter + line.lineInFile);
    m_lineCounter += parsed->lineCount;
    m_lineInFile = parsed->lineCount;
    m_result.parsedFiles.push_back(std::move(parsed));
}

void OdfReader::takeLines(std::string_view bytes, int level) {
    // Room for the file's lines and a little more for its includes, so that the entries
    // of a huge file are not moved again for the few lines of its base files; a long
    // chain of small files makes the room grow by doubling.
    const size_t lines = countLineEnds(bytes, 0, bytes.size()) + 1;
    std::vector<OdfEntry>& entries = m_result.entries;
    if (entries.capacity() < entries.size() + lines)
        entries.reserve(std::max(entries.size() + lines + lines / 64 + 64, 2 * entries.capacity()));
    m_line = ParsedOdf();
    for (size_t start = 0; start < bytes.size();) {
        const size_t end = endOfLine(bytes, start);
        const std::string_view text = bytes.substr(start, end - start);
        m_line.lines.clear();
        m_line.texts.clear();
        if (m_line.addLine(start == 0 ? withoutByteOrderMark(text) : text))
            take(m_line, m_line.lines.back(), level, m_lineCounter + m_line.lineCount);
        start = end < bytes.size() ? afterLineEnd(bytes, end) : end;
    }
    m_lineCounter += m_line.lineCount;
    m_lineInFile = m_line.lineCount;
    m_line = ParsedOdf();
}

// A downloaded mod may name any file of the machine; only the game's own are read.
void OdfReader::checkInsideGameRoot(const QString& path) {
    if (m_listings.insideGameRoot(m_app.GameRoot, path))
        return;
    const QString includer = native(m_result.filesRead.back());
    const QString line = fromCp1252(m_includeLine);
    throw IncludeError(
        QStringLiteral("Include outside the game folder: line %1 of %2, \"%3\", names %4, which "
                       "lies outside the game folder %5. It is not read.")
            .arg(m_includeLineNo)
            .arg(includer, line, native(m_app.files().identity(path)), native(m_app.GameRoot)),
        {IncludeFailure::Kind::Outside, includer, line});
}

// A file that is already part of the chain would name the same include again, and the
// chain would never end.
QString OdfReader::checkNotInChain(const QString& path) {
    QString key = m_app.files().sameFileKey(path);
    checkNotInChain(path, key);
    return key;
}

void OdfReader::checkNotInChain(const QString& path, const QString& key,
                                std::optional<uint32_t> keyId) {
    const bool inChain =
        m_searches
            ? m_searches->m_inChain[keyId ? *keyId : m_searches->keyIdOf(key)] == chainNumber()
            : m_chain.contains(key);
    if (inChain)
        throw IncludeError(
            QStringLiteral("Include cycle: %1 is included again by %2.")
                .arg(native(path), native(m_result.filesRead.back())),
            {IncludeFailure::Kind::Cycle, native(m_result.filesRead.back()), native(path)});
}

const IncludeSearches::Resolved* OdfReader::resolvedInclude(const std::string& name) {
    // Only a scan's readers keep them; near the chain's longest, the reading below tells.
    if (!m_parsedFiles || !m_searches ||
        m_result.filesRead.size() >= static_cast<size_t>(kMaxChainFiles))
        return nullptr;
    if (!m_resolved)
        m_resolved = &m_searches->m_resolved[{m_objectFolder, m_objectName}];
    if (const auto it = m_resolved->find(name); it != m_resolved->end())
        return &it->second;
    // The searches as readInclude makes them, without their failures.
    IncludeSearches::Resolved made;
    const QString wanted = fromCp1252(name);
    made.path = findInObjectFolder(wanted);
    if (made.path.isEmpty()) {
        const IncludeSearches::Found* found = rememberedInOdfFolder(wanted);
        if (!found || found->path.isEmpty())
            return nullptr;
        made.path = found->path;
        made.unlistedFolders = found->unlistedFolders;
    }
    if (!m_listings.insideGameRoot(m_app.GameRoot, made.path))
        return nullptr;
    try {
        made.parsed = m_parsedFiles->parsedOdf(made.path);
    } catch (const FileError&) {
        return nullptr;
    }
    made.key = m_app.files().sameFileKey(made.path);
    made.keyId = m_searches->keyIdOf(made.key);
    return &m_resolved->emplace(name, std::move(made)).first->second;
}

void OdfReader::readInclude(const std::string& name) {
    if (const IncludeSearches::Resolved* resolved = resolvedInclude(name)) {
        keepSearchProblems(resolved->unlistedFolders);
        checkNotInChain(resolved->path, resolved->key, resolved->keyId);
        takeParsed(resolved->path, resolved->key, resolved->parsed, resolved->keyId);
        return;
    }
    const QString includer = m_result.filesRead.back();
    const QString wanted = fromCp1252(name);

    QString path = findInObjectFolder(wanted);
    QString unreadable;
    if (!path.isEmpty()) {
        checkInsideGameRoot(path);
        const QString key = checkNotInChain(path);
        try {
            readFile(path, key);
            return;
        } catch (const FileError& e) {
            // Any failure to open it there sends the search on to the odf folder.
            unreadable = QString::fromUtf8(e.what());
        }
    }
    path = findInGameOdfFolder(wanted);
    if (path.isEmpty()) {
        if (!unreadable.isEmpty())
            throw FileError(unreadable);
        throw IncludeError(QStringLiteral("Include file not found: %1 (included by %2)")
                               .arg(shownText(wanted), native(includer)),
                           {IncludeFailure::Kind::NotFound, native(includer), shownText(wanted)});
    }
    checkInsideGameRoot(path);
    readFile(path, checkNotInChain(path));
}

// The object's folder is searched the way Windows opens a file: the name may hold
// backslashes between folders, letter case does not count, and trailing spaces and dots
// of the name are ignored.
QString OdfReader::findInObjectFolder(const QString& name) {
    if (!m_searches)
        return searchObjectFolder(name);
    const std::pair<QString, QString> key(m_objectFolder, name);
    auto it = m_searches->m_inObjectFolder.constFind(key);
    if (it == m_searches->m_inObjectFolder.cend())
        it = m_searches->m_inObjectFolder.insert(key, searchObjectFolder(name));
    return *it;
}

QString OdfReader::searchObjectFolder(const QString& name) {
    QString relative = name;
    relative.replace(u'\\', u'/');
    while (relative.endsWith(u' ') || relative.endsWith(u'.'))
        relative.chop(1);
    if (relative.isEmpty())
        return {};
    const QString path = m_listings.resolve(m_objectFolder, relative);
    return m_listings.fileExists(path) ? path : QString();
}

// First the files lying directly in the game's odf folder, then its subfolders. Files
// are opened by their name on disk, whatever letter case the include line uses.
QString OdfReader::findInGameOdfFolder(const QString& name) {
    // The game's odf folder is found once per load (or scan).
    std::optional<QString>& odfFolder = m_searches ? m_searches->m_odfFolder : m_odfFolder;
    if (!odfFolder) {
        const QString odf = m_app.gamePath(QStringLiteral("odf"));
        odfFolder = m_app.files().folderExists(odf) ? odf : QString();
    }
    const QString& odf = *odfFolder;
    if (odf.isEmpty())
        return {};
    if (m_searches)
        return findRemembered(name);
    GameFileSearch search = findGameFile(m_app, m_listings, odf, name, m_objectName);
    keepSearchProblems(search.problems);
    return search.found ? search.found->path : QString();
}

QString OdfReader::findRemembered(const QString& name) {
    const IncludeSearches::Found* found = rememberedInOdfFolder(name);
    keepSearchProblems(found->unlistedFolders);
    return found->path;
}

void OdfReader::keepSearchProblems(const Problems& problems) {
    m_result.searchProblems.insert(m_result.searchProblems.end(), problems.begin(), problems.end());
    m_result.searchProblemLines.insert(m_result.searchProblemLines.end(), problems.size(),
                                       m_includeChainLine);
}

const IncludeSearches::Found* OdfReader::rememberedInOdfFolder(const QString& name) {
    std::optional<QString>& odfFolder = m_searches->m_odfFolder;
    if (!odfFolder) {
        const QString odf = m_app.gamePath(QStringLiteral("odf"));
        odfFolder = m_app.files().folderExists(odf) ? odf : QString();
    }
    if (odfFolder->isEmpty())
        return nullptr;
    const std::pair<QString, QString> key(m_objectName, name);
    auto it = m_searches->m_inOdfFolder.constFind(key);
    if (it == m_searches->m_inOdfFolder.cend()) {
        GameFileSearch search = findGameFile(m_app, m_listings, *odfFolder, name, m_objectName);
        IncludeSearches::Found remembered;
        if (search.found)
            remembered.path = search.found->path;
        remembered.unlistedFolders = std::move(search.problems);
        it = m_searches->m_inOdfFolder.insert(key, std::move(remembered));
    }
    return &*it;
}

void OdfReader::ParseLine(const std::string& line, int level) {
    ++m_lineCounter;
    m_line.lines.clear();
    m_line.texts.clear();
    m_line.lineCount = m_lineInFile++;
    if (m_line.addLine(line))
        take(m_line, m_line.lines.back(), level, m_lineCounter);
}

void OdfReader::take(const ParsedOdf& file, const ParsedOdfLine& line, int level, int lineNo) {
    switch (line.kind) {
    case ParsedOdfLine::Kind::Key:
        storeKeyLine(file, line, level, lineNo);
        return;
    case ParsedOdfLine::Kind::Include:
        m_include = std::string(file.text(line.key));
        m_includeLine = std::string(file.text(line.rawValue));
        m_includeLineNo = line.lineInFile;
        m_includeChainLine = lineNo;
        return;
    case ParsedOdfLine::Kind::EmptyInclude:
        m_result.problems.push_back(
            QStringLiteral("The #include line \"%1\" names no file; it is ignored.")
                .arg(fromCp1252(file.text(line.rawValue))));
        m_result.problemLines.push_back(lineNo);
        return;
    case ParsedOdfLine::Kind::CraftName:
        m_result.craftNameLines.emplace_back(file.text(line.key));
        if (level > 1) {
            OdfEntry name;
            name.Value = m_result.craftNameLines.back();
            name.OriginFile = static_cast<int16_t>(level);
            name.OriginLine = line.lineInFile;
            m_result.includedNameLines.push_back(std::move(name));
        }
        return;
    }
}

void OdfReader::storeKeyLine(const ParsedOdf& file, const ParsedOdfLine& line, int level,
                             int lineNo) {
    // Keys that an earlier file of the chain defines are not taken from included files.
    // Until the first key line is taken, the document's one blank entry counts as a key
    // with no name.
    const std::string_view key = file.text(line.key);
    const bool hidden = level > 1 && keyTaken(key);
    if (hidden && m_parsedFiles)
        return;
    OdfEntry& entry = hidden ? m_result.hidden.emplace_back() : m_result.entries.emplace_back();
    if (m_parsedFiles) {
        entry.Key = CompactText::borrowing(key);
        entry.Value = CompactText::borrowing(file.text(line.value));
        entry.RawValue = CompactText::borrowing(file.text(line.rawValue));
    } else {
        entry.Key = key;
        entry.Value = file.text(line.value);
        entry.RawValue = file.text(line.rawValue);
    }
    entry.Level = static_cast<int16_t>(level);
    entry.LineNo = lineNo;
    entry.OriginFile = static_cast<int16_t>(level);
    entry.OriginLine = line.lineInFile;
}

bool OdfReader::keyTaken(std::string_view key) {
    const std::vector<OdfEntry>& entries = m_result.entries;
    if (m_keysNoted < entries.size())
        m_keys.reserve(entries.size(), entries);
    for (; m_keysNoted < entries.size(); ++m_keysNoted)
        m_keys.add(m_keysNoted, entries);
    return m_keys.contains(key, entries) || (key.empty() && entries.empty());
}

} // namespace velko
