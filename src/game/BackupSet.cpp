#include "game/BackupSet.h"

#include "game/AppState.h"
#include "platform/FileNames.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <algorithm>
#include <tuple>

namespace velko {
namespace {

const QString kCreatedList = QStringLiteral("created.txt");
const QString kNameFormat = QStringLiteral("yyyy-MM-dd_HH-mm-ss");

// A folder of one save: its date and time, and "-2", "-3", ... after the first folder of
// that second.
const QRegularExpression& folderPattern() {
    static const QRegularExpression pattern(
        QStringLiteral("^(\\d{4}-\\d\\d-\\d\\d_\\d\\d-\\d\\d-\\d\\d)(?:-(\\d+))?$"));
    return pattern;
}

struct FolderKey {
    QString time;
    int number = 1;
    QString name;
    bool operator<(const FolderKey& other) const {
        return std::tie(time, number) < std::tie(other.time, other.number);
    }
};

std::vector<FolderKey> foldersInOrder(const AppState& app, FileSystem& files) {
    const QString root = backupsFolder(app);
    std::vector<FolderKey> keys;
    if (!files.folderExists(root))
        return keys;
    for (const QString& name : files.listSubfolders(root)) {
        const auto match = folderPattern().match(name);
        if (!match.hasMatch())
            continue;
        FolderKey key{match.captured(1), 1, name};
        if (match.hasCaptured(2))
            key.number = match.captured(2).toInt();
        keys.push_back(key);
    }
    std::sort(keys.begin(), keys.end());
    return keys;
}

QString newFolderName(FileSystem& files, const QString& root) {
    const QString base = QDateTime::currentDateTime().toString(kNameFormat);
    QString name = base;
    for (int n = 2; files.folderExists(joinPath(root, name)); ++n)
        name = base + u'-' + QString::number(n);
    return name;
}

void filesBelow(FileSystem& files, const QString& folder, const QString& relative,
                std::vector<QString>& out) {
    for (const QString& name : files.listFiles(folder))
        out.push_back(relative.isEmpty() ? name : relative + u'/' + name);
    for (const QString& sub : files.listSubfolders(folder))
        filesBelow(files, joinPath(folder, sub), relative.isEmpty() ? sub : relative + u'/' + sub,
                   out);
}

} // namespace

QString backupsFolder(const AppState& app) {
    return joinPath(app.GameRoot, QStringLiteral("velko-backups"));
}

QString gameRelativePath(const AppState& app, const QString& path) {
    const QString root = QDir::cleanPath(QDir::fromNativeSeparators(app.GameRoot));
    const QString file = QDir::cleanPath(QDir::fromNativeSeparators(path));
    if (root.isEmpty() || !file.startsWith(root + u'/'))
        return {};
    return file.mid(root.size() + 1);
}

QString writeBackup(AppState& app, const std::vector<BackupItem>& items) {
    FileSystem& files = app.files();
    if (std::none_of(items.begin(), items.end(), [&](const BackupItem& item) {
            return !gameRelativePath(app, item.path).isEmpty();
        }))
        return {};
    const QString root = backupsFolder(app);
    const QString folder = joinPath(root, newFolderName(files, root));
    try {
        files.createFolder(folder);
        QStringList created;
        for (const BackupItem& item : items) {
            const QString relative = gameRelativePath(app, item.path);
            if (relative.isEmpty())
                continue;
            if (!files.fileExists(item.path)) {
                created << relative;
                continue;
            }
            const QString kept = QDir::toNativeSeparators(joinPath(folder, relative));
            files.createFolder(QFileInfo(kept).path());
            if (item.inPlace)
                files.copyFile(item.path, kept);
            else
                files.linkOrCopy(item.path, kept);
        }
        if (!created.isEmpty())
            files.writeNewFile(joinPath(folder, kCreatedList),
                               (created.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n"))
                                   .toUtf8()
                                   .toStdString());
    } catch (...) {
        try {
            files.removeFolder(folder);
        } catch (const FileError&) {
        }
        throw;
    }
    return folder;
}

QString backupFailureText(const AppState& app, const QString& lead, const QString& reason) {
    return QStringLiteral("%1, because the backup of the files it changes could not be written "
                          "in %2:\n%3\n\nNothing was saved. Free some space or make that folder "
                          "writable, or turn backups off with a line backups=0 in the settings "
                          "file.")
        .arg(lead, shownPath(backupsFolder(app)), reason);
}

void pruneBackups(AppState& app) {
    FileSystem& files = app.files();
    const std::vector<FolderKey> keys = foldersInOrder(app, files);
    const QString root = backupsFolder(app);
    for (size_t i = 0; i + kBackupsKept < keys.size(); ++i)
        files.removeFolder(joinPath(root, keys[i].name));
}

QStringList backupFoldersInOrder(AppState& app) {
    QStringList names;
    for (const FolderKey& key : foldersInOrder(app, app.files()))
        names << key.name;
    return names;
}

std::optional<BackupFolder> newestBackup(AppState& app) {
    FileSystem& files = app.files();
    const std::vector<FolderKey> keys = foldersInOrder(app, files);
    if (keys.empty())
        return std::nullopt;
    BackupFolder backup;
    backup.name = keys.back().name;
    backup.path = joinPath(backupsFolder(app), backup.name);
    std::vector<QString> relatives;
    filesBelow(files, backup.path, QString(), relatives);
    for (const QString& relative : relatives) {
        if (relative == kCreatedList)
            continue;
        BackedUpFile file;
        file.relative = relative;
        file.backup = QDir::toNativeSeparators(joinPath(backup.path, relative));
        file.target = QDir::toNativeSeparators(joinPath(app.GameRoot, relative));
        const FileStat stat = files.statFile(file.backup);
        file.modified = QDateTime::fromMSecsSinceEpoch(stat.modifiedNs / 1000000);
        backup.files.push_back(file);
    }
    const QString list = joinPath(backup.path, kCreatedList);
    if (files.fileExists(list))
        for (const std::string& line : files.readLines(list))
            if (!line.empty())
                backup.created << QString::fromUtf8(line);
    return backup;
}

} // namespace velko
