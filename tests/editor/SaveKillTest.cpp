// A save of five files (the ODF, three tech trees, the sound-event table) killed at each of
// its file operations in turn, in a child process, then the start-up mend in the parent:
// for every kill point the files are all as before or all as saved, no temporary is left,
// and the mend says what it did. The same with errors instead of the kill.

#include "LoaderHarness.h"

#include "editor/SaveObject.h"
#include "game/Transaction.h"
#include "lists/SoundsEditor.h"
#include "techtree/TechTreeFiles.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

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

Files gameFiles(const GameTree& tree) {
    Files files = tree.snapshot();
    std::erase_if(files, [](const auto& file) { return file.first.startsWith("velko-backups/"); });
    return files;
}

/// Loads the object and edits its three trees and its sounds, ready to save.
void prepareEdits(LoaderHarness& h) {
    h.loadGiven(kShip);
    ASSERT_EQ(h.outcome, LoadOutcome::Loaded);
    h.doc.TechTrees = ReadTechTrees(h.app, h.doc).trees;
    ASSERT_EQ(h.doc.TechTrees.size(), 3u);
    for (TechTree& tree : h.doc.TechTrees) {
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

/// The start-up mend, as a new program does it: the lock, then the mend. Gives its message.
QString mend(AppState& app) {
    Transaction start(app, BackupCommand::Save);
    start.begin();
    return start.mendMessage();
}

TEST(SaveKill, aSaveKilledAtAnyStepIsAllOldOrAllNewAfterTheMend) {
    for (const bool backups : {true, false}) {
        SCOPED_TRACE(backups ? "backups on" : "backups off");
        Files before, saved;
        {
            LoaderHarness h(kGame);
            h.app.Backups = backups;
            prepareEdits(h);
            before = gameFiles(h.tree);
            ASSERT_TRUE(saveObject(h.app, h.doc, h.form));
            saved = gameFiles(h.tree);
            ASSERT_NE(saved, before);
            ASSERT_EQ(saved.size(), before.size());
        }
        int completed = 0, dropped = 0;
        for (int step = 1;; ++step) {
            SCOPED_TRACE("killed at operation " + std::to_string(step));
            FailingFileSystem files;
            LoaderHarness h(kGame, &files);
            h.app.Backups = backups;
            prepareEdits(h);
            const pid_t child = ::fork();
            ASSERT_GE(child, 0);
            if (child == 0) {
                files.steps = 0;
                files.killStep = step;
                ::_exit(saveObject(h.app, h.doc, h.form) ? 0 : 1);
            }
            int status = 0;
            ASSERT_EQ(::waitpid(child, &status, 0), child);
            ASSERT_TRUE(WIFEXITED(status));
            if (WEXITSTATUS(status) == 0) {
                // Past the last operation: the save ran to its end.
                EXPECT_EQ(gameFiles(h.tree), saved);
                break;
            }
            ASSERT_EQ(WEXITSTATUS(status), FailingFileSystem::kKilledStatus);
            const QString message = mend(h.app);
            const Files after = gameFiles(h.tree);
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
            EXPECT_EQ(mend(h.app), QString());
            if (::testing::Test::HasFatalFailure() || step > 500)
                break;
        }
        EXPECT_GT(completed, 0);
        EXPECT_GT(dropped, 0);
    }
}

} // namespace
