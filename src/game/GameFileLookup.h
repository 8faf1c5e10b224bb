#pragma once
// Finding a file that a game file names (an include, a weapon, a build item, a sound, a
// prerequisite) in a game folder and its subfolders. Names are matched in the order of
// findByGameName (the name's bytes, their UTF-8 form, then any letter case); every listing
// comes from the FolderListings of one load or dialog scan, so each folder is listed once
// however many names are looked up.
//
// This is the one walk over the game's folders. A walk enters each folder at most once
// (known by its device and file number), so links that loop end it; it never enters a
// folder link whose target lies outside the game root, nor one that leads back into the
// folder the walk began in (those files are reached under their own paths).

#include "game/FolderListings.h"

#include <QHash>
#include <QSet>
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

/// Why a walk passed a folder link by.
enum class SkippedLink {
    /// It leads to a folder that holds it: entering it would walk the same folders again.
    Loops,
    /// Its target lies outside the game root.
    LeavesGameRoot,
};

class GameFileLookup {
public:
    /// Called for a folder that cannot be listed, once for each such folder of the
    /// listings; the search skips it and goes on.
    using ListingFailure = std::function<void(const QString& folder, const FileError&)>;
    /// Called for a folder link the walk did not enter, with the link's path.
    using LinkSkipped = std::function<void(const QString& link, SkippedLink why)>;

    /// gameRoot: no walk enters a folder that lies outside it once links are resolved;
    /// when empty, the folder a walk begins in stands for it.
    GameFileLookup(FolderListings& listings, QString gameRoot, ListingFailure onListingFailure)
        : m_listings(listings), m_gameRoot(std::move(gameRoot)),
          m_onListingFailure(std::move(onListingFailure)) {}
    GameFileLookup(FolderListings& listings, ListingFailure onListingFailure)
        : GameFileLookup(listings, QString(), std::move(onListingFailure)) {}

    void onLinkSkipped(LinkSkipped call) { m_onLinkSkipped = std::move(call); }
    /// Called with each folder a walk enters, before its files are compared or listed.
    void onFolderEntered(std::function<void(const QString& folder)> call) {
        m_onFolderEntered = std::move(call);
    }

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
    /// Hands a listing failure on, once for each folder of the listings.
    void failed(const QString& folder, const FileError& e);
    /// A folder's FileSystem::identity and sameFileKey, asked of the file system once in
    /// the lookup's life, as its listing is made once: every walk of a scan meets the
    /// same folders again.
    const QString& identityOf(const QString& path);
    const QString& sameFileKeyOf(const QString& path);
    /// Starts a walk from folder: nothing visited yet but folder itself.
    void beginWalk(const QString& folder);
    /// Whether the walk goes into the subfolder path; when it does, the path counts as
    /// visited, and leave() is called once the walk is done with it.
    bool enters(const QString& path);
    void leave();
    /// Leaves the folder entered last when it goes.
    class LeaveAfter {
    public:
        explicit LeaveAfter(GameFileLookup& lookup) : m_lookup(lookup) {}
        LeaveAfter(const LeaveAfter&) = delete;
        LeaveAfter& operator=(const LeaveAfter&) = delete;
        ~LeaveAfter();

    private:
        GameFileLookup& m_lookup;
    };
    bool searchLevel(const QString& folder, const QString& name, SubfolderRule rule,
                     std::optional<FoundFile>& result);
    const QStringList* filesOf(const QString& folder);
    const QStringList* subfoldersOf(const QString& folder);
    void collect(const QString& folder, QStringList& paths);

    FolderListings& m_listings;
    QString m_gameRoot;
    ListingFailure m_onListingFailure;
    LinkSkipped m_onLinkSkipped;
    std::function<void(const QString&)> m_onFolderEntered;
    /// The walk under way: the folder it began in (links resolved) and the folders it
    /// entered.
    QString m_walkStart;
    QSet<QString> m_visited;
    /// The folders from the walk's first one down to the one it is in.
    QStringList m_walkPath;
    QHash<QString, QString> m_identities;
    QHash<QString, QString> m_sameFileKeys;
};

/// A name that can only be a file of the folder it is looked up in: not empty, not "."
/// or "..", and without a path separator ("\" or "/"). No other name is looked up, so a
/// name read from a game file never leads out of the folder searched.
bool isPlainFileName(const QString& name);

/// The value of the first line containing key in any letter case: the text after the
/// line's first "=", with every double quote removed, untrimmed; an empty text when that
/// line has no "=". Nothing when no line contains the key.
std::optional<std::string> firstValueOf(const std::vector<std::string>& lines,
                                        std::string_view key);

} // namespace velko
