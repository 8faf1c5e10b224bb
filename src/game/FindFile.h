#pragma once

#include "game/GameFileLookup.h"
#include "game/Problem.h"

#include <QString>
#include <optional>

namespace velko {

class AppState;

/// What FindFile found, with the folders it could not list.
struct FileSearch {
    std::optional<QString> path;
    Problems problems;
};

/// What findGameFile found, with the folders below the one searched that it could not
/// list.
struct GameFileSearch {
    std::optional<FoundFile> found;
    Problems problems;
};

/// Searches the subfolders of folder, depth first in listing order, for a file named
/// name ignoring case, and gives the folder where it lies, a separator and name as
/// asked. After a match, later sibling folders at each level are still compared, and a
/// match there wins, but nothing more is descended into. Files directly in folder are
/// never compared. A folder that cannot be listed is a problem ("Recurse - file: ", the
/// name and objectName) and is skipped; the search goes on with its next sibling.
FileSearch FindFile(const AppState& app, FolderListings& listings, const QString& folder,
                    const QString& name, const QString& objectName);
/// The same with listings of its own.
FileSearch FindFile(const AppState& app, const QString& folder, const QString& name,
                    const QString& objectName);

/// The search of a file that a game file names: first among the files lying directly in
/// folder, then below it as FindFile searches (with the same problems). Gives the file as
/// named on disk, to open, and as asked; nothing for a file that lies outside the game
/// root once links are resolved (see insideGameRoot). When folder itself cannot be
/// listed it throws FileError.
GameFileSearch findGameFile(const AppState& app, FolderListings& listings, const QString& folder,
                            const QString& name, const QString& objectName);

/// FindFile's problem of a folder that cannot be listed while name is searched for.
Problem unlistedFolderProblem(const QString& folder, const QString& name, const QString& objectName,
                              const QString& description);

} // namespace velko
