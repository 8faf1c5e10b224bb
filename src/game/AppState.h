#pragma once
// The state of the running program that outlives any one object: the game root, the
// start-up flags, the confirmation setting and the handled-error report.

#include "platform/Platform.h"

#include <QString>
#include <QStringList>
#include <functional>

namespace velko {

class Transaction;

class AppState {
public:
    AppState(Platform& platform, QString settingsPath);

    Platform& platform() { return m_platform; }
    FileSystem& files() const { return m_platform.files(); }
    /// Full path of the settings file "velko.txt".
    const QString& settingsPath() const { return m_settingsPath; }

    /// The game root folder; ends with the path separator except when it was taken
    /// from a `selected` line as stored.
    QString GameRoot;
    bool DisableConfirm = false;
    /// "Keep Include Chain on Save": a save rewrites only the object's own file, keeping
    /// its #include line, instead of writing it flattened.
    bool KeepIncludeChain = false;
    /// Whether saves keep a backup of the files they replace (off with "backups=0").
    bool Backups = true;
    bool RootSelected = false;
    bool SplashLoaded = false;
    QString ErrorPrefix;
    /// The command's transaction while its files are written: writeGameFile writes the
    /// files it plans through it.
    Transaction* transaction = nullptr;
    /// Told the paths of the game files a command has just put in place (a save, a
    /// restore, the wizard's Finish), so that what keeps the tree read can read them anew.
    std::function<void(const QStringList& paths)> filesWritten;

    /// GameRoot followed by a relative game path ('/' between components), resolved
    /// ignoring letter case where the exact spelling is absent.
    QString gamePath(const QString& relative) const;

    /// The handled-error report: ErrorPrefix, location (ending with a space), extra,
    /// a carriage return and the description, in a critical message box with OK under
    /// the program's title.
    void ReportHandledError(const QString& location, const QString& extra,
                            const QString& description);

private:
    Platform& m_platform;
    QString m_settingsPath;
};

/// The maintainer's address named in every error report.
inline const QString kMaintainerContact = QStringLiteral("velko-maintainers@example.org");

/// "A handled error has occurred. ..." followed by the contact and two carriage returns.
QString buildErrorPrefix(const QString& contact = kMaintainerContact);

} // namespace velko
