#pragma once
// Finding a file that a game file names (an include, a weapon, a build item, a sound, a
// prerequisite) in a game folder and its subfolders. Names are matched in the order of
// findByGameName (the name's bytes, their UTF-8 form, then any letter case); every listing comes
// from the FolderListings of one load or dialog scan, so each folder is listed once however many
// names are looked up.

#include "game/FolderListings.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace velko {

class FileError;

/// A file found for a name.
struct FoundFile {
    /// The path as named on disk: the one to open.
    QString path;
    /// The folder where it lies, a separator and the name as it was asked for: the one
    /// the game's own searches give and that is stored where a name is kept as asked.
    QString asAsked;
};

/// How a search below a folder ends once a subfolder held the name.
enum class SubfolderRule {
    /// The later sibling folders at each level are still compared (a match there wins),
    /// but nothing more is descended into.
    LaterSiblingsCompared,
    /// Only the next sibling folder after the level whose search found the name is still
    /// compared; then that level stops.
    NextSiblingCompared,
};

class GameFileLookup {
public:
    /// Called for a folder that cannot be listed; the search skips it and goes on.
    using ListingFailure = std::function<void(const FileError&)>;

    GameFileLookup(FolderListings& listings, ListingFailure onListingFailure)
        : m_listings(listings), m_onListingFailure(std::move(onListingFailure)) {}

    /// A file named name lying directly in folder.
    std::optional<FoundFile> inFolder(const QString& folder, const QString& name);
    /// A file named name in the subfolders of folder at any depth, depth first in listing
    /// order, by rule. Files directly in folder are never compared.
    std::optional<FoundFile> below(const QString& folder, const QString& name, SubfolderRule rule);
    /// Directly in folder first, then below it by rule.
    std::optional<FoundFile> find(const QString& folder, const QString& name, SubfolderRule rule);
    /// The full path of every file in every subfolder of folder, at every depth, depth
    /// first in listing order (a subfolder's own files before its subfolders).
    QStringList filesBelow(const QString& folder);

    FolderListings& listings() { return m_listings; }

private:
    bool searchLevel(const QString& folder, const QString& name, SubfolderRule rule,
                     std::optional<FoundFile>& result);
    const QStringList* filesOf(const QString& folder);
    const QStringList* subfoldersOf(const QString& folder);
    void collect(const QString& folder, QStringList& paths);

    FolderListings& m_listings;
    ListingFailure m_onListingFailure;
};

/// A name that can only be a file of the folder it is looked up in: not empty, not "."
/// or "..", and without a path separator ("\" or "/"). No other name is looked up, so a
/// name read from a game file never leads out of the folder searched.
bool isPlainFileName(const QString& name);

/// The value of the first line containing key in any letter case: the text after the
/// line's first "=", with every double quote removed, untrimmed. Nothing when no line
/// contains the key, or that line has no "=".
std::optional<std::string> firstValueOf(const std::vector<std::string>& lines,
                                        std::string_view key);

} // namespace velko
