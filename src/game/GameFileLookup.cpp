/*
 * Finds files by name in one folder or in the folders below it, lists all files below a folder,
 * and reads a key's value out of lines of text. The search and the collector share one walk:
 * beginWalk() resets its state, enters() decides on each subfolder and pushes it on the path, and
 * a LeaveAfter in the loop pops it again. That state lives in the object, so one walk must end
 * before the next begins. A folder whose listing throws FileError is handed to failed() and passed
 * by, and the walk goes on.
 */
#include "game/GameFileLookup.h"

#include "platform/FileSystem.h"

#include <QFileInfo>
#include <algorithm>

namespace velko {

std::optional<FoundFile> GameFileLookup::inFolder(const QString& folder, const QString& name) {
    if (!isPlainFileName(name))
        return std::nullopt;
    QString onDisk;
    try {
        onDisk = m_listings.fileIgnoringCase(folder, name);
    } catch (const FileError& e) {
        failed(folder, e);
        return std::nullopt;
    }
    if (onDisk.isEmpty())
        return std::nullopt;
    // When "Tank.odf" is asked for and the folder holds "tank.ODF", path ends in "tank.ODF" and
    // asAsked in "Tank.odf".
    return FoundFile{joinPath(folder, onDisk), joinPath(folder, name)};
}

std::optional<FoundFile> GameFileLookup::below(const QString& folder, const QString& name,
                                               SubfolderRule rule) {
    std::optional<FoundFile> result;
    if (isPlainFileName(name)) {
        beginWalk(folder);
        searchLevel(folder, name, rule, result);
    }
    return result;
}

std::optional<FoundFile> GameFileLookup::find(const QString& folder, const QString& name,
                                              SubfolderRule rule) {
    if (std::optional<FoundFile> direct = inFolder(folder, name))
        return direct;
    return below(folder, name, rule);
}

QStringList GameFileLookup::filesBelow(const QString& folder) {
    QStringList paths;
    beginWalk(folder);
    collect(folder, paths);
    return paths;
}

// The callback is called without a test for an empty function, unlike the two optional ones, so
// the constructor must be given a callable.
void GameFileLookup::failed(const QString& folder, const FileError& e) {
    if (m_listings.firstFailureOf(folder))
        m_onListingFailure(folder, e);
}

// The reference points into the hash, and a later insertion can move its entries. A caller that
// asks for a second path while still using the first keeps a copy, as enters() does.
const QString& GameFileLookup::identityOf(const QString& path) {
    auto it = m_identities.constFind(path);
    if (it == m_identities.cend())
        it = m_identities.insert(path, m_listings.fileSystem().identity(path));
    return *it;
}

const QString& GameFileLookup::sameFileKeyOf(const QString& path) {
    auto it = m_sameFileKeys.constFind(path);
    if (it == m_sameFileKeys.cend())
        it = m_sameFileKeys.insert(path, m_listings.fileSystem().sameFileKey(path));
    return *it;
}

// The first folder goes on the path and into the visited set like any entered one, so a link back
// to it is not walked again.
void GameFileLookup::beginWalk(const QString& folder) {
    m_walkStart = identityOf(folder);
    m_visited.clear();
    m_walkPath.clear();
    m_walkPath.push_back(sameFileKeyOf(folder));
    m_visited.insert(m_walkPath.back());
}

bool GameFileLookup::enters(const QString& path) {
    const bool link = m_listings.isLink(path);
    if (link) {
        const QString root = m_gameRoot.isEmpty() ? m_walkStart : m_gameRoot;
        if (!m_listings.insideGameRoot(root, path)) {
            if (m_onLinkSkipped)
                m_onLinkSkipped(path, SkippedLink::LeavesGameRoot);
            return false;
        }
    }
    const QString key = sameFileKeyOf(path);
    if (link) {
        // A link to a folder that holds it, or to one the walk is in, loops.
        const QString target = identityOf(path);
        // The path only reaches up to the walk's first folder, so the link's own holder is
        // compared too. A link in /g/a/b to /g/a loops because "/g/a/b" starts with "/g/a/". The
        // added slash keeps "/g/ab" from counting as inside "/g/a".
        const QString holder = identityOf(QFileInfo(path).path());
        if (m_walkPath.contains(key) || holder == target || holder.startsWith(target + u'/')) {
            if (m_onLinkSkipped)
                m_onLinkSkipped(path, SkippedLink::Loops);
            return false;
        }
        // Any other link into the walk's own folders: they are walked under their own
        // paths.
        if (target == m_walkStart || target.startsWith(m_walkStart + u'/'))
            return false;
    }
    // Two links to one folder elsewhere in the game root have the same key: the first in the
    // walk's order is entered, the second is passed without a call to m_onLinkSkipped.
    if (m_visited.contains(key))
        return false;
    // The key is recorded only after every refusal above, so a refused link does not keep its
    // target from being entered under its own path.
    m_visited.insert(key);
    m_walkPath.push_back(key);
    if (m_onFolderEntered)
        m_onFolderEntered(path);
    return true;
}

void GameFileLookup::leave() {
    m_walkPath.pop_back();
}

// A destructor does this so that continue, break and an exception all take the folder off the
// path, which enters() needs to tell loops from folders already finished.
GameFileLookup::LeaveAfter::~LeaveAfter() {
    m_lookup.leave();
}

// One level of the search: each subfolder's files are compared, then, while nothing is
// found, its subfolders are searched. Gives whether this level found the name.
bool GameFileLookup::searchLevel(const QString& folder, const QString& name, SubfolderRule rule,
                                 std::optional<FoundFile>& result) {
    const QStringList* subfolders = subfoldersOf(folder);
    if (!subfolders)
        return false;
    bool found = false;
    for (const QString& sub : *subfolders) {
        const QString subPath = joinPath(folder, sub);
        if (!enters(subPath))
            continue;
        const LeaveAfter leaving(*this);
        // The listing's index answers for every name looked up in this scan.
        QString match;
        try {
            match = m_listings.fileIgnoringCase(subPath, name);
        } catch (const FileError& e) {
            // Neither rule is applied here: after a match, a sibling that cannot be listed does
            // not count as the next one compared, and the sibling after it gets its turn.
            failed(subPath, e);
            continue;
        }
        if (!match.isEmpty()) {
            result = FoundFile{joinPath(subPath, match), joinPath(subPath, name)};
            found = true;
        }
        // Take siblings A, B and C with the name found deep below A. Under NextSiblingCompared,
        // B's files are compared, a match there replaces the result, and the level stops before C.
        // Under LaterSiblingsCompared, C is compared too and the last match wins. A match directly
        // in A ends the level at once under NextSiblingCompared.
        if (found) {
            if (rule == SubfolderRule::NextSiblingCompared)
                break;
            continue;
        }
        // Reached only while found is false, so the assignment cannot lose an earlier match.
        found = searchLevel(subPath, name, rule, result);
    }
    return found;
}

const QStringList* GameFileLookup::filesOf(const QString& folder) {
    try {
        return &m_listings.files(folder);
    } catch (const FileError& e) {
        failed(folder, e);
        return nullptr;
    }
}

const QStringList* GameFileLookup::subfoldersOf(const QString& folder) {
    try {
        return &m_listings.subfolders(folder);
    } catch (const FileError& e) {
        failed(folder, e);
        return nullptr;
    }
}

void GameFileLookup::collect(const QString& folder, QStringList& paths) {
    const QStringList* subfolders = subfoldersOf(folder);
    if (!subfolders)
        return;
    for (const QString& sub : *subfolders) {
        const QString subPath = joinPath(folder, sub);
        if (!enters(subPath))
            continue;
        const LeaveAfter leaving(*this);
        // A failed listing is met again by the collect() call below, as failures are not kept;
        // failed() still hands it on just once.
        if (const QStringList* files = filesOf(subPath))
            for (const QString& file : *files)
                paths << joinPath(subPath, file);
        collect(subPath, paths);
    }
}

bool isPlainFileName(const QString& name) {
    return !name.isEmpty() && name != u'.' && name != QStringLiteral("..") &&
           !name.contains(u'\\') && !name.contains(u'/');
}

std::optional<std::string> firstValueOf(const std::vector<std::string>& lines,
                                        std::string_view key) {
    // The parameter is unsigned char because std::tolower is undefined for negative values, which
    // a plain char above 127 can have.
    const auto lower = [](unsigned char c) { return static_cast<char>(std::tolower(c)); };
    std::string wanted(key);
    std::transform(wanted.begin(), wanted.end(), wanted.begin(), lower);
    for (const std::string& line : lines) {
        std::string folded(line);
        std::transform(folded.begin(), folded.end(), folded.begin(), lower);
        // This is a substring test, so the key "weapon" also takes the line "WeaponName = x", and
        // an empty key takes the first line.
        if (folded.find(wanted) == std::string::npos)
            continue;
        // The first line that holds the key gives the value, also when it has no "=".
        const size_t equals = line.find('=');
        if (equals == std::string::npos)
            return std::string();
        // The value comes from the unfolded line, so its letter case is kept: Name = "Gun" gives "
        // Gun" with the leading space.
        std::string value = line.substr(equals + 1);
        std::erase(value, '"');
        return value;
    }
    return std::nullopt;
}

} // namespace velko
