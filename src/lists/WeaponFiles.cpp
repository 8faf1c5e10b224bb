#include "lists/WeaponFiles.h"

#include "document/OdfText.h"
#include "game/AppState.h"
#include "game/ReportFailures.h"

#include <algorithm>
#include <cstring>

namespace velko {
namespace {

const QString kOdfFolder = QStringLiteral("odf");
const QString kSpecialWeaponsFolder = QStringLiteral("odf/special_weapons");
const QString kWeaponsFolder = QStringLiteral("odf/weapons");

bool isLineEnd(char c) {
    return c == '\r' || c == '\n';
}

/// Where "wpnname" starts in any letter case at or after from, or npos.
size_t findKey(std::string_view bytes, size_t from) {
    constexpr std::string_view kKey = "wpnname";
    const char* const begin = bytes.data();
    const char* const end = begin + bytes.size();
    // The next lower-case and upper-case w, each searched for once per occurrence.
    auto next = [&](const char* at, char letter) {
        const void* found =
            at < end ? std::memchr(at, letter, static_cast<size_t>(end - at)) : nullptr;
        return found ? static_cast<const char*>(found) : end;
    };
    const char* lower = next(begin + from, 'w');
    const char* upper = next(begin + from, 'W');
    while (lower < end || upper < end) {
        const char* at = std::min(lower, upper);
        if (static_cast<size_t>(end - at) < kKey.size())
            return std::string_view::npos;
        size_t i = 1;
        while (i < kKey.size() && (at[i] | 0x20) == kKey[i])
            ++i;
        if (i == kKey.size())
            return static_cast<size_t>(at - begin);
        if (at == lower)
            lower = next(at + 1, 'w');
        else
            upper = next(at + 1, 'W');
    }
    return std::string_view::npos;
}

/// Calls take(line) for each line of bytes that contains "wpnname" in any letter case,
/// once per line; lines end with CR LF, LF or a lone CR. Lines without the key are never
/// looked at one by one: the key is searched in the whole text at once.
template <typename Take> void forEachLineNamingWeapon(std::string_view bytes, Take take) {
    for (size_t at = findKey(bytes, 0); at != std::string_view::npos;) {
        size_t begin = at;
        while (begin > 0 && !isLineEnd(bytes[begin - 1]))
            --begin;
        size_t end = at;
        while (end < bytes.size() && !isLineEnd(bytes[end]))
            ++end;
        take(bytes.substr(begin, end - begin));
        at = findKey(bytes, end);
    }
}

} // namespace

WeaponFiles::WeaponFiles(const AppState& app, QString objectName)
    : m_app(app), m_objectName(std::move(objectName)), m_listings(app.files()),
      m_lookup(m_listings, app.GameRoot, [this](const QString& folder, const FileError& e) {
          // A folder that cannot be listed is skipped by every search of this scan; it is
          // said once.
          const QString description = describeFailure(e);
          if (m_reported.contains(description))
              return;
          m_reported.insert(description);
          m_problems.push_back({ProblemKind::UnlistedFolder, folder, 0, description,
                                QStringLiteral("Weapons / WRecursor "), m_objectName});
      }) {}

Problems WeaponFiles::takeProblems() {
    Problems taken;
    taken.swap(m_problems);
    return taken;
}

const std::string& WeaponFiles::bytesOf(const QString& path) {
    if (auto it = m_bytes.constFind(path); it != m_bytes.cend())
        return *it;
    return *m_bytes.insert(path, m_app.files().readBytes(path));
}

std::string WeaponFiles::takeBytesOf(const QString& path) {
    if (auto it = m_bytes.find(path); it != m_bytes.end()) {
        std::string bytes = std::move(*it);
        m_bytes.erase(it);
        return bytes;
    }
    return m_app.files().readBytes(path);
}

std::optional<QString> WeaponFiles::find(const QString& fileName) {
    const std::optional<FoundFile> found =
        m_lookup.find(m_app.gamePath(kOdfFolder), fileName, SubfolderRule::NextSiblingCompared);
    if (!found)
        return std::nullopt;
    return found->path;
}

QStringList WeaponFiles::candidatePaths() {
    const QString weapons = m_app.gamePath(kWeaponsFolder);
    QStringList paths = filesDirectlyIn(m_app.gamePath(kSpecialWeaponsFolder));
    paths += filesDirectlyIn(weapons);
    if (m_app.files().folderExists(weapons))
        paths += m_lookup.filesBelow(weapons);
    return paths;
}

QStringList WeaponFiles::missingCandidateFolders() const {
    QStringList missing;
    for (const QString& folder : {kSpecialWeaponsFolder, kWeaponsFolder})
        if (!m_app.files().folderExists(m_app.gamePath(folder)))
            missing << folder;
    return missing;
}

QStringList WeaponFiles::filesDirectlyIn(const QString& folder) {
    QStringList paths;
    if (!m_app.files().folderExists(folder))
        return paths;
    for (const QString& file : m_listings.files(folder))
        paths << joinPath(folder, file);
    return paths;
}

std::optional<std::string> weaponDisplayName(const std::vector<std::string>& lines) {
    return firstValueOf(lines, "wpnname");
}

std::vector<std::string> candidateNames(std::string_view bytes) {
    std::vector<std::string> names;
    forEachLineNamingWeapon(bytes, [&](std::string_view line) {
        if (line.starts_with("//") || line.starts_with('#'))
            return;
        const size_t equals = line.find('=');
        if (equals == std::string_view::npos)
            return;
        const std::string name = trimSpaces(removeAll(line.substr(equals + 1), "\""));
        if (containsIgnoringCase(name, "hidden") || containsIgnoringCase(name, "bug"))
            return;
        names.push_back(name);
    });
    return names;
}

} // namespace velko
