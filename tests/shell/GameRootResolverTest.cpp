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

// The typed root is appended through a rewrite: a failure half-way (a full disk) leaves
// the file as it was, never with a cut line that the next start would take for the root.
TEST(GameRootResolver, failedAppendOfTypedRootLeavesTheFileAsItWas) {
    for (const auto fail : {FailingFileSystem::Fail::Write, FailingFileSystem::Fail::Move}) {
        ShellFolder folder;
        writeFile(folder.settingsPath(), "dir=C:\\A\\");
        FailingFileSystem files;
        files.fail = fail;
        RecordingPlatform platform(&files);
        platform.inputs = {folder.path("game")};
        AppState app(platform, folder.settingsPath());
        GameRootResolver resolver(app);
        EXPECT_THROW(resolver.ResolveGameRoot(), FileError);
        EXPECT_EQ(readFile(folder.settingsPath()), "dir=C:\\A\\");
        EXPECT_EQ(QDir(folder.path("")).entryList({"velko.txt*"}, QDir::Files),
                  QStringList{"velko.txt"});
    }
}

// Paths in the settings file are in the system's encoding (UTF-8 here): a folder with
// accented letters is read and remembered as it is named, and a name the encoding
// cannot hold is refused at the prompt, which asks again.
TEST(GameRootResolver, rootsWithAccentedLettersWork) {
    ShellFolder folder;
    const QString jose = folder.path(QString::fromUtf8("jos\u00e9/game")) + QDir::separator();
    QDir().mkpath(jose + "odf");
    writeFile(folder.settingsPath(), "x=\xe9\r\nselected=" + jose.toStdString() + "\r\n");
    RecordingPlatform platform;
    AppState app(platform, folder.settingsPath());
    GameRootResolver resolver(app);
    EXPECT_EQ(resolver.ResolveGameRoot(), RootOutcome::Done);
    EXPECT_EQ(app.GameRoot, jose);

    ShellFolder typed;
    const QString pawel = typed.path(QString::fromUtf8("Pawe\u0142/game"));
    QDir().mkpath(pawel + "/odf");
    RecordingPlatform prompted;
    prompted.inputs = {typed.path("bad") + QChar(0xD800), pawel};
    AppState app2(prompted, typed.settingsPath());
    GameRootResolver resolver2(app2);
    EXPECT_EQ(resolver2.ResolveGameRoot(), RootOutcome::OpenEditor);
    EXPECT_EQ(app2.GameRoot, pawel + QDir::separator());
    EXPECT_EQ(readFile(typed.settingsPath()),
              "c2root=" + (pawel + QDir::separator()).toStdString() + "\r\n");
    ASSERT_EQ(prompted.messages.size(), 1u);
    EXPECT_TRUE(prompted.messages[0].text.contains("cannot be remembered"));
    EXPECT_EQ(prompted.prompts.size(), 2u);
}

} // namespace
