// Saving an object writes its ODF, its entries in the tech trees and its lines in the
// sound-event table, then says so once; a failing table stops the success message.

#include "GameTree.h"

#include "editor/SaveObject.h"
#include "lists/SoundsEditor.h"
#include "techtree/TechTreeFiles.h"

#include <gtest/gtest.h>

using namespace velko;
using namespace velko::test;

namespace {

const QString kShip = QStringLiteral("odf/ships/fscout.odf");

const TreeFiles kGame = {
    {kShip, "unitName = \"Scout\"\r\nrace = \"federation\"\r\neventSelect = \"scout_select\"\r\n"},
    {"techtree/tech1.tt", "// first tree\r\nfscout.odf\t1 fyard.odf\r\nfyard.odf\t0\r\n"},
    {"events.dat", "scout_select{\r\n\tSound <klingon> \"k.wav\"\r\n}\r\n"},
    {"sounds/beep.wav", "RIFF"},
};

/// Edits the object's sounds and its state in the tree, as the two editors' OK leaves
/// them.
void editTreesAndSounds(LoaderHarness& h) {
    h.doc.TechTrees = ReadTechTrees(h.app, h.doc);
    ASSERT_EQ(h.doc.TechTrees.size(), 1u);
    h.doc.TechTrees[0].State = kStateFree;
    h.doc.TechTrees[0].PreReqs.clear();
    SoundsEditor sounds(h.app, h.doc);
    sounds.Open();
    h.platform.openFiles.push_back(
        OpenFileChoice{h.tree.path("sounds/beep.wav"), QStringLiteral("beep.wav")});
    sounds.addSound();
    ASSERT_TRUE(h.doc.SoundsChanged);
}

TEST(SaveObject, writesTheObjectItsTreesAndItsSoundsThenSaysSoOnce) {
    LoaderHarness h(kGame);
    h.loadGiven(kShip);
    ASSERT_EQ(h.outcome, LoadOutcome::Loaded);
    editTreesAndSounds(h);
    h.platform.messages.clear();

    EXPECT_TRUE(SaveObject(h.app, h.doc, h.form));
    EXPECT_EQ(h.messages(), QStringList{"All files successfully saved."});
    const auto files = h.tree.snapshot();
    EXPECT_EQ(files.at("techtree/tech1.tt"), "// first tree\r\nfscout.odf\t0\r\nfyard.odf\t0\r\n");
    EXPECT_EQ(files.at("events.dat"),
              "scout_select{\r\n\tSound <federation> \"beep.wav\"\r\n\tSound <klingon> "
              "\"k.wav\"\r\n}\r\n");
    EXPECT_NE(files.at(kShip).find("unitName = \"Scout\""), std::string::npos);
}

// The save fails at each of its writes and moves in turn: every file is then as it was or
// as the save writes it, never cut short, no temporary file stays, and the user sees
// one report.
TEST(SaveObject, aFailureAtAnyStepLeavesEveryFileWholeAndNoTemporaryFile) {
    std::map<QString, std::string> before, saved;
    {
        LoaderHarness h(kGame);
        h.loadGiven(kShip);
        ASSERT_EQ(h.outcome, LoadOutcome::Loaded);
        editTreesAndSounds(h);
        before = h.tree.snapshot();
        ASSERT_TRUE(SaveObject(h.app, h.doc, h.form));
        saved = h.tree.snapshot();
    }
    int steps = 0;
    for (int k = 1;; ++k) {
        SCOPED_TRACE(k);
        FailingFileSystem failing;
        LoaderHarness h(kGame, &failing);
        h.loadGiven(kShip);
        ASSERT_EQ(h.outcome, LoadOutcome::Loaded);
        editTreesAndSounds(h);
        h.platform.messages.clear();
        failing.steps = 0;
        failing.failStep = k;
        const bool ok = SaveObject(h.app, h.doc, h.form);
        if (ok) {
            EXPECT_EQ(failing.steps, k - 1) << "a save with no failing step";
            break;
        }
        ++steps;
        EXPECT_EQ(h.messages().size(), 1) << h.messages().join("|").toStdString();
        const auto after = h.tree.snapshot();
        ASSERT_EQ(after.size(), before.size()) << "a temporary file stayed, or a file went";
        for (const auto& [file, bytes] : after) {
            SCOPED_TRACE(file.toStdString());
            ASSERT_TRUE(before.count(file));
            EXPECT_TRUE(bytes == before.at(file) || bytes == saved.at(file));
        }
        ASSERT_LT(k, 50);
    }
    EXPECT_GE(steps, 6) << "the ODF, the tree and the table, each written and moved";
}

TEST(SaveObject, failingSoundTableShowsItsReportInsteadOfSuccess) {
    FailingFileSystem locked;
    locked.failOn(FailingFileSystem::Op::Move, "events.dat");
    LoaderHarness h(kGame, &locked);
    h.loadGiven(kShip);
    ASSERT_EQ(h.outcome, LoadOutcome::Loaded);
    editTreesAndSounds(h);
    const std::string table = h.tree.snapshot().at("events.dat");
    h.platform.messages.clear();

    EXPECT_FALSE(SaveObject(h.app, h.doc, h.form));
    ASSERT_EQ(h.messages().size(), 1);
    EXPECT_TRUE(h.messages()[0].contains("THIS IS A SERIOUS ERROR"))
        << h.messages()[0].toStdString();
    EXPECT_TRUE(h.doc.SoundsChanged) << "the edits stay for another try";
    EXPECT_EQ(h.tree.snapshot().at("events.dat"), table);
}

} // namespace
