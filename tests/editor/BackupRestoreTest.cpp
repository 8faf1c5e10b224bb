// Every save keeps the files it replaces in one backup folder, and Restore Last Save puts
// them back byte for byte; a restore is itself backed up, so another restore undoes it.

#include "SafetyNetFixture.h"

#include "editor/SaveObject.h"
#include "game/BackupSet.h"
#include "game/RestoreLastSave.h"
#include "game/Transaction.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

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
            const auto before = h.tree.gameFiles();
            ASSERT_TRUE(saveObject(h.app, h.doc, h.form));
            const auto saved = h.tree.gameFiles();
            ASSERT_NE(saved, before);

            const auto backup = newestBackup(h.app);
            ASSERT_TRUE(backup);
            EXPECT_EQ(keptNames(*backup), row.kept);
            EXPECT_TRUE(backup->created.isEmpty());
            EXPECT_TRUE(backup->refused.empty());
            EXPECT_EQ(backup->manifest.command, BackupCommand::Save);
            EXPECT_EQ(backup->manifest.object, kSafeShip);
            EXPECT_EQ(backup->manifest.sequence, 1);

            h.platform.messages.clear();
            h.platform.answers = {MsgAnswer::Yes};
            const auto chosen = askRestoreLastSave(h.app);
            ASSERT_TRUE(chosen);
            ASSERT_EQ(h.platform.messages.size(), 1u);
            EXPECT_EQ(h.platform.messages[0].title, "Restore Last Save");
            for (const QString& name : row.kept)
                EXPECT_TRUE(h.platform.messages[0].text.contains(QDir::toNativeSeparators(name)));
            EXPECT_TRUE(h.platform.messages[0].text.startsWith(
                "Put back the files as they were before the save of "));
            ASSERT_TRUE(restoreBackup(h.app, *chosen));
            EXPECT_TRUE(h.platform.messages.back().text.startsWith(
                "The files are as they were before the save of "));
            EXPECT_EQ(h.tree.gameFiles(), before);
            const auto safety = newestBackup(h.app);
            ASSERT_TRUE(safety);
            EXPECT_EQ(safety->manifest.command, BackupCommand::Restore);
            EXPECT_EQ(safety->manifest.sequence, 2);

            // The restore kept what it replaced: a second restore brings the save back,
            // and its messages say that it undoes the restore.
            h.platform.messages.clear();
            h.platform.answers = {MsgAnswer::Yes};
            const auto undo = askRestoreLastSave(h.app);
            ASSERT_TRUE(undo);
            ASSERT_TRUE(restoreBackup(h.app, *undo));
            EXPECT_EQ(h.tree.gameFiles(), saved);
            ASSERT_EQ(h.platform.messages.size(), 2u);
            EXPECT_TRUE(h.platform.messages[0].text.startsWith(
                "Put back the files as they were before Restore Last Save "));
            EXPECT_TRUE(h.platform.messages[1].text.startsWith(
                "The files are as they were before Restore Last Save "));
        }
    }
}

