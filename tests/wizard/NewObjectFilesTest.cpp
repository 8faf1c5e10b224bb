// Finish: the new ODF and the sprite block compared byte for byte, the object that exists
// already, and every file that cannot be had or written.

#include "wizard/WizardFixture.h"

#include "game/BackupSet.h"
#include "game/RestoreLastSave.h"
#include "shell/StartupChecks.h"
#include "support/FaultInjection.h"
#include "support/FileSizeLimit.h"
#include "support/GameTree.h"
#include "wizard/NewObjectFiles.h"

#include <QFile>

using namespace velko;
using namespace velko::test;

namespace {

const QString kExists = QStringLiteral("This object already exists!");

const std::string kRule = "#----------------------------------------------\r\n";

/// The block of the default draft (galaxy, wf_gal, bb_gal) as the sprite table gains it.
const std::string kGalaxyBlock = "\r\n" + kRule +
                                 "#Added by VelKO 12/18/2026 12:00:00 PM\r\n"
                                 "#Wireframe and build button for Galaxy\r\n"
                                 "\r\n"
                                 "@tmaterial=interface\r\n"
                                 "@reference=256\r\n"
                                 "galaxyw1\twf_gal\t0\t0\t64\t64\r\n"
                                 "galaxyw2\twf_gal\t0\t0\t64\t64\r\n"
                                 "galaxyw3\twf_gal\t0\t0\t64\t64\r\n"
                                 "galaxyw4\twf_gal\t0\t0\t64\t64\r\n"
                                 "galaxyw5\twf_gal\t0\t0\t64\t64\r\n"
                                 "\r\n"
                                 "@tmaterial=default\r\n"
                                 "@reference=128\r\n"
                                 "b_galaxy\tbb_gal\t64\t0\t32\t32\r\n" +
                                 kRule + "\r\n\r\n\r\n";

// Builds the one message a complete creation shows. Its paragraphs are parted by bare carriage
// returns, not CRLF, and the text must match exactly because the tests compare it whole.
QString successFor(const QString& odf) {
    const QString cr(QChar('\r'));
    return "VelKO has successfully added several lines at the end of the global sprite table "
           "for your new object." +
           cr + cr + "VelKO has also succeeded in writing your new file, " + odf + ".odf." + cr +
           cr + "VelKO will now open this file in the editor." + cr + cr +
           "You will need to add hardpoints before it is playable.";
}

class NewObjectTest : public WizardTree {};

struct OdfCase {
    const char* name;
    DraftInput input;
    const char* file;
    std::string odf;
};

TEST_F(NewObjectTest, theNewOdfIncludesTheBaseOfItsKind) {
    // Fields left unset keep the defaults of DraftInput, which give the Galaxy draft of the first
    // case; the other cases set only what differs.
    DraftInput station;
    station.odf = "kbase";
    station.className = "Korvath Station";
    station.race = "Klingon";
    station.kind = ObjectKind::Station;
    station.type = "Battleship"; // a type chosen before Station is not consulted
    DraftInput species;
    species.odf = "s8472";
    species.className = "Bioship";
    // The race is written without its blank, as Species8472, while the unit name is kept as typed.
    // The type Repair leads to repairbase.odf as the include.
    species.race = "Species 8472";
    species.type = "Repair";
    const std::vector<OdfCase> cases = {
        {"Federation light cruiser",
         {},
         "odf/ships/galaxy.odf",
         "#include \"cruise1.odf\"\r\n\r\nunitname=\"Galaxy\"\r\nrace=\"Federation\"\r\n"},
        {"station", station, "odf/stations/kbase.odf",
         "#include \"station.odf\"\r\n\r\nunitname=\"Korvath Station\"\r\nrace=\"Klingon\"\r\n"},
        {"Species 8472", species, "odf/ships/s8472.odf",
         "#include \"repairbase.odf\"\r\n\r\nunitname=\"Bioship\"\r\nrace=\"Species8472\"\r\n"},
    };
    for (const OdfCase& c : cases) {
        SCOPED_TRACE(c.name);
        platform.messages.clear();
        const auto made = createNewObject(app, makeDraft(c.input));
        ASSERT_TRUE(made);
        EXPECT_EQ(*made, path(c.file));
        EXPECT_EQ(read(c.file), c.odf);
        EXPECT_EQ(platform.texts(), QStringList{successFor(c.input.odf)});
        EXPECT_EQ(platform.messages.at(0).icon, MsgIcon::Information);
    }
}

TEST_F(NewObjectTest, theSpriteBlockIsAppendedByteForByte) {
    ASSERT_TRUE(createNewObject(app, makeDraft()));
    EXPECT_EQ(appended(), kGalaxyBlock);
}

TEST_F(NewObjectTest, valuesAreWrittenExactlyAsTyped) {
    // The draft holds text, not numbers: blanks, letters and a unit suffix reach the table as they
    // are, without trimming or parsing.
    WizardDraft draft = makeDraft();
    // wireframeBox takes row and column from 0, so (0, 0) is the first number of galaxyw1 and (4,
    // 3) the fourth number of galaxyw5.
    draft.texts[static_cast<size_t>(wireframeBox(0, 0))] = " 12 ";
    draft.texts[static_cast<size_t>(wireframeBox(4, 3))] = "abc";
    draft.texts[kWireframeReferenceBox] = "256 px";
    draft.texts[static_cast<size_t>(buildButtonBox(2))] = QString::fromUtf8("é");
    ASSERT_TRUE(createNewObject(app, draft));
    const std::vector<std::string> lines = splitLines(appended());
    ASSERT_EQ(lines.size(), 20u);
    EXPECT_EQ(lines[6], "@reference=256 px");
    EXPECT_EQ(lines[7], "galaxyw1\twf_gal\t 12 \t0\t64\t64");
    EXPECT_EQ(lines[11], "galaxyw5\twf_gal\t0\t0\t64\tabc");
    EXPECT_EQ(lines[15], "b_galaxy\tbb_gal\t64\t0\t\xE9\t32") << "Windows-1252 bytes";
}

TEST_F(NewObjectTest, fiveIdenticalRowsDifferOnlyInTheirNumber) {
    ASSERT_TRUE(createNewObject(app, makeDraft()));
    const std::vector<std::string> lines = splitLines(appended());
    ASSERT_EQ(lines.size(), 20u);
    for (int n = 1; n <= 5; ++n) {
        std::string expected = lines[7];
        expected.replace(expected.find("w1"), 2, "w" + std::to_string(n));
        EXPECT_EQ(lines[static_cast<size_t>(6 + n)], expected);
    }
}

TEST_F(NewObjectTest, anUnendedLastLineIsEndedBeforeTheBlock) {
    // The file ends without CRLF. One is added to close that line, and the block's own leading
    // CRLF then gives the empty line before the rule; without the first, that empty line would be
    // missing.
    write("sprites/gui_global.spr", "fcruisew1\twf_fcruise\t0\t0\t128\t128");
    ASSERT_TRUE(createNewObject(app, makeDraft()));
    EXPECT_EQ(read("sprites/gui_global.spr"),
              "fcruisew1\twf_fcruise\t0\t0\t128\t128\r\n" + kGalaxyBlock);
}

TEST_F(NewObjectTest, aReadOnlySpriteTableIsMadeWritableAndExtended) {
    const QString table = path("sprites/gui_global.spr");
    ASSERT_TRUE(QFile::setPermissions(table, QFileDevice::ReadOwner | QFileDevice::ReadGroup));
    ASSERT_TRUE(createNewObject(app, makeDraft()));
    EXPECT_TRUE(QFile::permissions(table) & QFileDevice::WriteOwner);
    EXPECT_EQ(appended(), kGalaxyBlock);
}

TEST_F(NewObjectTest, anExistingObjectInAnyLetterCaseIsRefusedAndNothingIsWritten) {
    ASSERT_TRUE(createNewObject(app, makeDraft()));
    const auto before = snapshot();
    // The existing file is galaxy.odf. GALAXY must count as the same object on a case-sensitive
    // file system too, so the lookup has to compare names without regard to case.
    for (const char* name : {"galaxy", "GALAXY"}) {
        SCOPED_TRACE(name);
        platform.messages.clear();
        DraftInput again;
        again.odf = name;
        again.className = "Other";
        EXPECT_FALSE(createNewObject(app, makeDraft(again)));
        EXPECT_EQ(platform.texts(), QStringList{kExists});
        EXPECT_EQ(platform.messages.at(0).icon, MsgIcon::Critical);
        EXPECT_EQ(snapshot(), before);
    }
}

TEST_F(NewObjectTest, gameFoldersAreFoundInAnyLetterCase) {
    // A second game folder with mixed-case names takes the place of the fixture's tree. GameRoot
    // is given in native form with a closing separator.
    QTemporaryDir other;
    app.GameRoot = QDir::toNativeSeparators(other.path()) + QDir::separator();
    writeFile(other.filePath("ODF/Ships/Galaxy.ODF"), "old");
    writeFile(other.filePath("Sprites/GUI_Global.SPR"), kOldSprites);
    EXPECT_FALSE(createNewObject(app, makeDraft())) << "galaxy.odf exists as Galaxy.ODF";

    DraftInput fresh;
    fresh.odf = "nova";
    const auto made = createNewObject(app, makeDraft(fresh));
    ASSERT_TRUE(made);
    EXPECT_EQ(*made, QDir::toNativeSeparators(other.filePath("ODF/Ships/nova.odf")));
    EXPECT_EQ(readFile(other.filePath("Sprites/GUI_Global.SPR")).substr(kOldSprites.size(), 3),
              "\r\n#");
    // On a case-sensitive file system, a lookup by exact case would miss Sprites and leave a new
    // folder here.
    EXPECT_FALSE(QFileInfo::exists(other.filePath("sprites"))) << "no second sprite folder";
}

TEST_F(NewObjectTest, missingFoldersAndAMissingSpriteTableAreCreated) {
    // QDir::rmdir removes only empty folders, so the sprite table has to go before the sprites
    // folder.
    QDir(dir.path()).rmdir("odf/ships");
    QFile::remove(dir.filePath("sprites/gui_global.spr"));
    QDir(dir.path()).rmdir("sprites");
    const auto made = createNewObject(app, makeDraft());
    ASSERT_TRUE(made);
    EXPECT_EQ(read("odf/ships/galaxy.odf").substr(0, 22), "#include \"cruise1.odf\"");
    // A newly created table holds the block alone: there is no open last line to end, so nothing
    // precedes the block's own empty line.
    EXPECT_EQ(read("sprites/gui_global.spr"), kGalaxyBlock);
    EXPECT_EQ(platform.texts(), QStringList{successFor("galaxy")});
}

TEST_F(NewObjectTest, anOdfThatCannotBeWrittenLeavesTheSpriteTableAlone) {
    // "ships" is a file, so the folder cannot be made.
    QDir(dir.path()).rmdir("odf/ships");
    write("odf/ships", "not a folder");
    const auto before = snapshot();
    EXPECT_FALSE(createNewObject(app, makeDraft()));
    EXPECT_EQ(snapshot(), before);
    ASSERT_EQ(platform.messages.size(), 1u);
    EXPECT_EQ(platform.messages[0].icon, MsgIcon::Critical);
    const QString text = platform.messages[0].text;
    EXPECT_TRUE(text.startsWith("VelKO could not create your new file, galaxy.odf,"))
        << text.toStdString();
    EXPECT_TRUE(text.contains(QDir::toNativeSeparators(dir.filePath("odf/ships"))));
    EXPECT_TRUE(text.contains("Nothing was written"));
}

// The new ODF and the sprite table are one transaction: a table that cannot be written
// leaves no new ODF either, and the wizard stays open.
TEST_F(NewObjectTest, aSpriteTableThatCannotBeWrittenCreatesNothingAndSaysSo) {
    struct Way {
        const char* name;
        std::function<void()> arrange;
        const char* reason;
    };
    const std::vector<Way> ways = {
        {"disk full",
         [this] {
             files.failOn(FailingFileSystem::Op::Write, "gui_global.spr.tmp", "The disk is full.");
         },
         "The disk is full."},
        {"a folder in its place",
         [this] {
             QFile::remove(dir.filePath("sprites/gui_global.spr"));
             QDir(dir.path()).mkpath("sprites/gui_global.spr");
         },
         "File exists"},
    };
    for (const Way& way : ways) {
        SCOPED_TRACE(way.name);
        platform.messages.clear();
        files.fail = FailingFileSystem::Fail::None;
        QFile::remove(dir.filePath("odf/ships/galaxy.odf"));
        way.arrange();
        const std::string spritesBefore = QFileInfo(dir.filePath("sprites/gui_global.spr")).isFile()
                                              ? read("sprites/gui_global.spr")
                                              : std::string();

        const auto made = createNewObject(app, makeDraft());
        EXPECT_FALSE(made) << "the wizard stays open";
        EXPECT_FALSE(exists("odf/ships/galaxy.odf"));
        EXPECT_FALSE(exists("odf/ships/galaxy.odf.mod"));
        if (!spritesBefore.empty()) {
            EXPECT_EQ(read("sprites/gui_global.spr"), spritesBefore);
        }
        ASSERT_EQ(platform.messages.size(), 1u) << "no success message";
        EXPECT_EQ(platform.messages[0].icon, MsgIcon::Critical);
        const QString text = platform.messages[0].text;
        EXPECT_TRUE(text.startsWith("VelKO could not create your new file, galaxy.odf, and its "
                                    "lines in the global sprite table " +
                                    path("sprites/gui_global.spr") + ":\r"))
            << text.toStdString();
        EXPECT_TRUE(text.contains(way.reason)) << text.toStdString();
        EXPECT_TRUE(text.contains("Nothing was written"));
    }
}

} // namespace

