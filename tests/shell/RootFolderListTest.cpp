// The root folder manager's rules as one table: the settings file before, GameRoot and
// the user's actions (Add with the browser's answer, choosing an entry, Save, or leaving
// by the close box), then the list shown, the settings file after byte for byte, GameRoot
// and RootSelected. Folders are written with "\" and use the native separator on disk.

#include "shell/ShellFixture.h"

#include "platform/Text.h"
#include "shell/RootFolderList.h"
#include "shell/SettingsFile.h"

#include <QDir>
#include <QFileInfo>

using namespace velko;
using namespace velko::test;

namespace {

/// Game paths in the table are written with "\"; the program builds them with the native
/// separator.
QString native(QString text) {
    return text.replace(u'\\', QDir::separator());
}
std::string native(const std::string& bytes) {
    return toCp1252(native(fromCp1252(bytes)));
}

/// Records the folder browser's titles too.
class BrowserPlatform : public RecordingPlatform {
public:
    std::vector<QString> browseTitles;
    std::optional<QString> browseFolder(const QString& title) override {
        browseTitles.push_back(title);
        return RecordingPlatform::browseFolder(title);
    }
};

enum class Act { Add, Choose, Save };

struct Action {
    Act act;
    /// Add: the browser's answer (nullopt: cancelled). Choose: unused.
    std::optional<QString> folder = std::nullopt;
    size_t index = 0;
};

Action add(const char* folder) {
    return {Act::Add, native(QString::fromUtf8(folder))};
}
Action cancelBrowser() {
    return {Act::Add, std::nullopt};
}
Action choose(size_t index) {
    return {Act::Choose, std::nullopt, index};
}
Action save() {
    return {Act::Save};
}

struct Row {
    const char* name;
    std::optional<std::string> before;
    QString gameRoot;
    std::vector<Action> actions;
    /// The list's texts once the actions ran, and the selected entry.
    std::vector<QString> shown;
    size_t selected = 0;
    /// nullopt: the file is as it was (the close box).
    std::optional<std::string> after;
    QString gameRootAfter;
    bool rootSelected = false;
};

const std::string kAB = "disableconfirm=1\r\ndir=C:\\A\\\r\ndir=C:\\B\\\r\nselected=C:\\B\\\r\n";

const std::vector<Row> kRows = {
    {.name = "otherFolderChosenBecomesTheRoot",
     .before = kAB,
     .gameRoot = "C:\\B\\",
     .actions = {choose(1), save()},
     .shown = {"C:\\B\\ (Current)", "C:\\A\\"},
     .selected = 1,
     .after = "disableconfirm=1\r\ndir=C:\\B\\\r\ndir=C:\\A\\\r\nselected=C:\\A\\\r\n",
     .gameRootAfter = "C:\\A\\",
     .rootSelected = true},
    {.name = "currentRootChosenIsWrittenAsDirAndSelected",
     .before = kAB,
     .gameRoot = "C:\\B\\",
     .actions = {save()},
     .shown = {"C:\\B\\ (Current)", "C:\\A\\"},
     .after = "disableconfirm=1\r\ndir=C:\\B\\\r\nselected=C:\\B\\\r\ndir=C:\\A\\\r\n",
     .gameRootAfter = "C:\\B\\",
     .rootSelected = true},
    {.name = "closeBoxAfterAddWritesNothing",
     .before = kAB,
     .gameRoot = "C:\\B\\",
     .actions = {add("C:\\New"), choose(2)},
     .shown = {"C:\\B\\ (Current)", "C:\\A\\", "C:\\New\\"},
     .selected = 2,
     .after = std::nullopt,
     .gameRootAfter = "C:\\B\\"},
    {.name = "addedFolderIsListedLastAndNotSelected",
     .before = "dir=C:\\A\\\r\n",
     .gameRoot = "C:\\B\\",
     .actions = {add("C:\\New"), save()},
     .shown = {"C:\\B\\ (Current)", "C:\\A\\", "C:\\New\\"},
     .after = "dir=C:\\B\\\r\nselected=C:\\B\\\r\ndir=C:\\A\\\r\ndir=C:\\New\\\r\n",
     .gameRootAfter = "C:\\B\\",
     .rootSelected = true},
    {.name = "cancelledBrowserAddsNothing",
     .before = "dir=C:\\A\\\r\n",
     .gameRoot = "C:\\B\\",
     .actions = {cancelBrowser(), add("   "), save()},
     .shown = {"C:\\B\\ (Current)", "C:\\A\\"},
     .after = "dir=C:\\B\\\r\nselected=C:\\B\\\r\ndir=C:\\A\\\r\n",
     .gameRootAfter = "C:\\B\\",
     .rootSelected = true},
    {.name = "duplicatesAreNotLookedFor",
     .before = "dir=C:\\A\\\r\n",
     .gameRoot = "C:\\B\\",
     .actions = {add("C:\\A"), save()},
     .shown = {"C:\\B\\ (Current)", "C:\\A\\", "C:\\A\\"},
     .after = "dir=C:\\B\\\r\nselected=C:\\B\\\r\ndir=C:\\A\\\r\ndir=C:\\A\\\r\n",
     .gameRootAfter = "C:\\B\\",
     .rootSelected = true},
    {.name = "topOfADriveKeepsItsOneSeparator",
     .before = "",
     .gameRoot = "C:\\B\\",
     .actions = {add("D:\\"), choose(1), save()},
     .shown = {"C:\\B\\ (Current)", "D:\\"},
     .selected = 1,
     .after = "dir=C:\\B\\\r\ndir=D:\\\r\nselected=D:\\\r\n",
     .gameRootAfter = "D:\\",
     .rootSelected = true},
    {.name = "directoryLineIsADirLineFromItsFifthCharacter",
     .before = "directory=C:\\D\\\r\n",
     .gameRoot = "C:\\B\\",
     .actions = {save()},
     .shown = {"C:\\B\\ (Current)", "ctory=C:\\D\\"},
     .after = "dir=C:\\B\\\r\nselected=C:\\B\\\r\ndir=ctory=C:\\D\\\r\n",
     .gameRootAfter = "C:\\B\\",
     .rootSelected = true},
    // A folder written without its separator is still that folder: it gets the separator
    // instead of losing its last ten characters, and chosen it makes a usable root.
    {.name = "dirLineWithoutSeparatorGetsIt",
     .before = "dir=C:\\Mods\\Alpha\r\n",
     .gameRoot = "C:\\B\\",
     .actions = {choose(1), save()},
     .shown = {"C:\\B\\ (Current)", "C:\\Mods\\Alpha\\"},
     .selected = 1,
     .after = "dir=C:\\B\\\r\ndir=C:\\Mods\\Alpha\\\r\nselected=C:\\Mods\\Alpha\\\r\n",
     .gameRootAfter = "C:\\Mods\\Alpha\\",
     .rootSelected = true},
    {.name = "dirLineWithoutSeparatorNamingTheRootIsListedOnce",
     .before = "dir=C:\\B\r\ndir=C:\\A\\\r\n",
     .gameRoot = "C:\\B\\",
     .actions = {save()},
     .shown = {"C:\\B\\ (Current)", "C:\\A\\"},
     .after = "dir=C:\\B\\\r\nselected=C:\\B\\\r\ndir=C:\\A\\\r\n",
     .gameRootAfter = "C:\\B\\",
     .rootSelected = true},
    // With no game root found yet the current entry has no folder. Choosing it writes no
    // empty "dir=" and "selected=" lines, which would make every later start use an empty
    // root without asking for one, and leaves the search for a root to go on.
    {.name = "noRootYetCurrentEntryChosenWritesNoEmptyRoot",
     .before = "dir=C:\\A\\\r\ndisableconfirm=0\r\n",
     .gameRoot = "",
     .actions = {save()},
     .shown = {" (Current)", "C:\\A\\"},
     .after = "disableconfirm=0\r\ndir=C:\\A\\\r\n",
     .gameRootAfter = "",
     .rootSelected = false},
    {.name = "noRootYetOtherFolderChosen",
     .before = std::nullopt,
     .gameRoot = "",
     .actions = {add("C:\\A"), choose(1), save()},
     .shown = {" (Current)", "C:\\A\\"},
     .selected = 1,
     .after = "dir=C:\\A\\\r\nselected=C:\\A\\\r\n",
     .gameRootAfter = "C:\\A\\",
     .rootSelected = true},
    {.name = "selectedLinesAreDroppedAndOtherLinesMoveToTheTop",
     .before = "dir=C:\\A\\\r\nshownsplash=2.15\r\nselected=C:\\A\\\r\nSelected=x\r\n"
               "selectedness\r\nc2root=C:\\C\\",
     .gameRoot = "C:\\A\\",
     .actions = {save()},
     .shown = {"C:\\A\\ (Current)"},
     .after = "shownsplash=2.15\r\nSelected=x\r\nc2root=C:\\C\\\r\ndir=C:\\A\\\r\n"
              "selected=C:\\A\\\r\n",
     .gameRootAfter = "C:\\A\\",
     .rootSelected = true},
    {.name = "missingFileIsCreatedEmptyAndCloseBoxKeepsIt",
     .before = std::nullopt,
     .gameRoot = "C:\\B\\",
     .actions = {},
     .shown = {"C:\\B\\ (Current)"},
     .after = "",
     .gameRootAfter = "C:\\B\\"},
};

std::vector<QString> shownTexts(const RootFolderList& list) {
    std::vector<QString> texts;
    for (size_t i = 0; i < list.entries().size(); ++i)
        texts.push_back(list.entryText(i));
    return texts;
}

TEST(RootFolderList, editsAndSavesTheRootList) {
    for (const Row& row : kRows) {
        SCOPED_TRACE(row.name);
        ShellFolder folder;
        if (row.before)
            writeFile(folder.settingsPath(), native(*row.before));
        BrowserPlatform platform;
        AppState app(platform, folder.settingsPath());
        app.GameRoot = native(row.gameRoot);

        RootFolderList list(app);
        list.load();
        EXPECT_TRUE(list.canSave());
        size_t browsed = 0;
        for (const Action& action : row.actions) {
            switch (action.act) {
            case Act::Add:
                platform.folders.push_back(action.folder);
                ++browsed;
                list.add();
                break;
            case Act::Choose:
                list.select(action.index);
                break;
            case Act::Save:
                list.save();
                break;
            }
        }

        std::vector<QString> expected;
        for (const QString& text : row.shown)
            expected.push_back(native(text));
        EXPECT_EQ(shownTexts(list), expected);
        EXPECT_EQ(list.selected(), row.selected);
        const std::string before = row.before ? native(*row.before) : std::string();
        EXPECT_EQ(readFile(folder.settingsPath()), row.after ? native(*row.after) : before);
        EXPECT_EQ(app.GameRoot, native(row.gameRootAfter));
        EXPECT_EQ(app.RootSelected, row.rootSelected);
        EXPECT_EQ(platform.browseTitles, std::vector<QString>(browsed, kAddRootTitle));
        EXPECT_TRUE(platform.messages.empty());
        EXPECT_FALSE(QFileInfo::exists(folder.settingsPath() + ".tmp"));
    }
}

TEST(RootFolderList, failedRewriteKeepsFileAndRoot) {
    for (auto fail : {FailingFileSystem::Fail::Write, FailingFileSystem::Fail::Move}) {
        ShellFolder folder;
        writeFile(folder.settingsPath(), native(kAB));
        FailingFileSystem files;
        RecordingPlatform failing(&files);
        AppState app(failing, folder.settingsPath());
        app.GameRoot = native(QStringLiteral("C:\\B\\"));

        RootFolderList list(app);
        list.load();
        list.select(1);
        files.fail = fail;
        EXPECT_THROW(list.save(), FileError);
        EXPECT_EQ(readFile(folder.settingsPath()), native(kAB));
        EXPECT_EQ(app.GameRoot, native(QStringLiteral("C:\\B\\")));
        EXPECT_FALSE(app.RootSelected);
        EXPECT_EQ(QDir(folder.path("")).entryList(QDir::Files), QStringList{"velko.txt"});
    }
}

TEST(RootFolderList, unreadableFileRefusesToSave) {
    ShellFolder folder;
    QDir().mkpath(folder.settingsPath()); // a folder where the file should be
    RecordingPlatform platform;
    AppState app(platform, folder.settingsPath());
    app.GameRoot = native(QStringLiteral("C:\\B\\"));

    RootFolderList list(app);
    EXPECT_THROW(list.load(), FileError);
    EXPECT_FALSE(list.canSave());
    EXPECT_EQ(shownTexts(list), std::vector<QString>{native(QStringLiteral("C:\\B\\ (Current)"))});
    EXPECT_THROW(list.save(), std::logic_error);
    EXPECT_TRUE(QFileInfo(folder.settingsPath()).isDir());
    EXPECT_FALSE(app.RootSelected);
}

TEST(RootFolderList, folderTheSettingsFileCannotHoldIsRefused) {
    ShellFolder folder;
    writeFile(folder.settingsPath(), native(std::string("dir=C:\\A\\\r\n")));
    RecordingPlatform platform;
    AppState app(platform, folder.settingsPath());
    app.GameRoot = native(QStringLiteral("C:\\B\\"));
    RootFolderList list(app);
    list.load();

    // A lone surrogate: no encoding holds it.
    const QString greek = native(QStringLiteral("C:\\Mods\\")) + QChar(0xD800);
    platform.folders.push_back(greek);
    EXPECT_EQ(list.add(), AddOutcome::Refused);
    EXPECT_EQ(list.entries().size(), 2u);
    ASSERT_EQ(platform.messages.size(), 1u);
    // The message names it on one line, the surrogate written out.
    EXPECT_TRUE(platform.messages[0].text.contains(native(QStringLiteral("C:\\Mods\\")) +
                                                   QStringLiteral("\\uD800")))
        << platform.messages[0].text.toStdString();
    EXPECT_EQ(platform.messages[0].icon, MsgIcon::Critical);
    EXPECT_EQ(platform.messages[0].title, "Velko II");
    EXPECT_EQ(readFile(folder.settingsPath()), native(std::string("dir=C:\\A\\\r\n")));
}

// Folders whose bytes are not text in the system's encoding keep their bytes from the file
// to the file: they are told apart, listed with each such byte as "\xFE" and written back
// as read.
TEST(RootFolderList, foldersThatAreNoTextKeepTheirBytes) {
    const std::string before = "selected=/a\xff/\r\ndir=/a\xfe/\r\ndir=/b/\r\n";
    for (size_t chosen : {0u, 1u}) {
        SCOPED_TRACE(chosen);
        ShellFolder folder;
        writeFile(folder.settingsPath(), before);
        RecordingPlatform platform;
        AppState app(platform, folder.settingsPath());
        app.GameRoot = settingsText("/a\xff/");

        RootFolderList list(app);
        list.load();
        ASSERT_EQ(list.entries().size(), 3u);
        EXPECT_EQ(list.entries()[0].folder, "/a\xff/");
        EXPECT_EQ(list.entries()[1].folder, "/a\xfe/");
        EXPECT_EQ(list.entryText(1), QStringLiteral("/a\\xFE/"));
        list.select(chosen);
        list.save();
        EXPECT_EQ(readFile(folder.settingsPath()),
                  chosen == 0 ? "dir=/a\xff/\r\nselected=/a\xff/\r\ndir=/a\xfe/\r\ndir=/b/\r\n"
                              : "dir=/a\xff/\r\ndir=/a\xfe/\r\nselected=/a\xfe/\r\ndir=/b/\r\n");
    }
}

// A root typed in earlier (no folder chosen yet) whose bytes are no text is written back
// as read too, so that the list still names the folder the program found its files in.
TEST(RootFolderList, typedRootThatIsNoTextKeepsItsBytes) {
    ShellFolder folder;
    writeFile(folder.settingsPath(), "c2root=/c\xff/\r\ndir=/b/\r\n");
    RecordingPlatform platform;
    AppState app(platform, folder.settingsPath());
    app.GameRoot = settingsText("/c\xff/");

    RootFolderList list(app);
    list.load();
    ASSERT_EQ(list.entries().size(), 2u);
    EXPECT_EQ(list.entries()[0].folder, "/c\xff/");
    list.save();
    EXPECT_EQ(readFile(folder.settingsPath()),
              "c2root=/c\xff/\r\ndir=/c\xff/\r\nselected=/c\xff/\r\ndir=/b/\r\n");
}

} // namespace

namespace {

// Another program (or a hand edit) adds a setting while the manager is open: the manager's
// save keeps it where the other settings stand.
TEST(RootFolderList, lineAddedWhileOpenIsKept) {
    ShellFolder folder;
    writeFile(folder.settingsPath(), native(std::string("backups=0\r\ndir=C:\\A\\\r\n")));
    RecordingPlatform platform;
    AppState app(platform, folder.settingsPath());
    app.GameRoot = native(QStringLiteral("C:\\B\\"));
    RootFolderList list(app);
    list.load();
    writeFile(folder.settingsPath(),
              native(std::string("backups=0\r\nfuture=1\r\ndir=C:\\A\\\r\n")));
    list.select(1);
    list.save();
    EXPECT_EQ(readFile(folder.settingsPath()),
              native(std::string("backups=0\r\nfuture=1\r\ndir=C:\\B\\\r\ndir=C:\\A\\\r\n"
                                 "selected=C:\\A\\\r\n")));
}

} // namespace
