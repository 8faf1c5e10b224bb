// The object's entry as read from a tree's lines, and the pass over the techtree folder.

#include "platform/ContentHash.h"
#include "techtree/TechTreeFiles.h"
#include "techtree/TreeCatalogue.h"
#include "techtree/TreeEntryReader.h"
#include "techtree/TreeFixture.h"

using namespace velko;
using namespace velko::test;

namespace {

// One reading of a few lines. A lineNo of 0 means that no entry was found; otherwise lines count
// from 1. For a positive state, preReqs has as many elements as the state says, with empty strings
// for names the line lacks.
struct EntryCase {
    const char* name;
    std::vector<std::string> lines;
    int state;
    int lineNo;
    std::vector<std::string> preReqs;
    /// Location texts of the problems reported, in order.
    std::vector<QString> problems = {};
};

// Gives p1.odf to p12.odf, enough names for a count of two digits.
std::vector<std::string> twelveNames() {
    std::vector<std::string> names;
    for (int i = 1; i <= 12; ++i)
        names.push_back("p" + std::to_string(i) + ".odf");
    return names;
}

// Puts a space before every name, the first included, so the result can follow the count directly:
// "ship.odf 12" + " p1.odf p2.odf" and so on.
std::string joined(const std::vector<std::string>& names) {
    std::string s;
    for (const std::string& n : names)
        s += " " + n;
    return s;
}

// The trailing space belongs to the location text and is compared with it.
const QString kGetValues = QStringLiteral("Tech Trees / GetValues ");
const QString kGetPreReqs = QStringLiteral("Tech Trees / GetPreReqs ");

TEST(TreeEntryReader, entryLinesReadAsTheGameWritesThem) {
    const std::vector<EntryCase> cases = {
        {"count and names", {"ship.odf 2 yard.odf lab.odf"}, 2, 1, {"yard.odf", "lab.odf"}},
        {"tab before the value", {"ship.odf\t-1"}, -1, 1, {}},
        {"minus two", {"ship.odf -2"}, -2, 1, {}},
        {"zero is free, comment ignored", {"ship.odf 0 // free in this mode"}, -3, 1, {}},
        {"name compared with its case", {"Ship.odf -2"}, 0, 0, {}},
        {"another object's entry naming ours", {"yard.odf 1 ship.odf"}, 0, 0, {}},
        {"last entry wins",
         {"ship.odf -1", "// between", "ship.odf 1 yard.odf"},
         1,
         3,
         {"yard.odf"}},
        {"names holding 0, -1 and -2",
         {"ship.odf 3 yard01.odf -1 -2"},
         3,
         1,
         {"yard01.odf", "-1", "-2"}},
        {"a count of twelve", {"ship.odf 12" + joined(twelveNames())}, 12, 1, twelveNames()},
        {"runs of spaces and tabs",
         {"ship.odf \t  2\t\t yard.odf  \t lab.odf  "},
         2,
         1,
         {"yard.odf", "lab.odf"}},
        {"trailing comment after the names",
         {"ship.odf 1 yard.odf // needs a yard"},
         1,
         1,
         {"yard.odf"}},
        {"every physical line counts",
         {"", "  \t ", "// comment", "#section", "ship.odf 0"},
         -3,
         5,
         {}},
        {"comments and indented lines are no entries",
         {"//ship.odf 0", "#ship.odf 0", " ship.odf 0", "\tship.odf -1", "ship.odf0"},
         0,
         0,
         {}},
        {"short list keeps the names read",
         {"ship.odf 3 yard.odf lab.odf"},
         3,
         1,
         {"yard.odf", "lab.odf", ""},
         {kGetPreReqs}},
        {"count without names", {"ship.odf 2"}, 2, 1, {"", ""}, {kGetPreReqs}},
        {"value not a number", {"ship.odf abc"}, 0, 1, {}, {kGetValues}},
        {"value with a fraction", {"ship.odf 1.5 yard.odf"}, 0, 1, {}, {kGetValues}},
        {"negative value other than -1 and -2", {"ship.odf -3"}, 0, 1, {}, {kGetValues}},
        {"no value after the name", {"ship.odf\t"}, 0, 1, {}, {kGetValues}},
        {"count beyond what a state holds", {"ship.odf 40000 a.odf"}, 0, 1, {}, {kGetValues}},
        {"unreadable later entry keeps the earlier state",
         {"ship.odf -1", "ship.odf x"},
         -1,
         2,
         {},
         {kGetValues}},
    };
    for (const EntryCase& c : cases) {
        SCOPED_TRACE(c.name);
        const TreeEntryResult r = readTreeEntry(QStringLiteral("tech1.tt"), c.lines, "ship.odf");
        EXPECT_EQ(r.record.FileName, "tech1.tt");
        EXPECT_EQ(r.record.State, c.state);
        EXPECT_EQ(r.record.LineNo, c.lineNo);
        // Names are compared just for a positive state, the one kind that carries them.
        if (c.state >= 1) {
            EXPECT_EQ(r.record.PreReqs, c.preReqs);
        }
        // Collecting the locations first lets one comparison check their number and order,
        // including that cases without problems report none.
        std::vector<QString> locations;
        for (const TreeProblem& p : r.problems)
            locations.push_back(p.location);
        EXPECT_EQ(locations, c.problems);
    }
}

TEST(TreeEntryReader, problemsNameTheTreeAndTheLine) {
    const TreeEntryResult r = readTreeEntry(
        QStringLiteral("Nosci.tt"), {"// x", "ship.odf 3 a.odf", "ship.odf many"}, "ship.odf");
    ASSERT_EQ(r.problems.size(), 2u);
    EXPECT_EQ(r.problems[0].description,
              "Line 2 of the tech tree Nosci.tt: the entry names 1 of its 3 prerequisites.");
    EXPECT_EQ(r.problems[1].description, "Line 3 of the tech tree Nosci.tt: the value \"many\" "
                                         "is not a whole number from -2 to 32767.");
}

TEST(TreeEntryReader, bytesSplitIntoLinesAsTheFileLayerSplitsThem) {
    const std::vector<std::pair<std::string, int>> cases = {
        {"a\r\nb\r\nship.odf 0\r\n", 3},
        {"a\nb\nship.odf 0", 3},
        {"a\rb\r\rship.odf 0\r", 4},
        {"\r\n\n\r\rship.odf 0\r\n\r\n", 5},
        {"ship.odf\t0", 1},
        {"ship.odf", 0},
        {"", 0},
        // Long enough for the bulk scans, with names that only begin like the object's.
        {std::string(300, 's') + "\r\nship.od 1\nship.odfx 2\r\n" + std::string(200, '\n') +
             "ship.odf -1\r\nship.odf",
         204},
    };
    for (const auto& [bytes, lineNo] : cases) {
        const TreeEntryResult fromBytes = readTreeEntryFromBytes("t.tt", bytes, "ship.odf");
        EXPECT_EQ(fromBytes.record.LineNo, lineNo) << bytes;
        // Scanning the raw bytes and reading the split lines must give the same record, not just
        // the same line number.
        EXPECT_EQ(fromBytes.record, readTreeEntry("t.tt", splitLines(bytes), "ship.odf").record)
            << bytes;
    }
}

using ReadTechTreesTest = TreeFixture;

// Trees larger than one piece of the file layer's reading: an entry cut by a piece's end,
// a CR LF cut between its two bytes, and a last line without a line end are read as from
// the whole bytes.
TEST_F(ReadTechTreesTest, treesReadInPiecesAsFromTheirWholeBytes) {
    // Has to match the size of the file layer's pieces: with another value the cuts below would no
    // longer fall on a piece's end.
    constexpr size_t kPiece = 256 * 1024;
    const std::string entry = "ship.odf 2 yard.odf lab.odf";
    struct Cut {
        const char* name;
        size_t entryStart; // where the entry line starts
        const char* lineEnd;
    };
    // Offsets count from the start of the file. At kPiece - 3 the first piece ends after "shi"; at
    // kPiece - 9 it ends after "ship.odf" and its space. The entry is 27 bytes long, so starting
    // at kPiece - 28 makes its CR the last byte of the piece and puts the LF in the next.
    const std::vector<Cut> cuts = {
        {"entryCutInItsName", kPiece - 3, "\r\n"},
        {"entryCutAfterItsName", kPiece - 9, "\r\n"},
        {"entryStartsThePiece", kPiece, "\r\n"},
        {"crLfCutBetweenItsBytes", kPiece - entry.size() - 1, "\r\n"},
        {"loneCrEndsThePiece", kPiece - entry.size() - 1, "\r"},
        {"entryInTheSecondPieceAfterLf", kPiece + 40, "\n"},
    };
    for (const Cut& c : cuts) {
        SCOPED_TRACE(c.name);
        std::string bytes;
        // Stopping 30 bytes short leaves room for the padding: a filler line has at most 16 bytes,
        // so the unsigned subtraction below cannot wrap around.
        while (bytes.size() + 30 < c.entryStart)
            bytes += "unit" + std::to_string(bytes.size() % 997) + ".odf -1" + c.lineEnd;
        // Pads with one line of x that ends exactly before entryStart, which puts the entry on the
        // intended byte.
        bytes += std::string(c.entryStart - bytes.size() - 1, 'x') + "\n";
        // Adds half a piece of empty lines and a later entry, so reading must go on past the cut.
        // The file then ends in "ship.od", a name one letter short.
        bytes += entry + c.lineEnd + std::string(kPiece / 2, '\n') + "ship.odf -2 tail\r\nship.od";
        for (const std::string last : {"", "\r\nship.odf 1 end.odf"}) {
            treeFile("big.tt", bytes + last);
            const TreeEntryResult inPieces = readTreeEntryFromFile(
                FileSystem(), gameFile("techtree/big.tt"), "big.tt", "ship.odf");
            const TreeEntryResult whole =
                readTreeEntry("big.tt", splitLines(bytes + last), "ship.odf");
            EXPECT_EQ(inPieces.record, whole.record) << last;
            EXPECT_EQ(inPieces.problems, whole.problems) << last;
            // Checks against fixed values too, as both ways of reading could agree on a wrong
            // result: -2 comes from the "tail" entry and 1 from the last line without a line end.
            EXPECT_EQ(inPieces.record.State, last.empty() ? -2 : 1);
            // The stamp of the read hashes the bytes the pieces brought as the whole bytes,
            // for the save's changed-on-disk check.
            ASSERT_TRUE(inPieces.record.AsRead.taken && inPieces.record.AsRead.contentHash);
            EXPECT_EQ(*inPieces.record.AsRead.contentHash, contentHashOf(bytes + last));
            EXPECT_EQ(inPieces.record.AsRead.size, static_cast<qint64>((bytes + last).size()));
            EXPECT_EQ(inPieces.record.AsRead.modifiedNs,
                      FileSystem().statFile(gameFile("techtree/big.tt")).modifiedNs);
        }
    }
}

TEST_F(ReadTechTreesTest, everyFileOfTheFolderInListingOrderWithReports) {
    QDir(tree.root()).rename("techtree", "TechTree");
    write("TechTree/tech1.tt", "// standard\r\nyard.odf 0\r\nship.odf 1 yard.odf\r\n");
    write("TechTree/Fulltech.TT", "ship.odf\t0\n");
    write("TechTree/c2_fed01.tt", "ship.odf 2 yard.odf\r\n");
    write("TechTree/mymod.txt", "other.odf -1\r\n");
    const TreesRead read = ReadTechTrees(app, doc);
    doc.trees.TechTrees = read.trees;

    ASSERT_EQ(doc.trees.TechTrees.size(), 4u);
    const std::vector<TechTree> expected = {
        {"c2_fed01.tt", {"yard.odf", ""}, 1, 2},
        {"Fulltech.TT", {}, 1, -3},
        {"mymod.txt", {}, 0, 0},
        {"tech1.tt", {"yard.odf"}, 3, 1},
    };
    EXPECT_EQ(doc.trees.TechTrees, expected);
    // The reading shows nothing; its caller reports what it gives back.
    EXPECT_TRUE(platform.messages.empty());
    // Kind, path, line, description, location and object name: everything the caller needs to
    // report the problem later.
    const Problems expectedProblems = {
        {ProblemKind::BadContent, gameFile("TechTree/c2_fed01.tt"), 1,
         "Line 1 of the tech tree c2_fed01.tt: the entry names 1 of its 2 prerequisites.",
         "Tech Trees / GetPreReqs ", "Falcon Class"}};
    EXPECT_EQ(read.problems, expectedProblems);
}

TEST_F(ReadTechTreesTest, emptyFolderGivesEmptyCollection) {
    // A leftover record, to show that the result holds what the folder has now and nothing from
    // the document's previous collection.
    doc.trees.TechTrees.push_back({"old.tt", {}, 1, -1});
    doc.trees.TechTrees = ReadTechTrees(app, doc).trees;
    EXPECT_TRUE(doc.trees.TechTrees.empty());
    EXPECT_TRUE(platform.messages.empty());
}

/// The real file layer, except that reading a file of the given name fails.
TEST_F(ReadTechTreesTest, missingFolderOrUnreadableTreeThrows) {
    treeFile("tech1.tt", "ship.odf 0\r\n");
    QDir().mkpath(gameFile("techtree/zz.tt")); // a folder: not listed as a tree
    treeFile("zz_unreadable.tt", "ship.odf -1\r\n");
    // Refuses to read just the named file, while tech1.tt stays readable. One unreadable tree must
    // make the whole reading throw, not return a collection that lacks it.
    FailingFileSystem refusing;
    refusing.failOn(FailingFileSystem::Op::Read, QStringLiteral("zz_unreadable.tt"));
    ScriptedPlatform refusingPlatform(&refusing);
    AppState refusingApp(refusingPlatform, QString());
    // The second state needs the same root, so that it reads the folder just written and fails for
    // the refused file alone.
    refusingApp.GameRoot = app.GameRoot;
    EXPECT_THROW(ReadTechTrees(refusingApp, doc), FileError);

    QDir(gameFile("techtree")).removeRecursively();
    EXPECT_THROW(ReadTechTrees(app, doc), FileError);
}

// Names are matched with case ignored, and trees outside the catalogue, such as mymod.tt and
// tech1.tt.mod, are left out. The rest keep the collection's order: the Borg mission comes first
// here although the catalogue begins with c2_fed01.tt.
TEST(TreeCatalogue, listsCataloguedTreesInCollectionOrder) {
    const std::vector<TechTree> trees = {
        {"C2_BORG10.TT", {}}, {"c2_fed01.tt", {}}, {"mymod.tt", {}},    {"nosuper.tt", {}},
        {"tech1.tt.mod", {}}, {"Tech1.tt", {}},    {"freetech.tt", {}},
    };
    const std::vector<TreeListEntry> list = ListTrees(trees);
    std::vector<std::pair<QString, size_t>> shown;
    for (const TreeListEntry& e : list)
        shown.emplace_back(e.displayName, e.record);
    // The number is the index in the full collection, skipped trees included: nosuper.tt is third
    // in the list but has index 3, because mymod.tt before it still counts.
    const std::vector<std::pair<QString, size_t>> expected = {
        {"Borg Campaign Mission 10", 0},
        {"Fed Campaign Mission 1", 1},
        {"No Super Weapons", 3},
        {"Standard Tech", 5},
        {"Free Tech", 6},
    };
    EXPECT_EQ(shown, expected);
    EXPECT_EQ(kTreeCatalogue.front().fileName, std::string("c2_fed01.tt"));
    EXPECT_EQ(catalogueName("FULLTECH.tt"), QString("Full Tech (Basic Tree)"));
    EXPECT_EQ(catalogueName("c2_kling07.tt"), QString("Klingon Campaign Mission 7"));
    EXPECT_EQ(catalogueName("nospweap.tt"), QString("No Special Weapons"));
    EXPECT_EQ(catalogueName("nosci.tt"), QString("No Science Ships"));
}

} // namespace
