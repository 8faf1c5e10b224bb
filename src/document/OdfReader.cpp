#include "document/OdfReader.h"

#include "document/OdfText.h"
#include "game/AppState.h"
#include "game/FindFile.h"
#include "game/GamePaths.h"
#include "platform/FileStamp.h"
#include "platform/Text.h"

#include <QDir>
#include <stdexcept>

namespace velko {

namespace {

constexpr size_t kIncludeDirectiveLength = 9; // "#include" and the character after it

QString native(const QString& path) {
    return QDir::toNativeSeparators(path);
}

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
    } catch (const std::exception& e) {
        m_result.failure = QString::fromUtf8(e.what());
    }
    return std::move(m_result);
}

void OdfReader::readFile(const QString& path) {
    StampedBytes read = readStamped(m_app.files(), path);
    std::vector<std::string> lines = splitLines(read.bytes());
    // A file saved by a modern text editor may start with the UTF-8 byte-order mark; it
    // is no text of the file, and before an #include or a key it would hide them.
    if (!lines.empty() && lines.front().starts_with("\xEF\xBB\xBF"))
        lines.front().erase(0, 3);
    m_chain.insert(m_app.files().identity(path));
    if (m_result.filesRead.empty())
        m_result.objectFileAsRead = read.stamp;
    m_result.filesRead.push_back(path);
    const int level = static_cast<int>(m_result.filesRead.size());
    m_lineInFile = 0;
    for (const std::string& line : lines)
        ParseLine(line, level);
}

// A downloaded mod may name any file of the machine; only the game's own are read.
void OdfReader::checkInsideGameRoot(const QString& path) const {
    if (insideGameRoot(m_app.files(), m_app.GameRoot, path))
        return;
    throw FileError(QStringLiteral("Include outside the game folder: line %1 of %2, \"%3\", names "
                                   "%4, which lies outside the game folder %5. It is not read.")
                        .arg(m_includeLineNo)
                        .arg(native(m_result.filesRead.back()), fromCp1252(m_includeLine),
                             native(m_app.files().identity(path)), native(m_app.GameRoot)));
}

// A file that is already part of the chain would name the same include again, and the
// chain would never end.
void OdfReader::checkNotInChain(const QString& path) const {
    if (m_chain.contains(m_app.files().identity(path)))
        throw FileError(QStringLiteral("Include cycle: %1 is included again by %2.")
                            .arg(native(path), native(m_result.filesRead.back())));
}

void OdfReader::readInclude(const std::string& name) {
    const QString includer = m_result.filesRead.back();
    const QString wanted = fromCp1252(name);

    QString path = findInObjectFolder(wanted);
    QString unreadable;
    if (!path.isEmpty()) {
        checkInsideGameRoot(path);
        checkNotInChain(path);
        try {
            readFile(path);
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
        throw FileError(QStringLiteral("Include file not found: %1 (included by %2)")
                            .arg(wanted, native(includer)));
    }
    checkInsideGameRoot(path);
    checkNotInChain(path);
    readFile(path);
}

// The object's folder is searched the way Windows opens a file: the name may hold
// backslashes between folders, letter case does not count, and trailing spaces and dots
// of the name are ignored.
QString OdfReader::findInObjectFolder(const QString& name) {
    QString relative = name;
    relative.replace(u'\\', u'/');
    while (relative.endsWith(u' ') || relative.endsWith(u'.'))
        relative.chop(1);
    if (relative.isEmpty())
        return {};
    const QString path = m_listings.resolve(m_objectFolder, relative);
    return m_app.files().fileExists(path) ? path : QString();
}

// First the files lying directly in the game's odf folder, then its subfolders. Files
// are opened by their name on disk, whatever letter case the include line uses.
QString OdfReader::findInGameOdfFolder(const QString& name) {
    const QString odf = m_app.gamePath(QStringLiteral("odf"));
    if (!m_app.files().folderExists(odf))
        return {};
    const std::optional<FoundFile> found = findGameFile(m_app, m_listings, odf, name, m_objectName);
    return found ? found->path : QString();
}

void OdfReader::ParseLine(const std::string& line, int level) {
    ++m_lineCounter;
    ++m_lineInFile;
    const bool hasText = !trimSpaces(line).empty();
    const bool comment = line.starts_with("//");
    if (!hasText || comment)
        return;
    if (line.find('#') != std::string::npos) {
        // A "#" anywhere, also inside a value, makes the line a directive or a comment.
        if (!containsIgnoringCase(line, "#include"))
            return;
        if (line.size() < kIncludeDirectiveLength) {
            m_result.problems.push_back(QStringLiteral("The #include line \"%1\" names no "
                                                       "file; it is ignored.")
                                            .arg(fromCp1252(line)));
            return;
        }
        m_include = removeAll(std::string_view(line).substr(kIncludeDirectiveLength), "\"");
        m_includeLine = line;
        m_includeLineNo = m_lineInFile;
        return;
    }
    if (line.find('=') != std::string::npos) {
        storeKeyLine(line, level);
        return;
    }
    // Continuation line: tabs go, and spaces around them.
    std::string text = trimSpaces(replaceAll(line, "\t", "||"));
    m_result.craftNameLines.push_back(trimSpaces(removeAll(text, "||")));
}

void OdfReader::storeKeyLine(const std::string& line, int level) {
    const size_t equals = line.find('=');
    std::string key = trimSpaces(std::string_view(line).substr(0, equals));
    // Keys that an earlier file of the chain defines are not taken from included files.
    // Until the first key line is taken, the document's one blank entry counts as a key
    // with no name.
    const bool known = m_keys.contains(key) || (key.empty() && m_result.entries.empty());
    if (level > 1 && known)
        return;
    OdfEntry entry;
    entry.RawValue = trimSpaces(std::string_view(line).substr(equals + 1));
    entry.Value = toLowerAscii(key) == "possiblecraftnames" ? entry.RawValue
                                                            : removeAll(entry.RawValue, "\"");
    entry.Level = level;
    entry.LineNo = m_lineCounter;
    m_keys.insert(key);
    entry.Key = std::move(key);
    m_result.entries.push_back(std::move(entry));
}

} // namespace velko
