// Every save keeps the files it replaces in one backup folder, and Restore Last Save puts
// them back byte for byte; a restore is itself backed up, so another restore undoes it.

#include "SafetyNetFixture.h"

#include "editor/SaveObject.h"
#include "game/BackupSet.h"
#include "game/RestoreLastSave.h"

#include <QDir>

using namespace velko;
using namespace velko::test;

namespace {

struct SaveRow {
    const char* name;
    bool treesAndSounds;
    /// The files the backup holds, relative to the game root.
    std::vector<QString> kept;
};

const std::vector<SaveRow> kSaveRows = {
    {"objectOnly", false, {kSafeShip}},
    {"objectTreesAndTable",
     true,
     {"events.dat", kSafeShip, "techtree/tech1.tt", "techtree/tech2.tt"}},
};

std::vector<QString> keptNames(const BackupFolder& backup) {
    std::vector<QString> names;
    for (const BackedUpFile& file : backup.files)
        names.push_back(file.relative);
    std::sort(names.begin(), names.end());
    return names;
}

TEST(BackupRestore, restoreAfterASavePutsEveryFileBack) {
    for (const SaveRow& row : kSaveRows) {
        for (const bool noLinks : {false, true}) {
            SCOPED_TRACE(row.name);
            SCOPED_TRACE(noLinks ? "copied" : "linked");
            FailingFileSystem files;
            files.noLinks = noLinks;
            LoaderHarness h(kSafeGame, &files);
            h.loadGiven(kSafeShip);
            ASSERT_EQ(h.outcome, LoadOutcome::Loaded);
            typeInto(h, "txtShields", "250");
            if (row.treesAndSounds)
                editTreesAndSound(h);
            const auto before = gameFilesOf(h.tree);
            ASSERT_TRUE(saveObject(h.app, h.doc, h.form));
            const auto saved = gameFilesOf(h.tree);
            ASSERT_NE(saved, before);

            const auto backup = newestBackup(h.app);
            ASSERT_TRUE(backup);
            EXPECT_EQ(keptNames(*backup), row.kept);
            EXPECT_TRUE(backup->created.isEmpty());

            h.platform.messages.clear();
            h.platform.answers = {MsgAnswer::Yes};
            const auto chosen = askRestoreLastSave(h.app);
            ASSERT_TRUE(chosen);
            ASSERT_EQ(h.platform.messages.size(), 1u);
            EXPECT_EQ(h.platform.messages[0].title, "Restore Last Save");
            for (const QString& name : row.kept)
                EXPECT_TRUE(h.platform.messages[0].text.contains(QDir::toNativeSeparators(name)));
            ASSERT_TRUE(restoreBackup(h.app, *chosen));
            EXPECT_EQ(gameFilesOf(h.tree), before);

            // The restore kept what it replaced: a second restore brings the save back.
            h.platform.answers = {MsgAnswer::Yes};
            const auto undo = askRestoreLastSave(h.app);
            ASSERT_TRUE(undo);
            ASSERT_TRUE(restoreBackup(h.app, *undo));
            EXPECT_EQ(gameFilesOf(h.tree), saved);
        }
    }
}

// A wizard's creation: the sprite table is appended to in place (so it is copied, never
// linked) and the new ODF did not exist, so it is listed in created.txt and removed by the
// restore after its own question.
TEST(BackupRestore, creationIsUndoneWithTheNewFileRemovedAfterAQuestion) {
    for (const MsgAnswer removeAnswer : {MsgAnswer::Yes, MsgAnswer::No}) {
        LoaderHarness h(kSafeGame);
        h.tree.add("sprites/gui_global.spr", "old block\r\n");
        const auto before = gameFilesOf(h.tree);
        const QString table = h.tree.path("sprites/gui_global.spr");
        const QString created = h.tree.path("odf/ships/fnew.odf");
        writeBackup(h.app, BackupCommand::Wizard, {{table, true}, {created, false, true}});
        h.app.files().appendToFile(table, "new block\r\n");
        h.app.files().writeNewFile(created, "unitName = \"New\"\r\n");

        const auto backup = newestBackup(h.app);
        ASSERT_TRUE(backup);
        EXPECT_EQ(keptNames(*backup), std::vector<QString>{"sprites/gui_global.spr"});
        EXPECT_EQ(backup->created, QStringList{"odf/ships/fnew.odf"});
        EXPECT_TRUE(restoreQuestion(*backup).contains("created by that save"));

        h.platform.answers = {removeAnswer};
        ASSERT_TRUE(restoreBackup(h.app, *backup));
        auto after = gameFilesOf(h.tree);
        EXPECT_EQ(after.at("sprites/gui_global.spr"), "old block\r\n");
        EXPECT_EQ(after.count("odf/ships/fnew.odf"), removeAnswer == MsgAnswer::No ? 1u : 0u);
        if (removeAnswer == MsgAnswer::Yes) {
            EXPECT_EQ(after, before);
        }
    }
}

TEST(BackupRestore, theNewestTwentyBackupsAreKept) {
    LoaderHarness h(kSafeGame);
    h.loadGiven(kSafeShip);
    ASSERT_EQ(h.outcome, LoadOutcome::Loaded);
    for (int save = 1; save <= 21; ++save) {
        typeInto(h, "txtShields", std::to_string(100 + save));
        ASSERT_TRUE(saveObject(h.app, h.doc, h.form)) << save;
    }
    const QStringList folders = backupFoldersInOrder(h.app);
    ASSERT_EQ(folders.size(), kBackupsKept);
    // The first save's backup, holding the ODF as it was loaded, is the one deleted.
    const auto backup = newestBackup(h.app);
    ASSERT_TRUE(backup);
    for (const QString& folder : folders) {
        const auto kept = readFile(QDir(backupsFolder(h.app)).filePath(folder + "/" + kSafeShip));
        EXPECT_EQ(kept.find("maxHealth = 100\r\n"), std::string::npos) << folder.toStdString();
    }
    // A folder of another name in the backups folder is never touched.
    h.tree.addFolder("velko-backups/mine");
    typeInto(h, "txtShields", "400");
    ASSERT_TRUE(saveObject(h.app, h.doc, h.form));
    EXPECT_TRUE(QDir(h.tree.path("velko-backups/mine")).exists());
    EXPECT_EQ(backupFoldersInOrder(h.app).size(), kBackupsKept);
}

TEST(BackupRestore, backupThatCannotBeWrittenStopsTheSaveBeforeAnyFile) {
    LoaderHarness h(kSafeGame);
    h.loadGiven(kSafeShip);
    ASSERT_EQ(h.outcome, LoadOutcome::Loaded);
    typeInto(h, "txtShields", "250");
    editTreesAndSound(h);
    // A file where the backups folder should be: no folder can be made there.
    h.tree.add("velko-backups", "not a folder");
    const auto before = gameFilesOf(h.tree);
    h.platform.messages.clear();
    EXPECT_FALSE(saveObject(h.app, h.doc, h.form));
    EXPECT_EQ(gameFilesOf(h.tree), before);
    ASSERT_EQ(h.platform.messages.size(), 1u);
    const QString text = h.platform.messages[0].text;
    EXPECT_TRUE(text.startsWith("The save did not start, because the backup"))
        << text.toStdString();
    EXPECT_TRUE(text.contains("Nothing was saved.")) << text.toStdString();
    EXPECT_TRUE(text.contains("backups=0")) << text.toStdString();
    EXPECT_EQ(h.platform.messages[0].icon, MsgIcon::Critical);
}

TEST(BackupRestore, backupsTurnedOffWriteNone) {
    LoaderHarness h(kSafeGame);
    h.loadGiven(kSafeShip);
    h.app.Backups = false;
    typeInto(h, "txtShields", "250");
    ASSERT_TRUE(saveObject(h.app, h.doc, h.form));
    EXPECT_FALSE(QDir(h.tree.path("velko-backups")).exists());
    h.platform.messages.clear();
    EXPECT_FALSE(askRestoreLastSave(h.app));
    ASSERT_EQ(h.platform.messages.size(), 1u);
    EXPECT_TRUE(h.platform.messages[0].text.startsWith("There is no backup of a save to restore"));
}

// A restore that fails part-way says which file stopped it and which are back already;
// that file is as it was.
TEST(BackupRestore, failedRestoreNamesWhereItStopped) {
    FailingFileSystem files;
    LoaderHarness h(kSafeGame, &files);
    h.loadGiven(kSafeShip);
    typeInto(h, "txtShields", "250");
    editTreesAndSound(h);
    ASSERT_TRUE(saveObject(h.app, h.doc, h.form));
    const auto saved = gameFilesOf(h.tree);
    const auto backup = newestBackup(h.app);
    ASSERT_TRUE(backup);
    files.failOn(FailingFileSystem::Op::Move, "tech1.tt");
    h.platform.messages.clear();
    EXPECT_FALSE(restoreBackup(h.app, *backup));
    ASSERT_EQ(h.platform.messages.size(), 1u);
    const QString text = h.platform.messages[0].text;
    EXPECT_TRUE(text.startsWith("The restore stopped:")) << text.toStdString();
    EXPECT_TRUE(text.contains("tech1.tt is as it was before the restore")) << text.toStdString();
    EXPECT_TRUE(text.contains("Already put back:")) << text.toStdString();
    EXPECT_EQ(gameFilesOf(h.tree).at("techtree/tech1.tt"), saved.at("techtree/tech1.tt"));
}

} // namespace

