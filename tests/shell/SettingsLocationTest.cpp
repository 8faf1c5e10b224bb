/*
 * Checks which path settingsLocation picks from the program's folder and the user's configuration
 * folder. An existing velko.txt beside the program wins, even when it is read-only. Without one,
 * the program's folder is used if it can be written and does not belong to an installed program;
 * otherwise the choice is the configuration folder. Each test builds its own layout in a temporary
 * folder, so the tests share no state.
 */
#include "shell/SettingsLocation.h"

#include "support/ScriptedPlatform.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <unistd.h>

using namespace velko;

namespace {

TEST(SettingsLocation, besideTheProgramWhenThatFolderIsWritable) {
    QTemporaryDir dir;
    QDir().mkpath(dir.filePath("bin"));
    const QString config = dir.filePath("config/velko");
    EXPECT_EQ(settingsLocation(dir.filePath("bin"), config),
              QDir::toNativeSeparators(dir.filePath("bin/velko.txt")));
    EXPECT_FALSE(QDir(config).exists()) << "the user's folder is not touched";
    // Hidden files are listed as well, so a probe file whose name starts with a dot would be
    // found.
    EXPECT_TRUE(QDir(dir.filePath("bin")).entryList(QDir::Files | QDir::Hidden).isEmpty())
        << "the write test leaves nothing behind";
}

TEST(SettingsLocation, userConfigurationFolderWhenTheProgramFolderIsUnusable) {
    QTemporaryDir dir;
    const QString config = dir.filePath("config/velko");
    // The program folder is never created, so it cannot take the file.
    EXPECT_EQ(settingsLocation(dir.filePath("no-such-folder"), config),
              QDir::toNativeSeparators(dir.filePath("config/velko/velko.txt")));
    EXPECT_TRUE(QDir(config).exists()) << "created for the settings file";
}

TEST(SettingsLocation, userConfigurationFolderWhenTheProgramFolderIsReadOnly) {
    if (geteuid() == 0)
        GTEST_SKIP() << "permissions do not stop the administrator";
    QTemporaryDir dir;
    const QString bin = dir.filePath("bin");
    QDir().mkpath(bin);
    // The execute right stays, so the folder can still be entered and only writing is refused.
    QFile::setPermissions(bin, QFile::ReadOwner | QFile::ExeOwner);
    EXPECT_EQ(settingsLocation(bin, dir.filePath("config")),
              QDir::toNativeSeparators(dir.filePath("config/velko.txt")));
    QFile::setPermissions(bin, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

// An installed program's folder is everyone's: its settings go to the user's folder,
// unless a file beside it was put there by hand.
TEST(SettingsLocation, installedProgramUsesTheUserConfigurationFolder) {
    QTemporaryDir dir;
    const QString bin = dir.filePath("usr/bin");
    QDir().mkpath(bin);
    // The bin folder is writable, so only this desktop entry can turn the choice to the
    // configuration folder.
    velko::test::writeFile(dir.filePath("usr/share/applications/velko.desktop"),
                           "[Desktop Entry]\n");
    EXPECT_EQ(settingsLocation(bin, dir.filePath("config/velko")),
              QDir::toNativeSeparators(dir.filePath("config/velko/velko.txt")));
    EXPECT_TRUE(QDir(bin).entryList(QDir::Files | QDir::Hidden).isEmpty());

    velko::test::writeFile(dir.filePath("usr/bin/velko.txt"), "disableconfirm=1\r\n");
    // The same call as before now gives the other path, because the file exists.
    EXPECT_EQ(settingsLocation(bin, dir.filePath("config/velko")),
              QDir::toNativeSeparators(dir.filePath("usr/bin/velko.txt")));
}

// The user's chosen root and options live in the file beside the program, read-only or
// not, in a read-only folder or not.
TEST(SettingsLocation, existingFileBesideTheProgramIsUsedWhenReadOnly) {
    QTemporaryDir dir;
    const QString bin = dir.filePath("bin");
    velko::test::writeFile(dir.filePath("bin/velko.txt"), "selected=x\\\r\n");
    QFile::setPermissions(dir.filePath("bin/velko.txt"), QFile::ReadOwner);
    // Must follow the creation of the file, which needs a writable folder.
    QFile::setPermissions(bin, QFile::ReadOwner | QFile::ExeOwner);
    EXPECT_EQ(settingsLocation(bin, dir.filePath("config")),
              QDir::toNativeSeparators(dir.filePath("bin/velko.txt")));
    // Without the write right the temporary folder could not delete the file inside on cleanup.
    QFile::setPermissions(bin, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    EXPECT_FALSE(QDir(dir.filePath("config")).exists());
}

} // namespace
