#pragma once
// The backups of the game's files: before a save replaces a file of the game tree, the file
// as it was is kept in <game root>/velko-backups/<local date and time>/ under its path
// relative to the game root (a hard link where the file system allows, else a copy). One
// save is one folder, so the set can be put back together; a file the save creates is
// listed in the folder's created.txt. The newest folders are kept.

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

namespace velko {

class AppState;

/// How many backup folders are kept.
inline constexpr int kBackupsKept = 20;

/// The folder of the backups: GameRoot and "velko-backups".
QString backupsFolder(const AppState& app);
/// path relative to the game root, '/' between components; empty when path lies outside.
QString gameRelativePath(const AppState& app, const QString& path);

/// A file a save is about to change.
struct BackupItem {
    QString path;
    /// The file is changed where it lies (appended to), so it is copied, never linked.
    bool inPlace = false;
};

/// Writes one backup folder for files about to be changed: each existing file is linked
/// (or copied), each missing one is listed in created.txt. Files outside the game root are
/// not kept. On failure the folder is removed again and FileError tells why. Returns the
/// folder written; none (empty) when no file lies in the game root.
QString writeBackup(AppState& app, const std::vector<BackupItem>& items);

/// The message of a backup that could not be written: lead ("The save did not start"),
/// the folder of the backups, the reason, and what the user can do.
QString backupFailureText(const AppState& app, const QString& lead, const QString& reason);

/// Deletes every backup folder but the newest kBackupsKept. Folders of other names stay.
void pruneBackups(AppState& app);

/// One file of a backup folder.
struct BackedUpFile {
    /// Path relative to the game root, '/' between components.
    QString relative;
    /// The kept version, inside the backup folder.
    QString backup;
    /// Where it is put back: in the game root.
    QString target;
    /// When the kept version was last changed.
    QDateTime modified;
};

struct BackupFolder {
    QString path;
    QString name;
    std::vector<BackedUpFile> files;
    /// Files the save created (relative to the game root, as listed in created.txt).
    QStringList created;
};

/// Backup folder names in the order they were written, oldest first.
QStringList backupFoldersInOrder(AppState& app);
/// The newest backup folder with its files, or nothing when there is none.
std::optional<BackupFolder> newestBackup(AppState& app);

} // namespace velko
