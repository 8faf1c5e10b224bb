// Trees written back on save, compared byte for byte.

#include "techtree/TechTreeFiles.h"
#include "techtree/TreeFixture.h"

#include "platform/FileNames.h"
#include "support/FaultInjection.h"
#include "support/FileSizeLimit.h"

#include <QFile>

using namespace velko;
using namespace velko::test;

namespace {

using SaveTTsTest = TreeFixture;

TEST_F(SaveTTsTest, entryReplacedInPlaceAndOtherLinesCopied) {
    // LF line ends, an entry with runs of blanks and a comment, an earlier duplicate entry,
    // a byte of the Windows code page, and a last line without a line end.
    treeFile("tech1.tt", "// Standard tech \xe9t\xe9\n"
                         "ship.odf -1\n"
                         "yard.odf\t0\n"
                         "ship.odf  1 \t yard.odf // needs a yard\n"
                         "\n"
                         "   indented 0");
    doc.trees.TechTrees = ReadTechTrees(app, doc).trees;
    ASSERT_TRUE(SaveTTs(app, doc));
    EXPECT_EQ(treeBytes("tech1.tt"), "// Standard tech \xe9t\xe9\r\n"
                                     "ship.odf -1\r\n"
                                     "yard.odf\t0\r\n"
                                     "ship.odf\t1 yard.odf\r\n"
                                     "\r\n"
                                     "   indented 0\r\n");
    EXPECT_TRUE(platform.messages.empty());
    EXPECT_EQ(QDir(gameFile("techtree")).entryList(QDir::Files), QStringList{"tech1.tt"});
}

// A tree and an object named by bytes that are not UTF-8 (as Windows wrote them): the tree
// is read as a tree, the object's entry is the one that names it by those bytes, and the
// save writes them back, never "caf?.odf".
TEST_F(SaveTTsTest, treesAndObjectsNamedByBytesKeepThem) {
    doc.OdfFileName = decodeFileName("caf\xe9.odf");
    tree.addNamedByBytes("techtree/\xff.tt", "a.odf 0\r\ncaf\xe9.odf 1 a.odf\r\n");
    doc.trees.TechTrees = ReadTechTrees(app, doc).trees;
    ASSERT_EQ(doc.trees.TechTrees.size(), 1u);
    EXPECT_EQ(doc.trees.TechTrees[0].LineNo, 2);
    EXPECT_EQ(doc.trees.TechTrees[0].State, 1);
    doc.trees.TechTrees[0].State = kStateNegOne;
    ASSERT_TRUE(SaveTTs(app, doc));
    EXPECT_EQ(readFileNamedByBytes(tree.root().toStdString() + "techtree/\xff.tt"),
              "a.odf 0\r\ncaf\xe9.odf\t-1\r\n");
    EXPECT_TRUE(platform.messages.empty());
}

TEST_F(SaveTTsTest, eachStateWrittenInItsFileForm) {
    struct Case {
        int state;
        std::vector<std::string> preReqs;
        std::string entry;
    };
    const std::vector<Case> cases = {
        {-3, {}, "ship.odf\t0"},
        {-1, {}, "ship.odf\t-1"},
        {-2, {}, "ship.odf\t-2"},
        {2, {"yard.odf", "lab.odf"}, "ship.odf\t2 yard.odf lab.odf"},
        // Names that the tree did not hold stay empty: a space followed by nothing.
        {3, {"yard.odf", "", ""}, "ship.odf\t3 yard.odf  "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.entry);
        treeFile("tech1.tt", "a.odf 0\r\nship.odf 1 old.odf\r\nb.odf -1\r\n");
        doc.trees.TechTrees = {{"tech1.tt", c.preReqs, 2, c.state}};
        ASSERT_TRUE(SaveTTs(app, doc));
        EXPECT_EQ(treeBytes("tech1.tt"), "a.odf 0\r\n" + c.entry + "\r\nb.odf -1\r\n");
    }
}

TEST_F(SaveTTsTest, newEntryAppendedAndReadBackWithItsLine) {
    treeFile("fulltech.tt", "a.odf 0\r\nb.odf -1");
    doc.trees.TechTrees = {{"fulltech.tt", {"a.odf"}, -1, 1}};
    ASSERT_TRUE(SaveTTs(app, doc));
    EXPECT_EQ(treeBytes("fulltech.tt"), "a.odf 0\r\nb.odf -1\r\nship.odf\t1 a.odf\r\n");
    doc.trees.TechTrees = ReadTechTrees(app, doc).trees;
    EXPECT_EQ(doc.trees.TechTrees, (std::vector<TechTree>{{"fulltech.tt", {"a.odf"}, 3, 1}}));
}

TEST_F(SaveTTsTest, whichTreesAreRewritten) {
    // State 0: left byte for byte. LineNo 0 with a state: rewritten with the same lines.
    // A tree outside the catalogue with an entry: rewritten like any other.
    treeFile("tech1.tt", "ship.odf x\nz.odf 0\n");
    treeFile("nosci.tt", "z.odf 0\n");
    treeFile("mymod.tt", "ship.odf\t-2\nz.odf 0");
    doc.trees.TechTrees = ReadTechTrees(app, doc).trees;
    ASSERT_EQ(record("tech1.tt").LineNo, 1); // unreadable value: line kept, no state
    record("nosci.tt").State = kStateNegOne;
    platform.messages.clear();
    ASSERT_TRUE(SaveTTs(app, doc));
    EXPECT_EQ(treeBytes("tech1.tt"), "ship.odf x\nz.odf 0\n");
    EXPECT_EQ(treeBytes("nosci.tt"), "z.odf 0\r\n");
    EXPECT_EQ(treeBytes("mymod.tt"), "ship.odf\t-2\r\nz.odf 0\r\n");
    EXPECT_TRUE(platform.messages.empty());
}

TEST_F(SaveTTsTest, readOnlyTreesAreMadeWritableAndReplaced) {
    treeFile("tech1.tt", "ship.odf 0\n");
    treeFile("nosci.tt", "z.odf 0\n");
    const auto readOnly = QFileDevice::ReadOwner | QFileDevice::ReadGroup | QFileDevice::ReadOther;
    for (const char* name : {"techtree/tech1.tt", "techtree/nosci.tt"})
        ASSERT_TRUE(QFile::setPermissions(gameFile(name), readOnly));
    doc.trees.TechTrees = ReadTechTrees(app, doc).trees;
    record("tech1.tt").State = kStateNegTwo;
    ASSERT_TRUE(SaveTTs(app, doc));
    EXPECT_EQ(treeBytes("tech1.tt"), "ship.odf\t-2\r\n");
    EXPECT_EQ(treeBytes("nosci.tt"), "z.odf 0\n");
    // Every tree's attributes are reset, also where nothing is written.
    EXPECT_TRUE(QFile::permissions(gameFile("techtree/nosci.tt")) & QFileDevice::WriteOwner);
}

TEST_F(SaveTTsTest, emptyCollectionLeavesTheTreesAlone) {
    treeFile("tech1.tt", "ship.odf 0\n");
    doc.trees.TechTrees = ReadTechTrees(app, doc).trees;
    doc.trees.TechTrees.clear();
    ASSERT_TRUE(SaveTTs(app, doc));
    EXPECT_EQ(treeBytes("tech1.tt"), "ship.odf 0\n");
    QDir(gameFile("techtree")).removeRecursively();
    EXPECT_TRUE(SaveTTs(app, doc));
    EXPECT_TRUE(platform.messages.empty());
}

TEST_F(SaveTTsTest, failureMidwayReportsAndLeavesTreesIntact) {
    for (const auto fail : {FailingFileSystem::Fail::Write, FailingFileSystem::Fail::Move}) {
        SCOPED_TRACE(static_cast<int>(fail));
        treeFile("a.tt", "ship.odf 0\n");
        treeFile("b.tt", "ship.odf -1\n");
        doc.trees.TechTrees = ReadTechTrees(app, doc).trees;
        files.fail = fail;
        files.written.clear();
        platform.messages.clear();
        EXPECT_FALSE(SaveTTs(app, doc));
        files.fail = FailingFileSystem::Fail::None;
        EXPECT_EQ(treeBytes("a.tt"), "ship.odf 0\n");
        EXPECT_EQ(treeBytes("b.tt"), "ship.odf -1\n");
        // The first tree failed; the second was not tried; no temporary file is left.
        EXPECT_EQ(files.written, QStringList{"a.tt.mod"});
        EXPECT_EQ(QDir(gameFile("techtree")).entryList(QDir::Files), (QStringList{"a.tt", "b.tt"}));
        const QString error =
            fail == FailingFileSystem::Fail::Write ? files.writeError : files.moveError;
        // The report names the tree that failed, not its temporary file.
        EXPECT_EQ(platform.texts(),
                  QStringList{"File cannot be saved: " +
                              QDir::toNativeSeparators(gameFile("techtree/a.tt")) + " (" + error +
                              ")\r\rNothing was saved: every file is as it was."});
    }
}

TEST_F(SaveTTsTest, leftOverTemporaryFileIsNeverOverwritten) {
    // A left-over "tech1.TT.MOD" is itself read as a tree (with an entry of its own).
    treeFile("tech1.tt", "ship.odf 0\n");
    treeFile("tech1.TT.MOD", "ship.odf -1\nold copy\n");
    doc.trees.TechTrees = ReadTechTrees(app, doc).trees;
    ASSERT_EQ(doc.trees.TechTrees.size(), 2u);
    record("tech1.tt").State = kStateNegTwo;
    record("tech1.TT.MOD").State = kStateNone;
    ASSERT_TRUE(SaveTTs(app, doc));
    EXPECT_EQ(treeBytes("tech1.tt"), "ship.odf\t-2\r\n");
    EXPECT_EQ(treeBytes("tech1.TT.MOD"), "ship.odf -1\nold copy\n");
    EXPECT_EQ(files.written, QStringList{"tech1.tt.mod1"});
    EXPECT_EQ(QDir(gameFile("techtree")).entryList(QDir::Files).size(), 2);
}

TEST_F(SaveTTsTest, missingTreeIsReported) {
    treeFile("a.tt", "ship.odf 0\n");
    doc.trees.TechTrees = ReadTechTrees(app, doc).trees;
    QFile::remove(gameFile("techtree/a.tt"));
    EXPECT_FALSE(SaveTTs(app, doc));
    ASSERT_EQ(platform.messages.size(), 1u);
    EXPECT_EQ(platform.messages[0].text,
              "File not found: " + QDir::toNativeSeparators(gameFile("techtree/a.tt")) +
                  "\r\rNothing was saved: every file is as it was.");
    EXPECT_FALSE(QFile::exists(gameFile("techtree/a.tt")));
}

const TreeFiles kTrees = {
    // An entry replaced in place, a tree that gets the entry appended, a read-only tree
    // where the object has no state (only made writable), and an odf folder.
    {"techtree/a.tt", "// first\r\nship.odf\t1 yard.odf\r\nyard.odf\t0\r\n"},
    {"techtree/b.tt", "yard.odf 0\n"},
    {"techtree/c.tt", "ship.odf -1\n"},
    {"odf/ship.odf", "unitName = \"Falcon\"\r\n"},
};

/// The trees of kTrees read for ship.odf, with the states of a dependencies editor's OK.
void readAndEditTrees(GameFixture& g) {
    g.doc.OdfFileName = QStringLiteral("ship.odf");
    g.doc.ObjectName = "Falcon Class";
    QFile::setPermissions(g.tree.path("techtree/c.tt"), QFileDevice::ReadOwner);
    g.doc.trees.TechTrees = ReadTechTrees(g.app, g.doc).trees;
    ASSERT_EQ(g.doc.trees.TechTrees.size(), 3u);
    g.doc.trees.TechTrees[0].State = kStateNegTwo;
    g.doc.trees.TechTrees[1].State = kStateNegOne;
    g.doc.trees.TechTrees[1].LineNo = kAppendEntry;
    g.doc.trees.TechTrees[2].State = kStateNone;
    g.doc.trees.TreeEditsPending = true;
}

// The trees' save fails at each of its file operations in turn: every tree is then as it
// was or as written, no ".mod" file stays and one report says what failed.
TEST(SaveTTsFaults, aFailureAtAnyStepLeavesEveryTreeWholeAndNoTemporaryFile) {
    const FaultCounts counts = failEveryStep([](FailingFileSystem& files, int step) {
        GameFixture g(kTrees, &files);
        readAndEditTrees(g);
        SaveRun run;
        run.before = g.tree.snapshot();
        files.failStepFromNow(step);
        run.succeeded = SaveTTs(g.app, g.doc);
        run.after = g.tree.snapshot();
        run.reports = g.messages();
        if (!run.succeeded) {
            EXPECT_TRUE(g.doc.trees.TreeEditsPending) << "the edits stay for another try";
        }
        return run;
    });
    // Three trees made writable, two of them read, written and moved.
    EXPECT_GE(counts.failed, 9);
    recordFaultCounts(counts);
}

// A disk that fills up while the second tree is written: the first tree is saved, the
// second is intact, no temporary file stays and the report names the second.
TEST(SaveTTsFaults, fullDiskDuringATreeLeavesItIntact) {
    GameFixture g(kTrees);
    const std::string big = std::string(8 * 1024, '/') + "\r\nyard.odf 0\r\n";
    g.tree.add("techtree/b.tt", big);
    readAndEditTrees(g);
    // Written on their own, outside a save's transaction, the trees before stay saved.
    const QString expected = "File cannot be saved: " + g.tree.path("techtree/b.tt") +
                             " (File too large)\r\rAlready saved: " + g.tree.path("techtree/a.tt") +
                             ". Every other file is as it was.";
    EXPECT_EXIT(runUnderFileSizeLimit(4096,
                                      [&] {
                                          const bool saved = SaveTTs(g.app, g.doc);
                                          const auto after = g.tree.snapshot();
                                          const bool ok =
                                              !saved && g.messages() == QStringList{expected} &&
                                              after.at("techtree/b.tt") == big &&
                                              after.at("techtree/a.tt") ==
                                                  "// first\r\nship.odf\t-2\r\nyard.odf\t0\r\n" &&
                                              after.size() == kTrees.size();
                                          if (!ok)
                                              fprintf(stderr, "%s\n",
                                                      qPrintable(g.messages().join("\n")));
                                          return ok;
                                      }),
                ::testing::ExitedWithCode(0), "");
}

} // namespace
