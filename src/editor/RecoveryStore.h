#pragma once
// The recovery files of every run of the program on this machine, in one folder of the
// user's data (never in the game tree, never beside the program). Each running program
// keeps one file of its own, "<name>.json", and holds the lock "<name>.lock" beside it
// while it runs; a file whose lock nobody holds was left by a run that did not end
// normally, and only such a file is offered at start.

#include "editor/RecoveryRecord.h"
#include "platform/FolderLock.h"

#include <QString>
#include <QStringList>
#include <memory>
#include <vector>

namespace velko {

class FileSystem;
class Platform;

/// A recovery file left by a run that is gone, held (by its lock) while it is dealt with.
struct LeftRecovery {
    QString path;
    RecoveryRecord record;
    std::shared_ptr<FolderLock> lock;
};

/// The left files of one start: those of a game root, newest first, and what was wrong
/// with the others that cannot be offered (each moved aside, one sentence each).
struct LeftRecoveries {
    std::vector<LeftRecovery> offered;
    QStringList setAside;
};

class RecoveryStore {
public:
    /// The store in folder (made when first written).
    RecoveryStore(FileSystem& files, QString folder);
    /// Releases this run's lock. This run's file stays unless it was removed: a run that
    /// ends without its windows' close handling left work behind.
    ~RecoveryStore();
    RecoveryStore(const RecoveryStore&) = delete;
    RecoveryStore& operator=(const RecoveryStore&) = delete;

    const QString& folder() const { return m_folder; }
    /// This run's file (its name is chosen at the first write).
    const QString& ownFile() const { return m_ownFile; }

    /// Writes this run's file through the safe replacement, taking this run's lock at the
    /// first write. Throws FileError.
    void write(const RecoveryRecord& record);
    /// Removes this run's file (nothing when there is none).
    void removeOwn();

    /// The files left by runs that are gone. Those of root are offered, newest first;
    /// those of other roots wait (their locks released). A file that cannot be read, is
    /// broken, or whose object's file no longer exists is moved aside into "set-aside" and
    /// said in setAside. A file whose object is in savedObjects (full paths: saves that
    /// the start-up mend completed) is removed: its edits are on disk.
    LeftRecoveries leftBehind(const QString& root, const QStringList& savedObjects);
    /// Removes a left file and its lock file.
    void removeLeft(LeftRecovery& left);
    /// Moves a left file that cannot be recovered aside, where no start offers it.
    void setAsideLeft(LeftRecovery& left);

    /// Says, once in a run, that unsaved work cannot be kept for recovery, and why.
    void tellWriteFailure(Platform& platform, const QString& why);

private:
    QString lockName(const QString& jsonName) const;
    void setAside(const QString& path);

    FileSystem& m_files;
    QString m_folder;
    QString m_ownFile;
    std::unique_ptr<FolderLock> m_ownLock;
    bool m_failureTold = false;
};

/// The folder of the recovery files under the user's data folder dataFolder.
QString recoveryFolderIn(const QString& dataFolder);

} // namespace velko
