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

// The layout cmake --install makes: <prefix>/bin/velko and
// <prefix>/share/applications/velko.desktop.
bool installedProgram(const QString& folder) {
    const QDir bin(folder);
    return bin.dirName() == QLatin1String("bin") &&
           QFileInfo::exists(bin.filePath(QStringLiteral("../share/applications/velko.desktop")));
}

// A settings file beside the program is the user's, also when it is read-only: its root
// and options hold, and a rewrite that cannot be made is reported.
bool usable(const QString& folder) {
    if (QFileInfo::exists(QDir(folder).filePath(kSettingsFileName)))
        return true;
    return !installedProgram(folder) && folderAcceptsFiles(folder);
}

} // namespace

QString settingsLocation(const QString& programFolder, const QString& userConfigFolder) {
    if (usable(programFolder))
        return QDir::toNativeSeparators(QDir(programFolder).filePath(kSettingsFileName));
    QDir().mkpath(userConfigFolder);
    return QDir::toNativeSeparators(QDir(userConfigFolder).filePath(kSettingsFileName));
}

} // namespace velko
