// Root resolution paths that need more than one table row: the note reset at each
// activation, and the failures of the settings file.

#include "shell/GameRootResolver.h"
#include "shell/ShellFixture.h"

#include <QFileInfo>

using namespace velko;
using namespace velko::test;

namespace {

TEST(GameRootResolver, noteIsClearedAtEachActivation) {
    ShellFolder folder;
    RecordingPlatform platform;
    AppState app(platform, folder.settingsPath());
    GameRootResolver resolver(app);
    platform.inputs = {folder.path("empty")};
    EXPECT_EQ(resolver.ResolveGameRoot(), RootOutcome::EndProgram);
    EXPECT_EQ(resolver.RetryNote, kInvalidNote);

    // The next activation starts without the note; the typed root is remembered, so the
    // one after that opens an editor without asking.
    platform.inputs = {folder.path("game")};
    EXPECT_EQ(resolver.ResolveGameRoot(), RootOutcome::OpenEditor);
    EXPECT_EQ(resolver.ResolveGameRoot(), RootOutcome::OpenEditor);
    EXPECT_EQ(platform.prompts, (std::vector<QString>{kPrompt, kInvalidNote + kPrompt, kPrompt}));
    EXPECT_EQ(app.GameRoot, QDir::toNativeSeparators(folder.path("game")) + QDir::separator());
}

TEST(GameRootResolver, unreadableSettingsFileStopsTheResolution) {
    ShellFolder folder;
    QDir().mkpath(folder.settingsPath());
    RecordingPlatform platform;
    platform.registry = std::vector<RegistryValue>{{"installpath", true, "C:\\Reg"}};
    AppState app(platform, folder.settingsPath());
    GameRootResolver resolver(app);
    try {
        resolver.ResolveGameRoot();
        FAIL() << "no error";
    } catch (const FileError& e) {
        EXPECT_NE(std::string(e.what()).find("velko.txt"), std::string::npos) << e.what();
    }
    EXPECT_EQ(app.GameRoot, "");
    EXPECT_TRUE(platform.registryKeys.empty());
}

TEST(GameRootResolver, settingsFileThatCannotBeReadHoldsNoRememberedRoot) {
    ShellFolder folder;
    QDir().mkpath(folder.settingsPath());
    RecordingPlatform platform;
    AppState app(platform, folder.settingsPath());
    GameRootResolver resolver(app);
    EXPECT_EQ(resolver.ReadRootSetting(), RootOutcome::EndProgram);
    EXPECT_EQ(platform.prompts, std::vector<QString>{kPrompt});
}

TEST(GameRootResolver, missingSettingsFileIsNotCreatedUntilARootIsTyped) {
    ShellFolder folder;
    RecordingPlatform platform;
    AppState app(platform, folder.settingsPath());
    GameRootResolver resolver(app);
    EXPECT_EQ(resolver.ReadRootSetting(), RootOutcome::EndProgram);
    EXPECT_FALSE(QFileInfo::exists(folder.settingsPath()));
    platform.inputs = {folder.path("game") + "/"};
    EXPECT_EQ(resolver.ReadRootSetting(), RootOutcome::OpenEditor);
    EXPECT_EQ(readFile(folder.settingsPath()),
              "c2root=" + QDir::toNativeSeparators(folder.path("game")).toStdString() +
                  QString(QDir::separator()).toStdString() + "\r\n");
}

TEST(GameRootResolver, failedAppendOfTypedRootIsAnError) {
    ShellFolder folder;
    writeFile(folder.settingsPath(), "dir=C:\\A\\\r\n");
    FailingFileSystem files;
    files.fail = FailingFileSystem::Fail::Append;
    RecordingPlatform platform(&files);
    platform.inputs = {folder.path("game")};
    AppState app(platform, folder.settingsPath());
    GameRootResolver resolver(app);
    EXPECT_THROW(resolver.ResolveGameRoot(), FileError);
    EXPECT_EQ(readFile(folder.settingsPath()), "dir=C:\\A\\\r\n");
}

} // namespace
