#pragma once

#include "game/GameFileLookup.h"

#include <QString>
#include <optional>

namespace velko {

class AppState;

/// Searches the subfolders of folder, depth first in listing order, for a file named
/// name ignoring case, and gives the folder where it lies, a separator and name as
/// asked. After a match, later sibling folders at each level are still compared, and a
/// match there wins, but nothing more is descended into. Files directly in folder are
/// never compared. A folder that cannot be listed is reported ("Recurse - file: ", the
/// name and objectName) and skipped; the search goes on with its next sibling.
std::optional<QString> FindFile(AppState& app, FolderListings& listings, const QString& folder,
                                const QString& name, const QString& objectName);
/// The same with listings of its own.
std::optional<QString> FindFile(AppState& app, const QString& folder, const QString& name,
                                const QString& objectName);

/// The search of a file that a game file names: first among the files lying directly in
/// folder, then below it as FindFile searches (and reports). Gives the file as named on
/// disk, to open, and as asked; nothing for a file that lies outside the game root once
/// links are resolved (see insideGameRoot). A folder that cannot be listed throws
/// FileError.
std::optional<FoundFile> findGameFile(AppState& app, FolderListings& listings,
                                      const QString& folder, const QString& name,
                                      const QString& objectName);
/// The same, handing each folder below that cannot be listed to onListingFailure instead
/// of reporting it (a scan that repeats the search's reports without repeating the search).
std::optional<FoundFile> findGameFile(AppState& app, FolderListings& listings,
                                      const QString& folder, const QString& name,
                                      const GameFileLookup::ListingFailure& onListingFailure);
/// FindFile's report of a folder that cannot be listed while name is searched for.
void reportUnlistedFolder(AppState& app, const QString& name, const QString& objectName,
                          const QString& description);

} // namespace velko
