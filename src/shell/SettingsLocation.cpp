#include "shell/SettingsLocation.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>

namespace velko {
namespace {

// Permission bits do not tell the whole story (read-only mounts, ACLs, running as
// root), so the folder is tried with a real file.
bool folderAcceptsFiles(const QString& folder) {
    QTemporaryFile probe(QDir(folder).filePath(QStringLiteral(".velko-probe-XXXXXX")));
    return probe.open();
}

bool usable(const QString& folder) {
    const QString path = QDir(folder).filePath(kSettingsFileName);
    if (QFileInfo::exists(path)) {
        QFile file(path);
        return file.open(QIODevice::ReadWrite | QIODevice::Append) && folderAcceptsFiles(folder);
    }
    return folderAcceptsFiles(folder);
}

} // namespace

QString SettingsLocation(const QString& programFolder, const QString& userConfigFolder) {
    if (usable(programFolder))
        return QDir::toNativeSeparators(QDir(programFolder).filePath(kSettingsFileName));
    QDir().mkpath(userConfigFolder);
    return QDir::toNativeSeparators(QDir(userConfigFolder).filePath(kSettingsFileName));
}

} // namespace velko
