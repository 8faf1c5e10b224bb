#pragma once
// A command that writes game files (a save, Restore Last Save, the wizard's creation) runs
// as one transaction, so that after a failure, a kill or a power cut its files are either
// all as before or all as written:
//
//   begin     the game root's lock taken (in the real velko-backups folder), and what an
//             earlier run left cut off mended (TransactionMend.h);
//   prepare   the backup folder made exclusively, its manifest written "preparing" (every
//             target, the temporary it will use, the files created and removed), the
//             backup copies made (hard links where the file system allows, else copies);
//   stage     each target's new bytes written to its temporary, created exclusively and
//             synced;
//   commit    the temporaries' folders synced, the manifest written "committing" (the
//             commit point), then every temporary moved into its target's place (a created
//             file never replaces one) and the folders synced;
//   done      after the success message: the manifest written "done", or, with backups
//             off, the folder removed; old backups pruned; the lock released.
//
// Every manifest state is written to a name of its own and moved into place, so a
// manifest is never torn. A transaction that ends before its commit point removes what it
// made (only that); one that stopped after it is completed by the next mend.

#include "game/BackupManifest.h"

#include <QString>
#include <QStringList>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace velko {

class AppState;
class FolderLock;

/// The transaction could not be completed after its commit point: the files named stay
/// as they are until a mend completes it. what() says so.
class UnfinishedCommit : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// Another program holds the game root's lock.
class LockTaken : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class Transaction {
public:
    Transaction(AppState& app, BackupCommand command);
    /// Removes what a transaction that did not reach its commit point made; releases the
    /// lock.
    ~Transaction();
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;

    /// Takes the game root's lock, waiting a little for another program, then mends what
    /// was cut off. Throws FileError: another program holds the lock, the backups folder
    /// is a link or cannot be made, or the mend cannot finish (its message names why).
    void begin();
    /// What the mend of begin did, to be said once (empty when nothing).
    const QString& mendMessage() const { return m_mendMessage; }
    /// The objects whose saves the mend of begin completed (relative paths, "/" between
    /// folders).
    const QStringList& mendSavedObjects() const { return m_mendSaved; }

    /// target is replaced with bytes given to stage, through a temporary named after
    /// tempPreferred (FileSystem::freeName). object: the command's object.
    void replace(const QString& target, const QString& tempPreferred, bool object = false);
    /// target, which must not exist, is created with bytes given to stage.
    void create(const QString& target, bool object = false);
    /// target is removed.
    void remove(const QString& target);
    /// Writes the backup folder, its manifest "preparing" and the backup copies. Throws
    /// FileError; then nothing it made stays.
    void prepare();
    /// Whether target is a file of this transaction.
    bool plans(const QString& target) const;
    /// Writes target's temporary with bytes. Throws FileError naming the target, after
    /// removing the temporary.
    void stage(const QString& target, const std::string& bytes);
    /// Syncs, writes "committing", moves every staged temporary into place, syncs. A
    /// target planned but never staged is left as it is. Throws FileError before the
    /// commit point (then nothing was changed and nothing made stays), UnfinishedCommit
    /// after it.
    void commit();
    /// Marks the transaction done, prunes old backups and releases the lock. Failures are
    /// passed over: the files stand as committed, and the next mend completes the record.
    /// After a commit that could not put every file in place only the lock is released:
    /// the record stays "committing" for the mend.
    void done();

    /// The backup folder (empty before prepare).
    const QString& folder() const { return m_folder; }
    const BackupManifest& manifest() const { return m_manifest; }
    bool committed() const { return m_committed; }

private:
    struct Planned {
        QString target;
        QString tempPreferred;
        bool object = false;
        bool creates = false;
        bool removes = false;
        /// The temporary's path once chosen, and whether this program created it.
        QString temp;
        bool staged = false;
    };
    Planned* find(const QString& target);
    void rollBackMade();
    /// Releases the lock; removes the backups folder when this transaction made it and it
    /// is empty.
    void release();
    QString relativeOrFull(const QString& path) const;

    AppState& m_app;
    BackupCommand m_command;
    std::unique_ptr<FolderLock> m_lock;
    QString m_mendMessage;
    QStringList m_mendSaved;
    std::vector<Planned> m_planned;
    BackupManifest m_manifest;
    QString m_folder;
    bool m_madeBackupsFolder = false;
    bool m_committed = false;
    bool m_unfinished = false;
    bool m_done = false;
};

/// Writes target as the running transaction of app plans it (app.transaction), else by
/// safe replacement through a temporary named after tempPreferred. Throws FileError.
/// Gives whether the file was replaced now (false: staged, it takes its place at the
/// commit).
bool writeGameFile(AppState& app, const QString& target, const std::string& bytes,
                   const QString& tempPreferred);

} // namespace velko
