#include "shell/GameRootResolver.h"

#include "game/AppState.h"
#include "platform/FileNames.h"
#include "platform/Text.h"
#include "shell/SettingsFile.h"

namespace velko {
namespace {

// "selected=" and "c2root=": the folder is everything after the key word and "=".
constexpr size_t kSelectedValueStart = 9;
constexpr size_t kC2RootValueStart = 7;

QString promptText(const QString& retryNote) {
    return retryNote + QStringLiteral("For some reason the program is unable to find ") +
           QStringLiteral("the location of the Corvane II root directory in your system ") +
           QStringLiteral("registry. Please type it in below. It will be something like ") +
           QStringLiteral("C:\\Program Files\\Brennix\\Tervian Corvane II\\ or C:\\Corvane2\\ .");
}

bool endsWithSeparator(const QString& path) {
    return path.endsWith(pathSeparator()) || path.endsWith(u'/');
}

} // namespace

QString rootInUseText(const QString& gameRoot) {
    if (gameRoot.isEmpty())
        return QStringLiteral("No game root chosen yet");
    return QStringLiteral("Game root: ") + shownPath(gameRoot);
}

GameRootResolver::GameRootResolver(AppState& app) : m_app(app) {}

RootOutcome GameRootResolver::ResolveGameRoot() {
    SettingsFile settings(m_app.files(), m_app.settingsPath());
    for (const auto& line : settings.readLines(true)) {
        if (SettingsFile::beginsWith(line, "selected")) {
            m_app.GameRoot = settingsText(SettingsFile::valueAfter(line, kSelectedValueStart));
            m_app.RootSelected = true;
        }
    }
    if (m_app.RootSelected)
        return RootOutcome::Done;

    RetryNote.clear();
    const auto values = m_app.platform().registryValues(kInstallKey);
    if (!values)
        return ReadRootSetting();
    for (const RegistryValue& value : *values) {
        if (value.name.toLower() == QLatin1String("installpath") && value.isString) {
            // The separator is added even when the stored folder already ends with one.
            m_app.GameRoot = value.data + pathSeparator();
            break;
        }
    }
    // A key without a usable value leaves the root as it was and asks nothing.
    return RootOutcome::Done;
}

RootOutcome GameRootResolver::ReadRootSetting() {
    std::vector<std::string> lines;
    try {
        SettingsFile settings(m_app.files(), m_app.settingsPath());
        lines = settings.readLines(false);
    } catch (const FileError&) {
        // A settings file that cannot be read holds no remembered root: ask for one.
        return PromptForRoot();
    }
    for (const auto& line : lines) {
        if (SettingsFile::beginsWith(line, "c2root")) {
            m_app.GameRoot = settingsText(SettingsFile::valueAfter(line, kC2RootValueStart));
            return RootOutcome::OpenEditor;
        }
    }
    return PromptForRoot();
}

RootOutcome GameRootResolver::PromptForRoot() {
    FileSystem& files = m_app.files();
    for (;;) {
        m_app.GameRoot = m_app.platform().inputBox(promptText(RetryNote), kAppTitle, QString());
        if (m_app.GameRoot.isEmpty())
            return RootOutcome::EndProgram;
        // A folder the settings file cannot name would be remembered as another one.
        if (!settingsBytes(m_app.GameRoot)) {
            m_app.platform().critical(
                QStringLiteral("The folder %1 cannot be remembered: its name has characters "
                               "that this system's encoding cannot hold. Rename the folder "
                               "or type another one.")
                    .arg(m_app.GameRoot));
            continue;
        }
        if (!endsWithSeparator(m_app.GameRoot))
            m_app.GameRoot += pathSeparator();
        // Game data copied from Windows may spell the folder "ODF" or "Odf".
        const QString odf = files.findEntryIgnoringCase(m_app.GameRoot, QStringLiteral("odf"));
        if (!odf.isEmpty() && files.folderExists(joinPath(m_app.GameRoot, odf)))
            break;
        RetryNote =
            QStringLiteral("The directory you entered was invalid.") + QChar(CR) + QChar(CR);
    }
    SettingsFile(files, m_app.settingsPath()).appendTypedRoot(*settingsBytes(m_app.GameRoot));
    return RootOutcome::OpenEditor;
}

} // namespace velko
