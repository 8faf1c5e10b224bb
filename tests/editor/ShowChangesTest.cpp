// Show Changes lists the files the next save writes and, for each, the lines it removes and
// adds, from exactly the bytes the save would write; nothing is written.

#include "SafetyNetFixture.h"

#include "editor/SaveObject.h"
#include "editor/ShowChanges.h"

#include <algorithm>
#include <functional>

using namespace velko;
using namespace velko::test;

namespace {

// One edit made after the load and the preview it must give. The entries of listed are compared by
// index, so their order is part of the expectation; each entry of diffLines only has to occur
// somewhere in that file's diff.
struct PreviewRow {
    const char* name;
    std::function<void(LoaderHarness&)> edit;
    /// Each file listed with its status.
    std::vector<std::pair<QString, FileChange::Status>> listed;
    /// Lines the diff of the file shows (file, line), each as the preview prints it.
    std::vector<std::pair<QString, QString>> diffLines;
};

using S = FileChange::Status;

// The object's file is listed first and as changed even without an edit, because the save writes
// it in its own form. In objectEdit the added-line mark and the new value are looked for
// separately, so the row does not fix the line number.
const std::vector<PreviewRow> kRows = {
    {"noEditAtAll", [](LoaderHarness&) {}, {{"odf/ships/fscout.odf", S::Changed}}, {}},
    {"objectEdit",
     [](LoaderHarness& h) { typeInto(h, "txtShields", "250"); },
     {{"odf/ships/fscout.odf", S::Changed}},
     {{"odf/ships/fscout.odf", "+     "}, {"odf/ships/fscout.odf", "maxHealth = 250"}}},
    {"treeStateChange",
     [](LoaderHarness& h) {
         h.doc.trees.TechTrees = ReadTechTrees(h.app, h.doc).trees;
         h.doc.trees.TechTrees[0].State = kStateFree;
         h.doc.trees.TechTrees[0].PreReqs.clear();
     },
     {{"odf/ships/fscout.odf", S::Changed}, {"techtree/tech1.tt", S::Changed}},
     {{"techtree/tech1.tt", "@@ -1,3 +1,3 @@"},
      {"techtree/tech1.tt", "-     2  fscout.odf\t1 fyard.odf"},
      {"techtree/tech1.tt", "+     2  fscout.odf\t0"},
      {"techtree/tech1.tt", "      1  // first tree"}}},
    {"soundAdded",
     [](LoaderHarness& h) { editTreesAndSound(h); },
     {{"odf/ships/fscout.odf", S::Changed},
      {"techtree/tech1.tt", S::Changed},
      {"techtree/tech2.tt", S::Changed},
      {"events.dat", S::Changed}},
     {{"events.dat", "+     2  \tSound <federation> \"beep.wav\""},
      {"techtree/tech2.tt", "+     2  fscout.odf\t0"}}},
};

TEST(ShowChanges, listsTheFilesAndTheirLinesAndWritesNothing) {
    for (const PreviewRow& row : kRows) {
        SCOPED_TRACE(row.name);
        LoaderHarness h(kSafeGame);
        h.loadGiven(kSafeShip);
        ASSERT_EQ(h.outcome, LoadOutcome::Loaded);
        row.edit(h);
        // Taken after the edit and just before the preview, so a difference can only come from the
        // preview itself.
        const auto before = h.tree.snapshot();
        h.platform.messages.clear();
        const std::vector<FileChange> changes = previewSave(h.app, h.doc, h.form);
        EXPECT_EQ(h.tree.snapshot(), before);
        EXPECT_TRUE(h.platform.messages.empty());
        // Has to stop the test on a mismatch, since the loop below indexes row.listed with the
        // positions of changes.
        ASSERT_EQ(changes.size(), row.listed.size());
        for (size_t i = 0; i < changes.size(); ++i) {
            EXPECT_EQ(changes[i].name, QDir::toNativeSeparators(row.listed[i].first));
            EXPECT_EQ(changes[i].status, row.listed[i].second) << changes[i].name.toStdString();
        }
        for (const auto& [file, line] : row.diffLines) {
            const auto change = std::find_if(changes.begin(), changes.end(), [&](const auto& c) {
                return c.name == QDir::toNativeSeparators(file);
            });
            // Also guards the dereference of change on the next line.
            ASSERT_NE(change, changes.end());
            EXPECT_TRUE(change->diff.contains(line)) << line.toStdString() << "\nin\n"
                                                     << change->diff.toStdString();
        }
        // The preview's text is the save's: after the save every file holds it.
        ASSERT_TRUE(saveObject(h.app, h.doc, h.form));
        // The same document is previewed again: its text now has to equal the bytes on disk, which
        // ties the preview to what the save wrote.
        for (const FileChange& change : previewSave(h.app, h.doc, h.form))
            EXPECT_EQ(change.status, S::Unchanged) << change.name.toStdString();
    }
}

// A file whose bytes the save keeps is "unchanged": with no edit after a save, the list
// says nothing will change.
TEST(ShowChanges, afterASaveNothingChanges) {
    LoaderHarness h(kSafeGame);
    h.loadGiven(kSafeShip);
    ASSERT_TRUE(saveObject(h.app, h.doc, h.form));
    LoaderHarness again(kSafeGame);
    // The second game starts from the bytes the first save produced, put in place before the load.
    // The original file would not do, as even an unedited save changes it.
    again.tree.add(kSafeShip, readFile(h.tree.path(kSafeShip)));
    again.loadGiven(kSafeShip);
    const auto changes = previewSave(again.app, again.doc, again.form);
    // An unchanged object file stays in the list, with its status and an empty diff.
    ASSERT_EQ(changes.size(), 1u);
    EXPECT_EQ(changes[0].status, S::Unchanged);
    EXPECT_TRUE(changes[0].diff.isEmpty());
    EXPECT_EQ(statusText(S::Unchanged), "unchanged");
}

TEST(ShowChanges, lineDiffNumbersRemovedAndAddedLinesWithContext) {
    const std::string before = "a\r\nb\r\nc\r\nd\r\ne\r\nf\r\ng\r\nh\r\ni\r\nj\r\n";
    const std::string after = "a\r\nb\r\nc\r\nd\r\ne\r\nF\r\ng\r\nh\r\ni\r\nj\r\nk\r\n";
    EXPECT_EQ(lineDiff(before, after, 1), "@@ -5,3 +5,3 @@\n"
                                          "      5  e\n"
                                          "-     6  f\n"
                                          "+     6  F\n"
                                          "      7  g\n"
                                          "@@ -10,1 +10,2 @@\n"
                                          "     10  j\n"
                                          "+    11  k\n");
    EXPECT_EQ(lineDiff(before, before), "");
}

} // namespace
