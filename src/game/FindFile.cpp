#include "game/FindFile.h"

#include "game/AppState.h"
#include "game/GameFileLookup.h"
#include "game/GamePaths.h"

namespace velko {

namespace {

// FindFile keeps a folder it cannot list as a problem and goes on with the next one.
GameFileLookup::ListingFailure keepUnlisted(Problems& problems, const QString& name,
                                            const QString& objectName) {
    return [&problems, name, objectName](const QString& folder, const FileError& e) {
        problems.push_back(
            unlistedFolderProblem(folder, name, objectName, QString::fromUtf8(e.what())));
    };
}

} // namespace

Problem unlistedFolderProblem(const QString& folder, const QString& name, const QString& objectName,
                              const QString& description) {
    return {ProblemKind::UnlistedFolder,        folder,           0, description,
            QStringLiteral("Recurse - file: "), name + objectName};
}

FileSearch FindFile(const AppState& app, FolderListings& listings, const QString& folder,
                    const QString& name, const QString& objectName) {
    FileSearch search;
    GameFileLookup lookup(listings, app.GameRoot, keepUnlisted(search.problems, name, objectName));
    const std::optional<FoundFile> found =
        lookup.below(folder, name, SubfolderRule::LaterSiblingsCompared);
    if (found)
        search.path = found->asAsked;
    return search;
}

FileSearch FindFile(const AppState& app, const QString& folder, const QString& name,
                    const QString& objectName) {
    FolderListings listings(app.files());
    return FindFile(app, listings, folder, name, objectName);
}

GameFileSearch findGameFile(const AppState& app, FolderListings& listings, const QString& folder,
                            const QString& name, const QString& objectName) {
    // The folder named by the caller must be there: its listing's failure is the caller's.
    listings.files(folder);
    GameFileSearch search;
    GameFileLookup lookup(listings, app.GameRoot, keepUnlisted(search.problems, name, objectName));
    search.found = lookup.find(folder, name, SubfolderRule::LaterSiblingsCompared);
    // A link in the game's folders that leads out of the game names none of its files.
    if (search.found && !listings.insideGameRoot(app.GameRoot, search.found->path))
        search.found.reset();
    return search;
}

} // namespace velko
