// Recovery of unsaved work, below the windows: the recovery file after each kind of change
// and the save its replay gives, the file format, the store's files and locks, the
// start-up question, and a program killed with SIGKILL after its edits.

#include "LoaderHarness.h"

#include "editor/RecoveryOffer.h"
#include "editor/RecoveryParts.h"
#include "editor/RecoveryStore.h"
#include "editor/SaveObject.h"
#include "lists/SoundsEditor.h"
#include "platform/FileNames.h"
#include "platform/Text.h"
#include "techtree/TechTreeFiles.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QTemporaryDir>
#include <csignal>
#include <functional>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace velko;
using namespace velko::test;

namespace {

const QString kShip = QStringLiteral("odf/ships/fscout.odf");

const TreeFiles kGame = {
    {kShip, "unitName = \"Scout\"\r\nrace = \"federation\"\r\nmaxHealth = 100\r\nshields = 100\r\n"
            "weapon1 = \"phaser\"\r\nweaponHardpoints1 = \"0 0 1\"\r\nhardpoint1 = \"0 1 0\"\r\n"
            "buildItem1 = \"fyard\"\r\neventSelect = \"scout_select\"\r\n"
            "possibleCraftNames = \"Alpha\"\r\nmaxSpeed = 5\r\n"},
    {"techtree/tech1.tt", "fscout.odf\t1 fyard.odf\r\nfyard.odf\t0\r\n"},
    {"events.dat", "scout_select{\r\n\tSound <klingon> \"k.wav\"\r\n}\r\n"},
    {"sounds/beep.wav", "RIFF"},
};

using Files = std::map<QString, std::string>;

// Looks the property up by its control's name, so that the rows need no property numbers. The
// result is what both form.type and AddToODF take.
int field(std::string_view control) {
    return mainPropertyByControl(control);
}

/// One kind of change, made as the window or a dialog makes it. direct: the step the
/// window takes before a save that the recovery file does not hold (leaving the box).
struct Change {
    // Shown in the failure trace, and also compared as text in the RecoveryKill test to skip one
    // row; rename that row in both places.
    const char* name;
    // Needs the ship loaded already, and must work both alone and after the other rows, since
    // RecoveryKill runs them one after another on one object.
    std::function<void(LoaderHarness&)> edit;
    // The exact set of parts the record must hold. Both sides are sorted before they are compared,
    // so the order here is free, but a part too many fails as well as one missing.
    std::vector<QString> parts;
    std::function<void(LoaderHarness&)> direct = {};
};

// Only types; the box is not left. A row that wants the key's line added must call AddToODF
// itself.
void typeInto(LoaderHarness& h, std::string_view control, const char* text) {
    h.form.type(field(control), QString::fromLatin1(text));
}

const std::vector<Change>& changes() {
    static const std::vector<Change> rows = {
        {"a box with its line",
         [](LoaderHarness& h) { typeInto(h, "txtShields", "250"); },
         {"boxes"}},
        {"a box typed into and not left",
         [](LoaderHarness& h) { typeInto(h, "txtBuildTime", "30"); },
         {"boxes"},
         [](LoaderHarness& h) { h.editor.AddToODF(field("txtBuildTime")); }},
        {"a box left",
         [](LoaderHarness& h) {
             typeInto(h, "txtBuildTime", "30");
             // Leaving the box is what turns the typed text into a line of the ODF, so the record
             // now holds keyLines besides boxes.
             h.editor.AddToODF(field("txtBuildTime"));
         },
         {"boxes", "keyLines"}},
        {"the weapons",
         [](LoaderHarness& h) {
             WeaponList part = h.doc.weapons;
             // Relies on the ship having at least one weapon, as do the hardpoint, build menu and
             // misc rows for their own lists.
             part.Weapons.at(0).Value = "disruptor";
             h.doc.weapons = part;
         },
         {"weapons"}},
        {"the hardpoints",
         [](LoaderHarness& h) { h.doc.hardpoints.Hardpoints.at(0).Value = "1 1 1"; },
         {"hardpoints"}},
        {"the build menu",
         [](LoaderHarness& h) {
             OdfEntry item = h.doc.buildMenu.BuildItems.at(0);
             item.Key = "buildItem2";
             item.Value = "fbase";
             // The item started as a copy of buildItem1. Without these two resets it would keep
             // that entry's line number and file, and two entries would point at one line.
             item.LineNo = 0;
             item.OriginFile = 0;
             h.doc.buildMenu.BuildItems.push_back(item);
         },
         {"buildMenu"}},
        {"the craft names",
         [](LoaderHarness& h) { h.doc.craftNames.CraftNamesValue = "\"Alpha\" \"Beta\""; },
         {"craftNames"}},
        {"a misc key", [](LoaderHarness& h) { h.doc.misc.MiscProps.at(0).Value = "9"; }, {"misc"}},
        {"the sounds",
         [](LoaderHarness& h) {
             SoundsEditor sounds(h.app, h.doc);
             sounds.open();
             // The answer to the file question has to be waiting before addSound is called, as no
             // user is there to pick a file.
             h.platform.openFiles.push_back(
                 OpenFileChoice{h.tree.path("sounds/beep.wav"), QStringLiteral("beep.wav")});
             sounds.addSound();
             h.doc.sounds = sounds.part();
         },
         {"sounds"}},
        {"the tech trees",
         [](LoaderHarness& h) {
             h.doc.trees.TechTrees = ReadTechTrees(h.app, h.doc).trees;
             h.doc.trees.TechTrees.at(0).State = kStateFree;
             // The ship starts with fyard.odf as its prerequisite; state and list are changed
             // together so that a free entry does not keep one.
             h.doc.trees.TechTrees.at(0).PreReqs.clear();
             h.doc.trees.TreeEditsPending = true;
         },
         {"trees"}},
    };
    return rows;
}

QStringList partNames(const RecoveryRecord& record) {
    QStringList names = record.parts.keys();
    names.sort();
    return names;
}

/// The edits saved directly, and the same edits kept in a recovery record, replayed onto
/// a fresh load of an untouched copy of the tree and saved there: the game files must be
/// the same bytes.
TEST(Recovery, eachKindOfChangeIsKeptAsItsPartAndItsReplaySavesTheSameBytes) {
    // Every row gets two new game trees, one for the direct save and one for the replay, so no row
    // sees the files of another.
    for (const Change& change : changes()) {
        SCOPED_TRACE(change.name);
        LoaderHarness direct(kGame);
        direct.loadGiven(kShip);
        ASSERT_EQ(direct.outcome, LoadOutcome::Loaded);
        EXPECT_FALSE(direct.editor.recoveryRecord()) << "nothing differs from the load yet";
        change.edit(direct);
        // Taken before change.direct and before the save, so it holds just what a recovery file
        // would hold had the program ended at this moment.
        const std::optional<RecoveryRecord> record = direct.editor.recoveryRecord();
        ASSERT_TRUE(record);
        QStringList expected;
        for (const QString& part : change.parts)
            expected << part;
        expected.sort();
        EXPECT_EQ(partNames(*record), expected);
        EXPECT_EQ(record->root, direct.app.GameRoot);
        EXPECT_EQ(record->object, direct.tree.path(kShip));
        // Just one file is stamped for every row, even those that change the trees or the sounds.
        ASSERT_EQ(record->files.size(), 1u);
        EXPECT_TRUE(record->files[0].stamp.contentHash);
        if (change.direct)
            change.direct(direct);
        ASSERT_TRUE(saveObject(direct.app, direct.doc, direct.form))
            << direct.messages().join("|").toStdString();
        const Files saved = direct.tree.gameFiles();
        // Guards the comparison at the end: if the direct save wrote nothing, a replay that lost
        // the edit would match it too.
        EXPECT_NE(saved, GameTree(kGame).gameFiles()) << "the change reached a file";

        LoaderHarness replay(kGame);
        const Files before = replay.tree.gameFiles();
        replay.loadGiven(kShip);
        // Goes through the JSON text instead of using the record in memory, so a value the format
        // drops or alters shows up as a difference in the saved bytes.
        const RecoveryRecord read = RecoveryRecord::fromJson(record->toJson());
        replay.editor.recover(read);
        EXPECT_TRUE(replay.editor.recovered());
        EXPECT_EQ(replay.tree.gameFiles(), before) << "nothing is written before the save";
        ASSERT_TRUE(saveObject(replay.app, replay.doc, replay.form))
            << replay.messages().join("|").toStdString();
        Files replayed = replay.tree.gameFiles();
        EXPECT_EQ(replayed, saved);
    }
}

// The loaded file has shields = 100. Typing 250 gives a record, and typing 100 again takes it
// away, so the record depends on the present values and not on whether something was ever typed.
TEST(Recovery, backAtTheLoadedStateThereIsNothingToRecover) {
    LoaderHarness h(kGame);
    h.loadGiven(kShip);
    typeInto(h, "txtShields", "250");
    ASSERT_TRUE(h.editor.recoveryRecord());
    typeInto(h, "txtShields", "100");
    EXPECT_FALSE(h.editor.recoveryRecord());
}

// A game folder whose name is not valid UTF-8 comes back byte for byte; accented letters
// stay readable text.
TEST(Recovery, pathsKeepTheirBytesThroughTheFile) {
    RecoveryRecord record;
    // A lone E9 byte is an accented e in Latin-1 but is not valid UTF-8, so a plain UTF-8
    // conversion would lose it. The name in files holds the same letter as a proper character and
    // must stand in the JSON as the bytes C3 A9.
    record.root = decodeFileName("/games/c\xE9/");
    record.object = decodeFileName("/games/c\xE9/odf/ships/fscout.odf");
    record.files.push_back({QStringLiteral("/games/caf\u00E9/odf/x.odf"), FileStamp()});
    const QByteArray json = record.toJson();
    EXPECT_TRUE(json.contains("caf\xC3\xA9")) << json.toStdString();
    const RecoveryRecord read = RecoveryRecord::fromJson(json);
    EXPECT_EQ(encodeFileName(read.root), QByteArray("/games/c\xE9/"));
    EXPECT_EQ(read.object, record.object);
    ASSERT_EQ(read.files.size(), 1u);
    EXPECT_EQ(read.files[0].path, record.files[0].path);
}

struct BrokenRow {
    const char* name;
    QByteArray bytes;
    // A piece of the expected message, searched for anywhere in it, so the rest of the wording may
    // change.
    const char* why;
};

TEST(Recovery, aBrokenFileSaysWhy) {
    LoaderHarness h(kGame);
    h.loadGiven(kShip);
    typeInto(h, "txtShields", "250");
    const QByteArray good = h.editor.recoveryRecord()->toJson();
    QByteArray otherVersion = good;
    // Depends on the exact spacing toJson writes. If that changed, nothing would be replaced, the
    // bytes would still be good and the row would fail as read.
    otherVersion.replace("\"version\": 1", "\"version\": 7");
    QByteArray noParts = good;
    noParts.replace("\"parts\"", "\"trap\"");
    const std::vector<BrokenRow> rows = {
        {"cut short", good.left(good.size() / 2), "not a complete recovery file"},
        {"empty", QByteArray(), "not a complete recovery file"},
        {"another format", "{\"format\": \"other\"}", "no recovery file of this program"},
        {"another version", otherVersion, "another version"},
        {"no parts", noParts, "\"parts\""},
    };
    for (const BrokenRow& row : rows) {
        SCOPED_TRACE(row.name);
        try {
            RecoveryRecord::fromJson(row.bytes);
            // Reached only when fromJson accepts the bytes. An exception of another type is not
            // caught here and fails the test too.
            ADD_FAILURE() << "read";
        } catch (const RecoveryBroken& e) {
            EXPECT_NE(std::string(e.what()).find(row.why), std::string::npos) << e.what();
        }
    }
    // A part that names what the object does not have.
    RecoveryRecord record = RecoveryRecord::fromJson(good);
    QJsonObject box{{"control", "txtNothing"}, {"typed", "1"}, {"entry", -1}};
    // Replaces the whole boxes array, so the typed 250 is gone and the unknown control is all that
    // is left. The record is still well formed; the fault can only be found by recover, which has
    // an object to compare it with.
    record.parts.insert("boxes", QJsonArray{box});
    LoaderHarness fresh(kGame);
    fresh.loadGiven(kShip);
    EXPECT_THROW(fresh.editor.recover(record), RecoveryBroken);
}

/// A store folder with records left by runs that are gone (no lock held), as the tests
/// below make them.
class RecoveryStoreTest : public ::testing::Test {
protected:
    RecoveryStoreTest() { h.loadGiven(kShip); }

