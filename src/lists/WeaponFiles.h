#pragma once
// The weapon ODFs of the game tree as the weapons editor finds and reads them. An object
// names each weapon by its ODF's base name; the editor finds that file in the odf folder
// or below it and shows the display name of its "wpnName" line. The weapons a user may
// add are every file of odf/special_weapons and of odf/weapons with all its subfolders
// that names a weapon in a "wpnName" line.
//
// One WeaponFiles is one scan: every folder is listed once however many weapons are
// looked up, and a folder that cannot be listed is one problem of the scan, given once.

#include "game/FolderListings.h"
#include "game/GameFileLookup.h"
#include "game/Problem.h"

#include <QHash>
#include <QSet>
#include <QString>
#include <QStringList>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace velko {

class AppState;

class WeaponFiles {
public:
    /// objectName follows the location text ("Weapons / WRecursor ") of a listing
    /// failure's problem.
    WeaponFiles(const AppState& app, QString objectName);

    /// GetFile's search for fileName (a base name and ".odf"): a file directly in the odf
    /// folder, then WRecursor's search of its subfolders, where a level whose subfolder
    /// held the file still compares its next subfolder's files (a match there wins) and
    /// then stops. Gives the path to open.
    std::optional<QString> find(const QString& fileName);

    /// LoadNewWeapons' candidate files in order: the files directly in odf/special_weapons,
    /// then those directly in odf/weapons, then WRecursor's list of every file of
    /// every subfolder of odf/weapons, depth first. A missing folder holds nothing. Throws
    /// FileError when a folder that exists cannot be listed.
    QStringList candidatePaths();
    /// The folders of LoadNewWeapons' candidates that do not exist, as the game names them
    /// ("odf/special_weapons", "odf/weapons").
    QStringList missingCandidateFolders() const;
    /// The folders the searches and lists since the last call could not list, each once
    /// in a scan, in the order met.
    Problems takeProblems();
    /// The bytes of a weapon file, read once in this scan however often they are asked for
    /// (the weapon list and the candidates read the same files). Throws FileError as
    /// FileSystem::readBytes does; a failure is not kept.
    const std::string& bytesOf(const QString& path);
    /// The bytes of a file that is looked at once more at most: those bytesOf kept are
    /// handed over (and kept no longer), any other file is read without being kept.
    std::string takeBytesOf(const QString& path);

private:
    QStringList filesDirectlyIn(const QString& folder);

    const AppState& m_app;
    QString m_objectName;
    QSet<QString> m_reported;
    Problems m_problems;
    FolderListings m_listings;
    GameFileLookup m_lookup;
    QHash<QString, std::string> m_bytes;
};

/// GetFile's display name of a weapon ODF: the text after the first "=" of the first line
/// that contains "wpnName" in any letter case, every double quote removed, not trimmed (so
/// it normally starts with a space). Nothing when no line names it.
std::optional<std::string> weaponDisplayName(const std::vector<std::string>& lines);

/// The names one candidate file gives LoadNewWeapons: from every line that is not a
/// comment ("//" at its very start, or "#" as its first character) and not blank and
/// that contains "wpnname" in any letter case, the text after its first "=", double
/// quotes removed, trimmed; names containing "hidden" or "BUG" in any case are left out.
std::vector<std::string> candidateNames(std::string_view bytes);

} // namespace velko
