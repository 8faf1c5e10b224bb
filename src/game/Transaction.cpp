/*
 * Writes a group of game files so that they change together, with a manifest on disk as the record
 * that a later run can finish or drop. The calls go in order: begin, then replace, create or
 * remove for the targets, then prepare, stage, commit and done. Up to the commit point the
 * recorded targets are untouched and rollBackMade undoes the temporaries; from there rollForward
 * in TransactionMend.cpp moves them into place. writeGameFile is the way in for code that saves a
 * file whether or not a transaction is running.
 */
#include "game/Transaction.h"

#include "game/AppState.h"
#include "game/BackupSet.h"
#include "game/SaveReport.h"
#include "game/TransactionMend.h"
#include "platform/FileNames.h"
#include "platform/FolderLock.h"

#include <QDateTime>
#include <QDir>

namespace velko {
namespace {

const QString kLockName = QStringLiteral("velko.lock");
/// How long a command waits for another program's save in the same game root.
constexpr int kLockWaitMs = 3000;

/// Runs a clean-up step, once more when it fails (a passing failure); false when both
/// failed.
template <typename Step> bool twice(Step step) {
    // The step may run a second time after doing part of its work, so it must bear being repeated.
    // Exceptions other than FileError are not caught here and leave at once.
    for (int attempt = 0; attempt < 2; ++attempt) {
        try {
            step();
            return true;
        } catch (const FileError&) {
        }
    }
    return false;
}

} // namespace

Transaction::Transaction(AppState& app, BackupCommand command) : m_app(app), m_command(command) {}

Transaction::~Transaction() {
    if (m_app.transaction == this)
        m_app.transaction = nullptr;
    // The rollback comes before release: the backup folder must go while the lock is still held,
    // and release can remove the backups folder only once it is empty.
    if (!m_committed)
        rollBackMade();
    release();
}

// Runs from done and again from the destructor; the flag is cleared before the removal, so the
// second run does not try it again. The unlocking comes first, as the lock is made inside that
// same folder.
void Transaction::release() {
    if (m_lock)
        m_lock->unlock();
    // A backups folder made for a command that left nothing in it goes again.
    if (m_madeBackupsFolder) {
        m_madeBackupsFolder = false;
        twice([&] { m_app.files().removeEmptyFolder(backupsFolder(m_app)); });
    }
}

void Transaction::begin() {
    const QString root = readyBackupsFolder(m_app, m_madeBackupsFolder);
    m_lock = std::make_unique<FolderLock>(root, kLockName);
    if (!m_lock->tryLock(kLockWaitMs)) {
        if (m_lock->heldByAnother())
            throw LockTaken(QStringLiteral("Another program is saving in this game folder (it "
                                           "holds %1). Wait until it has finished, then try "
                                           "again: nothing was saved.")
                                .arg(shownPath(joinPath(root, kLockName)))
                                .toStdString());
        throw FileError(QStringLiteral("The lock %1 cannot be made: another program could save "
                                       "in this game folder at the same time.")
                            .arg(shownPath(joinPath(root, kLockName))));
    }
    // The mend must wait for the lock. A command still running in another program has a
    // "preparing" or "committing" record just like one that was cut off, and without the lock its
    // temporaries would be removed or moved under it.
    const MendResult mend = mendTransactions(m_app);
    m_mendMessage = mend.message();
    m_mendSaved = mend.savedObjects;
    if (!mend.unfinished.isEmpty())
        throw UnfinishedCommit(m_mendMessage.toStdString());
}

// The pointer goes into m_planned and is good until the next replace, create or remove, which may
// move the vector's elements.
Transaction::Planned* Transaction::find(const QString& target) {
    for (Planned& planned : m_planned)
        if (planned.target == target)
            return &planned;
    return nullptr;
}

// False before prepare has chosen a temporary, and for removals and files outside the game root,
// which get none. writeGameFile then writes the file directly.
bool Transaction::plans(const QString& target) const {
    return std::any_of(m_planned.begin(), m_planned.end(), [&](const Planned& planned) {
        return planned.target == target && !planned.temp.isEmpty();
    });
}

void Transaction::replace(const QString& target, const QString& tempPreferred, bool object) {
    m_planned.push_back({target, tempPreferred, object, false, false, {}, false});
}

void Transaction::create(const QString& target, bool object) {
    m_planned.push_back({target, target + QStringLiteral(".mod"), object, true, false, {}, false});
}

void Transaction::remove(const QString& target) {
    m_planned.push_back({target, QString(), false, false, true, {}, false});
}

QString Transaction::relativeOrFull(const QString& path) const {
    const QString relative = gameRelativePath(m_app, path);
    return relative.isEmpty() ? path : relative;
}

void Transaction::prepare() {
    FileSystem& files = m_app.files();
    std::vector<BackupItem> items;
    for (const Planned& planned : m_planned)
        items.push_back({planned.target, planned.object});
    const BackupPlan plan = planBackup(m_app, m_command, items);
    m_manifest = plan.manifest;
    m_manifest.copies = m_app.Backups;
    // With backups off the folder and its manifest are still made, since a mend needs them to
    // finish or undo the command. Just the lists kept and created are emptied, and done removes
    // the folder.
    if (!m_manifest.copies) {
        m_manifest.kept.clear();
        m_manifest.created.clear();
    }
    m_manifest.sequence = nextBackupSequence(m_app);
    const QDateTime now = QDateTime::currentDateTime();
    m_manifest.time = backupTime(now);
    m_manifest.state = TransactionState::Preparing;
    for (Planned& planned : m_planned) {
        const QString relative = gameRelativePath(m_app, planned.target);
        // A file outside the game root is no file of the record: it is replaced safely
        // on its own.
        if (relative.isEmpty() || !entryPathProblem(relative).isEmpty())
            continue;
        // This check and the choice of temporaries run before the backup folder is made, so a
        // throw here leaves no folder or temporary of this command to undo.
        if (planned.creates && files.entryKind(planned.target) != EntryKind::Missing)
            throw FileError(QStringLiteral("File cannot be created: %1 (File exists)")
                                .arg(shownPath(planned.target)),
                            QStringLiteral("File exists"));
        if (planned.removes) {
            // A target that is missing or is no file gets no removal entry and is left alone.
            if (files.entryKind(planned.target) == EntryKind::File)
                m_manifest.removals.push_back({relative, files.entryKey(planned.target)});
            continue;
        }
        // Through a symbolic link the file it leads to is replaced: its temporary lies
        // beside it, so that the move is one step.
        QString preferred = planned.tempPreferred;
        const QString real = planned.creates ? planned.target : files.realFile(planned.target);
        // The real file's path takes the place of the target's at the start of the preferred name.
        // If a/x.txt links to b/y.txt, a/x.txt.mod becomes b/y.txt.mod: the 7 characters of the
        // target are cut and ".mod" is kept. A preferred name that does not start with the target
        // is used as it is.
        if (real != planned.target && preferred.startsWith(planned.target))
            preferred = real + preferred.mid(planned.target.size());
        planned.temp = files.freeName(preferred);
        // The name goes into the manifest before the file exists, so a run killed while writing it
        // still leaves a record of where it lies. The key is empty until stage has written the
        // file.
        m_manifest.temporaries.push_back(
            {relative, relativeOrFull(planned.temp), QString(), planned.creates});
    }
    m_folder = makeBackupFolder(m_app, now, m_manifest.sequence);
    m_manifest.folderKey = files.entryKey(m_folder);
    try {
        files.writeNewFile(joinPath(m_folder, kManifestName), manifestBytes(m_manifest));
        if (m_manifest.copies)
            writeBackupCopies(files, m_folder, plan);
    } catch (...) {
        // This also clears m_folder, so the destructor finds no folder to remove a second time.
        rollBackMade();
        throw;
    }
}

void Transaction::stage(const QString& target, const std::string& bytes) {
    FileSystem& files = m_app.files();
    Planned* planned = find(target);
    // A target without a temporary, planned or not, is replaced at once and stands outside the
    // commit: a later rollback does not bring its old version back.
    if (!planned || planned->temp.isEmpty()) {
        files.replaceSafely(target, bytes, planned ? planned->tempPreferred : target + ".mod");
        return;
    }
    // Staging the same target again drops the first temporary, whose name the new one takes.
    if (planned->staged)
        files.removeFile(planned->temp);
    QString key;
    try {
        key = files.writeTemporary(planned->temp, bytes,
                                   planned->creates ? QString() : files.realFile(target));
    } catch (const FileError& e) {
        // Named by the file it is for, never by its temporary.
        throw FileError(saveFailureText(target, e), e.reason());
    }
    planned->staged = true;
    const QString relative = gameRelativePath(m_app, target);
    // The key is kept in memory here and reaches the disk with the "committing" manifest. A run
    // cut off before that leaves entries with empty keys, which rollBack has to judge by its
    // trusted flag.
    for (TemporaryEntry& entry : m_manifest.temporaries)
        if (entry.target == relative)
            entry.key = key;
}

void Transaction::commit() {
    FileSystem& files = m_app.files();
    try {
        // Only what was written is moved; a file planned but not written stays as it is.
        std::erase_if(m_manifest.temporaries,
                      [](const TemporaryEntry& entry) { return entry.key.isEmpty(); });
        QStringList folders;
        for (const Planned& planned : m_planned)
            if (planned.staged && !folders.contains(folderOf(planned.temp)))
                folders << folderOf(planned.temp);
        if (m_manifest.copies)
            folders << m_folder;
        // The folders go to disk before the manifest says "committing". Otherwise a power cut
        // could leave a record that promises files whose names were never stored.
        for (const QString& folder : folders)
            files.syncFolder(folder);
        m_manifest.state = TransactionState::Committing;
        writeManifestState(m_app, m_folder, m_manifest);
    } catch (...) {
        rollBackMade();
        throw;
    }
    // Set after the manifest is written and before the first move: from here the destructor must
    // not roll back, as the temporaries are now the new versions that a mend needs.
    m_committed = true;
    // The whole of rollForward can be repeated: an entry moved the first time is known by its key
    // at the target's place and is not moved again.
    QStringList problems = rollForward(m_app, m_manifest);
    // A passing failure (a busy file) is tried once more.
    if (!problems.isEmpty())
        problems = rollForward(m_app, m_manifest);
    // Called before the throw below, so the listener hears of the files even when some could not
    // be moved. A replacement planned but not staged is left out.
    if (m_app.filesWritten) {
        QStringList written;
        for (const Planned& planned : m_planned)
            if (planned.staged || planned.removes)
                written << planned.target;
        m_app.filesWritten(written);
    }
    if (!problems.isEmpty()) {
        // The record stays "committing": the next mend puts the rest in place.
        m_unfinished = true;
        throw UnfinishedCommit(
            QStringLiteral("These files could not take their new versions:\n\n    %1\n\nEvery "
                           "other file of %2 is written. VelKO completes it at its next start, "
                           "or before the next save or restore in this game folder.")
                .arg(problems.join(QStringLiteral("\n    ")), commandText(m_manifest))
                .toStdString());
    }
}

void Transaction::done() {
    if (!m_committed || m_done)
        return;
    m_done = true;
    // No "done" is written here: that would keep the next mend from moving the files that still
    // wait for their new versions. Clearing m_app.transaction is left to the destructor.
    if (m_unfinished) {
        release();
        return;
    }
    if (m_app.transaction == this)
        m_app.transaction = nullptr;
    FileSystem& files = m_app.files();
    // If both tries fail to mark it, the record still says "committing"; the next mend then finds
    // the new files in place by their keys and closes it.
    twice([&] {
        if (!m_manifest.copies) {
            removeBackupFolder(files, m_folder, {});
            return;
        }
        m_manifest.state = TransactionState::Done;
        writeManifestState(m_app, m_folder, m_manifest);
    });
    // Pruned after the attempt to close this record and while the lock is still held, so another
    // program that waits for the lock does not work on the folders meanwhile.
    if (m_manifest.copies)
        twice([&] { pruneBackups(m_app); });
    release();
}

void Transaction::rollBackMade() {
    FileSystem& files = m_app.files();
    for (const Planned& planned : m_planned) {
        if (!planned.staged)
            continue;
        const QString relative = gameRelativePath(m_app, planned.target);
        // The key is compared first, so another file that has since taken the temporary's name is
        // left alone.
        for (const TemporaryEntry& entry : m_manifest.temporaries)
            if (entry.target == relative && files.entryKey(planned.temp) == entry.key)
                twice([&] { files.removeFile(planned.temp); });
    }
    if (!m_folder.isEmpty())
        twice([&] { removeBackupFolder(files, m_folder, m_manifest.kept); });
    m_folder.clear();
}

bool writeGameFile(AppState& app, const QString& target, const std::string& bytes,
                   const QString& tempPreferred) {
    if (app.transaction && app.transaction->plans(target)) {
        app.transaction->stage(target, bytes);
        return false;
    }
    app.files().replaceSafely(target, bytes, tempPreferred);
    return true;
}

} // namespace velko
