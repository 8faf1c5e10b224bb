/*
 * Finishes or drops the file changes of a command that was stopped midway, going by the manifest
 * in its backup folder. mendTransactions goes through the unfinished records: a "committing" one
 * is carried forward by rollForward, a "preparing" one is taken back by rollBack, and closeRecord
 * then marks or removes the record. Written files are recognized by their keys, so a move already
 * made is not made again. Transaction::commit uses the same rollForward and writeManifestState,
 * and Transaction::begin runs the mend under the game root's lock.
 */
#include "game/TransactionMend.h"

#include "game/AppState.h"
#include "game/BackupSet.h"
#include "platform/FileNames.h"

#include <QDir>

namespace velko {
namespace {

QString inGameRoot(const AppState& app, const QString& relative) {
    return QDir::toNativeSeparators(joinPath(app.GameRoot, relative));
}

// A temporary beside a file that a link leads to can lie outside the game root; the manifest then
// holds its full path, which is used as it stands.
QString temporaryPath(const AppState& app, const QString& temporary) {
    return QDir::isAbsolutePath(temporary) ? temporary : inGameRoot(app, temporary);
}

void addOnce(QStringList& list, const QString& item) {
    if (!list.contains(item))
        list << item;
}

QString reasonOf(const FileError& error) {
    return error.reason().isEmpty() ? QString::fromUtf8(error.what()) : error.reason();
}

/// The record of a command that came to its end in state: marked so, or, without copies,
/// removed.
void closeRecord(AppState& app, const QString& folder, BackupManifest manifest,
                 TransactionState state) {
    if (!manifest.copies) {
        removeBackupFolder(app.files(), folder, {});
        return;
    }
    manifest.state = state;
    writeManifestState(app, folder, manifest);
}

QString capitalized(QString text) {
    if (!text.isEmpty())
        text[0] = text[0].toUpper();
    return text;
}

} // namespace

QString commandText(const BackupManifest& manifest) {
    const QString when =
        manifest.time.isEmpty() ? QString() : QStringLiteral(" (%1)").arg(manifest.time);
    const QString object = shownPath(manifest.object);
    switch (manifest.command) {
    case BackupCommand::Save:
        // The two-argument arg fills both markers in one pass, so a "%2" inside the object's path
        // stays as it is. A save with no object and no time gives just "a save".
        return manifest.object.isEmpty() ? QStringLiteral("a save%1").arg(when)
                                         : QStringLiteral("the save of %1%2").arg(object, when);
    case BackupCommand::Restore:
        return QStringLiteral("Restore Last Save%1").arg(when);
    case BackupCommand::Wizard:
        return QStringLiteral("the new object wizard's creation of %1%2").arg(object, when);
    }
    return {};
}

// Entries are judged by what is on disk, so the run can be repeated. Say A was moved and B was
// busy: the next run finds A's key at its place and passes on, and moves B from its temporary. A
// failure is noted and the other entries are still handled; an empty list means that no problem
// was met.
QStringList rollForward(AppState& app, const BackupManifest& manifest) {
    FileSystem& files = app.files();
    QStringList problems;
    QStringList folders;
    for (const TemporaryEntry& entry : manifest.temporaries) {
        const QString temp = temporaryPath(app, entry.temporary);
        const QString target = inGameRoot(app, entry.target);
        // A created file takes its own name; a replaced one through a link is the file
        // the link leads to, beside which its temporary lies.
        const QString place = entry.creates ? target : files.realFile(target);
        // The key must match as well: a file that merely has the temporary's name may not be put
        // over a game file.
        if (!entry.key.isEmpty() && files.entryKind(temp) == EntryKind::File &&
            files.entryKey(temp) == entry.key) {
            try {
                if (entry.creates)
                    files.moveNew(temp, place);
                else
                    files.moveOver(temp, place);
            } catch (const FileError& e) {
                problems << QStringLiteral("%1 (%2; its new version is %3)")
                                .arg(shownPath(entry.target), reasonOf(e), shownPath(temp));
                continue;
            }
        } else if (entry.key.isEmpty() || files.entryKey(place) != entry.key) {
            // Neither the temporary nor the target is the written file, so there is nothing to
            // move. An entry with an empty key ends here too, as nothing shows which file was
            // written.
            problems << QStringLiteral("%1 (neither it nor %2 is the file that was written)")
                            .arg(shownPath(entry.target), shownPath(temp));
            continue;
        }
        // Reached for a file moved earlier too: the run that moved it may have stopped before the
        // sync.
        addOnce(folders, folderOf(place));
    }
    for (const RemovalEntry& entry : manifest.removals) {
        // A target that is already gone counts as removed, and one replaced by another file stays
        // without a problem being noted. The folder is synced in both cases.
        const QString target = inGameRoot(app, entry.target);
        // Another file in its place since is not the one to remove.
        if (files.entryKind(target) == EntryKind::File && files.entryKey(target) == entry.key) {
            try {
                files.removeFile(target);
            } catch (const FileError& e) {
                problems << QStringLiteral("%1 (%2)").arg(shownPath(entry.target), reasonOf(e));
                continue;
            }
        }
        addOnce(folders, folderOf(target));
    }
    // Synced after the moves and removals, once for each folder. A failed sync counts as a
    // problem, so the record stays "committing" and the work is gone over again.
    for (const QString& folder : folders) {
        try {
            files.syncFolder(folder);
        } catch (const FileError& e) {
            problems << QStringLiteral("%1 (%2)").arg(shownPath(folder), reasonOf(e));
        }
    }
    return problems;
}

// Takes away the temporaries alone. The targets need nothing, since none is moved before the
// commit point.
QStringList rollBack(AppState& app, const BackupManifest& manifest, bool trusted) {
    FileSystem& files = app.files();
    QStringList problems;
    for (const TemporaryEntry& entry : manifest.temporaries) {
        const QString temp = temporaryPath(app, entry.temporary);
        // A link or a folder of that name was never made by the command.
        if (files.entryKind(temp) != EntryKind::File)
            continue;
        // With a key in the entry, the file must carry that key to be removed. Without one the
        // name alone has to do, which is accepted just when trusted is set. The manifest that
        // prepare writes has empty keys for its temporaries, so dropping a cut-off "preparing"
        // record depends on this flag.
        if (entry.key.isEmpty() ? !trusted : files.entryKey(temp) != entry.key)
            continue;
        try {
            files.removeFile(temp);
        } catch (const FileError& e) {
            problems << QStringLiteral("%1 (%2)").arg(shownPath(temp), reasonOf(e));
        }
    }
    return problems;
}

void writeManifestState(AppState& app, const QString& folder, const BackupManifest& manifest) {
    FileSystem& files = app.files();
    const QString path = joinPath(folder, kManifestName);
    const QString next = path + kNextManifestSuffix;
    // A cut between the write and the move leaves a file of this name behind, which would stand in
    // the way of the new one.
    if (files.entryKind(next) == EntryKind::File)
        files.removeFile(next);
    files.writeNewFile(next, manifestBytes(manifest));
    // The state changes with this move: a cut before it leaves the old manifest whole. The sync
    // after it puts the new name on disk before the caller goes on, which commit needs before it
    // moves the first game file.
    files.moveOver(next, path);
    files.syncFolder(folder);
}

QString MendResult::message() const {
    QString text;
    if (!mended.isEmpty())
        text = QStringLiteral("VelKO was stopped while it was writing game files, and has now "
                              "mended them:\n\n    %1")
                   .arg(mended.join(QStringLiteral("\n    ")));
    // Both parts appear when one record was mended and another was not; a blank line then parts
    // them.
    if (!unfinished.isEmpty())
        text += (text.isEmpty() ? QString() : QStringLiteral("\n\n")) +
                QStringLiteral("VelKO was stopped while it was writing game files, and cannot "
                               "mend these yet:\n\n    %1\n\nUntil they are mended, VelKO "
                               "saves and restores nothing in this game folder. Make them "
                               "writable or free some space, then start VelKO again.")
                    .arg(unfinished.join(QStringLiteral("\n    ")));
    return text;
}

MendResult mendTransactions(AppState& app) {
    MendResult result;
    // Without a game root there are no records to look through, and the empty result lets begin go
    // on.
    if (app.GameRoot.isEmpty())
        return result;
    FileSystem& files = app.files();
    const BackupListing listing = listBackups(app);
    for (const ListedBackup& record : listing.unfinished) {
        const BackupManifest& manifest = record.parsed.manifest;
        // Only the folder the command made, not a copy of it, is acted on.
        const bool trusted =
            !manifest.folderKey.isEmpty() && files.entryKey(record.path) == manifest.folderKey;
        try {
            switch (manifest.state) {
            case TransactionState::Committing:
                // This goes on to the next record of the loop. The one passed over gives no
                // message and does not stop begin, which throws for entries in unfinished alone.
                if (!trusted)
                    continue;
                // With problems left the record is not closed, so it stays "committing" and the
                // next mend tries again.
                if (const QStringList problems = rollForward(app, manifest); !problems.isEmpty()) {
                    result.unfinished << problems;
                    continue;
                }
                // Closed after the files are in place. If closing throws, the catch below lists
                // the manifest as unfinished, and the next mend repeats a rollForward that finds
                // the files already moved.
                closeRecord(app, record.path, manifest, TransactionState::Done);
                // Completed saves of a named object are listed here; restores, wizard creations
                // and dropped saves are not.
                if (manifest.command == BackupCommand::Save && !manifest.object.isEmpty())
                    result.savedObjects << manifest.object;
                result.mended << QStringLiteral("%1 was cut off after every file was written; "
                                                "it is now complete: its files are as saved.")
                                     .arg(capitalized(commandText(manifest)));
                break;
            case TransactionState::Preparing:
                if (!trusted)
                    continue;
                if (const QStringList problems = rollBack(app, manifest, true);
                    !problems.isEmpty()) {
                    result.unfinished << problems;
                    continue;
                }
                // The state "dropped" makes a later mend pass the record by; with backups off the
                // folder goes instead.
                closeRecord(app, record.path, manifest, TransactionState::Dropped);
                result.mended << QStringLiteral("%1 was cut off before its files were replaced; "
                                                "it was dropped: its files are as they were "
                                                "before it.")
                                     .arg(capitalized(commandText(manifest)));
                break;
            case TransactionState::Done:
                // The record of a command with backups off that came to its end.
                if (trusted && !manifest.copies)
                    removeBackupFolder(files, record.path, {});
                break;
            case TransactionState::Dropped:
                break;
            }
        } catch (const FileError& e) {
            // A failure ends the work on this record alone. The loop goes on with the others, and
            // the entry in unfinished makes begin throw.
            result.unfinished << QStringLiteral("%1 (%2)").arg(
                shownPath(joinPath(record.path, kManifestName)), QString::fromUtf8(e.what()));
        }
    }
    return result;
}

} // namespace velko
