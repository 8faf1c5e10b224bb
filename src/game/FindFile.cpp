#include "game/FindFile.h"

#include "game/AppState.h"
#include "game/GameFileLookup.h"

namespace velko {

std::optional<QString> FindFile(AppState& app, FolderListings& listings, const QString& folder,
                                const QString& name, const QString& objectName) {
    GameFileLookup lookup(listings, [&](const FileError& e) {
        app.ReportHandledError(QStringLiteral("Recurse - file: "), name + objectName,
                               QString::fromUtf8(e.what()));
    });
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

} // namespace velko