namespace {

// The editor's Restore Last Save: when the backup holds a file of the open object, the
// window's save question comes first (Cancel there restores nothing) and the window is
// reloaded; a backup of other files restores without it and the window stays.
TEST(BackupRestore, editorRestoreAsksItsSaveQuestionOnlyForItsOwnFiles) {
    struct Row {
        const char* name;
        bool ownFile;
        MsgAnswer saveAnswer;
        ObjectEditor::Next next;
        bool restored;
    };
    const std::vector<Row> rows = {
        {"ownFileNoToSave", true, MsgAnswer::No, ObjectEditor::Next::ReloadSaved, true},
        {"ownFileCancel", true, MsgAnswer::Cancel, ObjectEditor::Next::Stay, false},
        {"otherFile", false, MsgAnswer::No, ObjectEditor::Next::Stay, true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        LoaderHarness h(kSafeGame);
        h.tree.add("odf/ships/fother.odf", "unitName = \"Other\"\r\nrace = \"federation\"\r\n");
        const QString saved = row.ownFile ? kSafeShip : QStringLiteral("odf/ships/fother.odf");
        // A save of that object, by an earlier window.
        Document doc;
        ObjectEditor earlier(h.app, doc);
        ASSERT_EQ(earlier.load(h.tree.path(saved)), LoadOutcome::Loaded);
        earlier.form().field("txtShields").text = "250";
        const auto before = gameFilesOf(h.tree);
        ASSERT_TRUE(saveObject(h.app, doc, earlier.form()));
        const auto afterSave = gameFilesOf(h.tree);

        h.loadGiven(kSafeShip);
        ASSERT_EQ(h.outcome, LoadOutcome::Loaded);
        h.editor.activate();
        h.platform.messages.clear();
        h.platform.answers = {MsgAnswer::Yes};
        if (row.ownFile)
            h.platform.answers.push_back(row.saveAnswer);
        EXPECT_EQ(h.editor.restoreLastSave(), row.next);
        EXPECT_EQ(gameFilesOf(h.tree), row.restored ? before : afterSave);
        const bool asked = h.platform.texts().contains("Save before closing?");
        EXPECT_EQ(asked, row.ownFile);
    }
}

} // namespace
