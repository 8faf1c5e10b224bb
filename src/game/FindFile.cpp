#include "game/FindFile.h"

#include "game/AppState.h"
#include "game/GameFileLookup.h"
#include "game/GamePaths.h"

namespace velko {

namespace {

// FindFile reports a folder it cannot list and goes on with the next one.
GameFileLookup::ListingFailure reportRecurse(AppState& app, const QString& name,
                                             const QString& objectName) {
    return [&app, name, objectName](const QString&, const FileError& e) {
        reportUnlistedFolder(app, name, objectName, QString::fromUtf8(e.what()));
    };
}

} // namespace

void reportUnlistedFolder(AppState& app, const QString& name, const QString& objectName,
                          const QString& description) {
    app.ReportHandledError(QStringLiteral("Recurse - file: "), name + objectName, description);
}

std::optional<QString> FindFile(AppState& app, FolderListings& listings, const QString& folder,
                                const QString& name, const QString& objectName) {
    GameFileLookup lookup(listings, app.GameRoot, reportRecurse(app, name, objectName));
    const std::optional<FoundFile> found =
        lookup.below(folder, name, SubfolderRule::LaterSiblingsCompared);
    if (!found)
        return std::nullopt;
    return found->asAsked;
}

std::optional<QString> FindFile(AppState& app, const QString& folder, const QString& name,
                                const QString& objectName) {
    FolderListings listings(app.files());
    return FindFile(app, listings, folder, name, objectName);
}

std::optional<FoundFile> findGameFile(AppState& app, FolderListings& listings,
                                      const QString& folder, const QString& name,
                                      const QString& objectName) {
    return findGameFile(app, listings, folder, name, reportRecurse(app, name, objectName));
}

std::optional<FoundFile> findGameFile(AppState& app, FolderListings& listings,
                                      const QString& folder, const QString& name,
                                      const GameFileLookup::ListingFailure& onListingFailure) {
    // The folder named by the caller must be there: its listing's failure is the caller's.
    listings.files(folder);
    GameFileLookup lookup(listings, app.GameRoot, onListingFailure);
    std::optional<FoundFile> found =
        lookup.find(folder, name, SubfolderRule::LaterSiblingsCompared);
    // A link in the game's folders that leads out of the game names none of its files.
    if (found && !listings.insideGameRoot(app.GameRoot, found->path))
        return std::nullopt;
    return found;
}

} // namespace velko
