#include "game/BackupSet.h"

#include "game/AppState.h"
#include "game/GamePaths.h"
#include "platform/FileNames.h"

#include <QDir>
#include <QRegularExpression>
#include <QSet>
#include <algorithm>

namespace velko {
namespace {

const QString kNameFormat = QStringLiteral("yyyy-MM-dd_HH-mm-ss");
const QString kTimeFormat = QStringLiteral("yyyy-MM-dd HH:mm:ss");
/// A manifest lists a few files: a larger one is not read.
constexpr qint64 kMaxManifestBytes = 4 * 1024 * 1024;
/// Folders tried for one second's backup before the command gives up.
constexpr int kMaxFolderTries = 1000;

QString native(const QString& path) {
    return QDir::toNativeSeparators(path);
}

// The names an older version gave its backup folders (which had no manifest): the date
// and time, and "-2", "-3", ... after the first folder of that second.
const QRegularExpression& olderFolderPattern() {
    static const QRegularExpression pattern(
        QStringLiteral("^\\d{4}-\\d\\d-\\d\\d_\\d\\d-\\d\\d-\\d\\d(?:-\\d+)?$"));
    return pattern;
}

/// A path relative to a folder ('/' between components) as a native path in it.
QString below(const QString& folder, const QString& relative) {
    return native(joinPath(folder, relative));
}

/// Whether the backups folder exists, as a real folder. Anything else in its place
/// stops every command on the backups: they are never kept through a link.
bool backupsFolderExists(const FileSystem& files, const QString& root) {
    const EntryKind kind = files.entryKind(root);
    switch (kind) {
    case EntryKind::Missing:
        return false;
    case EntryKind::Folder:
        return true;
    case EntryKind::Link:
        throw FileError(QStringLiteral("%1 is a link, not a folder: backups are kept only in a "
                                       "folder of the game folder itself, never through a link. "
                                       "Put a folder of that name in its place.")
                            .arg(shownPath(root)));
    default:
        throw FileError(QStringLiteral("%1 is %2, not a folder: backups are kept only in a "
                                       "folder of that name. Move it out of the game folder.")
                            .arg(shownPath(root), describedKind(kind)));
    }
}

/// Why the kept copy of relative is not a plain file below folder, reached without a
/// link; empty when it is.
QString keptCopyProblem(const FileSystem& files, const QString& folder, const QString& relative) {
    QString path = folder;
    const QStringList parts = relative.split(u'/');
    for (qsizetype i = 0; i < parts.size(); ++i) {
        path = joinPath(path, parts[i]);
        const bool last = i + 1 == parts.size();
        const EntryKind kind = files.entryKind(path);
        if (kind == (last ? EntryKind::File : EntryKind::Folder))
            continue;
        if (kind == EntryKind::Missing)
            return QStringLiteral("its kept copy is missing");
        if (!last)
            return QStringLiteral("its kept copy lies below %1, not a folder")
                .arg(describedKind(kind));
        return QStringLiteral("its kept copy is %1, not a file").arg(describedKind(kind));
    }
    return {};
}

/// The entry keys of the links on relative's path below root, outermost first.
QStringList linkKeys(const FileSystem& files, const QString& root, const QString& relative) {
    QStringList keys;
    QString path = root;
    for (const QString& part : relative.split(u'/')) {
        path = joinPath(path, part);
        if (files.entryKind(path) == EntryKind::Link)
            keys << files.entryKey(path);
    }
    return keys;
}

/// Why the game file of relative may not be written or removed: it is no file, or it lies
/// outside the game root with links resolved. Of the object opened through its own link,
/// the file that link leads to may be, while the links on its path are the ones the
/// manifest names and lead to the file it names.
QString targetProblem(AppState& app, const QString& relative, const BackupManifest& manifest,
                      bool& throughLink) {
    FileSystem& files = app.files();
    const QString target = below(app.GameRoot, relative);
    throughLink = false;
    const EntryKind kind = files.targetKind(target);
    if (kind != EntryKind::File && kind != EntryKind::Missing)
        return QStringLiteral("is %1, not a file").arg(describedKind(kind));
    if (insideGameRoot(files, app.GameRoot, target))
        return {};
    if (relative == manifest.object && !manifest.objectTarget.isEmpty()) {
        if (kind == EntryKind::File && files.identity(target) == manifest.objectTarget &&
            !manifest.objectLinks.isEmpty() &&
            linkKeys(files, app.GameRoot, relative) == manifest.objectLinks) {
            throughLink = true;
            return {};
        }
        return QStringLiteral("is no longer the link to %1 through which it was saved")
            .arg(shownPath(manifest.objectTarget));
    }
    return QStringLiteral("leads out of the game folder through a link");
}

/// Removes from a backup folder the kept copies listed (each only where it is a plain
/// file reached without a link), then its manifest, then the folders below it that are
/// left empty, deepest first, and the folder itself when it is empty. Nothing else is
/// removed, and no link is followed.
void removeListed(FileSystem& files, const QString& folder, const QStringList& kept) {
    if (files.entryKind(folder) != EntryKind::Folder)
        return;
    QSet<QString> parents;
    for (const QString& relative : kept) {
        if (!entryPathProblem(relative).isEmpty())
            continue;
        for (QString parent = relative.section(u'/', 0, -2); !parent.isEmpty();
             parent = parent.section(u'/', 0, -2))
            parents.insert(parent);
        if (keptCopyProblem(files, folder, relative).isEmpty())
            files.removeFile(below(folder, relative));
    }
    for (const QString& name : {kManifestName, kManifestName + kNextManifestSuffix}) {
        const QString manifest = joinPath(folder, name);
        if (files.entryKind(manifest) == EntryKind::File)
            files.removeFile(manifest);
    }
    QStringList deepestFirst(parents.begin(), parents.end());
    std::sort(deepestFirst.begin(), deepestFirst.end(), [](const QString& a, const QString& b) {
        return a.count(u'/') != b.count(u'/') ? a.count(u'/') > b.count(u'/') : a < b;
    });
    for (const QString& parent : deepestFirst)
        files.removeEmptyFolder(below(folder, parent));
    files.removeEmptyFolder(folder);
}

/// A new folder of the backups, made in one step: a name taken already (by a folder, a
/// file or a link) is never entered; the next one is tried.
QString makeBackupFolderIn(FileSystem& files, const QString& root, const QString& base) {
    for (int n = 1; n <= kMaxFolderTries; ++n) {
        const QString folder = joinPath(root, n == 1 ? base : base + u'-' + QString::number(n));
        if (files.makeFolder(folder))
            return folder;
    }
    throw FileError(QStringLiteral("Folder cannot be created: %1 (every name is taken)")
                        .arg(shownPath(joinPath(root, base))));
}

/// The folders of relative's path below a backup folder the command has just made.
void makeParents(FileSystem& files, const QString& folder, const QString& relative) {
    QString path = folder;
    const QStringList parts = relative.split(u'/');
    for (qsizetype i = 0; i + 1 < parts.size(); ++i) {
        path = joinPath(path, parts[i]);
        if (!files.makeFolder(path) && files.entryKind(path) != EntryKind::Folder)
            throw FileError(
                QStringLiteral("Folder cannot be created: %1 (something else is in its place)")
                    .arg(shownPath(path)));
    }
}

/// The sequence number of a new backup: one above every number in use.
qint64 nextSequence(AppState& app) {
    const qint64 highest = listBackups(app).highestSequence;
    if (highest >= kMaxBackupSequence)
        throw FileError(QStringLiteral("The backups in %1 are numbered up to %2, the highest "
                                       "number a backup can have. Move their folders out of the "
                                       "game folder.")
                            .arg(shownPath(backupsFolder(app)))
                            .arg(highest));
    return highest + 1;
}

} // namespace

QString backupsFolder(const AppState& app) {
    return joinPath(app.GameRoot, kBackupsFolderName);
}

QString gameRelativePath(const AppState& app, const QString& path) {
    const QString root = QDir::cleanPath(QDir::fromNativeSeparators(app.GameRoot));
    const QString file = QDir::cleanPath(QDir::fromNativeSeparators(path));
    // Cleaning drops a final separator from the root, so one is added for the comparison. Without
    // it, "/games/velko2/a.txt" would pass as lying in "/games/velko".
    if (root.isEmpty() || !file.startsWith(root + u'/'))
        return {};
    return file.mid(root.size() + 1);
}

BackupPlan planBackup(AppState& app, BackupCommand command, const std::vector<BackupItem>& items) {
    FileSystem& files = app.files();
    BackupPlan plan;
    BackupManifest& manifest = plan.manifest;
    manifest.command = command;
    QSet<QString> seen;
    for (const BackupItem& item : items) {
        const QString relative = gameRelativePath(app, item.path);
        if (relative.isEmpty() || seen.contains(relative))
            continue;
        seen.insert(relative);
        if (const QString problem = entryPathProblem(relative); !problem.isEmpty())
            throw FileError(QStringLiteral("%1 cannot be kept in a backup: its name %2.")
                                .arg(shownPath(relative), problem));
        // A folder or a pipe in a file's place is neither kept nor listed as created: the
        // command's own write meets it and says so.
        const EntryKind kind = files.targetKind(item.path);
        if (kind != EntryKind::File && kind != EntryKind::Missing)
            continue;
        if (!insideGameRoot(files, app.GameRoot, item.path)) {
            if (!item.object || kind != EntryKind::File)
                throw FileError(QStringLiteral("%1 leads out of the game folder through a link: "
                                               "only the object's own file is saved through a "
                                               "link that leads out of it.")
                                    .arg(shownPath(relative)));
            manifest.objectTarget = files.identity(item.path);
            manifest.objectLinks = linkKeys(files, app.GameRoot, relative);
            if (std::any_of(manifest.objectTarget.begin(), manifest.objectTarget.end(),
                            [](QChar c) { return c.unicode() < 0x20; }))
                throw FileError(QStringLiteral("%1 cannot be kept in a backup: the file its link "
                                               "leads to has a line break in its name.")
                                    .arg(shownPath(relative)));
        }
        if (item.object)
            manifest.object = relative;
        if (kind == EntryKind::File)
            manifest.kept << relative;
        else
            manifest.created << relative;
        plan.files.push_back({item.path, relative, kind == EntryKind::File});
    }
    return plan;
}

QString readyBackupsFolder(AppState& app, bool& made) {
    FileSystem& files = app.files();
    const QString root = backupsFolder(app);
    made = false;
    if (!backupsFolderExists(files, root)) {
        made = files.makeFolder(root);
        if (!made)
            backupsFolderExists(files, root);
    }
    return root;
}

QString makeBackupFolder(AppState& app, const QDateTime& now, qint64 sequence) {
    // The sequence number in the name keeps two commands of one second apart, so that a
    // command makes the same folders however fast it follows the one before.
    return makeBackupFolderIn(app.files(), backupsFolder(app),
                              now.toString(kNameFormat) + u'_' + QString::number(sequence));
}

qint64 nextBackupSequence(AppState& app) {
    return nextSequence(app);
}

QString backupTime(const QDateTime& now) {
    return now.toString(kTimeFormat);
}

void writeBackupCopies(FileSystem& files, const QString& folder, const BackupPlan& plan) {
    for (const PlannedCopy& file : plan.files) {
        if (!file.exists)
            continue;
        makeParents(files, folder, file.relative);
        files.linkOrCopy(file.path, below(folder, file.relative));
    }
}

void removeBackupFolder(FileSystem& files, const QString& folder, const QStringList& kept) {
    removeListed(files, folder, kept);
}

QString backupFailureText(const AppState& app, const QString& lead, const std::exception& e) {
    const auto* fileError = dynamic_cast<const FileError*>(&e);
    QString help;
    if (fileError && isFullDisk(*fileError))
        help = QStringLiteral(" Free some space there");
    else if (fileError && !fileError->reason().isEmpty())
        help = QStringLiteral(" Mend its cause (%1)").arg(fileError->reason());
    if (app.Backups)
        help += help.isEmpty() ? QStringLiteral(" Turn backups off")
                               : QStringLiteral(", or turn backups off");
    if (!help.isEmpty())
        help += app.Backups ? QStringLiteral(" with a line backups=0 in the settings file.")
                            : QStringLiteral(", then save again.");
    return QStringLiteral("%1, because the backup of the files it changes could not be written "
                          "in %2:\n%3\n\nNothing was saved: every file is as it was.%4")
        .arg(lead, shownPath(backupsFolder(app)), QString::fromUtf8(e.what()), help);
}

BackupListing listBackups(AppState& app) {
    FileSystem& files = app.files();
    const QString root = backupsFolder(app);
    BackupListing listing;
    if (!backupsFolderExists(files, root))
        return listing;
    for (const QString& name : files.listNames(root)) {
        const QString path = joinPath(root, name);
        if (files.entryKind(path) != EntryKind::Folder)
            continue;
        const QString manifest = joinPath(path, kManifestName);
        const EntryKind kind = files.entryKind(manifest);
        if (kind == EntryKind::Missing) {
            if (olderFolderPattern().match(name).hasMatch())
                listing.olderVersion << name;
            continue;
        }
        if (kind != EntryKind::File || files.statFile(manifest).size > kMaxManifestBytes) {
            listing.otherVersion << name;
            continue;
        }
        ListedBackup backup{name, path, parseManifest(files.readBytes(manifest))};
        if (backup.parsed.hasSequence)
            listing.highestSequence =
                std::max(listing.highestSequence, backup.parsed.manifest.sequence);
        if (!backup.parsed.foreign.isEmpty()) {
            listing.otherVersion << name;
            continue;
        }
        const BackupManifest& read = backup.parsed.manifest;
        if (read.state == TransactionState::Done && read.copies)
            listing.backups.push_back(std::move(backup));
        else
            listing.unfinished.push_back(std::move(backup));
    }
    // Listed by name: equal numbers stay in that order.
    for (std::vector<ListedBackup>* list : {&listing.backups, &listing.unfinished})
        std::stable_sort(list->begin(), list->end(),
                         [](const ListedBackup& a, const ListedBackup& b) {
                             return a.parsed.manifest.sequence < b.parsed.manifest.sequence;
                         });
    return listing;
}

void pruneBackups(AppState& app) {
    const BackupListing listing = listBackups(app);
    // A dropped command's folder goes first: it never holds the files as they were.
    for (const ListedBackup& dropped : listing.unfinished)
        if (dropped.parsed.manifest.state == TransactionState::Dropped)
            removeListed(app.files(), dropped.path, dropped.parsed.manifest.kept);
    for (size_t i = 0; i + kBackupsKept < listing.backups.size(); ++i)
        removeListed(app.files(), listing.backups[i].path, listing.backups[i].parsed.manifest.kept);
}

BackupFolder openBackup(AppState& app, const ListedBackup& listed) {
    FileSystem& files = app.files();
    BackupFolder backup;
    backup.path = listed.path;
    backup.name = listed.name;
    backup.manifest = listed.parsed.manifest;
    backup.refused = listed.parsed.refused;
    for (const QString& relative : backup.manifest.kept) {
        BackedUpFile file;
        file.relative = relative;
        file.backup = below(backup.path, relative);
        file.target = below(app.GameRoot, relative);
        if (const QString problem = restoreProblem(app, backup, file, file.throughLink);
            !problem.isEmpty()) {
            backup.refused.push_back({QStringLiteral("kept"), relative, problem});
            continue;
        }
        file.modified =
            QDateTime::fromMSecsSinceEpoch(files.statFile(file.backup).modifiedNs / 1000000);
        backup.files.push_back(file);
    }
    for (const QString& relative : backup.manifest.created) {
        if (const QString problem = removalProblem(app, relative); !problem.isEmpty())
            backup.refused.push_back({QStringLiteral("created"), relative, problem});
        else
            backup.created << relative;
    }
    return backup;
}

QString restoreProblem(AppState& app, const BackupFolder& backup, const BackedUpFile& file,
                       bool& throughLink) {
    throughLink = false;
    if (QString problem = keptCopyProblem(app.files(), backup.path, file.relative);
        !problem.isEmpty())
        return problem;
    return targetProblem(app, file.relative, backup.manifest, throughLink);
}

QString removalProblem(AppState& app, const QString& relative) {
    bool throughLink = false;
    return targetProblem(app, relative, BackupManifest(), throughLink);
}

QStringList backupFoldersInOrder(AppState& app) {
    QStringList names;
    for (const ListedBackup& backup : listBackups(app).backups)
        names << backup.name;
    return names;
}

std::optional<BackupFolder> newestBackup(AppState& app) {
    const BackupListing listing = listBackups(app);
    if (listing.backups.empty())
        return std::nullopt;
    return openBackup(app, listing.backups.back());
}

} // namespace velko
