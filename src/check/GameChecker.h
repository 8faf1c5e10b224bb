#pragma once
// The state of one run of the game check (see GameCheck.h). The objects' checks are in
// GameChecker.cpp, those of the shared files in GameChecker_SharedFiles.cpp.

#include "check/CachedFileSystem.h"
#include "check/CheckPlatform.h"
#include "check/GameCheck.h"
#include "document/OdfEntry.h"
#include "game/AppState.h"
#include "game/FolderListings.h"
#include "game/GameFileLookup.h"

#include <QHash>
#include <QSet>
#include <map>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

namespace velko {

struct OdfReadResult;

/// The text as a sentence: trimmed, ending with a full stop.
QString asSentence(QString text);

class GameChecker {
public:
    GameChecker(const FileSystem& disk, const QString& root);

    CheckResult run(const CheckProgress& progress);

private:
    /// A place in a file of the tree.
    struct Place {
        QString file; ///< relative to the game root
        int line = 0;
    };
    /// A key line of an object that names something to look up elsewhere.
    struct Reference {
        QString object; ///< the object's ODF, relative
        Place place;
        std::string key;
        std::string value;
    };
    struct GameObject {
        QString path;         ///< on disk
        QString relative;     ///< relative to the game root
        std::string fileName; ///< the ODF's file name, as the trees name it
    };
    struct TreeEntry {
        Place place;
        std::string name;
        std::vector<std::string> preReqs;
        /// What the tree reader could not read of the entry.
        QStringList problems;
    };

    // GameChecker.cpp
    bool step(const CheckProgress& progress);
    QStringList odfFiles();
    void checkOdf(const QString& path);
    void checkWeapons(const QString& object, const OdfReadResult& read,
                      const std::vector<OdfEntry>& weapons);
    void checkBuildItems(const QString& object, const OdfReadResult& read,
                         const std::vector<OdfEntry>& items);
    Place placeOf(const OdfReadResult& read, int lineNo) const;
    Place lastIncludeOf(const OdfReadResult& read) const;
    std::optional<FoundFile> findBelowOdf(const QString& name, SubfolderRule rule);
    void drainReports(Severity severity, const Place& place, const QString& object);

    // GameChecker_SharedFiles.cpp
    void checkTooltips();
    void checkTrees(const CheckProgress& progress, bool& going);
    void checkTree(const QString& folder, const QString& name, std::vector<TreeEntry>& entries);
    void checkTreeEntries(const std::vector<TreeEntry>& entries, bool haveTrees);
    void checkSoundTable();
    void checkSpriteTable();
    /// The shared file at a game path, if it exists.
    std::optional<QString> sharedFile(const QString& relative);
    bool isOdfName(const std::string& fileName) const;

    void add(Severity severity, const Place& place, const QString& object, const QString& text);
    QString relative(const QString& path) const;
    /// text with every mention of the game root taken out, so that paths read relative.
    QString relativeText(QString text) const;
    CheckResult finish(bool cancelled);

    CachedFileSystem m_files;
    CheckPlatform m_platform;
    AppState m_app;
    FolderListings m_listings;
    GameFileLookup m_lookup;
    QString m_rootKey; ///< the root with "/" separators, ending with "/"
    QString m_odfFolder;

    int m_done = 0;
    int m_total = 0;
    int m_filesChecked = 0;

    std::vector<GameObject> m_objects;
    /// Every ODF file name under odf, folded to lower case.
    QSet<QString> m_odfNames;
    /// Every file name in odf and below, folded to lower case.
    QSet<QString> m_fileNames;
    std::vector<Reference> m_tooltips;
    std::vector<Reference> m_soundEvents;
    /// Weapon and build item lookups already made, by the file name asked for.
    QHash<QString, std::optional<FoundFile>> m_weaponFiles;
    QHash<QString, std::optional<FoundFile>> m_buildFiles;

    /// Each problem once: its severity, file, line and text, with the objects it
    /// concerns in the order met.
    std::map<std::tuple<QString, int, int, QString>, QStringList> m_problems;
};

} // namespace velko
