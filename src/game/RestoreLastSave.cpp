/*
 * Puts back the files that the newest backup holds and, if the user agrees, removes the files that
 * save had created. It works in two steps: askRestoreLastSave() opens the backup and asks the
 * user, and restoreBackup() takes the backup it returned and does the work. Entries are checked
 * again in the second step, because the disk can change while the question is open. Refused
 * entries are carried through both steps, so the question and the closing message can name them.
 */
#include "game/RestoreLastSave.h"

#include "game/AppState.h"
#include "game/Transaction.h"
#include "game/TransactionMend.h"
#include "platform/FileNames.h"

#include <QDir>
#include <QFileInfo>

namespace velko {
namespace {

const QString kTitle = QStringLiteral("Restore Last Save");

// The first line gets its indent here and the others from the separator. An empty list would still
// give four spaces, so callers pass at least one line.
QString listed(const QStringList& lines) {
    return QStringLiteral("    ") + lines.join(QStringLiteral("\n    "));
}

// The keyword "created" is spelled out for the user; any other, such as the "kept" that
// restoreBackup() adds, is shown as it stands.
QStringList refusedLines(const std::vector<RefusedEntry>& refused) {
    QStringList lines;
    for (const RefusedEntry& entry : refused)
        lines << QStringLiteral("%1   (%2: %3)")
                     .arg(shownPath(entry.path),
                          entry.keyword == QStringLiteral("created")
                              ? QStringLiteral("created by that save")
                              : entry.keyword,
                          entry.reason);
    return lines;
}

/// The paragraph naming the entries that are not used, or nothing.
QString refusedParagraph(const std::vector<RefusedEntry>& refused) {
    // The paragraph brings its own blank line in front and is empty without refusals, so callers
    // can append it to any sentence without a test.
    if (refused.empty())
        return {};
    return QStringLiteral("\n\nThese entries of the backup are refused and not used:\n\n%1")
        .arg(listed(refusedLines(refused)));
}

/// Says that nothing can be restored, and why; false when there is a backup to restore.
bool saidNothingToRestore(AppState& app, const BackupListing& listing,
                          const std::optional<BackupFolder>& backup) {
    const QString folder = shownPath(backupsFolder(app));
    QString text;
    if (!backup) {
        if (!listing.olderVersion.isEmpty())
            text = QStringLiteral("The backups in %1 were made by an older version of VelKO and "
                                  "cannot be restored:\n\n%2")
                       .arg(folder, listed(listing.olderVersion));
        // Both kinds of unusable backup can be present; the second paragraph then follows the
        // first after a blank line.
        if (!listing.otherVersion.isEmpty())
            text += (text.isEmpty() ? QString() : QStringLiteral("\n\n")) +
                    QStringLiteral("The backups in %1 were made by another version of VelKO and "
                                   "cannot be restored:\n\n%2")
                        .arg(folder, listed(listing.otherVersion));
        if (!text.isEmpty())
            text += QStringLiteral("\n\nNothing was changed.");
    } else if (backup->files.empty() && backup->created.isEmpty() && !backup->refused.empty()) {
        text =
            QStringLiteral("The newest backup in %1, of %2, holds nothing that can "
                           "be put back:\n\n%3\n\nNothing was changed.")
                .arg(folder, commandText(backup->manifest), listed(refusedLines(backup->refused)));
    } else if (!backup->files.empty() || !backup->created.isEmpty()) {
        // A backup with no files, no created entries and no refusals matches none of the branches
        // and gets the general sentence below.
        return false;
    }
    if (text.isEmpty())
        text = QStringLiteral("There is no backup of a save to restore in %1.").arg(folder);
    app.platform().info(text, kTitle);
    return true;
}

} // namespace

// Needs a backup with at least one file or created entry, which saidNothingToRestore() has made
// sure of for askRestoreLastSave().
QString restoreQuestion(const BackupFolder& backup) {
    QStringList lines;
    for (const BackedUpFile& file : backup.files) {
        QString when = file.modified.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
        // A file reached through the object's link is written outside the place its relative path
        // suggests, so the link's target is named beside it.
        if (file.throughLink)
            when += QStringLiteral(", through its link to %1")
                        .arg(shownPath(backup.manifest.objectTarget));
        lines << QStringLiteral("%1   (%2)").arg(shownPath(file.relative), when);
    }
    for (const QString& created : backup.created)
        lines << QStringLiteral("%1   (created by that save)").arg(shownPath(created));
    // All three texts go into one arg() call, which fills the places in a single pass. With
    // chained calls, a file name containing "%2" would itself be taken for a place to fill.
    return QStringLiteral("Put back the files as they were before %1?\n\n%2%3\n\n"
                          "The files as they are now are backed up first, so another Restore "
                          "Last Save undoes this one.")
        .arg(commandText(backup.manifest), listed(lines), refusedParagraph(backup.refused));
}

std::optional<BackupFolder> askRestoreLastSave(AppState& app) {
    BackupListing listing;
    std::optional<BackupFolder> backup;
    try {
        // Without a game root nothing is listed, and the user gets the message that there is no
        // backup.
        if (!app.GameRoot.isEmpty()) {
            listing = listBackups(app);
            if (!listing.backups.empty())
                backup = openBackup(app, listing.backups.back());
        }
    } catch (const FileError& e) {
        app.platform().critical(QString::fromUtf8(e.what()), kTitle);
        return std::nullopt;
    }
    // Must come before backup is dereferenced: it returns true whenever there is no backup.
    if (saidNothingToRestore(app, listing, backup))
        return std::nullopt;
    if (!app.platform().askYesNo(restoreQuestion(*backup), kTitle))
        return std::nullopt;
    return backup;
}

std::optional<QStringList> restoreBackup(AppState& app, const BackupFolder& backup) {
    FileSystem& files = app.files();
    Platform& platform = app.platform();
    // A copy, so that refusals found during the restore can be added while the caller's backup
    // stays as it is.
    std::vector<RefusedEntry> refused = backup.refused;
    // The restore is a transaction of its own: its backup holds the files as they are now,
    // so that another Restore Last Save undoes it.
    Transaction transaction(app, BackupCommand::Restore);
    try {
        // Has its own handler because a failure here comes before any file is handed to the
        // transaction.
        transaction.begin();
    } catch (const std::exception& e) {
        platform.critical(QStringLiteral("The restore did not start: %1\n\nNothing was changed.")
                              .arg(QString::fromUtf8(e.what())),
                          kTitle);
        return std::nullopt;
    }
    if (!transaction.mendMessage().isEmpty())
        platform.info(transaction.mendMessage(), kTitle);
    // Filled while the changes are being registered, before commit(), so it is only a plan until
    // then. That is why the handlers below return nothing instead of this list.
    QStringList done;
    try {
        // Each entry as the disk is now: what changed since the question is not used.
        std::vector<BackedUpFile> putBack;
        for (BackedUpFile file : backup.files) {
            // An empty text means no problem. A file with a problem moves to the refused list and
            // the others are still put back.
            if (const QString problem = restoreProblem(app, backup, file, file.throughLink);
                !problem.isEmpty())
                refused.push_back({QStringLiteral("kept"), file.relative, problem});
            else
                putBack.push_back(file);
        }
        QStringList present;
        for (const QString& created : backup.created) {
            const QString path = QDir::toNativeSeparators(joinPath(app.GameRoot, created));
            // A created file that is already gone is neither refused nor listed, since there is
            // nothing left to remove.
            if (const QString problem = removalProblem(app, created); !problem.isEmpty())
                refused.push_back({QStringLiteral("created"), created, problem});
            else if (files.fileExists(path))
                present << path;
        }
        // Stays false when no created file is left, and no question is asked. Answering no keeps
        // those files but does not stop the others from being put back.
        bool removeCreated = false;
        if (!present.isEmpty()) {
            QStringList names;
            for (const QString& path : present)
                names << shownPath(gameRelativePath(app, path));
            removeCreated = platform.askYesNo(
                QStringLiteral("That save created these files, which did not exist before "
                               "it:\n\n%1\n\nRemove them?")
                    .arg(listed(names)),
                kTitle);
        }
        // Gives an empty list, not nullopt, so the caller can tell a restore with nothing to do
        // from one that failed. No change has been registered with the transaction at this point.
        if (putBack.empty() && !removeCreated) {
            platform.info(QStringLiteral("Nothing was put back from the backup of %1.%2")
                              .arg(commandText(backup.manifest), refusedParagraph(refused)),
                          kTitle);
            return done;
        }
        for (const BackedUpFile& file : putBack) {
            const QString folder = QFileInfo(file.target).path();
            if (!files.folderExists(folder))
                files.createFolder(folder);
            // For a target "tank.odf" the second path is "tank.odf.mod" in the same folder. The
            // last argument is true only for the entry that is the manifest's object.
            transaction.replace(file.target, file.target + QStringLiteral(".mod"),
                                file.relative == backup.manifest.object);
            done << file.target;
        }
        if (removeCreated)
            for (const QString& path : present) {
                transaction.remove(path);
                done << path;
            }
        // The order matters: every replace() and remove() is registered before prepare(), the
        // contents are staged after it, and commit() comes last. All backup files are read before
        // commit(), so one that cannot be read stops the restore before that call.
        transaction.prepare();
        for (const BackedUpFile& file : putBack)
            transaction.stage(file.target, files.readBytes(file.backup));
        transaction.commit();
    } catch (const UnfinishedCommit& e) {
        // This handler stands before the general one, whose message promises that every file is
        // unchanged. That cannot be said of a commit that stopped unfinished, so the sentence is
        // left out here.
        platform.critical(
            QStringLiteral("The restore stopped: %1").arg(QString::fromUtf8(e.what())), kTitle);
        return std::nullopt;
    } catch (const std::exception& e) {
        platform.critical(QStringLiteral("The restore stopped: %1\n\nNothing was changed: every "
                                         "file is as it was before the restore.")
                              .arg(QString::fromUtf8(e.what())),
                          kTitle);
        return std::nullopt;
    }
    // The refusals named here include those found by the second check, which the question could
    // not show.
    platform.info(QStringLiteral("The files are as they were before %1.%2")
                      .arg(commandText(backup.manifest), refusedParagraph(refused)),
                  kTitle);
    // Called only once commit() has returned without throwing.
    transaction.done();
    return done;
}

} // namespace velko
