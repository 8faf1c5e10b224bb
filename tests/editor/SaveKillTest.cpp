// A save of five files (the ODF, three tech trees, the sound-event table) killed at each of
// its file operations in turn, in a child process, then the start-up mend in the parent:
// for every kill point the files are all as before or all as saved, no temporary is left,
// and the mend says what it did. The same with errors instead of the kill.

#include "LoaderHarness.h"

#include "editor/SaveObject.h"
#include "game/RestoreLastSave.h"
#include "game/Transaction.h"
#include "lists/SoundsEditor.h"
#include "shell/StartupChecks.h"
#include "support/FaultInjection.h"
#include "techtree/TechTreeFiles.h"

#include <gtest/gtest.h>

using namespace velko;
using namespace velko::test;

namespace {

const QString kShip = QStringLiteral("odf/ships/fscout.odf");

const TreeFiles kGame = {
    {kShip, "unitName = \"Scout\"\r\nrace = \"federation\"\r\neventSelect = \"scout_select\"\r\n"},
    {"techtree/tech1.tt", "fscout.odf\t1 fyard.odf\r\nfyard.odf\t0\r\n"},
    {"techtree/tech2.tt", "fscout.odf\t0\r\n"},
    {"techtree/tech3.tt", "fscout.odf\t-1\r\n"},
    {"events.dat", "scout_select{\r\n\tSound <klingon> \"k.wav\"\r\n}\r\n"},
    {"sounds/beep.wav", "RIFF"},
};

using Files = std::map<QString, std::string>;

/// Loads the object and edits its three trees and its sounds, ready to save.
void prepareEdits(LoaderHarness& h) {
    h.loadGiven(kShip);
    ASSERT_EQ(h.outcome, LoadOutcome::Loaded);
    h.doc.trees.TechTrees = ReadTechTrees(h.app, h.doc).trees;
    ASSERT_EQ(h.doc.trees.TechTrees.size(), 3u);
    for (TechTree& tree : h.doc.trees.TechTrees) {
        tree.State = kStateFree;
        tree.PreReqs.clear();
    }
    SoundsEditor sounds(h.app, h.doc);
    sounds.open();
    h.platform.openFiles.push_back(
        OpenFileChoice{h.tree.path("sounds/beep.wav"), QStringLiteral("beep.wav")});
    sounds.addSound();
    h.platform.messages.clear();
}

/// The start-up mend of a new program in the game root. Gives its one message (empty for
/// none); saved, when given, gets the objects whose saves it completed.
QString mend(LoaderHarness& h, QStringList* saved = nullptr) {
    h.platform.messages.clear();
    const QStringList completed = mendAtStart(h.app, h.app.GameRoot);
    if (saved)
        *saved = completed;
    EXPECT_LE(h.platform.messages.size(), 1u) << h.messages().join("\n|\n").toStdString();
    return h.messages().join(QString());
}

struct KillVariant {
    const char* name;
    bool backups;
    bool noLinks;
};

const KillVariant kVariants[] = {
    {"backups linked", true, false},
    {"backups copied", true, true},
    {"backups off", false, false},
};

/// The files before and after a plain save of the edits.
std::pair<Files, Files> plainSave(const KillVariant& variant) {
    FailingFileSystem files;
    files.noLinks = variant.noLinks;
    LoaderHarness h(kGame, &files);
    h.app.Backups = variant.backups;
    prepareEdits(h);
    const Files before = h.tree.gameFiles();
    EXPECT_TRUE(saveObject(h.app, h.doc, h.form));
    const Files saved = h.tree.gameFiles();
    EXPECT_NE(saved, before);
    EXPECT_EQ(saved.size(), before.size());
    return {before, saved};
}

TEST(SaveKill, aSaveKilledAtAnyStepIsAllOldOrAllNewAfterTheMend) {
    for (const KillVariant& variant : kVariants) {
        SCOPED_TRACE(variant.name);
        const auto [before, saved] = plainSave(variant);
        int completed = 0, dropped = 0;
        for (int step = 1;; ++step) {
            SCOPED_TRACE("killed at operation " + std::to_string(step));
            FailingFileSystem files;
            files.noLinks = variant.noLinks;
            LoaderHarness h(kGame, &files);
            h.app.Backups = variant.backups;
            prepareEdits(h);
            if (!killedAt(files, step, [&] { return saveObject(h.app, h.doc, h.form); })) {
                // Past the last operation: the save ran to its end.
                EXPECT_EQ(h.tree.gameFiles(), saved);
                break;
            }
            QStringList savedObjects;
            const QString message = mend(h, &savedObjects);
            const Files after = h.tree.gameFiles();
            // A completed save is named, so that the object's recovery file goes with it.
            if (message.contains("it is now complete"))
                EXPECT_EQ(savedObjects, QStringList{h.tree.path(kShip)});
            else
                EXPECT_TRUE(savedObjects.isEmpty()) << savedObjects.join(",").toStdString();
            EXPECT_TRUE(after == before || after == saved) << "a save half done";
            if (after == saved && after != before) {
                ++completed;
            } else {
                ++dropped;
            }
            // A save cut off after it had begun has its one message; one cut off before its
            // record existed has nothing to mend.
            if (!message.isEmpty()) {
                EXPECT_TRUE(message.contains("The save of odf/ships/fscout.odf"))
                    << message.toStdString();
            }
            // A second start finds nothing left to mend.
            EXPECT_EQ(mend(h), QString());
            if (::testing::Test::HasFatalFailure() || step > 500)
                break;
        }
        EXPECT_GT(completed, 0);
        EXPECT_GT(dropped, 0);
    }
}

// The same save failing at each of its file operations in turn, then the next start's
// mend: the five files are all as before or all as saved, no temporary stays, the user saw
// one report, and the backup holds what was replaced.
TEST(SaveKill, aSaveFailingAtAnyStepIsAllOldOrAllNewAfterTheMend) {
    FaultCounts counts;
    for (const KillVariant& variant : kVariants) {
        SCOPED_TRACE(variant.name);
        const SaveUnderTest save = [&](FailingFileSystem& files, int step) {
            LoaderHarness h(kGame, &files);
            h.app.Backups = variant.backups;
            prepareEdits(h);
            SaveRun run;
            run.before = h.tree.snapshot();
            files.failStepFromNow(step);
            run.succeeded = saveObject(h.app, h.doc, h.form);
            run.reports = h.messages();
            uncounted(files, [&] { mendAtStart(h.app, h.app.GameRoot); });
            run.after = h.tree.snapshot();
            return run;
        };
        counts += failEveryStep(
            save, {.backups = variant.backups, .noLinks = variant.noLinks, .wholeSet = true});
    }
    recordFaultCounts(counts);
}

/// A game after a save of the edits with backups on, ready for Restore Last Save: the
/// restore question answered Yes. Gives the backup to restore.
BackupFolder savedAndAsked(LoaderHarness& h) {
    prepareEdits(h);
    EXPECT_TRUE(saveObject(h.app, h.doc, h.form));
    h.platform.answers = {MsgAnswer::Yes};
    const auto backup = askRestoreLastSave(h.app);
    EXPECT_TRUE(backup);
    h.platform.messages.clear();
    return backup.value_or(BackupFolder{});
}

/// Restore Last Save once more, answered Yes.
void restoreAgain(LoaderHarness& h) {
    h.platform.answers = {MsgAnswer::Yes};
    const auto backup = askRestoreLastSave(h.app);
    ASSERT_TRUE(backup);
    EXPECT_TRUE(restoreBackup(h.app, *backup));
}

// Restore Last Save killed at each of its file operations: after the mend its files are
// all as saved (the restore dropped) or all as before the save (it was completed), and the
// next Restore Last Save undoes exactly the newest completed one of the two.
TEST(SaveKill, aRestoreKilledAtAnyStepIsAllOldOrAllNewAfterTheMend) {
    const auto [original, saved] = plainSave(kVariants[0]);
    int completed = 0, dropped = 0;
    for (int step = 1;; ++step) {
        SCOPED_TRACE("killed at operation " + std::to_string(step));
        LoaderHarness h(kGame);
        const BackupFolder backup = savedAndAsked(h);
        ASSERT_EQ(h.tree.gameFiles(), saved);
        if (!killedAt(h.files, step, [&] { return restoreBackup(h.app, backup).has_value(); })) {
            EXPECT_EQ(h.tree.gameFiles(), original);
            break;
        }
        const QString message = mend(h);
        const Files after = h.tree.gameFiles();
        if (!message.isEmpty()) {
            EXPECT_TRUE(message.contains("Restore Last Save")) << message.toStdString();
        }
        if (after == original) {
            ++completed;
            restoreAgain(h);
            EXPECT_EQ(h.tree.gameFiles(), saved) << "the completed restore was not undone";
        } else {
            EXPECT_EQ(after, saved) << "a restore half done";
            ++dropped;
            restoreAgain(h);
            EXPECT_EQ(h.tree.gameFiles(), original) << "the save was not undone";
        }
        if (::testing::Test::HasFatalFailure() || step > 500)
            break;
    }
    EXPECT_GT(completed, 0);
    EXPECT_GT(dropped, 0);
}

// Restore Last Save failing at each of its file operations, then the mend: all as saved or
// all as before the save, one report.
TEST(SaveKill, aRestoreFailingAtAnyStepIsAllOldOrAllNewAfterTheMend) {
    for (const bool noLinks : {false, true}) {
        SCOPED_TRACE(noLinks ? "backups copied" : "backups linked");
        const SaveUnderTest restore = [](FailingFileSystem& files, int step) {
            LoaderHarness h(kGame, &files);
            const BackupFolder backup = savedAndAsked(h);
            SaveRun run;
            run.before = h.tree.snapshot();
            files.failStepFromNow(step);
            run.succeeded = restoreBackup(h.app, backup).has_value();
            run.reports = h.messages();
            uncounted(files, [&] { mendAtStart(h.app, h.app.GameRoot); });
            run.after = h.tree.snapshot();
            return run;
        };
        recordFaultCounts(
            failEveryStep(restore, {.backups = true, .noLinks = noLinks, .wholeSet = true}));
    }
}

TEST(SaveKill, theStartUpMendCompletesACommittedSaveOnlyOnceItCan) {
    LoaderHarness h(kGame);
    prepareEdits(h);
    Files saved;
    {
        LoaderHarness clean(kGame);
        prepareEdits(clean);
        ASSERT_TRUE(saveObject(clean.app, clean.doc, clean.form));
        saved = clean.tree.gameFiles();
    }
    // The ODF cannot take its new version: the save stops after its commit point.
    h.files.failOn(FailingFileSystem::Op::Move, QStringLiteral("fscout.odf"));
    EXPECT_FALSE(saveObject(h.app, h.doc, h.form));
    const Files cutOff = h.tree.gameFiles();
    ASSERT_NE(cutOff, saved);

    // A start while the file still cannot be replaced names it and refuses saves there.
    EXPECT_NE(mend(h).indexOf("cannot mend these yet"), -1) << h.messages().join("").toStdString();
    ASSERT_EQ(h.platform.messages.size(), 1u);
    EXPECT_EQ(h.platform.messages[0].icon, MsgIcon::Critical);
    EXPECT_NE(h.platform.messages[0].text.indexOf("fscout.odf"), -1);
    EXPECT_FALSE(saveObject(h.app, h.doc, h.form));
    EXPECT_EQ(h.tree.gameFiles(), cutOff);

    // The next start completes it, says so once, and leaves nothing more to mend.
    h.files.clearRules();
    const QString message = mend(h);
    EXPECT_NE(message.indexOf("The save of odf/ships/fscout.odf"), -1) << message.toStdString();
    EXPECT_NE(message.indexOf("it is now complete"), -1) << message.toStdString();
    EXPECT_EQ(h.platform.messages[0].icon, MsgIcon::Information);
    EXPECT_EQ(h.tree.gameFiles(), saved);
    EXPECT_EQ(mend(h), QString());
}

TEST(SaveKill, theStartUpMendMakesNothingInARootWhereNothingWasSaved) {
    LoaderHarness h(kGame);
    const auto before = h.tree.snapshot();
    EXPECT_EQ(mend(h), QString());
    EXPECT_EQ(h.tree.snapshot(), before);
    EXPECT_EQ(h.files.steps, 0) << "the start wrote or read in the game root";
}

} // namespace
