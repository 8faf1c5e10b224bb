#include "game/FindFile.h"

#include "game/AppState.h"
#include "game/FolderListings.h"

namespace velko {
namespace {

class Search {
public:
    Search(AppState& app, FolderListings& listings, const QString& name, const QString& objectName)
        : m_app(app), m_listings(listings), m_name(name), m_objectName(objectName) {}

    void report(const FileError& error) {
        m_app.ReportHandledError(QStringLiteral("Recurse - file: "), m_name + m_objectName,
                                 QString::fromUtf8(error.what()));
    }

    // One level of the search: the subfolders of a folder, already listed. Gives whether
    // this level found the file.
    bool level(const QString& folder, const QStringList& subfolders) {
        bool found = false;
        for (const QString& sub : subfolders) {
            const QString subPath = joinPath(folder, sub);
            // A subfolder that cannot be listed is reported and skipped; the search goes
            // on with its next sibling.
            try {
                for (const QString& file : m_listings.files(subPath)) {
                    if (file.compare(m_name, Qt::CaseInsensitive) == 0) {
                        result = joinPath(subPath, m_name);
                        found = true;
                        break;
                    }
                }
                // After a match the later siblings are still compared, but nothing more
                // is descended into.
                if (found)
                    continue;
                const QStringList& below = m_listings.subfolders(subPath);
                if (!below.isEmpty())
                    found = level(subPath, below);
            } catch (const FileError& e) {
                report(e);
            }
        }
        return found;
    }

    std::optional<QString> result;

private:
    AppState& m_app;
    FolderListings& m_listings;
    const QString& m_name;
    const QString& m_objectName;
};

} // namespace

std::optional<QString> FindFile(AppState& app, FolderListings& listings, const QString& folder,
                                const QString& name, const QString& objectName) {
    Search search(app, listings, name, objectName);
    try {
        search.level(folder, listings.subfolders(folder));
    } catch (const FileError& e) {
        search.report(e);
    }
    return search.result;
}

std::optional<QString> FindFile(AppState& app, const QString& folder, const QString& name,
                                const QString& objectName) {
    FolderListings listings(app.files());
    return FindFile(app, listings, folder, name, objectName);
}

} // namespace velko
