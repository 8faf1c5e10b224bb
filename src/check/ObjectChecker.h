#pragma once
// The check of one ODF with the program's readers: its include chain, whether it is an
// object of the game, and for an object its weapons, build items and picture, with the
// tooltips and sound events it names for the passes over the shared files. One checker
// works on one thread; several share the run's file layer.

#include "check/CachedFileSystem.h"
#include "check/CheckFindings.h"
#include "check/ThreadFileView.h"
#include "document/IncludeSearches.h"
#include "document/OdfEntry.h"
#include "game/AppState.h"
#include "game/FolderListings.h"
#include "game/GameFileLookup.h"
#include "game/Problem.h"
#include "platform/WindowlessPlatform.h"

#include <QHash>
#include <QSet>

namespace velko {

struct OdfReadResult;

class ObjectChecker {
public:
    /// fileNames: every file name in odf and below, case folded. toldFailures: the
    /// listing failures the run already reported where they are, which no object repeats.
    ObjectChecker(CachedFileSystem& files, const QString& gameRoot, const QSet<QString>& fileNames,
                  const QSet<QString>& toldFailures);

    OdfFindings check(const QString& path);

private:
    OdfFindings checkFile(const QString& path);
    /// entries: the object's entries, in reading order.
    void checkWeapons(const QString& object, const OdfReadResult& read,
                      const std::vector<OdfEntry>& entries, const std::vector<OdfEntry>& weapons);
    void checkBuildItems(const QString& object, const OdfReadResult& read,
                         const std::vector<OdfEntry>& entries, const std::vector<OdfEntry>& items);
    void checkPicture(const QString& object, const struct Document& doc,
                      const std::string& className);
    Place placeOf(const OdfReadResult& read, int lineNo) const;
    /// The file relative to the game root, made once for all the places in it.
    const QString& relativeOf(const QString& file) const;
    Place lastIncludeOf(const OdfReadResult& read) const;
    /// A weapon's ODF as the weapons editor finds it, and whether it names the weapon.
    struct WeaponFile {
        std::optional<FoundFile> found;
        bool named = false;
        /// Why the file found cannot be read.
        QString readFailure;
        /// What the search reported (the folders it could not list).
        QStringList reports;
    };
    WeaponFile weaponFile(const QString& name);
    struct BuildFile {
        std::optional<FoundFile> found;
        QStringList reports;
    };
    /// The search's reports of a lookup, made again for each object and line meeting it.
    void addReports(const QStringList& reports, const Place& place, const QString& object);
    /// The problems a reader gave back, as errors at place.
    void addProblems(const Problems& problems, const Place& place, const QString& object);
    void addProblem(const Problem& problem, const Place& place, const QString& object);
    std::optional<FoundFile> findBelowOdf(const QString& name, SubfolderRule rule);
    /// The folders the lookup could not list since the last call, as their reasons.
    QStringList takeListingFailures();
    void add(Finding found);

    /// The run's shared files, for their lines.
    CachedFileSystem& m_files;
    /// This thread's view of them, for the readers.
    ThreadFileView m_view;
    WindowlessPlatform m_platform;
    AppState m_app;
    FolderListings m_listings;
    GameFileLookup m_lookup;
    QStringList m_listingFailures;
    TreePaths m_paths;
    mutable QHash<QString, QString> m_relativePaths;
    const QSet<QString>& m_fileNames;
    const QSet<QString>& m_toldFailures;
    QString m_odfFolder;
    QString m_pictures;
    /// Weapon and build item lookups already made, by the file name asked for.
    QHash<QString, WeaponFile> m_weaponFiles;
    QHash<QString, BuildFile> m_buildFiles;
    /// The include searches of this checker's objects.
    IncludeSearches m_includeSearches;
    OdfFindings m_out;
};

} // namespace velko
