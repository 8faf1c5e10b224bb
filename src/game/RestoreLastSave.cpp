#include "game/RestoreLastSave.h"

#include "game/AppState.h"
#include "platform/FileNames.h"

#include <QDir>
#include <QFileInfo>

namespace velko {
namespace {

const QString kTitle = QStringLiteral("Restore Last Save");

/// "2026-12-18_21-05-50-2" as "2026-12-18 21:05:50".
QString folderTime(const QString& name) {
    const QDateTime time =
        QDateTime::fromString(name.left(19), QStringLiteral("yyyy-MM-dd_HH-mm-ss"));
    return time.isValid() ? time.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")) : name;
}

QString listed(const QStringList& lines) {
    return QStringLiteral("    ") + lines.join(QStringLiteral("\n    "));
}

} // namespace

QString restoreQuestion(const BackupFolder& backup) {
    QStringList lines;
    for (const BackedUpFile& file : backup.files)
        lines << QStringLiteral("%1   (%2)")
                     .arg(shownPath(file.relative),
                          file.modified.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")));
    for (const QString& created : backup.created)
        lines << QStringLiteral("%1   (created by that save)").arg(shownPath(created));
    return QStringLiteral("Put back the files as they were before the save of %1?\n\n%2\n\n"
                          "The files as they are now are backed up first, so another Restore "
                          "Last Save undoes this one.")
        .arg(folderTime(backup.name), listed(lines));
}

std::optional<BackupFolder> askRestoreLastSave(AppState& app) {
    std::optional<BackupFolder> backup;
    try {
        if (!app.GameRoot.isEmpty())
            backup = newestBackup(app);
    } catch (const FileError& e) {
        app.platform().critical(QString::fromUtf8(e.what()), kTitle);
        return std::nullopt;
    }
    if (!backup || (backup->files.empty() && backup->created.isEmpty())) {
        app.platform().info(QStringLiteral("There is no backup of a save to restore in %1.")
                                .arg(shownPath(backupsFolder(app))),
                            kTitle);
        return std::nullopt;
    }
    if (!app.platform().askYesNo(restoreQuestion(*backup), kTitle))
        return std::nullopt;
    return backup;
}

std::optional<QStringList> restoreBackup(AppState& app, const BackupFolder& backup) {
    FileSystem& files = app.files();
    QStringList done;
    QString current;
    try {
        std::vector<BackupItem> items;
        for (const BackedUpFile& file : backup.files)
            items.push_back({file.target, false});
        QStringList createdPaths;
        for (const QString& created : backup.created) {
            createdPaths << QDir::toNativeSeparators(joinPath(app.GameRoot, created));
            items.push_back({createdPaths.back(), false});
        }
        writeBackup(app, items);

        for (const BackedUpFile& file : backup.files) {
            current = file.target;
            const std::string bytes = files.readBytes(file.backup);
            const QString folder = QFileInfo(file.target).path();
            if (!files.folderExists(folder))
                files.createFolder(folder);
            if (files.fileExists(file.target))
                files.resetAttributes(file.target);
            files.replaceSafely(file.target, bytes, file.target + QStringLiteral(".mod"));
            done << file.target;
        }
        current.clear();
        QStringList present;
        for (const QString& path : createdPaths)
            if (files.fileExists(path))
                present << path;
        if (!present.isEmpty()) {
            QStringList names;
            for (const QString& path : present)
                names << shownPath(gameRelativePath(app, path));
            if (app.platform().askYesNo(
                    QStringLiteral("That save created these files, which did not exist before "
                                   "it:\n\n%1\n\nRemove them?")
                        .arg(listed(names)),
                    kTitle))
                for (const QString& path : present) {
                    current = path;
                    files.removeFile(path);
                    done << path;
                }
        }
        pruneBackups(app);
        app.platform().info(QStringLiteral("The files are as they were before the save of %1.")
                                .arg(folderTime(backup.name)),
                            kTitle);
    } catch (const std::exception& e) {
        QString text = QStringLiteral("The restore stopped: %1").arg(QString::fromUtf8(e.what()));
        if (!current.isEmpty())
            text += QStringLiteral("\n%1 is as it was before the restore.").arg(shownPath(current));
        if (!done.isEmpty())
            text += QStringLiteral("\nAlready put back: %1")
                        .arg(shownPath(done.join(QStringLiteral(", "))));
        app.platform().critical(text, kTitle);
        return std::nullopt;
    }
    return done;
}

} // namespace velko
