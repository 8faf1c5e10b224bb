// Every reader gives back what kept part of its result from it as problem values, and
// shows nothing itself: each row runs one reader on a small broken tree.

#include "document/Classifier.h"
#include "document/Document.h"
#include "document/ShipImage.h"
#include "game/AppState.h"
#include "game/FindFile.h"
#include "lists/SoundEvents.h"
#include "lists/WeaponFiles.h"
#include "support/FailingFileSystem.h"
#include "support/GameTree.h"
#include "support/RecordingPlatform.h"
#include "techtree/TechTreeFiles.h"

#include <QFileInfo>
#include <functional>
#include <gtest/gtest.h>

using namespace velko;
using namespace velko::test;

namespace {

// Rows are filled by position, so a field added or moved here shifts the meaning of every row in
// the table below.
struct ReaderRow {
    const char* reader;
    TreeFiles files;
    /// The file name whose listing (folders) or reading (files) fails; empty for none.
    QString broken;
    // Has no effect while broken is empty, because the loop then never calls failOn; such rows
    // still give one to reach the fields after it.
    FailingFileSystem::Op op;
    // Returns the problems alone, so readers with quite different result types fit one signature.
    std::function<Problems(const AppState&)> run;
    ProblemKind kind;
    /// The file name of the problem's file, and its line.
    QString file;
    // 0 where the problem concerns a folder or a file as a whole, otherwise the line counted from
    // 1.
    int line;
};

// InitStartupVars comes first, so that nothing it sets can replace the names given after it.
Document objectNamed(const std::string& odfFileName) {
    Document doc;
    doc.InitStartupVars();
    doc.OdfFileName = QString::fromStdString(odfFileName);
    doc.ObjectName = "Galaxy";
    return doc;
}

/// An object whose own file holds one entry, key = value.
Document objectWithEntry(const std::string& key, const std::string& value) {
    // The entry goes straight into the key lines, so the tree of a row need not hold ship.odf at
    // all.
    Document doc = objectNamed("ship.odf");
    OdfEntry e;
    e.Key = key;
    e.Value = value;
    doc.keyLines.OdfProps.push_back(e);
    return doc;
}

/// An object of that race whose one sound event names the block ev_one.
Document objectWithSoundEvent(const std::string& race) {
    Document doc = objectNamed("ship.odf");
    doc.RaceKey = race;
    OdfEntry e;
    e.Key = "eventSelect";
    e.Value = "ev_one";
    // The event has to be in Sounds before extendEventBlocks gets the list; GetEvent is then asked
    // for index 0, which is this event.
    doc.sounds.Sounds.push_back(e);
    extendEventBlocks(doc.sounds);
    return doc;
}

TEST(ReaderProblems, eachReaderGivesItsProblemsBackAndShowsNothing) {
    const std::vector<ReaderRow> rows = {
        {"FindFile",
         {{"odf/bad/x.odf", "x"}, {"odf/good/x.odf", "x"}},
         "bad",
         FailingFileSystem::Op::List,
         [](const AppState& app) {
             return FindFile(app, app.gamePath("odf"), "x.odf", "Galaxy").problems;
         },
         ProblemKind::UnlistedFolder,
         "bad",
         0},
        {"WeaponFiles",
         {{"odf/bad/w.odf", "x"}, {"odf/good/w.odf", "x"}},
         "bad",
         FailingFileSystem::Op::List,
         [](const AppState& app) {
             // This reader gathers its problems inside itself, so the search has to run before
             // takeProblems; what find returns does not matter here.
             WeaponFiles files(app, "Galaxy");
             files.find("w.odf");
             return files.takeProblems();
         },
         ProblemKind::UnlistedFolder,
         "bad",
         0},
        {"GetEvent",
         {{"odf/ship.odf", "x"}},
         QString(),
         FailingFileSystem::Op::Read,
         [](const AppState& app) {
             // No failure is set up for this row: the tree simply has no events.dat.
             Document doc = objectWithSoundEvent(std::string());
             return GetEvent(app, doc, doc.sounds, 0).problems;
         },
         ProblemKind::UnreadableFile,
         "events.dat",
         0},
        {"GetEvent",
         {{"events.dat", "ev_one{\r\n\tSound <federation \"b.wav\"\r\n}\r\n"}},
         QString(),
         FailingFileSystem::Op::Read,
         [](const AppState& app) {
             // The race matches the federation tag in the block ev_one, whose Sound line opens
             // with < and never closes it.
             Document doc = objectWithSoundEvent("federation");
             return GetEvent(app, doc, doc.sounds, 0).problems;
         },
         ProblemKind::BadContent,
         "events.dat",
         0},
        {"Classifier",
         {{"dynamic_localized_strings.h",
           "// Strings.\r\n\"tt_ship\", \"Ship\",\r\n\"vtt_ship\" and no comma\r\n"}},
         QString(),
         FailingFileSystem::Op::Read,
         [](const AppState& app) {
             Document doc = objectWithEntry("verboseTooltip", "vtt_ship");
             return classifyEntries(app, doc).problems;
         },
         ProblemKind::BadContent,
         "dynamic_localized_strings.h",
         3},
        {"ShipImage",
         {{"bitmaps/AdmiralsLog/ShipImages/ship.bmp", "no picture"}},
         QString(),
         FailingFileSystem::Op::Read,
         [](const AppState& app) {
             return LoadImage(app, objectNamed("ship.odf"), "Galaxy Class").problems;
         },
         ProblemKind::BadContent,
         "ship.bmp",
         0},
        {"ReadTechTrees",
         {{"techtree/tech1.tt", "// Standard tech.\r\nbase.odf\t0\r\nship.odf\tmany\r\n"}},
         QString(),
         FailingFileSystem::Op::Read,
         [](const AppState& app) { return ReadTechTrees(app, objectNamed("ship.odf")).problems; },
         ProblemKind::BadContent,
         "tech1.tt",
         3},
    };
    for (const ReaderRow& row : rows) {
        SCOPED_TRACE(row.reader);
        GameTree tree(row.files);
        FailingFileSystem files;
        if (!row.broken.isEmpty())
            files.failOn(row.op, row.broken);
        // The platform keeps to the file system made above it; being declared later, platform and
        // app are destroyed before files and tree.
        RecordingPlatform platform(&files);
        AppState app(platform, tree.path("velko.txt"));
        app.GameRoot = tree.root();
        const Problems problems = row.run(app);
        EXPECT_TRUE(platform.messages.empty());
        // Stops the whole test when the count is wrong, since problems[0] does not exist in an
        // empty list; the rows after it then do not run.
        ASSERT_EQ(problems.size(), 1u);
        EXPECT_EQ(problems[0].kind, row.kind);
        // Only the last part of the path is compared, as the tree's root differs from run to run.
        // A folder must come without a closing slash, or fileName() would be empty.
        EXPECT_EQ(QFileInfo(problems[0].file).fileName(), row.file);
        EXPECT_EQ(problems[0].line, row.line);
        EXPECT_FALSE(problems[0].description.isEmpty());
    }
}

} // namespace
