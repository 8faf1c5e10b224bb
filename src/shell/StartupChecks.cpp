#include "shell/StartupChecks.h"

#include "game/AppState.h"
#include "game/BackupSet.h"
#include "game/Transaction.h"
#include "platform/Text.h"
#include "shell/SettingsFile.h"

#include <stdexcept>

namespace velko {
namespace {

const QString kConfirmOff =
    QStringLiteral("NO Confirm boxes will be shown - data will NOT be saved on exit.");
const QString kConfirmOn = QStringLiteral("Confirm boxes will be shown.");

// Only the last four characters of a shownsplash line are compared, so "12.15" matches
// the version text "2.15" and a version text of another length never matches.
bool endsWithVersion(const std::string& line, const std::string& version) {
    return version.size() == 4 && line.size() >= 4 && line.substr(line.size() - 4) == version;
}

} // namespace

StartupCheckResult runStartupChecks(AppState& app) {
    SettingsFile settings(app.files(), app.settingsPath());
    const std::string version = toCp1252(versionText());
    StartupCheckResult result;
    // The confirmation option is applied only once the whole file has been read, so a
    // broken line leaves the flag and the menu's check mark as they were.
    bool disableConfirm = app.DisableConfirm;
    bool backups = true;
    bool keepIncludes = false;
    for (const auto& line : settings.readLines(true)) {
        // "backups=0" turns off the backups of saves; any other value leaves them on.
        if (SettingsFile::beginsWith(line, "backups="))
            backups = SettingsFile::valueAfter(line, 8) != "0";
        if (SettingsFile::beginsWith(line, "keepincludes="))
            keepIncludes = SettingsFile::valueAfter(line, 13) == "1";
        if (SettingsFile::beginsWith(line, "shownsplash") && endsWithVersion(line, version))
            result.splashSuppressed = true;
        if (SettingsFile::beginsWith(line, "disableconfirm")) {
            const char last = line.back();
            if (last < '0' || last > '9')
                throw std::runtime_error(
                    "The settings file " + settings.path().toStdString() + " has the line \"" +
                    fromCp1252(line).toStdString() +
                    "\", whose last character is not a digit (0 for off, 1 for on). "
                    "Correct or remove that line.");
            // "0" is off, any other digit on; the check mark is only ever put on here.
            disableConfirm = last != '0';
            if (disableConfirm)
                result.checkMarkOn = true;
        }
    }
    app.DisableConfirm = disableConfirm;
    app.Backups = backups;
    app.KeepIncludeChain = keepIncludes;
    return result;
}

ToggleResult toggleConfirmOption(AppState& app, bool checkMarkOn) {
    SettingsFile settings(app.files(), app.settingsPath());
    const bool hadLines = settings.toggleDisableConfirm(checkMarkOn);
    ToggleResult result;
    // An empty file always gets the option on, whatever the check mark showed.
    result.checkMarkOn = !hadLines || !checkMarkOn;
    app.DisableConfirm = result.checkMarkOn;
    result.message = result.checkMarkOn ? kConfirmOff : kConfirmOn;
    return result;
}

QStringList mendAtStart(AppState& app, const QString& root) {
    QStringList saved;
    if (root.isEmpty())
        return saved;
    const QString kept = app.GameRoot;
    app.GameRoot = root;
    QString message;
    bool unfinished = false;
    try {
        if (app.files().entryKind(backupsFolder(app)) != EntryKind::Missing) {
            Transaction start(app, BackupCommand::Save);
            start.begin();
            message = start.mendMessage();
            for (const QString& object : start.mendSavedObjects())
                saved << app.gamePath(object);
        }
    } catch (const LockTaken&) {
    } catch (const std::exception& e) {
        message = QString::fromUtf8(e.what());
        unfinished = true;
    }
    app.GameRoot = kept;
    if (message.isEmpty())
        return saved;
    if (unfinished)
        app.platform().critical(message);
    else
        app.platform().info(message);
    return saved;
}

void setKeepIncludeChain(AppState& app, bool on) {
    SettingsFile(app.files(), app.settingsPath()).setKeepIncludes(on);
    app.KeepIncludeChain = on;
}

} // namespace velko
