#pragma once
// The state of one run of the game check (see GameCheck.h). GameChecker.cpp runs the
// checks of the ODFs (ObjectChecker, on several threads for a large tree) and gathers
// what they found; GameChecker_SharedFiles.cpp checks the shared files.

#include "check/CachedFileSystem.h"
#include "check/CheckFindings.h"
#include "check/GameCheck.h"
#include "game/AppState.h"
#include "game/FolderListings.h"
#include "game/GameFileLookup.h"
#include "platform/WindowlessPlatform.h"
#include "techtree/TreeEntryReader.h"

#include <QHash>
#include <QSet>
#include <map>
#include <optional>
#include <string>
#include <thread>
#include <tuple>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace velko {

class GameChecker {
public:
    /// threads: how many threads check the ODFs; 0 chooses by the machine and the tree.
    GameChecker(const FileSystem& disk, const QString& root, int threads = 0);

    CheckResult run(const CheckProgress& progress);
    ~GameChecker();

private:
    struct TreeEntry {
        Place place;
        std::string name;
        std::vector<std::string> preReqs;
        /// What the tree reader could not read of the entry.
        std::vector<TreeProblem> problems;
    };

    // GameChecker.cpp
    bool step(const CheckProgress& progress);
    QStringList odfFiles();
    /// Checks the ODFs, and runs alongside (the shared files' checks that need no object,
    /// told whether other threads check the ODFs meanwhile); false when the check was
    /// cancelled.
    bool checkOdfs(const QStringList& odfs, const CheckProgress& progress,
                   const std::function<void(bool parallel)>& alongside);
    void gather(OdfFindings& found);

    // GameChecker_SharedFiles.cpp; the checks with the objects give what they found, so
    // that they may run side by side.
    std::vector<Finding> checkTooltips() const;
    // Without the objects: reading the trees, the sound blocks, the sprite table and the
    // string table, side by side when parallel.
    void checkSharedFiles(const QString& treeFolder, const QStringList& trees, bool parallel);
    struct TreeFindings {
        std::vector<TreeEntry> entries;
        std::vector<Finding> findings;
    };
    TreeFindings checkTree(const QString& folder, const QString& name) const;
    /// Alone of these it lists folders (those of the sounds).
    std::vector<Finding> checkSoundBlocks();
    std::vector<Finding> checkSpriteTable() const;
    void readStringTable();
    // With the objects.
    std::vector<Finding> checkTreeEntries() const;
    std::vector<Finding> checkSoundEvents() const;
    /// The shared file at a game path, if it exists.
    std::optional<QString> sharedFile(const QString& relative) const;
    bool isOdfName(const std::string& fileName) const;
    /// Tells of each entry of folder that is named like an ODF but is no file.
    void checkFolderEntries(const QString& folder);

    void add(const Finding& found);
    void add(const std::vector<Finding>& findings);
    QString relative(const QString& path) const;
    /// text with every mention of the game root taken out, so that paths read relative.
    QString relativeText(QString text) const;
    CheckResult finish(bool cancelled);

    /// Frees the file contents while the other members go; declared first, so that it is
    /// joined after they are gone.
    std::jthread m_freeing;
    CachedFileSystem m_files;
    WindowlessPlatform m_platform;
    AppState m_app;
    FolderListings m_listings;
    GameFileLookup m_lookup;
    TreePaths m_paths;
    int m_threads = 0;
    QString m_odfFolder;

    int m_done = 0;
    int m_total = 0;
    int m_filesChecked = 0;

    std::vector<GameObject> m_objects;
    /// The class of each object whose name was read, by its ODF (relative).
    QHash<QString, QString> m_classNames;
    /// Every ODF file name under odf, case folded, in UTF-8.
    std::unordered_set<std::string> m_odfNames;
    /// Every file name in odf and below, folded to lower case.
    QSet<QString> m_fileNames;
    /// The listing failures reported at their folders, by their description.
    QSet<QString> m_toldFailures;
    std::vector<Reference> m_tooltips;
    /// The string table, its lines (none when it cannot be read) and why they cannot be.
    std::optional<QString> m_stringTable;
    CachedFileSystem::Lines m_stringTableLines;
    QString m_stringTableFailure;
    std::vector<TreeEntry> m_treeEntries;
    bool m_haveTrees = false;
    /// The sound-event table, relative, and each block header form in it.
    QString m_eventTable;
    bool m_eventTableMissing = false;
    std::optional<std::unordered_map<std::string, size_t>> m_eventHeaders;
    std::vector<Reference> m_soundEvents;

    /// A problem as gathered: the objects it concerns in the order met, and its kind, key
    /// and value as first met.
    struct Found {
        QStringList objects;
        CheckKind kind = CheckKind::Other;
        QString key;
        QString value;
    };
    /// Each problem once, by its file, line, severity and text.
    std::map<std::tuple<QString, int, int, QString>, Found> m_problems;
};

} // namespace velko