namespace {

/// The tree's files but the backups.
std::map<QString, std::string> withoutBackups(std::map<QString, std::string> files) {
    std::erase_if(files, [](const auto& file) { return file.first.startsWith("velko-backups/"); });
    return files;
}

// A creation is one backup folder: the sprite table as it was (a copy, since the block is
// appended in place) and the new ODF listed as created. Restore Last Save puts the table
// back and, after its own question, removes the new ODF: the tree is as before.
TEST_F(NewObjectTest, aCreationIsBackedUpAndRestoreLastSaveUndoesIt) {
    // Runs the round trip with links available and without, as the backup must hold the same bytes
    // and restore the same tree either way.
    for (const bool noLinks : {false, true}) {
        SCOPED_TRACE(noLinks ? "copied" : "linked");
        files.noLinks = noLinks;
        // Resets what the pass before left. Otherwise a remaining galaxy.odf would have the
        // creation refused, and newestBackup could find the backup of another pass.
        QFile::remove(dir.filePath("odf/ships/galaxy.odf"));
        write("sprites/gui_global.spr", kOldSprites);
        QDir(dir.filePath("velko-backups")).removeRecursively();
        const auto before = snapshot();
        ASSERT_TRUE(createNewObject(app, makeDraft()));
        ASSERT_NE(withoutBackups(snapshot()), before);

        const auto backup = newestBackup(app);
        ASSERT_TRUE(backup);
        // Only the table has earlier bytes to keep. The ODF did not exist, so it is listed by name
        // in created and has no copy.
        ASSERT_EQ(backup->files.size(), 1u);
        EXPECT_EQ(backup->files[0].relative, "sprites/gui_global.spr");
        EXPECT_EQ(readFile(backup->files[0].backup), kOldSprites);
        EXPECT_EQ(backup->created, QStringList{"odf/ships/galaxy.odf"});

        platform.messages.clear();
        // The first Yes agrees to the restore, the second to the removal of the created ODF. Both
        // are queued before the calls that ask.
        platform.answers = {MsgAnswer::Yes, MsgAnswer::Yes};
        const auto chosen = askRestoreLastSave(app);
        ASSERT_TRUE(chosen);
        ASSERT_TRUE(restoreBackup(app, *chosen));
        EXPECT_EQ(withoutBackups(snapshot()), before);
        ASSERT_EQ(platform.messages.size(), 3u);
        EXPECT_TRUE(
            platform.messages[1].text.contains(QDir::toNativeSeparators("odf/ships/galaxy.odf")));
        EXPECT_TRUE(platform.messages[1].text.endsWith("Remove them?"));
    }
}

TEST_F(NewObjectTest, aBackupThatCannotBeWrittenCreatesNothing) {
    // A plain file under the folder's name keeps the folder from being made. The backup comes
    // before any change, so its failure can still stop the creation with the tree as it was.
    write("velko-backups", "a file where the backups folder should be");
    const auto before = snapshot();
    EXPECT_FALSE(createNewObject(app, makeDraft()));
    EXPECT_EQ(snapshot(), before);
    ASSERT_EQ(platform.messages.size(), 1u);
    EXPECT_TRUE(platform.messages[0].text.startsWith("The new object was not created, because the "
                                                     "backup"))
        << platform.messages[0].text.toStdString();
}

// An ODF that cannot be written leaves no backup folder behind: nothing was changed.
TEST_F(NewObjectTest, aFailedCreationLeavesNoBackup) {
    QDir(dir.path()).rmdir("odf/ships");
    write("odf/ships", "not a folder");
    EXPECT_FALSE(createNewObject(app, makeDraft()));
    // The backup is made before the ODF is tried, so it has to be gone again once that write has
    // failed.
    EXPECT_FALSE(newestBackup(app));
}

// With backups=0 a creation keeps none.
TEST_F(NewObjectTest, backupsTurnedOffKeepNone) {
    app.Backups = false;
    ASSERT_TRUE(createNewObject(app, makeDraft()));
    EXPECT_FALSE(QFileInfo::exists(dir.filePath("velko-backups")));
}

/// A game for the creation of the default draft: no ships folder yet, a read-only sprite
/// table, and as many backups as are kept, so that the creation's backup prunes the
/// oldest.
TreeFiles creationGame(const std::string& sprites = kOldSprites) {
    TreeFiles files = {{"odf/stations/base.odf", "unitName = \"Base\"\r\n"},
                       {"sprites/gui_global.spr", sprites}};
    for (int i = 0; i < kBackupsKept; ++i) {
        const QString folder =
            QStringLiteral("velko-backups/2020-01-01_00-00-%1/").arg(i, 2, 10, QChar('0'));
        files.push_back({folder + "odf/old.odf", "old"});
        BackupManifest manifest;
        manifest.sequence = i + 1;
        manifest.kept = {"odf/old.odf"};
        files.push_back({folder + kManifestName, manifestBytes(manifest)});
    }
    return files;
}

/// The game of a creation, over the file layer given or a layer that fails nothing.
struct CreationGame {
    // Members are initialised in the order they are declared, not as listed here: own must stand
    // before files, which may refer to it, files before platform, which takes its address, and
    // platform before app. With a null layer, own is used.
    explicit CreationGame(FailingFileSystem* layer = nullptr,
                          const std::string& sprites = kOldSprites)
        : tree(creationGame(sprites)), files(layer ? *layer : own), platform(&files),
          app(platform, QString()) {
        app.GameRoot = tree.root();
        app.ErrorPrefix = QStringLiteral("ERR|");
        QFile::setPermissions(tree.path("sprites/gui_global.spr"), QFileDevice::ReadOwner);
    }

