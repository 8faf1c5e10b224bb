#pragma once
// The backups of the game's files: before a command (a save, a restore, the wizard's
// creation) changes files of the game tree, the files as they were are kept in one folder
// <game root>/velko-backups/<local date and time>/, each under its path relative to the
// game root (a hard link where the file system allows, else a copy), and the folder's
// manifest lists every file kept and every file the command creates (BackupManifest).
// The manifest, not the folder's name, makes a folder a backup; its sequence number, not
// the clock, says which is the newest. The newest kBackupsKept are kept.
//
// Backups stay inside the game root. No link is followed when they are listed, written,
// pruned or restored: a link in the backups folder is never a backup, a backups folder
// that is a link stops the command, and only the files a manifest lists are ever removed
// from a backup folder, never through a link. A game file is kept and put back only
// where it lies inside the game root with links resolved, but for the object the user
// opened through its own link, which is put back only while that link leads to the same
// file.

#include "game/BackupManifest.h"

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

namespace velko {

class AppState;
class FileSystem;

/// How many backup folders are kept.
inline constexpr int kBackupsKept = 20;

/// The folder of the backups: GameRoot and "velko-backups".
QString backupsFolder(const AppState& app);
/// path relative to the game root, '/' between components; empty when path lies outside.
QString gameRelativePath(const AppState& app, const QString& path);

/// A file a command is about to change.
struct BackupItem {
    QString path;
    /// The object of the command (the ODF saved or created): the manifest names it, and
    /// where the user opened it through a link that leads out of the game root, the backup
    /// holds the file that link leads to.
    bool object = false;
};

/// A file of a command's backup as planned: kept when it exists, else listed as created.
struct PlannedCopy {
    QString path;
    QString relative;
    bool exists = false;
};

/// The backup a command is about to write: its manifest (kept and created listed, no
/// sequence, time or state yet) and its files.
struct BackupPlan {
    BackupManifest manifest;
    std::vector<PlannedCopy> files;
};

/// Plans the backup of files about to be changed. Files outside the game root (as their
/// paths read) are not kept. Throws FileError when a file but the object leads out of the
/// game root through a link (so that the command stops before it writes anything), or
/// when a name cannot be listed in a manifest.
BackupPlan planBackup(AppState& app, BackupCommand command, const std::vector<BackupItem>& items);
/// The backups folder, made when it is missing (made says whether it was). Throws
/// FileError when it is a link or no folder, or cannot be made.
QString readyBackupsFolder(AppState& app, bool& made);
/// A new folder in the backups folder, named after now and the sequence number, made in
/// one step: a name taken
/// already (by a folder, a file or a link) is never entered. Throws FileError.
QString makeBackupFolder(AppState& app, const QDateTime& now, qint64 sequence);
/// The sequence number of a new backup: one above every number in use. Throws FileError.
qint64 nextBackupSequence(AppState& app);
/// now as a manifest's time line shows it.
QString backupTime(const QDateTime& now);
/// Links (or copies) each existing file of the plan into folder, under its relative path.
void writeBackupCopies(FileSystem& files, const QString& folder, const BackupPlan& plan);
/// Removes from a backup folder the kept copies listed (plain files only), its manifest,
/// then the folders left empty: nothing else, and no link is followed.
void removeBackupFolder(FileSystem& files, const QString& folder, const QStringList& kept);

/// The name a new state of a manifest is written under before it takes the manifest's
/// name in one step: manifest.txt and this.
inline const QString kNextManifestSuffix = QStringLiteral(".new");

/// The message of a backup that could not be written: lead ("The save did not start"),
/// the folder of the backups, the failure with its reason, that nothing was saved, and
/// what the user can do (free some space only when the disk is full).
QString backupFailureText(const AppState& app, const QString& lead, const std::exception& e);

/// Removes every backup but the newest kBackupsKept (by sequence number). Folders without
/// a manifest of this version stay. Throws FileError when the backups cannot be listed or
/// read; then nothing is removed.
void pruneBackups(AppState& app);

/// A folder of the backups folder with a manifest.
struct ListedBackup {
    QString name;
    QString path;
    ParsedManifest parsed;
};

/// The folders of the backups folder, as their manifests (or their lack) make them.
struct BackupListing {
    /// The backups of this version whose command is done, oldest first: by sequence
    /// number, then by name.
    std::vector<ListedBackup> backups;
    /// The records of commands of this version that did not come to their end (preparing,
    /// committing, dropped) or kept no copies, in the same order.
    std::vector<ListedBackup> unfinished;
    /// Folders without a manifest, named as an older version named its backups.
    QStringList olderVersion;
    /// Folders whose manifest this version does not understand.
    QStringList otherVersion;
    /// The highest sequence number of any manifest read; 0 without one.
    qint64 highestSequence = 0;
};

/// Lists the backups folder, its links left out. Throws FileError when it or a manifest
/// in it cannot be listed or read, and when the backups folder is a link or no folder.
BackupListing listBackups(AppState& app);

/// One kept file of a backup folder.
struct BackedUpFile {
    /// Path relative to the game root, '/' between components.
    QString relative;
    /// The kept version, inside the backup folder.
    QString backup;
    /// Where it is put back: in the game root.
    QString target;
    /// When the kept version was last changed.
    QDateTime modified;
    /// The object opened through a link that leads out of the game root: it is put back
    /// through that link.
    bool throughLink = false;
};

struct BackupFolder {
    QString path;
    QString name;
    BackupManifest manifest;
    /// The kept files that can be put back.
    std::vector<BackedUpFile> files;
    /// Files the command created that can be removed (relative to the game root).
    QStringList created;
    /// Entries that are not used, with why: as read, or as the disk is now.
    std::vector<RefusedEntry> refused;
};

/// The backup's entries checked against the disk as it is now.
BackupFolder openBackup(AppState& app, const ListedBackup& listed);
/// Backup folder names by sequence number, oldest first.
QStringList backupFoldersInOrder(AppState& app);
/// The backup of the highest sequence number with its entries, or nothing when there is
/// none. Throws FileError as listBackups does.
std::optional<BackupFolder> newestBackup(AppState& app);

/// Why the kept file cannot be put back now (its kept copy is no longer a plain file
/// below the backup folder, or its target leads out of the game root); empty when it can.
/// throughLink: whether it is then put back through the object's own link.
QString restoreProblem(AppState& app, const BackupFolder& backup, const BackedUpFile& file,
                       bool& throughLink);
/// Why the file a command created cannot be removed now; empty when it can.
QString removalProblem(AppState& app, const QString& relative);

} // namespace velko