// A wizard's creation: the sprite table is replaced and the new ODF did not exist, so the
// manifest lists it as created and the restore removes it after its own question.
TEST(BackupRestore, creationIsUndoneWithTheNewFileRemovedAfterAQuestion) {
    for (const MsgAnswer removeAnswer : {MsgAnswer::Yes, MsgAnswer::No}) {
        LoaderHarness h(kSafeGame);
        h.tree.add("sprites/gui_global.spr", "old block\r\n");
        const auto before = h.tree.gameFiles();
        const QString table = h.tree.path("sprites/gui_global.spr");
        const QString created = h.tree.path("odf/ships/fnew.odf");
        {
            Transaction creation(h.app, BackupCommand::Wizard);
            creation.begin();
            creation.replace(table, table + ".tmp");
            creation.create(created, true);
            creation.prepare();
            creation.stage(table, "old block\r\nnew block\r\n");
            creation.stage(created, "unitName = \"New\"\r\n");
            creation.commit();
            creation.done();
        }

        const auto backup = newestBackup(h.app);
        ASSERT_TRUE(backup);
        EXPECT_EQ(keptNames(*backup), std::vector<QString>{"sprites/gui_global.spr"});
        EXPECT_EQ(backup->created, QStringList{"odf/ships/fnew.odf"});
        EXPECT_TRUE(restoreQuestion(*backup).contains("created by that save"));
        EXPECT_TRUE(restoreQuestion(*backup).startsWith(
            "Put back the files as they were before the new object wizard's creation of "));

        h.platform.answers = {removeAnswer};
        ASSERT_TRUE(restoreBackup(h.app, *backup));
        EXPECT_TRUE(h.platform.messages.back().text.startsWith(
            "The files are as they were before the new object wizard's creation of "));
        auto after = h.tree.gameFiles();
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

/// Writes a backup folder with a manifest of this version holding odf/old.odf.
void plantBackup(GameTree& tree, const QString& name, int sequence) {
    BackupManifest manifest;
    manifest.sequence = sequence;
    manifest.kept = {"odf/old.odf"};
    tree.add("velko-backups/" + name + "/" + kManifestName, manifestBytes(manifest));
    tree.add("velko-backups/" + name + "/odf/old.odf", "old");
}

// The prune removes what a manifest lists and nothing else: a file it does not list stays
// (and so does its folder), and a kept copy behind a link is not removed through it.
TEST(BackupRestore, pruneRemovesOnlyWhatTheManifestLists) {
    LoaderHarness h(kSafeGame);
    for (int i = 1; i <= kBackupsKept + 3; ++i)
        plantBackup(h.tree, QStringLiteral("b%1").arg(i, 2, 10, QChar(u'0')), i);
    h.tree.add("velko-backups/b02/notes.txt", "the user's notes");
    QTemporaryDir outside;
    writeFile(outside.filePath("odf/old.odf"), "outside");
    QDir(h.tree.path("velko-backups/b03/odf")).removeRecursively();
    ASSERT_TRUE(QFile::link(outside.filePath("odf"), h.tree.path("velko-backups/b03/odf")));

    pruneBackups(h.app);
    EXPECT_FALSE(QFileInfo::exists(h.tree.path("velko-backups/b01")));
    EXPECT_EQ(h.tree.read("velko-backups/b02/notes.txt"), "the user's notes");
    EXPECT_FALSE(QFileInfo::exists(h.tree.path("velko-backups/b02/odf")));
    EXPECT_FALSE(QFileInfo::exists(h.tree.path("velko-backups/b02/manifest.txt")));
    EXPECT_EQ(readFile(outside.filePath("odf/old.odf")), "outside");
    EXPECT_TRUE(QFileInfo(h.tree.path("velko-backups/b03/odf")).isSymLink());
    QStringList kept;
    for (int i = 4; i <= kBackupsKept + 3; ++i)
        kept << QStringLiteral("b%1").arg(i, 2, 10, QChar(u'0'));
    EXPECT_EQ(backupFoldersInOrder(h.app), kept);
}

// A backups folder that cannot be listed, or a manifest that cannot be read, is an error
// that is said: never taken for the end of the backups. Restore shows it, the save stops
// before it writes, and the prune removes nothing.
TEST(BackupRestore, aListingOrReadErrorIsAnErrorNeverTheEndOfTheList) {
    struct Row {
        const char* name;
        FailingFileSystem::Op op;
        const char* file;
    };
    const std::vector<Row> rows = {
        {"manifestUnreadable", FailingFileSystem::Op::Read, "manifest.txt"},
        {"folderUnlistable", FailingFileSystem::Op::List, "velko-backups"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        FailingFileSystem files;
        LoaderHarness h(kSafeGame, &files);
        for (int i = 1; i <= kBackupsKept + 1; ++i)
            plantBackup(h.tree, QStringLiteral("b%1").arg(i, 2, 10, QChar(u'0')), i);
        h.loadGiven(kSafeShip);
        ASSERT_EQ(h.outcome, LoadOutcome::Loaded);
        files.failOn(row.op, row.file);
        const auto before = h.tree.snapshot();

        h.platform.messages.clear();
        EXPECT_FALSE(askRestoreLastSave(h.app));
        ASSERT_EQ(h.platform.messages.size(), 1u);
        EXPECT_EQ(h.platform.messages[0].icon, MsgIcon::Critical);

        typeInto(h, "txtShields", "250");
        h.platform.messages.clear();
        EXPECT_FALSE(saveObject(h.app, h.doc, h.form));
        ASSERT_EQ(h.platform.messages.size(), 1u);
        EXPECT_TRUE(h.platform.messages[0].text.startsWith("The save did not start"));

        EXPECT_THROW(pruneBackups(h.app), FileError);
        EXPECT_EQ(h.tree.snapshot(), before);
    }
}

// A new backup is numbered above every manifest there, also one of another version; past
// the highest number the save stops.
TEST(BackupRestore, aNewBackupIsNumberedAboveEveryOther) {
    struct Row {
        const char* name;
        std::string manifest;
        qint64 sequence;
    };
    const std::vector<Row> rows = {
        {"thisVersion", "velko-manifest 1\r\nsequence 41\r\ncommand save\r\n", 42},
        {"anotherVersion", "velko-manifest 9\r\nsequence 50\r\n", 51},
        {"highest", "velko-manifest 1\r\nsequence 999999999999999999\r\ncommand save\r\n", 0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        LoaderHarness h(kSafeGame);
        h.tree.add("velko-backups/2099-01-01_00-00-00/manifest.txt", row.manifest);
        h.loadGiven(kSafeShip);
        typeInto(h, "txtShields", "250");
        h.platform.messages.clear();
        const bool saved = saveObject(h.app, h.doc, h.form);
        EXPECT_EQ(saved, row.sequence != 0);
        if (!saved) {
            EXPECT_TRUE(
                h.platform.messages[0].text.contains("the highest number a backup can have"));
            continue;
        }
        const auto backup = newestBackup(h.app);
        ASSERT_TRUE(backup);
        EXPECT_EQ(backup->manifest.sequence, row.sequence);
        EXPECT_EQ(keptNames(*backup), std::vector<QString>{kSafeShip});
    }
}

// An entry the restore refuses is named, in the question and in the last message, and not
// used; the other entries are put back.
TEST(BackupRestore, aRefusedEntryIsNamedAndTheOthersArePutBack) {
    LoaderHarness h(kSafeGame);
    h.loadGiven(kSafeShip);
    const auto before = h.tree.gameFiles();
    typeInto(h, "txtShields", "250");
    ASSERT_TRUE(saveObject(h.app, h.doc, h.form));
    const auto backup = newestBackup(h.app);
    ASSERT_TRUE(backup);
    const QString manifest = QDir(backup->path).filePath(kManifestName);
    writeFile(manifest, readFile(manifest) + "created ../victim.txt\r\nkept odf\\x.odf\r\n");

    h.platform.messages.clear();
    h.platform.answers = {MsgAnswer::Yes};
    const auto chosen = askRestoreLastSave(h.app);
    ASSERT_TRUE(chosen);
    ASSERT_TRUE(restoreBackup(h.app, *chosen));
    EXPECT_EQ(h.tree.gameFiles(), before);
    ASSERT_EQ(h.platform.messages.size(), 2u);
    for (const RecordedMessage& message : h.platform.messages) {
        EXPECT_TRUE(message.text.contains("These entries of the backup are refused and not used"))
            << message.text.toStdString();
        EXPECT_TRUE(message.text.contains("../victim.txt   (created by that save: has an empty"));
        EXPECT_TRUE(message.text.contains("odf\\x.odf   (kept: holds a backslash)"));
    }
    EXPECT_TRUE(h.platform.messages[1].text.startsWith("The files are as they were before the "
                                                       "save of "));
}

TEST(BackupRestore, backupThatCannotBeWrittenStopsTheSaveBeforeAnyFile) {
    LoaderHarness h(kSafeGame);
    h.loadGiven(kSafeShip);
    ASSERT_EQ(h.outcome, LoadOutcome::Loaded);
    typeInto(h, "txtShields", "250");
    editTreesAndSound(h);
    // A file where the backups folder should be: no folder can be made there.
    h.tree.add("velko-backups", "not a folder");
    const auto before = h.tree.gameFiles();
    h.platform.messages.clear();
    EXPECT_FALSE(saveObject(h.app, h.doc, h.form));
    EXPECT_EQ(h.tree.gameFiles(), before);
    ASSERT_EQ(h.platform.messages.size(), 1u);
    const QString text = h.platform.messages[0].text;
    EXPECT_TRUE(text.startsWith("The save did not start, because the backup"))
        << text.toStdString();
    EXPECT_TRUE(text.contains("Nothing was saved: every file is as it was.")) << text.toStdString();
    EXPECT_FALSE(text.contains("Free some space")) << text.toStdString();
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

// A restore that fails part-way says which file stopped it; being one transaction, it
// changed nothing.
TEST(BackupRestore, failedRestoreNamesTheFileAndChangesNothing) {
    FailingFileSystem files;
    LoaderHarness h(kSafeGame, &files);
    h.loadGiven(kSafeShip);
    typeInto(h, "txtShields", "250");
    editTreesAndSound(h);
    ASSERT_TRUE(saveObject(h.app, h.doc, h.form));
    const auto saved = h.tree.gameFiles();
    const auto backup = newestBackup(h.app);
    ASSERT_TRUE(backup);
    files.failOn(FailingFileSystem::Op::Write, "tech1.tt.mod");
    h.platform.messages.clear();
    EXPECT_FALSE(restoreBackup(h.app, *backup));
    ASSERT_EQ(h.platform.messages.size(), 1u);
    const QString text = h.platform.messages[0].text;
    EXPECT_TRUE(text.startsWith("The restore stopped:")) << text.toStdString();
    EXPECT_TRUE(text.contains("tech1.tt")) << text.toStdString();
    EXPECT_TRUE(text.contains("Nothing was changed")) << text.toStdString();
    EXPECT_EQ(h.tree.gameFiles(), saved);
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
        const auto before = h.tree.gameFiles();
        ASSERT_TRUE(saveObject(h.app, doc, earlier.form()));
        const auto afterSave = h.tree.gameFiles();

        h.loadGiven(kSafeShip);
        ASSERT_EQ(h.outcome, LoadOutcome::Loaded);
        h.editor.activate();
        h.platform.messages.clear();
        h.platform.answers = {MsgAnswer::Yes};
        if (row.ownFile)
            h.platform.answers.push_back(row.saveAnswer);
        EXPECT_EQ(h.editor.restoreLastSave(), row.next);
        EXPECT_EQ(h.tree.gameFiles(), row.restored ? before : afterSave);
        const bool asked = h.platform.texts().contains("Save before closing?");
        EXPECT_EQ(asked, row.ownFile);
    }
}

} // namespace