    /// The creation of the default draft, with its outcome: succeeded when the user was
    /// told so.
    SaveRun create(int step) {
        SaveRun run;
        run.before = tree.snapshot();
        // Counting starts here, after the tree is set up and its snapshot taken, so that step
        // numbers refer to operations of the creation.
        files.failStepFromNow(step);
        const auto made = createNewObject(app, makeDraft());
        run.after = tree.snapshot();
        run.reports = platform.texts();
        // A returned path is not enough, because it also comes back when only the sprite table
        // failed. One message with the Information icon marks full success.
        run.succeeded = made && platform.messages.size() == 1 &&
                        platform.messages[0].icon == MsgIcon::Information;
        if (made) {
            EXPECT_EQ(*made, tree.path("odf/ships/galaxy.odf"));
        }
        return run;
    }

    GameTree tree;
    FailingFileSystem own;
    FailingFileSystem& files;
    ScriptedPlatform platform;
    AppState app;
};

// The creation fails at each of its file operations in turn, then the next start mends:
// the new ODF is then absent and the sprite table as it was, or both written whole, no
// other file stays, one message tells what happened, and the backup holds the table and
// lists the ODF.
TEST(NewObjectFaults, aFailureAtAnyStepLeavesWholeFilesAndOneMessage) {
    FaultCounts counts;
    for (const bool noLinks : {false, true}) {
        SCOPED_TRACE(noLinks ? "backups copied" : "backups linked");
        counts += failEveryStep(
            [](FailingFileSystem& files, int step) {
                CreationGame game(&files);
                SaveRun run = game.create(step);
                // The next start's mend completes or drops what the failure left.
                uncounted(files, [&] { mendAtStart(game.app, game.app.GameRoot); });
                run.after = game.tree.snapshot();
                return run;
            },
            {.backups = true, .noLinks = noLinks, .wholeSet = true});
    }
    // Backed up, the folder made, the ODF written, the table made writable and appended to,
    // the old backups listed and pruned: each of them twice.
    EXPECT_GE(counts.failed, 2 * 8);
    recordFaultCounts(counts);
}

// The creation killed at each of its file operations in a child process, then the next
// start's mend: the new ODF and the sprite table are both as before or both as written,
// nothing else is left, and a later Finish of the same draft is not told that the object
// exists when it does not.
TEST(NewObjectFaults, aCreationKilledAtAnyStepIsAllOldOrAllNewAfterTheMend) {
    const auto gameFiles = [](const GameTree& tree) {
        auto files = tree.snapshot();
        std::erase_if(files, [](const auto& file) { return file.first.startsWith("velko-"); });
        return files;
    };
    std::map<QString, std::string> before, made;
    {
        CreationGame game;
        before = gameFiles(game.tree);
        ASSERT_TRUE(game.create(0).succeeded);
        made = gameFiles(game.tree);
    }
    int completed = 0, dropped = 0;
    for (int step = 1;; ++step) {
        SCOPED_TRACE("killed at operation " + std::to_string(step));
        CreationGame game;
        if (!killedAt(game.files, step, [&] { return game.create(0).succeeded; }))
            break;
        game.platform.messages.clear();
        mendAtStart(game.app, game.app.GameRoot);
        EXPECT_LE(game.platform.messages.size(), 1u);
        for (const QString& text : game.platform.texts())
            EXPECT_TRUE(text.contains("ew object wizard's creation of odf/ships/galaxy.odf"))
                << text.toStdString();
        const auto after = gameFiles(game.tree);
        if (after == made) {
            ++completed;
        } else {
            EXPECT_EQ(after, before) << "a creation half done";
            ++dropped;
            // Nothing of it stands: Finish again creates the object.
            game.platform.messages.clear();
            EXPECT_TRUE(game.create(0).succeeded) << game.platform.texts().join("|").toStdString();
        }
        if (::testing::Test::HasFatalFailure() || step > 300)
            break;
    }
    EXPECT_GT(completed, 0);
    EXPECT_GT(dropped, 0);
}

// A disk that fills up while the block is appended: the sprite table keeps its bytes (no
// half block at its end), the new ODF stays complete and the message gives the reason.
TEST(NewObjectFaults, fullDiskDuringTheBlockLeavesTheSpriteTableAsItWasAndNoNewOdf) {
    const std::string sprites = kOldSprites + std::string(3900 - kOldSprites.size(), '#') + "\r\n";
    CreationGame g(nullptr, sprites);
    g.app.Backups = false;
    EXPECT_EXIT(runUnderFileSizeLimit(
                    4096,
                    [&] {
                        const SaveRun run = g.create(0);
                        const bool ok = !run.succeeded && run.reports.size() == 1 &&
                                        run.reports[0].contains("File too large") &&
                                        g.tree.read("sprites/gui_global.spr") == sprites &&
                                        !QFileInfo::exists(g.tree.path("odf/ships/galaxy.odf"));
                        if (!ok)
                            fprintf(stderr, "%s\n%s\n", qPrintable(run.reports.join("\n")),
                                    g.tree.read("sprites/gui_global.spr")
                                        .substr(kOldSprites.size() + 3800)
                                        .c_str());
                        return ok;
                    }),
                ::testing::ExitedWithCode(0), "");
}

} // namespace
