#include "lists/WeaponFiles.h"

#include "document/OdfText.h"
#include "game/AppState.h"
#include "game/ReportFailures.h"

namespace velko {
namespace {

const QString kOdfFolder = QStringLiteral("odf");
const QString kSpecialWeaponsFolder = QStringLiteral("odf/special_weapons");
const QString kWeaponsFolder = QStringLiteral("odf/weapons");

/// Calls take(line) for each line of bytes; lines end with CR LF, LF or a lone CR.
template <typename Take> void forEachLine(std::string_view bytes, Take take) {
    size_t start = 0;
    while (start < bytes.size()) {
        const size_t end = bytes.find_first_of("\r\n", start);
        if (end == std::string_view::npos) {
            take(bytes.substr(start));
            return;
        }
        take(bytes.substr(start, end - start));
        start = end + 1;
        if (bytes[end] == '\r' && start < bytes.size() && bytes[start] == '\n')
            ++start;
    }
}

/// Whether line holds "wpnname" in any letter case, without copying it.
bool namesWeapon(std::string_view line) {
    constexpr std::string_view kKey = "wpnname";
    for (size_t at = line.find_first_of("wW"); at != std::string_view::npos;
         at = line.find_first_of("wW", at + 1)) {
        if (line.size() - at < kKey.size())
            return false;
        size_t i = 1;
        while (i < kKey.size() && (line[at + i] | 0x20) == kKey[i])
            ++i;
        if (i == kKey.size())
            return true;
    }
    return false;
}

} // namespace

WeaponFiles::WeaponFiles(AppState& app, QString objectName)
    : m_app(app), m_objectName(std::move(objectName)), m_listings(app.files()),
      m_lookup(m_listings, [this](const FileError& e) {
          // A folder that cannot be listed is skipped by every search of this scan; it is
          // said once.
          const QString description = describeFailure(e);
          if (m_reported.contains(description))
              return;
          m_reported.insert(description);
          m_app.ReportHandledError(QStringLiteral("Weapons / WRecursor "), m_objectName,
                                   description);
      }) {}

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
    forEachLine(bytes, [&](std::string_view line) {
        if (line.starts_with("//") || line.starts_with('#') ||
            line.find_first_not_of(' ') == std::string_view::npos || !namesWeapon(line))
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