    QString folder() const { return data.filePath(QStringLiteral("recovery")); }
    /// A record of the object at relative (under root) changed at ms.
    RecoveryRecord record(const QString& root, const QString& relative, qint64 ms) {
        // Without a change there would be no record to dereference below. Calling this again in
        // one test is fine, as 250 still differs from the loaded 100.
        typeInto(h, "txtShields", "250");
        RecoveryRecord r = *h.editor.recoveryRecord();
        // The root and object are swapped in afterwards, so a record can name another game folder
        // or a missing object while its files and parts still come from the loaded ship.
        r.root = root;
        r.object = QDir(root).filePath(relative);
        r.changedMs = ms;
        return r;
    }
    /// Writes a left file (no lock: its run is gone).
    QString leave(const QString& name, const QByteArray& bytes) {
        // The fixture does not create the folder, so the first test also shows that a store makes
        // it by itself.
        QDir().mkpath(folder());
        const QString path = QDir(folder()).filePath(name);
        writeFile(path, bytes.toStdString());
        return path;
    }
    QStringList namesIn(const QString& where) const {
        // Lists plain files only: a lock file counts, the set-aside folder does not. A folder that
        // does not exist gives an empty list.
        return QDir(where).entryList(QDir::Files, QDir::Name);
    }

    LoaderHarness h{kGame};
    /// The user's data folder.
    QTemporaryDir data;
};

TEST_F(RecoveryStoreTest, aRunningProgramKeepsItsFileAndLockUntilItRemovesIt) {
    RecoveryStore running(h.files, folder());
    running.write(record(h.app.GameRoot, kShip, 10));
    const QString own = running.ownFile();
    ASSERT_TRUE(QFile::exists(own));
    EXPECT_TRUE(own.startsWith(folder()));
    EXPECT_FALSE(own.startsWith(h.app.GameRoot)) << "never in the game tree";
    // The record and its lock.
    EXPECT_EQ(namesIn(folder()).size(), 2) << namesIn(folder()).join(",").toStdString();

    // A second program on the same machine leaves a running program's file alone.
    RecoveryStore other(h.files, folder());
    EXPECT_TRUE(other.leftBehind(h.app.GameRoot, {}).offered.empty());
    EXPECT_TRUE(QFile::exists(own));

    running.removeOwn();
    EXPECT_FALSE(QFile::exists(own));
}

TEST_F(RecoveryStoreTest, onlyTheRootInUseIsOfferedNewestFirstAndTheRestWaits) {
    const QString root = h.app.GameRoot;
    const QString otherRoot = h.tree.path("elsewhere") + QLatin1Char('/');
    leave("velko-1-1.json", record(root, kShip, 100).toJson());
    leave("velko-2-2.json", record(root, kShip, 300).toJson());
    // The newest of the three, yet it must be neither offered nor removed, because it belongs to
    // another root.
    leave("velko-3-3.json", record(otherRoot, kShip, 500).toJson());
    RecoveryStore store(h.files, folder());
    {
        // The block ends the life of left before the folder is listed again. That listing must
        // show just the two records, so no lock file may remain by then.
        LeftRecoveries left = store.leftBehind(root, {});
        ASSERT_EQ(left.offered.size(), 2u);
        EXPECT_EQ(left.offered[0].record.changedMs, 300);
        EXPECT_EQ(left.offered[1].record.changedMs, 100);
        EXPECT_TRUE(left.setAside.isEmpty());
        store.removeLeft(left.offered[0]);
    }
    EXPECT_EQ(namesIn(folder()), (QStringList{"velko-1-1.json", "velko-3-3.json"}));
    EXPECT_EQ(store.leftBehind(root, {}).offered.size(), 1u) << "offered again at the next start";
}

TEST_F(RecoveryStoreTest, brokenAndOrphanedFilesAreSaidOnceAndMovedAside) {
    const QString root = h.app.GameRoot;
    leave("velko-1-1.json", "{ not json");
    // The record itself reads well, but the tree has no gone.odf, so it is set aside for another
    // reason than the first file.
    leave("velko-2-2.json", record(root, "odf/ships/gone.odf", 100).toJson());
    leave("velko-3-3.json", record(root, kShip, 200).toJson());
    RecoveryStore store(h.files, folder());
    const LeftRecoveries first = store.leftBehind(root, {});
    ASSERT_EQ(first.offered.size(), 1u);
    EXPECT_EQ(first.offered[0].record.changedMs, 200);
    ASSERT_EQ(first.setAside.size(), 2);
    EXPECT_TRUE(first.setAside[0].contains("velko-1-1.json cannot be read"))
        << first.setAside[0].toStdString();
    EXPECT_TRUE(first.setAside[1].contains("its file no longer exists"));
    EXPECT_EQ(namesIn(folder() + "/set-aside"), (QStringList{"velko-1-1.json", "velko-2-2.json"}));
    // The files have been moved out of the folder, so a second search has nothing to report.
    EXPECT_TRUE(store.leftBehind(root, {}).setAside.isEmpty()) << "said once";
}

TEST_F(RecoveryStoreTest, workWhoseSaveTheMendCompletedIsRemovedUnasked) {
    leave("velko-1-1.json", record(h.app.GameRoot, kShip, 100).toJson());
    RecoveryStore store(h.files, folder());
    h.platform.messages.clear();
    // The last argument lists the objects whose saves the start-up mend completed. The ship is
    // among them, so its record goes without a question, and no answer is queued.
    EXPECT_FALSE(offerLeftWork(h.app, store, {h.tree.path(kShip)}));
    EXPECT_TRUE(h.platform.messages.empty());
    EXPECT_TRUE(namesIn(folder()).isEmpty());
}

TEST_F(RecoveryStoreTest, theQuestionNamesTheObjectItsPathItsTimeAndChangesOnDisk) {
    RecoveryRecord left = record(h.app.GameRoot, kShip, 0);
    // Built from local time, so the text expected below is the same in whatever time zone the test
    // runs.
    left.changedMs = QDateTime(QDate(2027, 1, 5), QTime(3, 4, 5)).toMSecsSinceEpoch();
    leave("velko-1-1.json", left.toJson());
    RecoveryStore store(h.files, folder());
    h.platform.messages.clear();

    // Discard removes it; a question closed otherwise leaves it for the next start.
    h.platform.answers = {MsgAnswer::Cancel, MsgAnswer::No};
    EXPECT_FALSE(offerLeftWork(h.app, store, {}));
    ASSERT_EQ(h.platform.messages.size(), 1u);
    // Refers into the list of messages, so it is read only before the next offer, which may add to
    // that list.
    const RecordedMessage& question = h.platform.messages[0];
    EXPECT_EQ(question.buttons, MsgButtons::RecoverDiscard);
    EXPECT_EQ(question.text,
              "VelKO ended before your changes to Scout (odf/ships/fscout.odf) were saved. They "
              "were last changed at 2027-01-05 03:04:05.\n\nRecover opens the object with those "
              "changes, marked as changed: nothing is written to the game files until you save. "
              "Discard throws them away.");
    EXPECT_EQ(namesIn(folder()).size(), 1);
    EXPECT_FALSE(offerLeftWork(h.app, store, {}));
    EXPECT_TRUE(namesIn(folder()).isEmpty());

    // Changed on disk since: said in the question, and asked at the save.
    leave("velko-1-1.json", left.toJson());
    // Overwrites the ship with other content, so it no longer matches the stamp the record took at
    // the load.
    h.tree.add(kShip, "unitName = \"Scout\"\r\nrace = \"federation\"\r\nshields = 7\r\n");
    h.platform.messages.clear();
    h.platform.answers = {MsgAnswer::Yes};
    std::optional<LeftRecovery> recovered = offerLeftWork(h.app, store, {});
    ASSERT_TRUE(recovered);
    EXPECT_TRUE(h.platform.messages[0].text.endsWith(
        "These files of the object were changed on disk since then:\n\n    "
        "odf/ships/fscout.odf\n\nThe save asks before it writes over them."))
        << h.platform.messages[0].text.toStdString();
    // Stands for a newly started program: its own tree is empty and it is pointed at the game
    // folder of h.
    LoaderHarness again(TreeFiles{});
    again.app.GameRoot = h.app.GameRoot;
    again.outcome = again.editor.load(h.tree.path(kShip));
    again.editor.recover(recovered->record);
    // The disk now says 7; the recovered text has to win over it.
    EXPECT_EQ(fromCp1252(again.form.field("txtShields").text), "250");
    again.platform.answers = {MsgAnswer::Cancel};
    EXPECT_FALSE(saveObject(again.app, again.doc, again.form));
    ASSERT_FALSE(again.platform.messages.empty());
    EXPECT_EQ(again.platform.messages[0].buttons, MsgButtons::OverwriteCancel);
    EXPECT_TRUE(again.platform.messages[0].text.contains("odf/ships/fscout.odf"));
}

/// Every kind of change at once, in a child process that keeps them in its recovery file
/// as the window does and is then killed: the next start recovers them, and their save
/// gives the same bytes as the edits saved directly.
TEST(RecoveryKill, theEditsOfAKilledProgramComeBackAndSaveTheSameBytes) {
    QTemporaryDir data;
    const QString folder = recoveryFolderIn(data.path());
    auto editAll = [](LoaderHarness& h) {
        h.loadGiven(kShip);
        // The skipped row types into the same box as the row that leaves it. Its typing is done
        // last instead, so the program is killed with that box typed into and not left.
        for (const Change& change : changes())
            if (std::string_view(change.name) != "a box typed into and not left")
                change.edit(h);
        typeInto(h, "txtBuildTime", "30");
    };

    // Built before the fork, so parent and child use the same game folder on disk. The child's
    // edits live only in its own memory; the parent's copy has loaded nothing yet and later serves
    // as the next start.
    LoaderHarness killed(kGame);
    int ready[2];
    ASSERT_EQ(::pipe(ready), 0);
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(ready[0]);
        editAll(killed);
        RecoveryStore store(killed.files, folder);
        store.write(*killed.editor.recoveryRecord());
        const char done = 1;
        // Sent only after the recovery file is written, so the parent cannot kill too early. The
        // child then waits without end: returning would run the remaining tests a second time, and
        // the store must stay alive for its lock to be held at the kill.
        [[maybe_unused]] const auto written = ::write(ready[1], &done, 1);
        for (;;)
            ::pause();
    }
    ASSERT_GT(child, 0);
    ::close(ready[1]);
    char done = 0;
    // Blocks until the byte comes. The parent has closed its own write end, so a child that dies
    // early gives 0 here instead of a hang.
    ASSERT_EQ(::read(ready[0], &done, 1), 1) << "the child kept its edits";
    ::close(ready[0]);
    // SIGKILL cannot be caught, so no destructor runs in the child and nothing tidies up the
    // record or the lock.
    ASSERT_EQ(::kill(child, SIGKILL), 0);
    int status = 0;
    // Waits until the child is really gone; only then does its file count as left behind by a
    // finished run.
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status));
    const Files untouched = killed.tree.gameFiles();
    EXPECT_EQ(untouched, GameTree(kGame).gameFiles());

    LoaderHarness direct(kGame);
    editAll(direct);
    // The step the window takes before a save. The recovered run below has no such call, so
    // recover or the save has to bring the line about.
    direct.editor.AddToODF(field("txtBuildTime"));
    ASSERT_TRUE(saveObject(direct.app, direct.doc, direct.form));

    // The next start.
    RecoveryStore store(killed.files, folder);
    killed.platform.answers = {MsgAnswer::Yes};
    std::optional<LeftRecovery> left = offerLeftWork(killed.app, store, {});
    ASSERT_TRUE(left);
    EXPECT_EQ(killed.platform.messages.size(), 1u);
    killed.loadGiven(kShip);
    killed.editor.recover(left->record);
    // Done before the save, once the edits are in the form. The last check then expects an empty
    // folder, locks included.
    store.removeLeft(*left);
    ASSERT_TRUE(saveObject(killed.app, killed.doc, killed.form))
        << killed.messages().join("|").toStdString();
    EXPECT_EQ(killed.tree.gameFiles(), direct.tree.gameFiles());
    EXPECT_TRUE(QDir(folder).entryList(QDir::Files).isEmpty());
}

} // namespace
